// The reports from the windows: the culvert report behind the results window's Ctrl+C, and the
// catalogue's Rational Method and TR-55 reports of the selected culvert, through the wiring
// the program uses, with scripted answers to the save dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTableWidget>

#include "common/number_text.h"
#include "culvert/core/new_culvert.h"
#include "culvert/store/culvert_store.h"
#include "engine/ui/results_window.h"
#include "input/tests/culvert_window_fixture.h"
#include "input/ui/catalogue_window.h"
#include "platform/xlsx/workbook.h"
#include "reports/ui/culvert_reports.h"
#include "shell/ui/wiring.h"

namespace {

using namespace input_testing;
using C = culvert::CulvertColumn;

std::unique_ptr<xlsx::Workbook> open_report(const std::string& path)
{
    common::Outcome outcome = common::Outcome::success();
    auto book = xlsx::Workbook::open(path, outcome);
    EXPECT_TRUE(outcome.ok()) << outcome.message();
    return book;
}

double number_in(xlsx::Sheet& sheet, const char* cell)
{
    const auto v = sheet.value(cell);
    return std::holds_alternative<double>(v) ? std::get<double>(v) : -999999;
}

std::string text_in(xlsx::Sheet& sheet, const char* cell)
{
    const auto v = sheet.value(cell);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "<not text>";
}

const std::string kNoCulvert = "No Culvert Information to display on the Report!";

TEST(CulvertReportWindow, CtrlCInTheResultsWindowSavesTheReportAndLeavesTheCulvertAlone)
{
    WindowProject p;
    {
        auto w = p.open("add");
        type_single_pipe(*w);
        ASSERT_TRUE(w->save_culvert());
        w->close();
    }
    p.session.LastFolder = p.dir.path("").toStdString();
    const std::string report = p.dir.path("C1 report.xlsx").toStdString();
    auto view = p.open("view", "C1", shell::culvert_window_hooks(p.session, p.ui));
    const auto record_before = view->record_row();
    const QString mode_before = view->screen_mode();
    const QString stored_before = p.stored("C1", "ELSF") + "|" + p.stored("C1", "C_LENGTH") + "|" + p.stored("C1", "RDCD");

    std::string hwic, control;
    std::size_t messages_before_solve = 0;
    p.ui.on_modal["frmCulvertresults"] = [&](QDialog& dialog) {
        auto& results = static_cast<engine::ResultsWindow&>(dialog);
        auto* report_item = results.findChild<QAction*>("mnuculvert_report");
        ASSERT_TRUE(report_item);
        EXPECT_EQ(report_item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        // An unsaved culvert's results window holds no results before its first solve.
        report_item->trigger();
        EXPECT_EQ(p.ui.message_texts().back(), kNoCulvert);
        EXPECT_TRUE(p.ui.file_requests.empty());
        results.solve();
        hwic = results.box_text("DHWIC").toStdString();
        control = results.box_text("DCONTROLHWEL").toStdString();
        messages_before_solve = p.ui.messages.size();
        p.ui.files = {report};
        report_item->trigger();
    };
    p.ui.answers = {platform::Answer::Yes};  // leave the results window without saving
    view->solve();

    ASSERT_EQ(p.ui.file_requests.size(), 1u);
    EXPECT_EQ(p.ui.file_requests[0].title, "Enter New File Name for Culvert Report");
    EXPECT_EQ(p.ui.file_requests[0].start_folder, p.session.LastFolder);
    EXPECT_EQ(p.session.LastFolder, p.dir.path("").toStdString());  // not moved
    ASSERT_EQ(p.ui.files_opened, std::vector<std::string>{report});
    EXPECT_EQ(p.ui.messages.size(), messages_before_solve + 1);  // the exit question only

    auto book = open_report(report);
    ASSERT_TRUE(book);
    xlsx::Sheet& sheet = book->first_sheet();
    EXPECT_EQ(text_in(sheet, "B3"), "C1");
    EXPECT_EQ(text_in(sheet, "B4"), "12+50");
    EXPECT_EQ(text_in(sheet, "B15"), "Single/Multiple Conforming");
    EXPECT_EQ(number_in(sheet, "I20"), common::parse_number(hwic).value());
    EXPECT_EQ(number_in(sheet, "S20"), common::parse_number(control).value());
    EXPECT_NEAR(number_in(sheet, "G13"), 0.005, 1e-12);  // (101 - 100.4) / 120
    EXPECT_EQ(number_in(sheet, "G20"), 50);  // 100 cfs through two barrels

    // The input window and the stored culvert are as they were.
    EXPECT_EQ(view->record_row(), record_before);
    EXPECT_EQ(view->screen_mode(), mode_before);
    EXPECT_EQ(p.stored("C1", "ELSF") + "|" + p.stored("C1", "C_LENGTH") + "|" + p.stored("C1", "RDCD"), stored_before);
}

// Two culverts whose discharges the Rational Method and TR-55 computed.
struct CatalogueProject : WindowProject {
    CatalogueProject()
    {
        session.ProjectLocation = "Glen Allen";
        session.ProjectDesigner = "A. Engineer";
        session.DbMajorRelease = "2.1";
        session.ProjectNoaaStation = "Richmond";
        add("R1", "CRM", [](culvert::CulvertRecord& r) {
            r[C::AREABUFSTR1] = "10.5,4.0";
            r[C::CBUFSTR1] = "0.3,0.9";
            r[C::RI3] = "6.0";
        });
        add("T1", "CTR", [](culvert::CulvertRecord& r) {
            r[C::UAAREA] = "100";
            r[C::OALAREA] = "50.5";
            r[C::TC] = "1.53";
            r[C::RI3] = "6.0";  // TR-55 Example 4-1: the 25-year 24-hour rainfall
        });
        commands = shell::catalogue_commands(session, ui);
    }
    template <class Edit>
    void add(const char* number, const char* method, Edit edit)
    {
        culvert::CulvertRecord r = culvert::new_culvert_record("P1", "ENGLISH");
        r[C::CULVERT_NUMBER] = number;
        r[C::DISCHARGEVAL] = method;
        edit(r);
        const auto inserted = culvert::insert_culvert(session, r);
        ASSERT_TRUE(inserted) << inserted.message();
    }
    // The catalogue with the culvert's row current, in a column other than its number.
    std::unique_ptr<input::CatalogueWindow> catalogue_on(const char* number)
    {
        auto catalogue = std::make_unique<input::CatalogueWindow>(session, ui, commands);
        auto* grid = catalogue->findChild<QTableWidget*>();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == number) grid->setCurrentCell(row, 2);
        return catalogue;
    }
    input::CatalogueCommands commands;
};

TEST(DrainageReportWindows, CatalogueReportsTakeTheSelectedRowsCulvert)
{
    CatalogueProject p;
    const std::string rational = p.dir.path("rational.xlsx").toStdString();
    const std::string tr55 = p.dir.path("tr55.xlsx").toStdString();
    p.ui.files = {rational, tr55};
    p.catalogue_on("R1")->findChild<QAction*>("mnuflexRMreport")->trigger();
    p.catalogue_on("T1")->findChild<QAction*>("mnuflextr55")->trigger();
    EXPECT_EQ(p.ui.files_opened, (std::vector<std::string>{rational, tr55}));
    EXPECT_EQ(p.session.SubAreaCount, 15);

    auto r = open_report(rational);
    ASSERT_TRUE(r);
    EXPECT_EQ(text_in(r->first_sheet(), "B3"), "R1");
    EXPECT_EQ(text_in(r->first_sheet(), "B4"), "Richmond");
    EXPECT_EQ(number_in(r->first_sheet(), "F12"), 10.5);
    EXPECT_EQ(number_in(r->first_sheet(), "G13"), 0.9);
    EXPECT_EQ(number_in(r->first_sheet(), "G42"), 6.0);

    auto t = open_report(tr55);
    ASSERT_TRUE(t);
    EXPECT_EQ(text_in(t->first_sheet(), "B3"), "T1");
    EXPECT_EQ(number_in(t->first_sheet(), "F13"), 150.5);
    EXPECT_EQ(number_in(t->first_sheet(), "I33"), 1.53);
    EXPECT_EQ(number_in(t->first_sheet(), "G18"), 6.0);
}

TEST(DrainageReportWindows, RefusalsComeBeforeAnyDialog)
{
    CatalogueProject p;
    p.add("I1", "INP", [](culvert::CulvertRecord&) {});
    struct Case {
        const char* number;
        bool rational;
        std::string message;
    };
    const std::string prefix = "Invalid report choice! The Discharge is  based on ";
    const Case cases[] = {
        {"I1", true, prefix + "INPUT METHOD"},
        {"T1", true, prefix + "TR55 METHOD"},
        {"R1", false, prefix + "RATIONAL METHOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto catalogue = p.catalogue_on(c.number);
        catalogue->report(c.rational);
        EXPECT_EQ(p.ui.message_texts().back(), c.message);
        EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Warning);
    }
    // A number that no row has.
    p.session.SelectedCulvertNumber = "gone";
    reports::tr55_report(p.session, p.ui);
    EXPECT_EQ(p.ui.message_texts().back(), kNoCulvert);
    EXPECT_TRUE(p.ui.file_requests.empty());
    EXPECT_TRUE(QDir(p.dir.path("")).entryList({"*.xlsx"}).isEmpty());
}

}  // namespace
