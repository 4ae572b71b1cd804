// The TR-55 windows offscreen: the land-use windows (defaults, row and total
// curve numbers, SAVE, CLEAR DATA, the composite after closing), FrmTc55
// (segments, SAVE, CANCEL, reopening) and the curve-number summary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "hydrology/core/land_use.h"
#include "hydrology/ui/land_use_window.h"
#include "hydrology/ui/rcn_summary_window.h"
#include "hydrology/ui/tc55_window.h"
#include "project/store/session.h"
#include "support/note_line.h"
#include "support/scripted_ui_services.h"
#include "window_typing.h"

using namespace hydrology;
using platform::Answer;
using Record = std::map<std::string, std::string>;

namespace {

project::Session session(const char* units = "ENGLISH")
{
    project::Session s;
    s.UnitSystem = units;
    s.ProjectCounty = "Henrico";
    return s;
}

QLineEdit* box(QWidget& w, const QString& name)
{
    auto* b = w.findChild<QLineEdit*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
}

// Types a text and leaves the box, as the user does.
void type(QWidget& w, const QString& name, const QString& text)
{
    QLineEdit* b = box(w, name);
    b->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(b, &out);
}

void click(QWidget& w, const char* name) { w.findChild<QPushButton*>(name)->click(); }

}  // namespace

TEST(LandUseWindows, EachOpensWithTheDefaultCurveNumbers)
{
    testing_support::ScriptedUiServices ui;
    const auto s = session();
    for (const auto& member : land_use_members()) {
        SCOPED_TRACE(std::string(member.window));
        LandUseWindow w(s, ui, member, {});
        EXPECT_EQ(w.objectName().toStdString(), member.window);
        EXPECT_EQ(w.windowTitle().toStdString(), member.caption);
        const auto rows = member_rows(member);
        for (int k = 0; k < member.row_count; ++k) {
            const LandUseRow& row = rows[std::size_t(k)];
            const char* names[] = {"hsg_a", "hsg_b", "hsg_c", "hsg_d"};
            for (int g = 0; g < 4; ++g) {
                auto* cn = w.findChild<QLineEdit*>(QStringLiteral("%1[%2]").arg(names[g]).arg(row.box_index));
                if (!has_cell(member, k, g)) {
                    EXPECT_EQ(cn, nullptr);
                    continue;
                }
                ASSERT_NE(cn, nullptr);
                EXPECT_EQ(cn->text().toStdString(), row.default_cn[std::size_t(g)]);
                // Only the idle-land row takes typed curve numbers.
                EXPECT_EQ(cn->isReadOnly(), !(member.idle_row && k == kIdleRowIndex));
            }
        }
        EXPECT_EQ(box(w, "TRCN")->text(), "0.0");
        EXPECT_EQ(box(w, "TAREA")->text(), "0.0");
        EXPECT_EQ(w.findChild<QLabel*>("TAunit")->text(), "Ac.");
    }
    LandUseWindow metric(session("METRIC"), ui, land_use_member(LandUseGroup::Urban), {});
    EXPECT_EQ(metric.findChild<QLabel*>("TAunit")->text(), "Ha");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(LandUseWindows, LeavingABoxComputesTheRowAndSaveWritesTheGroup)
{
    testing_support::ScriptedUiServices ui;
    LandUseWindow w(session(), ui, land_use_member(LandUseGroup::Urban), {});
    type(w, "A1[0]", "1");
    type(w, "B1[0]", "1");
    EXPECT_EQ(box(w, "A1[0]")->text(), "1.00");
    EXPECT_EQ(box(w, "A_RCN[0]")->text(), "74");
    EXPECT_EQ(box(w, "TAREA")->text(), "2");
    type(w, "B1[0]", "");
    type(w, "D1[0]", "1");
    EXPECT_EQ(box(w, "A_RCN[0]")->text(), "78");
    type(w, "hsg_a[19]", "70");
    type(w, "hsg_b[19]", "80");
    type(w, "hsg_d[19]", "90");
    click(w, "cmdsavearea");
    EXPECT_TRUE(w.result().saved);
    EXPECT_EQ(w.result().texts.at("UARCN"), "78");
    EXPECT_EQ(w.result().texts.at("UAAREA"), "2");
    EXPECT_EQ(w.result().texts.at("CHECKUA"), "1");
    EXPECT_EQ(w.result().texts.at("UALASTLINE"), "70*80**90");

    // Reopening shows the saved cells, idle-land curve numbers and totals.
    Record record = w.result().texts;
    LandUseWindow again(session(), ui, land_use_member(LandUseGroup::Urban), record);
    EXPECT_EQ(box(again, "D1[0]")->text(), "1.00");
    EXPECT_EQ(box(again, "hsg_b[19]")->text(), "80");
    EXPECT_EQ(box(again, "TRCN")->text(), "78");
}

// Fault guarded: SAVE stored an idle-land area whose typed curve number was
// missing (weighed as 0) or above 100; now it names the soil group and keeps
// the window open with the edits.
TEST(LandUseWindows, SaveRefusesAnIdleLandAreaWithoutACurveNumber)
{
    testing_support::ScriptedUiServices ui;
    LandUseWindow w(session(), ui, land_use_member(LandUseGroup::Urban), {});
    w.show();
    type(w, "B1[13]", "100");
    type(w, "A1[19]", "100");
    click(w, "cmdsavearea");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.result().saved);
    EXPECT_TRUE(w.result().texts.empty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find("soil group A"), std::string::npos) << ui.messages.back().text;
    EXPECT_EQ(box(w, "A1[19]")->text(), "100.00");
    type(w, "hsg_a[19]", "150");
    click(w, "cmdsavearea");
    EXPECT_FALSE(w.result().saved);
    type(w, "hsg_a[19]", "49");
    click(w, "cmdsavearea");
    EXPECT_TRUE(w.result().saved);
    EXPECT_EQ(w.result().texts.at("UALASTLINE"), "49***");
    EXPECT_EQ(w.result().texts.at("UARCN"), "62");
}

TEST(LandUseWindows, ClearDataAsksAndSaveWithoutAreaWritesNothing)
{
    testing_support::ScriptedUiServices ui;
    const Record record{{"CAL2BUFSTR", "B5.00"}, {"CAL2AREA", "5"}, {"CAL2RCN", "76"}, {"CHECKCAL2", "1"}};
    LandUseWindow w(session(), ui, land_use_member(LandUseGroup::CultivatedB), record);
    w.show();
    ui.answers = {Answer::Cancel};
    click(w, "cmdClear");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ui.messages.back().text, "Clear All Area/RCN data from the current form?");
    EXPECT_EQ(ui.messages.back().buttons, platform::Buttons::OkCancel);
    EXPECT_TRUE(w.result().texts.empty());
    ui.answers = {Answer::Ok};
    click(w, "cmdClear");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result().texts.at("CAL2BUFSTR"), "");
    EXPECT_EQ(w.result().texts.at("CAL2AREA"), "0.0");
    EXPECT_EQ(w.result().texts.at("CHECKCAL2"), "0");

    LandUseWindow empty(session(), ui, land_use_member(LandUseGroup::OtherAgricultural), {});
    click(empty, "cmdsavearea");
    EXPECT_FALSE(empty.result().saved);
    EXPECT_TRUE(empty.result().texts.empty());
}

// Fault guarded: emptying every area of a saved group and pressing SAVE wrote
// nothing and said nothing, so the group's old area went on counting in the
// culvert's curve number and drainage area although the window showed none.
TEST(LandUseWindows, SaveOfAnEmptiedSavedGroupSaysItKeepsTheSavedArea)
{
    testing_support::ScriptedUiServices ui;
    const Record record{{"OALBUFSTR", "B250.00"}, {"OALAREA", "250"}, {"OALRCN", "79"}, {"CHECKOAL", "1"}};
    LandUseWindow w(session(), ui, land_use_member(LandUseGroup::OtherAgricultural), record);
    type(w, "B1[53]", "");
    click(w, "cmdsavearea");
    EXPECT_FALSE(w.result().saved);
    EXPECT_TRUE(w.result().texts.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages.back().text.find("(250 Ac.). To remove"), std::string::npos) << ui.messages.back().text;
    EXPECT_NE(ui.messages.back().text.find("CLEAR DATA"), std::string::npos);

    // A group never saved: nothing to tell.
    testing_support::ScriptedUiServices quiet;
    LandUseWindow fresh(session("METRIC"), quiet, land_use_member(LandUseGroup::OtherAgricultural), {});
    click(fresh, "cmdsavearea");
    EXPECT_TRUE(quiet.messages.empty());
    EXPECT_NE(empty_save_notice(land_use_member(LandUseGroup::AridRangeland), "2.5", "METRIC").find("(2.5 Ha)"),
              std::string::npos);
}

TEST(LandUseWindows, ClosingComputesTheCompositeButNoDischarge)
{
    testing_support::ScriptedUiServices ui;
    ui.on_modal["frmUA"] = [](QDialog& d) {
        type(d, "B1[13]", "250");
        click(d, "cmdsavearea");
    };
    const Record record{{"DIS0", "1.00"}, {"OALAREA", ""}, {"OALRCN", ""}};
    const auto r = run_land_use_command(session(), ui, 0, record, nullptr);
    EXPECT_EQ(r.texts.at("RCN_CA"), "75");
    EXPECT_EQ(r.texts.at("DRAIN_AREA"), "0.391");
    EXPECT_EQ(r.texts.count("DIS0"), 0u);

    // A cancelled window still recomputes the two from what the groups hold.
    const auto cancelled = run_land_use_command(session(), ui, 4, {{"UAAREA", "100"}, {"UARCN", "75"}}, nullptr);
    EXPECT_EQ(ui.modals_shown.back(), "frmOAL");
    EXPECT_EQ(cancelled.texts.at("RCN_CA"), "75");
    EXPECT_EQ(cancelled.texts.at("DRAIN_AREA"), "0.156");

    // A group that holds no number is named and the two stay as they were.
    const auto bad = run_land_use_command(session(), ui, 1, {{"ASRAREA", "x"}}, nullptr);
    EXPECT_EQ(bad.texts.count("RCN_CA"), 0u);
    EXPECT_NE(ui.message_texts().back().find("arid and semi-arid rangelands"), std::string::npos);
}

TEST(Tc55Window, FreshWindowCancelledWritesTcOfOneTenth)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"RI0", "3.6"}});
    EXPECT_EQ(box(w, "I_2Yr")->text(), "3.6");
    EXPECT_EQ(box(w, "gn4")->text(), "0.016");
    EXPECT_EQ(w.findChild<QComboBox*>("surf_desc")->currentText(), "Smooth asphalt");
    EXPECT_EQ(box(w, "TotalTc")->text(), "");
    w.show();
    click(w, "CmdCancel");
    EXPECT_FALSE(w.result().saved);
    EXPECT_EQ(w.result().texts, (Record{{"TC", "0.1"}}));
}

TEST(Tc55Window, Example3_1SavedAndReopened)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"RI0", "3.6"}});
    type(w, "flow_dist1", "100");
    type(w, "ue1", "101");
    type(w, "le1", "100");
    w.findChild<QComboBox*>("surf_desc")->setEditText("Grass Dense grasses");
    w.findChild<QCheckBox*>("CheckTc1")->setChecked(true);
    type(w, "flow_dist2", "1400");
    type(w, "ue2", "14");
    type(w, "le2", "0");
    EXPECT_EQ(box(w, "slope_2")->text(), "0.0100");
    w.findChild<QCheckBox*>("CheckTc2")->setChecked(true);
    type(w, "flow_dist4", "7300");
    type(w, "ue4", "36.5");
    type(w, "le4", "0");
    type(w, "gn4", "0.05");
    type(w, "d_flow4", "0.957");
    w.findChild<QCheckBox*>("CheckTc4")->setChecked(true);
    EXPECT_TRUE(ui.messages.empty()) << ui.message_texts().front();
    EXPECT_EQ(box(w, "TotalTc")->text(), "1.531");
    w.show();
    click(w, "cmdsaveTc");
    ASSERT_TRUE(w.result().saved);
    const Record saved = w.result().texts;
    EXPECT_EQ(saved.at("TC"), "1.531");
    EXPECT_EQ(saved.at("TCOPTIONSTR"), "1,1,0,1,0");
    EXPECT_TRUE(saved.at("TCSTR2").ends_with(",1.531"));

    // Reopened with another 2-year depth in the tab: the stored one is used.
    Record record = saved;
    record["RI0"] = "9.9";
    Tc55Window again(s, ui, record);
    EXPECT_EQ(box(again, "I_2Yr")->text(), "3.6");
    EXPECT_TRUE(again.findChild<QCheckBox*>("CheckTc4")->isChecked());
    EXPECT_EQ(box(again, "txtTC1")->text(), "0.296");
    EXPECT_EQ(box(again, "TotalTc")->text(), "1.531");
    EXPECT_EQ(again.findChild<QComboBox*>("surf_desc")->currentText(), "Grass Dense grasses");

    // Unticking resets the segment and the total.
    again.findChild<QCheckBox*>("CheckTc4")->setChecked(false);
    EXPECT_EQ(box(again, "txtTc4")->text(), "0.0");
    EXPECT_EQ(box(again, "TotalTc")->text(), "0.537");
}

TEST(Tc55Window, FailedSegmentUnticksAndMetricLabels)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session("METRIC");  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"RI0", ""}});
    EXPECT_EQ(w.findChild<QLabel*>("ftm[9]")->text(), "m");
    EXPECT_EQ(w.findChild<QLabel*>("ftpftmpm[2]")->text(), "m/m");
    type(w, "flow_dist1", "20");
    type(w, "ue1", "10.6");
    type(w, "le1", "10");
    auto* tick = w.findChild<QCheckBox*>("CheckTc1");
    tick->setChecked(true);
    EXPECT_FALSE(tick->isChecked());
    EXPECT_NE(ui.message_texts().back().find("Henrico"), std::string::npos);
    EXPECT_EQ(box(w, "txtTC1")->text(), "0.0");

    // A comma cannot be typed into a description.
    auto* surface = w.findChild<QComboBox*>("surf_desc");
    int position = 0;
    QString typed = "Grass, dense";
    EXPECT_EQ(surface->validator()->validate(typed, position), QValidator::Invalid);
}

TEST(Tc55Window, EnteringBoxesChecksTheSheetDistanceAndTheElevations)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"RI0", "3.2"}});
    hydrology_testing::show_active(w);
    // 100 ft passes; more goes back to the distance.
    hydrology_testing::type_into(w, "flow_dist1", "100", "ue1");
    EXPECT_TRUE(ui.messages.empty());
    hydrology_testing::type_into(w, "flow_dist1", "120", "ue1");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages.back().text, "Sheet Flow Distance cannot exceed 100 ft!");
    EXPECT_EQ(w.focusWidget(), box(w, "flow_dist1"));

    hydrology_testing::type_into(w, "flow_dist2", "100", "ue2");
    hydrology_testing::type_into(w, "ue2", "10", "le2");
    hydrology_testing::type_into(w, "le2", "10", "Surf_type2");
    EXPECT_EQ(ui.messages.size(), 1u);  // equal elevations pass here
    EXPECT_EQ(box(w, "le2")->text(), "10.000");
    hydrology_testing::type_into(w, "le2", "12", "Surf_type2");
    EXPECT_EQ(ui.messages.back().text, "Lower Elevation cannot be more than Upper Elevation!");
    EXPECT_EQ(w.focusWidget(), box(w, "le2"));

    // A slope that cannot be computed is said, and the slope box keeps its text.
    hydrology_testing::type_into(w, "flow_dist4", "0", "ue4");
    hydrology_testing::type_into(w, "le4", "5", "d_flow4");
    EXPECT_EQ(ui.messages.back().text, "Divide by Zero Error! Check Flow Data again");
    EXPECT_EQ(box(w, "slope_4")->text(), "");
}

// Fault guarded: the elevation boxes dropped a typed minus sign, so a flow
// path ending below the datum (a tidewater crossing, whose culvert the input
// window takes at a negative invert) was computed from the wrong elevation
// ("-7" became 7) or refused; distances still take no sign.
TEST(Tc55Window, ElevationsBelowTheDatumAreTyped)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"RI0", "3.2"}});
    hydrology_testing::show_active(w);
    hydrology_testing::type_into(w, "flow_dist4", "-1000", "ue4");
    EXPECT_EQ(box(w, "flow_dist4")->text(), "1000.000");
    EXPECT_NE(testing_support::note_line(w).find("It cannot hold a negative value."), std::string::npos);
    hydrology_testing::type_into(w, "ue4", "3", "le4");
    hydrology_testing::type_into(w, "le4", "-7", "d_flow4");
    EXPECT_EQ(box(w, "le4")->text(), "-7.000");
    EXPECT_EQ(box(w, "slope_4")->text(), "0.0100");
    hydrology_testing::type_into(w, "d_flow4", "1.5", "ch_vel4");
    w.findChild<QCheckBox*>("CheckTc4")->click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.back().text;
    EXPECT_EQ(box(w, "ch_vel4")->text(), "12.170");
    EXPECT_EQ(box(w, "txtTc4")->text(), "0.023");

    // Both ends below the datum: shallow flow from -2 to -12 over 500 ft, as from 60 to 50.
    hydrology_testing::type_into(w, "flow_dist2", "500", "ue2");
    hydrology_testing::type_into(w, "ue2", "-2", "le2");
    hydrology_testing::type_into(w, "le2", "-12", "Surf_type2");
    w.findChild<QCheckBox*>("CheckTc2")->click();
    EXPECT_EQ(box(w, "txtTc2")->text(), "0.061");
}

// Fault guarded: a character that the number boxes drop was dropped without a
// word, so an area typed "1,5" (a decimal comma) became 15 acres and a
// velocity "2e1" became 21; the user is now told which box takes what.
TEST(Tr55Windows, ARefusedCharacterIsToldNamingTheBox)
{
    testing_support::ScriptedUiServices ui;
    LandUseWindow land(session(), ui, land_use_member(LandUseGroup::Urban), {});
    hydrology_testing::show_active(land);
    hydrology_testing::type_into(land, "B1[13]", "1,5", "C1[13]");
    EXPECT_TRUE(ui.messages.empty());  // told on the note line, where it takes no keys
    EXPECT_EQ(testing_support::note_line(land),
              "Area of soil group B, Residential District:1/4 acre Lots (Ave. 38% impervious): \",\" cannot be typed "
              "here; this box takes digits and one decimal point only.");
    hydrology_testing::type_into(land, "hsg_a[19]", "-70", "A1[19]");
    EXPECT_NE(testing_support::note_line(land).find("Curve number of soil group A, Developing UA : Idle lands"),
              std::string::npos);
    EXPECT_NE(testing_support::note_line(land).find("It cannot hold a negative value."), std::string::npos);
    click(land, "cmdcancelarea");  // the close box would ask: it was typed in

    testing_support::ScriptedUiServices tc_ui;
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window tc(s, tc_ui, {{"RI0", "3.2"}});
    hydrology_testing::show_active(tc);
    hydrology_testing::type_into(tc, "ch_vel5", "2e1", "d_flow5");
    EXPECT_TRUE(tc_ui.messages.empty());
    EXPECT_EQ(testing_support::note_line(tc).rfind("Channel / Pipe Flow, second segment, Velocity: \"e\"", 0), 0u)
        << testing_support::note_line(tc);
    hydrology_testing::type_into(tc, "le2", "x", "ue2");
    const std::string told = testing_support::note_line(tc);
    EXPECT_NE(told.find("Shallow Concentrated Flow, first segment, Lower Elevation"), std::string::npos) << told;
    EXPECT_NE(told.find("a leading minus sign"), std::string::npos);
}

// Fault guarded: the ticks came before their segments' boxes in the Tab
// order. Tab goes through each segment's boxes top to bottom and on to its
// tick, segment after segment.
TEST(Tc55Window, TabGoesThroughEachSegmentInTurn)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"RI0", "3.2"}});
    hydrology_testing::show_active(w);
    const std::vector<QString> expected{
        "flow_dist1", "ue1", "le1", "surf_desc", "CheckTc1",
        "flow_dist2", "ue2", "le2", "Surf_type2", "CheckTc2",
        "flow_dist3", "ue3", "le3", "Surf_type3", "CheckTc3",
        "flow_dist4", "ue4", "le4", "gn4", "d_flow4", "ch_vel4", "CheckTc4",
        "flow_dist5", "ue5", "le5", "gn5", "d_flow5", "ch_vel5", "CheckTc5",
        "cmdsaveTc", "CmdCancel", "flow_dist1"};
    EXPECT_EQ(hydrology_testing::tab_walk(w, "flow_dist1", int(expected.size()) - 1), expected);
    // A misspelt name in the window's order would drop out of the walk unseen.
    EXPECT_EQ(w.tab_stops_not_found(), std::vector<std::string>{});
    w.close();
}

// Every land-use window: Tab goes through the soil groups' boxes of each row,
// left to right, row after row, top to bottom, and skips the curve numbers
// that are only shown.
TEST(LandUseWindows, TabGoesThroughTheRowsInReadingOrder)
{
    for (const LandUseMember& member : land_use_members()) {
        SCOPED_TRACE(std::string(member.window));
        testing_support::ScriptedUiServices ui;
        LandUseWindow w(session(), ui, member, {});
        hydrology_testing::show_active(w);
        // The walk starts at the box nearest the top left corner.
        QWidget* start = nullptr;
        const auto before = [&](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(&w, QPoint(0, 0)), pb = b->mapTo(&w, QPoint(0, 0));
            return pa.y() < pb.y() || (pa.y() == pb.y() && pa.x() < pb.x());
        };
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (!e->isReadOnly() && (!start || before(e, start))) start = e;
        ASSERT_NE(start, nullptr);
        const std::vector<QString> walk = hydrology_testing::tab_walk(w, start->objectName(), 400);
        const auto save = std::find(walk.begin(), walk.end(), QString("cmdsavearea"));
        ASSERT_NE(save, walk.end());
        const std::vector<QString> boxes(walk.begin(), save);
        EXPECT_TRUE(hydrology_testing::in_reading_order(w, boxes));
        int typed = 0;
        for (QLineEdit* e : w.findChildren<QLineEdit*>()) typed += !e->isReadOnly();
        EXPECT_EQ(int(boxes.size()), typed);  // every box to type in, and only those
        EXPECT_TRUE(ui.messages.empty());
        w.close();
    }
}

TEST(Tc55Window, SaveLimitsTheTotal)
{
    testing_support::ScriptedUiServices ui;
    // A stored 12.345 h shallow segment that reopens ticked is computed again; an unticked one keeps its time.
    const project::Session s = session();  // lives as long as the window, which keeps it
    Tc55Window w(s, ui, {{"TCSTR1", "0.0,0.0,0.0,,Smooth asphalt,,3.2,0.0,500,60,50,0.0200,Unpaved,12.345"},
                                 {"TCOPTIONSTR", "0,0,0,0,0"}});
    EXPECT_EQ(box(w, "txtTc2")->text(), "12.345");
    w.update_total_tc();
    w.save();
    EXPECT_EQ(w.result().texts.at("TC"), "10.0");
    EXPECT_TRUE(w.result().texts.at("TCSTR2").ends_with(",10.0"));
}

TEST(RcnSummaryWindow, NoTickWarnsAndTickedGroupsAreListed)
{
    testing_support::ScriptedUiServices ui;
    show_rcn_summary(ui, {{"CHECKUA", "0"}}, nullptr);
    EXPECT_EQ(ui.message_texts().back(), "No RCN Areas Selected!");
    EXPECT_EQ(ui.messages.back().icon, platform::Icon::Warning);
    EXPECT_TRUE(ui.modals_shown.empty());

    std::vector<std::array<std::string, 4>> areas(20);
    areas[13][1] = "10";
    areas[13][2] = "5";
    const Record record{{"CHECKUA", "1"},
                        {"UABUFSTR", pack_land_use_areas(land_use_member(LandUseGroup::Urban), areas)}};
    QString cover, area, weighted;
    int lines = 0;
    ui.on_modal["FrmRCNSummary"] = [&](QDialog& d) {
        auto* table = d.findChild<QTableWidget*>("SummaryLines");
        lines = table->rowCount();
        cover = table->item(0, 0)->text();
        area = d.findChild<QLineEdit*>("TotalAREA")->text();
        weighted = d.findChild<QLineEdit*>("wt_RCN")->text();
        click(d, "PRINT_RCNSUMMARY");
        click(d, "RETURN");
    };
    show_rcn_summary(ui, record, nullptr);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(cover, "Residential District:1/4 acre Lots (Ave. 38% impervious)");
    EXPECT_EQ(area, "15");
    EXPECT_EQ(weighted, "78");
    EXPECT_NE(ui.message_texts().back().find("not available"), std::string::npos);
}

TEST(Tr55Windows, F1OpensEachWindowsHelpSection)
{
    testing_support::ScriptedUiServices ui;
    const project::Session s = session();
    for (LandUseGroup group : {LandUseGroup::Urban, LandUseGroup::AridRangeland}) {
        LandUseWindow w(s, ui, land_use_member(group), {});
        hydrology_testing::press_help_key(w);
    }
    Tc55Window tc(s, ui, {{"RI0", "3.6"}});
    hydrology_testing::press_help_key(tc);
    RcnSummaryWindow summary(ui, RcnSummary{});
    hydrology_testing::press_help_key(summary);
    EXPECT_EQ(ui.help_topics, (std::vector<std::string>{"landuse", "landuse", "tr55tc", "rcnsummary"}));
}
