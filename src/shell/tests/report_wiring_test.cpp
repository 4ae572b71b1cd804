// The reports behind the windows of other subsystems, as the wiring connects them: the
// dissipator window's prints and the curve-number summary window's PRINT SUMMARY.

#include "shell/ui/wiring.h"

#include "energy/tests/usda_fixture.h"
#include "energy/ui/energy_dissipation_window.h"
#include "hydrology/core/land_use.h"
#include "platform/xlsx/workbook.h"
#include "support/scripted_ui_services.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::Answer;
using xlsx::CellValue;

namespace {

std::unique_ptr<xlsx::Workbook> open_report(const std::string& path)
{
    common::Outcome outcome = common::Outcome::success();
    auto book = xlsx::Workbook::open(path, outcome);
    EXPECT_TRUE(outcome.ok()) << outcome.message();
    return book;
}

}  // namespace

// The riprap-basin example of the needs evaluation: a box outlet, yo 1.5 ft, Vo 14 ft/s, Q 84 cfs,
// W0 3 ft, tailwater 0.8 ft, riprap "Class A1". Analyze, then Ctrl+R prints all methods.
TEST(ReportWiring, DissipatorWindowAnalyzeThenCtrlRWritesTheRiprapBasin)
{
    usda_testing::UsdaProject project;  // the shipped reference databases and templates
    project::set_unit_constants(project.session);  // as the catalogue's load does
    testing_support::ScriptedUiServices ui;
    testing_support::TempDir dir;
    energy::DissipatorHandOver needs;
    needs.UnitSystem = "ENGLISH";
    needs.C_shape = "Box";
    needs.dn_C = "1.5";
    needs.V_C = "14";
    needs.E_Discharge = "84";
    needs.W_culvert = "3";
    needs.dn_TW = "0.8";
    needs.DUVI_Riprap = "Class A1";
    needs.eCBarrels = "1";
    needs.C_Discharge = "84";
    needs.usdastorm_freq = "2";
    needs.L2byh2 = "3.5";
    needs.eDiaRise = "36";
    needs.eCulvert_Number = "007";
    needs.outlet_protection = "REQUIRED!";
    needs.Bed_Matl = "Sand";

    const std::string path = dir.path("outlet.xlsx").toStdString();
    ui.files = {path};
    ui.answers = {Answer::No};  // Save Changes? on the close
    bool still_open_after_print = false;
    ui.on_modal["frmEnergyDissipation"] = [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.findChild<QPushButton*>("cmdanalyze")->setFocus();
        QTest::keySequence(&d, QKeySequence(Qt::CTRL | Qt::Key_E));
        QTest::keySequence(&d, QKeySequence(Qt::CTRL | Qt::Key_R));
        still_open_after_print = d.isVisible();
    };
    shell::energy_form_hooks(project.session, ui).open_dissipator_window(needs, nullptr);

    EXPECT_TRUE(still_open_after_print);
    ASSERT_EQ(ui.files_opened, std::vector<std::string>{path});
    EXPECT_EQ(project.session.LastFolder, dir.root().toStdString());
    auto book = open_report(path);
    ASSERT_TRUE(book);
    auto& s = book->first_sheet();
    const std::pair<const char*, double> expected[] = {
        {"I36", 23.58}, {"I37", 15.72}, {"I38", 7.86}, {"I39", 18.72}, {"I40", 1.57},
        {"I41", 2.40},  {"I42", 1.60},  {"I43", 0.8},  {"I44", 4.81},
    };
    for (const auto& [cell, value] : expected) EXPECT_EQ(s.value(cell), CellValue(value)) << cell;
    EXPECT_EQ(s.number_format("I43"), "0.000");
    EXPECT_EQ(s.number_format("I41"), "0.00");
    EXPECT_EQ(s.value("J3"), CellValue(std::string("ENGLISH")));
    // The needs window's values come with the hand-over.
    EXPECT_EQ(s.value("E5"), CellValue(std::string("007")));
    EXPECT_EQ(s.value("E6"), CellValue(3.0));
    EXPECT_EQ(s.value("G11"), CellValue(std::string("REQUIRED!")));
    EXPECT_EQ(s.value("I8"), CellValue(std::string("Sand")));
}

TEST(ReportWiring, PrintSummaryWritesTheWorkbookAndKeepsTheWindowOpen)
{
    project::Session session = project_testing::make_session();
    session.ProjectName = "Route 29";
    session.UnitSystem = "ENGLISH";
    session.DbMajorRelease = "2.1";
    session.ProjectNoaaStation = "Charlottesville 2W";
    testing_support::ScriptedUiServices ui;
    testing_support::TempDir dir;

    std::vector<std::array<std::string, 4>> areas(20);
    areas[13][1] = "10";
    areas[13][2] = "5";
    const std::map<std::string, std::string> record{
        {"CULVERT_NUMBER", "007"},
        {"CHECKUA", "1"},
        {"UABUFSTR", hydrology::pack_land_use_areas(hydrology::land_use_member(hydrology::LandUseGroup::Urban), areas)}};
    const std::string path = dir.path("summary.xlsx").toStdString();
    ui.files = {path};
    bool open_after_print = false;
    ui.on_modal["FrmRCNSummary"] = [&](QDialog& d) {
        d.findChild<QPushButton*>("PRINT_RCNSUMMARY")->click();
        open_after_print = d.isVisible();
        d.findChild<QPushButton*>("RETURN")->click();
    };
    hydrology::show_rcn_summary(ui, record, nullptr, shell::rcn_summary_hooks(session, ui));

    EXPECT_TRUE(open_after_print);
    ASSERT_EQ(ui.file_requests.size(), 1u);
    EXPECT_EQ(ui.file_requests[0].title, "Enter New File Name for RCN Report");
    EXPECT_EQ(ui.file_requests[0].start_folder, session.ProgramDir);
    auto book = open_report(path);
    ASSERT_TRUE(book);
    auto& s = book->first_sheet();
    EXPECT_EQ(s.value("B3"), CellValue(std::string("007")));
    EXPECT_EQ(s.value("B4"), CellValue(std::string("Charlottesville 2W")));
    EXPECT_EQ(s.value("B11"), CellValue(std::string("Residential District:1/4 acre Lots (Ave. 38% impervious)")));
    EXPECT_EQ(s.value("C11"), CellValue(std::string("B")));
    EXPECT_EQ(s.value("C12"), CellValue(std::string("C")));
    EXPECT_EQ(s.value("B13"), CellValue());
    EXPECT_EQ(s.value("D36"), CellValue(78.0));
    EXPECT_EQ(s.value("E36"), CellValue(15.0));
    EXPECT_TRUE(session.LastFolder.empty());
}
