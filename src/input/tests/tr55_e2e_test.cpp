// From a typed single pipe to TR-55 discharges, saved and reopened: the
// flow-data tab with the real land-use and time-of-concentration windows
// behind its commands, on rainfall databases built here with stated depths:
//   county "Fairfax": 3.6, 4.5, 5.2, 6.0, 6.8 and 7.5 in (2- to 100-year);
//   county "Accomack": only the 100-year depth, 8.697 in;
//   county "Dry": 0.5, 0.6, 0.8, 1.0, 1.2 and 1.5 in.
#include "culvert_window_fixture.h"
#include "project/store/connections.h"
#include "project_fixture.h"
#include "window_typing.h"

#include "hydrology/ui/land_use_window.h"
#include "hydrology/ui/rcn_summary_window.h"
#include "hydrology/ui/tc55_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using namespace input_testing;
using namespace hydrology_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

struct Tr55Project : WindowProject {
    explicit Tr55Project(const char* county)
    {
        const QString depth_table = "CREATE TABLE STORMDATA (COUNTY_NAME TEXT, YEAR2 TEXT, YEAR5 TEXT, YEAR10 TEXT, "
                                    "YEAR25 TEXT, YEAR50 TEXT, YEAR100 TEXT)";
        const QStringList sql = {
            depth_table, "INSERT INTO STORMDATA VALUES ('Fairfax', '3.6', '4.5', '5.2', '6.0', '6.8', '7.5')",
            "INSERT INTO STORMDATA VALUES ('Accomack', '', '', '', '', '', '8.697')",
            "INSERT INTO STORMDATA VALUES ('Dry', '0.5', '0.6', '0.8', '1.0', '1.2', '1.5')"};
        project_testing::run_sql(QDir(program.root()).filePath("VATR55STORM.rdb"), sql);
        // The intensity database of the era opens with the depths; TR-55 reads none of it.
        project_testing::run_sql(QDir(program.root()).filePath("VARMSTORM.rdb"),
                                 {"CREATE TABLE STORMDATA (COUNTY_NAME TEXT)"});
        session.ProgramDir = program.root().toStdString();
        session.ProjectCounty = county;
        const auto opened = project::open_county_rainfall_databases(session);
        EXPECT_TRUE(opened) << opened.message();
    }

    CulvertWindowHooks hooks()
    {
        CulvertWindowHooks h;
        h.open_tr55_tc_window = [this](CulvertWindow& w) {
            return hydrology::show_tc55_window(session, ui, w.record_row(), &w);
        };
        h.open_land_use_window = [this](CulvertWindow& w, int group) {
            return hydrology::run_land_use_command(session, ui, group, w.record_row(), &w);
        };
        h.open_curve_number_summary = [this](CulvertWindow& w) { hydrology::show_rcn_summary(ui, w.record_row(), &w); };
        return h;
    }

    testing_support::TempDir program;
};

std::vector<std::string> row(const CulvertWindow& w, const char* name)
{
    std::vector<std::string> texts;
    for (int k = 0; k < 6; ++k) texts.push_back(box_text(w, control_name(name, k)).toStdString());
    return texts;
}

// 250 acres of quarter-acre lots on soil group B.
void urban_quarter_acre_lots(QDialog& d)
{
    show_active(d);
    type_into(d, "B1[13]", "250", "C1[13]");
    control<QPushButton>(d, "cmdsavearea")->click();
}

// TR-55 Example 3-1: sheet flow over dense grass, unpaved shallow flow, a channel.
void example_3_1(QDialog& d)
{
    show_active(d);
    const std::pair<const char*, const char*> typed[] = {
        {"flow_dist1", "100"}, {"ue1", "101"}, {"le1", "100"},     {"flow_dist2", "1400"}, {"ue2", "14"},
        {"le2", "0"},          {"flow_dist4", "7300"}, {"ue4", "36.5"}, {"le4", "0"}, {"gn4", "0.05"}, {"d_flow4", "0.957"}};
    for (const auto& [box, text] : typed) type_into(d, box, text, "d_flow5");
    control<QComboBox>(d, "surf_desc")->setEditText("Grass Dense grasses");
    for (const char* tick : {"CheckTc1", "CheckTc2", "CheckTc4"}) control<QCheckBox>(d, tick)->setChecked(true);
    control<QPushButton>(d, "cmdsaveTc")->click();
}

}  // namespace

TEST(Tr55, ASinglePipesDischargesComputedSavedAndReopened)
{
    Tr55Project p("Fairfax");
    p.ui.on_modal["frmUA"] = urban_quarter_acre_lots;
    p.ui.on_modal["FrmTc55"] = example_3_1;

    auto w = p.open("add", "", p.hooks());
    type_single_pipe(*w);
    p.ui.answers = {Answer::Yes};  // the typed discharges are cleared
    click(*w, "option_dischargetr55");
    EXPECT_EQ(row(*w, "I_RMTR55"), (std::vector<std::string>{"3.6", "4.5", "5.2", "6", "6.8", "7.5"}));

    click(*w, "Command1(0)");
    EXPECT_EQ(box_text(*w, "RCN_CA"), "75");
    EXPECT_EQ(box_text(*w, "DRAIN_AREA"), "0.391");
    EXPECT_TRUE(child<QCheckBox>(*w, "CheckUA")->isChecked());
    EXPECT_EQ(row(*w, "Q_RMTR55")[0], "");  // a land-use window computes no discharge

    click(*w, "cmdTc");
    EXPECT_EQ(box_text(*w, "Tc"), "1.531");
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    EXPECT_EQ(row(*w, "Q_RMTR55"),
              (std::vector<std::string>{"134.43", "208.12", "270.22", "344.93", "421.90", "487.64"}));
    pick(*w, "DMstormfreq(0)", "25");
    pick(*w, "DMstormfreq(1)", "100");
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "344.93");
    EXPECT_EQ(box_text(*w, "MaxQ"), "487.64");
    EXPECT_EQ(box_text(*w, "CheckQ"), "134.43");
    EXPECT_EQ(p.ui.messages.size(), 1u) << p.ui.message_texts().back();  // nothing but the question

    ASSERT_TRUE(w->save_culvert());
    const CulvertRecord saved = w->record();
    w->close();

    auto view = p.open("view", "C1", p.hooks());
    const CulvertRecord reopened = view->record();
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i) {
        SCOPED_TRACE(kCulvertColumnNames[i]);
        EXPECT_EQ(reopened.values()[i], saved.values()[i]);
    }
    EXPECT_TRUE(child<QCheckBox>(*view, "Check_ComputeTc")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*view, "CheckUA")->isChecked());

    // Both windows open again as they were saved.
    hydrology::LandUseWindow urban(p.session, p.ui, hydrology::land_use_member(hydrology::LandUseGroup::Urban),
                                   view->record_row());
    EXPECT_EQ(text_of(urban, "B1[13]"), "250.00");
    EXPECT_EQ(text_of(urban, "TRCN"), "75");
    EXPECT_EQ(text_of(urban, "TAREA"), "250");
    hydrology::Tc55Window tc(p.session, p.ui, view->record_row());
    EXPECT_TRUE(control<QCheckBox>(tc, "CheckTc4")->isChecked());
    EXPECT_EQ(text_of(tc, "flow_dist4"), "7300.000");
    EXPECT_EQ(text_of(tc, "txtTC1"), "0.296");
    EXPECT_EQ(text_of(tc, "TotalTc"), "1.531");
}

// Fault guarded: a storm whose rainfall is at or below the initial abstraction has a runoff and a
// peak of 0.00, computed; they were taken for figures never computed. The tab shows them, and
// the check level takes the 2-year storm's 0.00 as the method's figure.
TEST(Tr55, StormsBelowTheInitialAbstractionShowTheirComputedZeros)
{
    Tr55Project p("Dry");
    auto w = p.open("add", "", p.hooks());
    type_single_pipe(*w);
    p.ui.answers = {Answer::Yes};  // the typed discharges are cleared
    click(*w, "option_dischargetr55");
    // CN 75: S = 3.333 in, Ia = 0.667 in, above the 2- and 5-year depths.
    w->set_column_texts({{"RCN_CA", "75"}, {"DRAIN_AREA", "0.391"}, {"TC", "1.531"}, {"STORM_TYPE", "II"}});
    click(*w, "Cmddischarge");
    const std::vector<std::string> runoff = row(*w, "CfRD"), peak = row(*w, "Q_RMTR55");
    for (int k : {0, 1}) {
        EXPECT_EQ(runoff[std::size_t(k)], "0.00") << k;
        EXPECT_EQ(peak[std::size_t(k)], "0.00") << k;
    }
    EXPECT_EQ(runoff[2], "0.01");  // (0.8 - 0.667)^2 / (0.8 + 2.667) = 0.0051
    EXPECT_EQ(runoff[3], "0.03");  // (1.0 - 0.667)^2 / 3.667
    EXPECT_EQ(box_text(*w, "CheckQ"), "0.00");
    EXPECT_EQ(box_text(*w, "lblTypedQ(2)"), "");  // the method's own figure, not marked typed
}

TEST(Tr55, OnlyTheHundredYearDepthComputesOneStormAndSaysWhy)
{
    Tr55Project p("Accomack");
    p.ui.on_modal["frmUA"] = urban_quarter_acre_lots;
    auto w = p.open("add", "", p.hooks());
    type_single_pipe(*w);
    p.ui.answers = {Answer::Yes};
    click(*w, "option_dischargetr55");
    click(*w, "Command1(0)");
    type(*w, "Tc", "1.531");
    pick(*w, "DMstormfreq(0)", "25");
    pick(*w, "DMstormfreq(1)", "100");

    const std::size_t before = p.ui.messages.size();
    click(*w, "Cmddischarge");
    EXPECT_EQ(row(*w, "Q_RMTR55"), (std::vector<std::string>{"", "", "", "", "", "602.51"}));
    EXPECT_EQ(row(*w, "CfRD")[0], "");
    EXPECT_EQ(box_text(*w, "MaxQ"), "602.51");
    EXPECT_EQ(box_text(*w, "CheckQ"), "0.0");
    ASSERT_EQ(p.ui.messages.size(), before + 1);  // one message
    const std::string& message = p.ui.messages.back().text;
    EXPECT_NE(message.find("Accomack"), std::string::npos) << message;
    EXPECT_NE(message.find("2-, 5-, 10-, 25- and 50-year"), std::string::npos) << message;
    EXPECT_NE(message.find("Check Discharge"), std::string::npos) << message;
}

TEST(Tr55, ARefusedComputationWritesNothing)
{
    Tr55Project p("Fairfax");
    p.ui.on_modal["frmUA"] = urban_quarter_acre_lots;
    auto w = p.open("add", "", p.hooks());
    type_single_pipe(*w);
    p.ui.answers = {Answer::Yes};
    click(*w, "option_dischargetr55");
    click(*w, "Command1(0)");
    const CulvertRecord before = w->record();

    // TR-55's pond and swamp adjustment ends at 5 %.
    type(*w, "pond_area", "6");
    click(*w, "Cmddischarge");
    EXPECT_NE(p.ui.messages.back().text.find("\"6\""), std::string::npos) << p.ui.messages.back().text;
    for (auto column : {C::DIS0, C::DIS5, C::CFRD0, C::RI0, C::DESIGNDISCHARGE, C::CHECKQ})
        EXPECT_EQ(w->record()[column], before[column]) << column_name(column);
}
