// Culverts an engineer makes with the rainfall databases that ship beside the
// program, whose values are mostly empty: under the Rational Method nothing is
// computed, under TR-55 only the 100-year storm of some counties. Each culvert
// of the table is made in the culvert window, saved, opened again and solved:
// a discharge typed where the method has none is kept, marked as typed, and
// solved, the check level giving outlet protection its 2-year velocity; a culvert
// with only its geometry saves and names what the solve needs.
#include "culvert_window_fixture.h"
#include "project/store/connections.h"

#include "energy/core/needs_evaluation.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/warning_text.h"
#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/ui/drainage_area_window.h"
#include "hydrology/ui/rational_tc_window.h"
#include "hydrology/ui/tc55_window.h"
#include "input/core/entry_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

// A project of the NOAA era reading the databases beside the test program:
// the station's intensity coefficients are all empty, and the county's 24-hour
// depths hold only the 100-year value.
struct ShippedProject : WindowProject {
    ShippedProject()
    {
        session.ProgramDir = testing_support::runtime_dir().toStdString();
        session.DbMajorRelease = "2.1";
        session.ProjectNoaaStation = "Abingdon 3 S";
        session.ProjectCounty = "Accomack";
        const auto opened = project::open_noaa_rainfall_databases(session);
        EXPECT_TRUE(opened) << opened.message();
    }
};

// The texts the hydrology windows write when saved, as the culvert window receives them.
CulvertWindowHooks window_texts()
{
    CulvertWindowHooks h;
    h.open_drainage_area_window = [](CulvertWindow&) {
        return hydrology::HydrologyWindowResult{
            {{"AREABUFSTR1", "12.5,27.5"}, {"CBUFSTR1", "0.3,0.9"}, {"DRAIN_AREA", "40.0"}, {"RCN_CA", "28.50"}},
            true};
    };
    h.open_rational_tc_window = [](CulvertWindow&) {
        return hydrology::HydrologyWindowResult{
            {{"TCSTR1", "1,300,0.02,dense grass"}, {"TCSTR2", "0,0,0"}, {"TCOPTIONSTR", "1"}, {"TC", "18.4"}}, true};
    };
    h.open_land_use_window = [](CulvertWindow&, int) {
        return hydrology::HydrologyWindowResult{
            {{"UAAREA", "250"}, {"UARCN", "75"}, {"CHECKUA", "1"}, {"DRAIN_AREA", "0.391"}, {"RCN_CA", "75"}}, true};
    };
    return h;
}

std::map<std::string, std::string> by_name(const CulvertRecord& r)
{
    std::map<std::string, std::string> columns;
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i) columns[std::string(kCulvertColumnNames[i])] = r.values()[i];
    return columns;
}

void type_geometry(CulvertWindow& w)
{
    type(w, "Culvert_Number", "C1");
    type(w, "C_Length(0)", "120");
    type(w, "IN_Elev(0)", "101");
    type(w, "OUT_Elev(0)", "100.4");
    pick(w, "C_DiaRise(0)", "36");
    type(w, "C_Manning(0)", "0.012");
    type(w, "BW_RTTR", "10");
    type(w, "Slope_RTTR", "0.005");
}

void type_road(CulvertWindow& w)
{
    type(w, "roadelmin", "106.5");
    type(w, "Road_L", "200");
    type(w, "Road_width", "40");
}

}  // namespace

// Fault guarded: under the Rational Method and TR-55 the discharge boxes took
// no typing and Save refused a design discharge of 0 or an empty length, so
// with the shipped data a computing culvert could not be saved with its
// sub-areas and Tc, a TR-55 culvert never got a check discharge, and geometry
// could not be kept before its hydrology was known.
TEST(TypedDischarges, CulvertsMadeWithTheShippedRainfallSaveReopenAndSolve)
{
    struct Case {
        const char* name;
        std::function<void(CulvertWindow&, ShippedProject&)> make;
        std::vector<std::string> marks;  // beside the design, maximum and check boxes once reopened
        std::string needs;               // told after "Record Saved"; empty: nothing
        bool solves;                     // all three levels; otherwise the solve refuses
    };
    const std::string none = "typed; no ";
    const Case cases[] = {
        {"a Rational culvert with sub-areas and a computed Tc, its discharges typed",
         [](CulvertWindow& w, ShippedProject& p) {
             type_geometry(w);
             type_road(w);
             click(w, "option_dischargeRM");
             click(w, "cmdinputArea1");
             click(w, "cmdTc");
             // Nothing computed: every storm lacks its intensity, and the message says what to do.
             EXPECT_EQ(box_text(w, "Q_RMTR55(0)"), "");
             EXPECT_NE(p.ui.messages.back().text.find(hydrology::kTypeWhatRainfallLacks), std::string::npos)
                 << p.ui.messages.back().text;
             pick(w, "DMstormfreq(0)", "25");
             pick(w, "DMstormfreq(1)", "100");
             type(w, "DesignDischarge", "150");
             type(w, "MaxQ", "250");
             type(w, "CheckQ", "100");
         },
         {none + "25-yr storm discharge computed", none + "100-yr storm discharge computed",
          none + "2-yr storm discharge computed"},
         "",
         true},
        {"a TR-55 culvert that computed only its 100-year storm, its check discharge typed",
         [](CulvertWindow& w, ShippedProject&) {
             type_geometry(w);
             type_road(w);
             click(w, "option_dischargetr55");
             click(w, "Command1(0)");
             type(w, "Tc", "1.531");
             pick(w, "DMstormfreq(0)", "100");
             pick(w, "DMstormfreq(1)", "100");
             click(w, "Cmddischarge");
             EXPECT_EQ(box_text(w, "Q_RMTR55(5)"), "602.51");
             EXPECT_EQ(box_text(w, "CheckQ"), "0.0");
             type(w, "CheckQ", "120");
         },
         {"", "", none + "2-yr storm discharge computed"},
         "",
         true},
        {"a new culvert with only its geometry",
         [](CulvertWindow& w, ShippedProject&) { type_geometry(w); },
         {"", "", ""},
         "Saved as it stands. The solve will still need: Design Discharge (0.0); Check Discharge, for outlet "
         "protection (0.0).",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p;
        p.ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        auto w = p.open("add", "", window_texts());
        c.make(*w, p);
        p.ui.messages.clear();
        ASSERT_TRUE(w->save_culvert()) << (p.ui.messages.empty() ? "" : p.ui.messages.back().text);
        std::vector<std::string> told{"Record Saved"};
        if (!c.needs.empty()) told.push_back(c.needs);
        EXPECT_EQ(p.ui.message_texts(), told);
        const CulvertRecord saved = w->record();
        w->close();

        auto view = p.open("view", "C1", window_texts());
        const CulvertRecord reopened = view->record();
        for (std::size_t i = 0; i < kCulvertColumnCount; ++i) {
            SCOPED_TRACE(kCulvertColumnNames[i]);
            EXPECT_EQ(reopened.values()[i], saved.values()[i]);
        }
        child<QTabWidget>(*view, "SSTab1")->setCurrentIndex(1);
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(box_text(*view, control_name("lblTypedQ", level)).toStdString(),
                      c.marks[std::size_t(level)]);

        const engine::SolveResult solved = engine::solve_culvert(by_name(reopened), "ENGLISH");
        if (!c.solves) {
            EXPECT_EQ(solved.status, engine::SolveStatus::Refused);
            EXPECT_EQ(solved.message, engine::kNoDischargeMessage);
            continue;
        }
        ASSERT_NE(solved.status, engine::SolveStatus::Refused) << solved.message;
        for (const std::string& line : engine::warning_lines(solved.diagnostics.entries(), "C1"))
            EXPECT_EQ(line.find("no discharge is given"), std::string::npos) << line;
        // The check level's outlet velocity is the needs window's 2-year velocity: a verdict,
        // and Analyze open, against a fine sand's permissible 0.86 ft/s.
        const energy::NeedsVerdict needs =
            energy::compare_velocities("0.86", solved.results.at(engine::box_key("outletvel", 2)));
        EXPECT_FALSE(needs.verdict.empty()) << needs.message;
        EXPECT_TRUE(needs.analyze_enabled);
    }
}

namespace {

// The hydrology windows themselves, as the program opens them.
CulvertWindowHooks real_windows(ShippedProject& p)
{
    CulvertWindowHooks h;
    h.open_drainage_area_window = [&p](CulvertWindow& w) {
        return hydrology::show_drainage_area_window(p.session, p.ui, w.record_row(), &w);
    };
    h.open_rational_tc_window = [&p](CulvertWindow& w) {
        return hydrology::show_rational_tc_window(p.session, p.ui, w.record_row(), &w);
    };
    h.open_tr55_tc_window = [&p](CulvertWindow& w) {
        return hydrology::show_tc55_window(p.session, p.ui, w.record_row(), &w);
    };
    return h;
}

void click_in(QDialog& d, const char* button)
{
    auto* b = d.findChild<QAbstractButton*>(button);
    ASSERT_TRUE(b) << button;
    b->click();
}

// Saves culvert "C1" under the method ("CRM": sub-areas and a computed Tc;
// "CTR": 250 acres of 1/4-acre lots, Tc 1.531 h, computed) with the design
// storm `design_storm`, the maximum storm 100 and the three discharges typed.
void save_culvert_c1(ShippedProject& p, const std::string& method, const char* design_storm,
                     const std::vector<const char*>& typed)
{
    p.ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    auto w = p.open("add", "", window_texts());
    type_geometry(*w);
    type_road(*w);
    if (method == "CRM") {
        click(*w, "option_dischargeRM");
        click(*w, "cmdinputArea1");
        click(*w, "cmdTc");
    } else {
        click(*w, "option_dischargetr55");
        click(*w, "Command1(0)");
        type(*w, "Tc", "1.531");
    }
    pick(*w, "DMstormfreq(0)", design_storm);
    pick(*w, "DMstormfreq(1)", "100");
    if (method == "CTR") click(*w, "Cmddischarge");
    type(*w, "DesignDischarge", typed[0]);
    type(*w, "MaxQ", typed[1]);
    type(*w, "CheckQ", typed[2]);
    ASSERT_TRUE(w->save_culvert()) << p.ui.messages.back().text;
    w->close();
    p.ui.answers.clear();
}

std::vector<std::string> levels(const CulvertWindow& w)
{
    return {box_text(w, "DesignDischarge").toStdString(), box_text(w, "MaxQ").toStdString(),
            box_text(w, "CheckQ").toStdString()};
}

}  // namespace

// Fault guarded: a discharge typed where the shipped rainfall gives the method
// no figure was emptied by the program's own recomputations (COMPUTE Tc or
// the drainage-area window closed by CANCEL, a storm-frequency pick, COMPUTE
// DISCHARGE), without naming it, so a culvert could lose its check level and
// with it its outlet protection. Each culvert is saved, reopened for editing,
// put through one route with the hydrology windows themselves, and saved again.
TEST(TypedDischarges, TypedFiguresSurviveTheProgramsOwnComputations)
{
    struct Case {
        const char* name;
        const char* method;                      // "CRM" or "CTR"
        std::vector<const char*> typed;          // design, maximum, check as typed before the route
        std::function<void(CulvertWindow&, ShippedProject&)> route;
        std::vector<std::string> after;          // the three boxes after the route
        std::string told;                        // a part of the route's message; empty: none
    };
    const auto close_with = [](const char* window, const char* button) {
        return [window, button](CulvertWindow& w, ShippedProject& p) {
            p.ui.on_modal[window] = [button](QDialog& d) { click_in(d, button); };
            click(w, window == std::string("frmCSarea") ? "cmdinputArea1" : "cmdTc");
            ASSERT_FALSE(p.ui.modals_shown.empty());
            EXPECT_EQ(p.ui.modals_shown.back(), window);
        };
    };
    const std::string kAllKept =
        "No rainfall, so no discharge, for the 2-, 25- and 100-year storms: the typed 150 cfs of the Design "
        "Discharge, the typed 250 cfs of the Maximum Discharge and the typed 100 cfs of the Check Discharge are "
        "kept.";
    const Case cases[] = {
        {"Rational: COMPUTE Tc closed by CANCEL", "CRM", {"150", "250", "100"},
         close_with("frmTcRM", "cmdcancelTc"), {"150", "250", "100"}, kAllKept},
        {"Rational: COMPUTE Tc closed by its close box", "CRM", {"150", "250", "100"},
         [](CulvertWindow& w, ShippedProject&) { click(w, "cmdTc"); }, {"150", "250", "100"}, kAllKept},
        {"Rational: the drainage-area window closed by CANCEL", "CRM", {"150", "250", "100"},
         close_with("frmCSarea", "cmdcancelarea"), {"150", "250", "100"}, kAllKept},
        {"Rational: the design storm frequency picked", "CRM", {"150", "250", "100"},
         [](CulvertWindow& w, ShippedProject&) { pick(w, "DMstormfreq(0)", "50"); }, {"150", "250", "100"},
         "No rainfall, so no discharge, for the 50-year storm: the typed 150 cfs of the Design Discharge is kept."},
        {"Rational: COMPUTE DISCHARGE", "CRM", {"150", "250", "100"},
         [](CulvertWindow& w, ShippedProject&) { click(w, "Cmddischarge"); }, {"150", "250", "100"}, kAllKept},
        {"TR-55 with only its 100-year storm: COMPUTE DISCHARGE keeps the typed check", "CTR",
         {"602.51", "602.51", "120"}, [](CulvertWindow& w, ShippedProject&) { click(w, "Cmddischarge"); },
         {"602.51", "602.51", "120"},
         "the typed 120 cfs of the Check Discharge is kept"},
        {"TR-55: COMPUTE Tc closed by CANCEL", "CTR", {"602.51", "602.51", "80"},
         close_with("FrmTc55", "CmdCancel"), {"602.51", "602.51", "80"},
         "the typed 80 cfs of the Check Discharge is kept"},
        {"TR-55: a typed design discharge where the storm is computed is replaced, and named", "CTR",
         {"200", "602.51", "80"}, [](CulvertWindow& w, ShippedProject&) { click(w, "Cmddischarge"); },
         {"602.51", "602.51", "80"},
         "The typed 200 cfs of the Design Discharge was replaced by the 100-yr storm's 602.51."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p;
        save_culvert_c1(p, c.method, c.method == std::string("CRM") ? "25" : "100", c.typed);
        auto w = p.open("edit", "C1", real_windows(p));
        ASSERT_TRUE(w->loaded());
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        p.ui.messages.clear();
        const std::string tc = w->record()[C::TC];
        c.route(*w, p);
        EXPECT_EQ(levels(*w), c.after);
        EXPECT_EQ(w->record()[C::TC], tc);  // a Tc window closed without SAVE leaves the Tc
        std::string told;
        for (const std::string& t : p.ui.message_texts()) told += t + "\n";
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_EQ(told.find("replaced") != std::string::npos, c.told.find("replaced") != std::string::npos) << told;
        // Typed figures stay marked as typed; the check level keeps outlet protection's discharge.
        for (int level = 0; level < 3; ++level) {
            const bool typed = c.after[std::size_t(level)] != "602.51";
            EXPECT_EQ(box_text(*w, control_name("lblTypedQ", level)).startsWith("typed;"), typed) << level;
        }
        ASSERT_TRUE(w->save_culvert()) << p.ui.messages.back().text;
        EXPECT_EQ(p.stored("C1", "CHECKQ").toStdString(), c.after[2]);
        EXPECT_EQ(p.stored("C1", "DESIGNDISCHARGE").toStdString(), c.after[0]);
    }
}

// Fault guarded: the frequency lists took typing ("60" landed in one when the
// rows moved under the pointer); they offer the six storms only, and a stored
// frequency outside them is shown and kept until a storm is picked.
TEST(TypedDischarges, TheFrequencyListsTakeNoTyping)
{
    ShippedProject p;
    auto w = p.open("add", "", window_texts());
    const QString shown = box_text(*w, "DMstormfreq(0)");
    type(*w, "DMstormfreq(0)", "60");
    EXPECT_EQ(box_text(*w, "DMstormfreq(0)"), shown);
    auto* list = child<QComboBox>(*w, "DMstormfreq(0)");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    EXPECT_EQ(items, (QStringList{"2", "5", "10", "25", "50", "100"}));
    w->set_column_texts({{"DSTORMFREQ", "15"}});
    EXPECT_EQ(w->record()[C::DSTORMFREQ], "15");
    pick(*w, "DMstormfreq(0)", "25");
    EXPECT_EQ(w->record()[C::DSTORMFREQ], "25");
}

// Fault guarded: Enter at "Do you want to clear Computed Tc Values? Y/N",
// asked whenever INPUT Tc is left with a computed Tc, erased the segments.
// The question keeps its words and buttons; No is its default.
TEST(TypedDischarges, EnterAtTheComputedTcQuestionKeepsTheSegments)
{
    ShippedProject p;
    p.ui.answers = {Answer::Yes};
    auto w = p.open("add", "", window_texts());
    click(*w, "option_dischargeRM");
    click(*w, "cmdinputArea1");
    click(*w, "cmdTc");
    ASSERT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    const CulvertRecord before = w->record();
    ASSERT_FALSE(before[C::TCSTR1].empty());

    p.ui.messages.clear();
    p.ui.enters = 1;
    type(*w, "Tc", "30");
    ASSERT_EQ(p.ui.enters, 0);  // the question was asked, and answered by Enter
    const platform::Message& asked = p.ui.messages.front();
    EXPECT_EQ(asked.text, hydrology::kClearComputedTcQuestion);
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(asked.default_answer, Answer::No);
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    EXPECT_EQ(w->record()[C::TCSTR1], before[C::TCSTR1]);
    EXPECT_EQ(w->record()[C::TCOPTIONSTR], before[C::TCOPTIONSTR]);
    EXPECT_EQ(w->record()[C::TC], before[C::TC]);  // the computed Tc as it was
}

// Fault guarded: Save refused a barrel size above twice the largest standard
// size of its shape, so a 20-ft box span could not be kept. It saves, and the
// warning names the size so that a slip of the keys stays visible.
TEST(TypedDischarges, ATwentyFootBoxSpanSavesWithAWarning)
{
    ShippedProject p;
    auto w = p.open("add", "", window_texts());
    type_geometry(*w);
    type_road(*w);
    pick(*w, "C_shape(0)", "Box");
    type(*w, "C_DiaRise(0)", "96");
    type(*w, "C_Span(0)", "240");
    type(*w, "DesignDischarge", "150");
    type(*w, "MaxQ", "250");
    type(*w, "CheckQ", "100");
    p.ui.messages.clear();
    ASSERT_TRUE(w->save_culvert()) << p.ui.messages.back().text;
    ASSERT_GE(p.ui.messages.size(), 2u);
    EXPECT_EQ(p.ui.messages[0].text, "Record Saved");
    EXPECT_EQ(p.ui.messages[1].icon, platform::Icon::Warning);
    EXPECT_NE(p.ui.messages[1].text.find("Culvert # 1, Span 240 in"), std::string::npos) << p.ui.messages[1].text;
    EXPECT_EQ(p.stored("C1", "C_SPAN"), "240");
}

// Fault guarded: the typed marks were laid beside the frequency lists, so the
// rows moved under the pointer as a mark appeared (a pick landed in the wrong
// list) and, on a 1024-pixel screen, a mark was cut at the frame's edge. A
// mark sits under its row, in lines kept for it, and its words fit them.
TEST(TypedDischarges, AMarkAppearsWithoutMovingTheRowsAndReadsWhole)
{
    ShippedProject p;
    p.ui.answers = {Answer::Yes};
    auto w = p.open("add", "", window_texts());
    w->resize(1024, 768);
    click(*w, "option_dischargeRM");
    click(*w, "cmdinputArea1");
    pick(*w, "DMstormfreq(0)", "25");
    pick(*w, "DMstormfreq(1)", "100");
    const auto top_of = [&](const char* name) { return child(*w, name)->mapTo(w.get(), QPoint(0, 0)).y(); };
    const std::vector<int> before{top_of("MaxQ"), top_of("CheckQ"), top_of("DMstormfreq(1)")};
    type(*w, "DesignDischarge", "150");
    QApplication::processEvents();
    EXPECT_EQ((std::vector<int>{top_of("MaxQ"), top_of("CheckQ"), top_of("DMstormfreq(1)")}), before);
    auto* mark = child<QLabel>(*w, "lblTypedQ(0)");
    EXPECT_EQ(mark->text(), "typed; no 25-yr storm discharge computed");
    EXPECT_LE(mark->heightForWidth(mark->width()), mark->height());
    // The longest mark, for a stored frequency none of the storms, fits its lines too.
    w->set_column_texts({{"DSTORMFREQ", "15"}});
    QApplication::processEvents();
    EXPECT_EQ(mark->text(), "typed; its storm frequency is none of the computed storms");
    EXPECT_LE(mark->heightForWidth(mark->width()), mark->height());
}

// Fault guarded: a typed design discharge of 200 for the 25-year storm,
// replaced by the 100-year storm's figure when 100 was picked by mistake, was
// lost: picking 25 again gave 0.0. While the culvert is edited, picking again
// the storm the figure was entered for, or a storm without a computed figure,
// brings it back with its mark; a figure typed since is the one kept.
TEST(TypedDischarges, AStormPickThatReplacedATypedFigureCanBeTakenBack)
{
    struct Case {
        const char* name;
        const char* method;  // "CTR": only the 100-year storm computed (602.51); "CRM": nothing computed
        std::function<void(CulvertWindow&)> route;  // after the design list's pick of 100
        const char* design;                         // the design discharge at the end
        const char* mark;                           // beside it
        const char* told;                           // the last message
    };
    const Case cases[] = {
        {"25 picked again", "CTR", [](CulvertWindow& w) { pick(w, "DMstormfreq(0)", "25"); }, "200",
         "typed; no 25-yr storm discharge computed",
         "The typed 200 cfs of the Design Discharge, entered for the 25-yr storm, is back in place of 602.51."},
        {"a storm without a figure picked", "CTR", [](CulvertWindow& w) { pick(w, "DMstormfreq(0)", "50"); },
         "200", "typed; no 50-yr storm discharge computed",
         "No discharge was computed for the 50-yr storm. The typed 200 cfs of the Design Discharge, entered for "
         "the 25-yr storm, is back in place of 602.51."},
        {"COMPUTE DISCHARGE between the picks", "CTR",
         [](CulvertWindow& w) {
             click(w, "Cmddischarge");
             pick(w, "DMstormfreq(0)", "25");
         },
         "200", "typed; no 25-yr storm discharge computed",
         "The typed 200 cfs of the Design Discharge, entered for the 25-yr storm, is back in place of 602.51."},
        {"a figure typed after the mis-pick is the one kept", "CTR",
         [](CulvertWindow& w) {
             type(w, "DesignDischarge", "300");
             pick(w, "DMstormfreq(0)", "25");
         },
         "300", "typed; no 25-yr storm discharge computed",
         "No rainfall, so no discharge, for the 25-year storm: the typed 300 cfs of the Design Discharge is kept."},
        {"nothing computed: the 100-year pick kept the 200 already", "CRM",
         [](CulvertWindow& w) { pick(w, "DMstormfreq(0)", "25"); }, "200",
         "typed; no 25-yr storm discharge computed",
         "No rainfall, so no discharge, for the 25-year storm: the typed 200 cfs of the Design Discharge is kept."},
        // The Save names the typed figure it stores over; past it nothing brings it back, and picking its
        // storm again (which has no figure) keeps the 100-yr storm's figure rather than 0.0.
        {"saved after the mis-pick: a new edit keeps nothing from the last", "CTR",
         [](CulvertWindow& w) {
             ASSERT_TRUE(w.save_culvert());
             w.edit_culvert();
             child<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
             pick(w, "DMstormfreq(0)", "25");
             EXPECT_EQ(box_text(w, "DMstormfreq(0)"), "100");
         },
         "602.51", "",
         "No discharge was computed for the 25-yr storm: the Design Discharge keeps the 100-yr storm's 602.51, and "
         "its storm frequency stays 100. A level whose storm has no rainfall takes a typed discharge: type it in "
         "the Design, Maximum or Check Discharge box."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedProject p;
        save_culvert_c1(p, c.method, "25", {"200", c.method == std::string("CTR") ? "602.51" : "250", "80"});
        auto w = p.open("edit", "C1", real_windows(p));
        ASSERT_TRUE(w->loaded());
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        ASSERT_EQ(box_text(*w, "lblTypedQ(0)"), "typed; no 25-yr storm discharge computed");

        pick(*w, "DMstormfreq(0)", "100");
        if (c.method == std::string("CTR")) {
            EXPECT_EQ(box_text(*w, "DesignDischarge"), "602.51");
            EXPECT_EQ(p.ui.messages.back().text, "The typed 200 cfs of the Design Discharge was replaced by the "
                                                 "100-yr storm's 602.51. Picking 25 again brings the typed 200 cfs back.");
        } else {
            EXPECT_EQ(box_text(*w, "DesignDischarge"), "200");
        }
        c.route(*w);
        EXPECT_EQ(box_text(*w, "DesignDischarge"), c.design);
        EXPECT_EQ(box_text(*w, "lblTypedQ(0)"), c.mark);
        EXPECT_EQ(p.ui.messages.back().text, c.told);
        // The other levels are left as they were.
        EXPECT_EQ(box_text(*w, "CheckQ"), "80");
        p.ui.messages.clear();
        ASSERT_TRUE(w->save_culvert()) << p.ui.messages.back().text;
        EXPECT_EQ(p.stored("C1", "DESIGNDISCHARGE"), c.design);
    }
}

// Fault guarded: a Save over a typed discharge that a storm pick had replaced said only "Record
// Saved", and the pick's promise ("Picking 25 again brings the typed 200 cfs back") no longer held.
// The Save names the typed figure it stores over; a figure taken back before it is not named.
TEST(TypedDischarges, SaveNamesTheTypedFigureAPickReplaced)
{
    for (const bool taken_back : {false, true}) {
        SCOPED_TRACE(taken_back ? "taken back before the Save" : "replaced at the Save");
        ShippedProject p;
        save_culvert_c1(p, "CTR", "25", {"200", "602.51", "80"});
        auto w = p.open("edit", "C1", real_windows(p));
        ASSERT_TRUE(w->loaded());
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        pick(*w, "DMstormfreq(0)", "100");
        if (taken_back) pick(*w, "DMstormfreq(0)", "25");
        p.ui.messages.clear();
        ASSERT_TRUE(w->save_culvert());
        EXPECT_EQ(p.ui.messages.front().text,
                  taken_back ? std::string("Record Saved")
                             : "Record Saved. The Design Discharge now holds the 100-yr storm's 602.51 in place of the "
                               "typed 200 cfs.");
        EXPECT_EQ(p.stored("C1", "DESIGNDISCHARGE"), taken_back ? "200" : "602.51");
        if (taken_back) continue;  // the box holds the typed 200 again: a new pick may replace it anew
        // Past the Save no message promises the typed figure back.
        w->edit_culvert();
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        pick(*w, "DMstormfreq(0)", "25");
        EXPECT_EQ(box_text(*w, "DesignDischarge"), "602.51");
        for (const auto& told : p.ui.message_texts()) EXPECT_EQ(told.find("brings the typed"), std::string::npos) << told;
    }
}

// Fault guarded: with a computed Tc, every pass through INPUT Tc asked "Do you
// want to clear Computed Tc Values? Y/N" though nothing was typed, and an
// Enter after a Tab onto Yes erased the segments. Passing through asks
// nothing and keeps the segments; the missing rainfall is told once an edit.
TEST(TypedDischarges, PassingThroughAComputedTcAsksNothingAndWarnsOncePerEdit)
{
    ShippedProject p;
    save_culvert_c1(p, "CRM", "25", {"150", "250", "100"});
    auto w = p.open("edit", "C1", real_windows(p));
    ASSERT_TRUE(w->loaded());
    child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    const CulvertRecord before = w->record();
    ASSERT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    ASSERT_FALSE(before[C::TCSTR1].empty());
    const std::string no_rainfall =
        "No rainfall data for Abingdon 3 S (2-, 5-, 10-, 25-, 50- and 100-year intensity coefficients). " +
        std::string(hydrology::kTypeWhatRainfallLacks);

    for (int edit = 0; edit < 2; ++edit) {
        SCOPED_TRACE(edit == 0 ? "the first edit" : "the edit after a save");
        p.ui.messages.clear();
        p.ui.enters = 3;  // an Enter at any question would take its default
        for (int pass = 0; pass < 3; ++pass) {
            enter(child(*w, "Tc"));
            leave(*w);
        }
        EXPECT_EQ(p.ui.enters, 3);  // nothing was asked
        EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{no_rainfall});
        EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
        for (C column : {C::TC, C::TCSTR1, C::TCSTR2, C::TCOPTIONSTR, C::DESIGNDISCHARGE, C::MAXQ, C::CHECKQ})
            EXPECT_EQ(w->record()[column], before[column]);
        p.ui.enters = 0;
        ASSERT_TRUE(w->save_culvert());
        w->edit_culvert();
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    }
    EXPECT_EQ(p.stored("C1", "TCSTR1").toStdString(), before[C::TCSTR1]);
}
