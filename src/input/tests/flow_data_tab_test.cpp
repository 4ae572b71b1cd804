// The flow-data tab: each method's display, the method question, the
// rainfall row, the Rational Method's commands and the pick of the three
// discharges. The hydrology windows are stood in for by hooks that return
// what a saved window returns.
#include "rational_project.h"

#include "hydrology/core/flow_tab_rules.h"
#include "input/core/roadway_rules.h"
#include "project_fixture.h"

#include <QCheckBox>
#include <QTest>
#include <QLineEdit>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

// The drainage-area window saved with 12.5 acres of paved area at C 0.90.
CulvertWindowHooks area_hooks(int* opened = nullptr)
{
    CulvertWindowHooks hooks;
    hooks.open_drainage_area_window = [opened](CulvertWindow&) {
        if (opened) ++*opened;
        return hydrology::HydrologyWindowResult{{{"AREABUFSTR1", ",,,,,,,,12.500,,,,,,"},
                                                 {"CBUFSTR1", "0.80,0.65,0.50,0.40,0.40,0.35,0.30,0.20,0.90,0.50,"
                                                              "0.35,0.25,0.20,0.40,0.35"},
                                                 {"RCN_CA", "11.25"},
                                                 {"DRAIN_AREA", "12.5"}},
                                                true};
    };
    return hooks;
}

bool visible(const CulvertWindow& w, const char* name) { return child(w, name)->isVisible(); }

}  // namespace

TEST(FlowDataTab, EachMethodShowsItsFramesAndCaptions)
{
    RationalProject p;
    auto w = p.open("add");
    enter(child(*w, "DesignDischarge"));
    EXPECT_TRUE(child<QRadioButton>(*w, "option_input_discharge")->isChecked());
    EXPECT_FALSE(visible(*w, "frmTc") || visible(*w, "frmRM") || visible(*w, "frmTR55") || visible(*w, "frmarea"));

    click(*w, "option_dischargeRM");  // from typed zeros: no question
    EXPECT_TRUE(p.ui.messages.empty());
    EXPECT_TRUE(visible(*w, "frmRM") && visible(*w, "frmarea") && visible(*w, "frmTc"));
    EXPECT_FALSE(visible(*w, "frmTR55"));
    EXPECT_EQ(child<QGroupBox>(*w, "frmTc")->title(), "Rainfall Intensity");
    EXPECT_TRUE(child(*w, "frmcfrd")->isEnabled());
    EXPECT_EQ(box_text(*w, "lblCfRD"), "Absorption Coefficient - Cf");
    EXPECT_EQ(box_text(*w, "inphmmph"), "in/hr");
    EXPECT_EQ(box_text(*w, "acha(1)"), "Ac");
    EXPECT_EQ(box_text(*w, "lblTc"), "min");
    EXPECT_EQ(box_text(*w, "lblrcnca"), "TOTAL CA");
    // The intensities at a Tc of 5 minutes, B 100 to 200, D 10, E 0.8.
    EXPECT_EQ(box_text(*w, "Tc"), "5.0");
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "11.46");
    EXPECT_EQ(box_text(*w, "I_RMTR55(5)"), "22.92");
    EXPECT_EQ(box_text(*w, "CfRD(5)"), "1.25");
    EXPECT_EQ(box_text(*w, "Q_RMTR55(0)"), "");  // never computed: no figure

    p.ui.answers = {Answer::Yes};
    click(*w, "option_dischargetr55");
    EXPECT_EQ(p.ui.messages.back().text,
              "Changing the discharge method clears the computed values: the rainfall, the discharges of the six "
              "storms and the Design, Maximum and Check Discharges. Do you want to clear them? Y/N");
    EXPECT_TRUE(visible(*w, "frmTR55") && visible(*w, "frmarea") && visible(*w, "frmTc"));
    EXPECT_FALSE(visible(*w, "frmRM"));
    EXPECT_EQ(child<QGroupBox>(*w, "frmTc")->title(), "Peak Discharge");
    EXPECT_FALSE(child(*w, "frmcfrd")->isEnabled());
    EXPECT_EQ(box_text(*w, "lblrainfall"), "Rainfall Depth");
    EXPECT_EQ(box_text(*w, "acha(1)"), "sq mi");
    EXPECT_EQ(box_text(*w, "lblTc"), "Hr");
    EXPECT_EQ(box_text(*w, "lblpond_unit"), "%");
    EXPECT_EQ(box_text(*w, "Tc"), "0.1");
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "3.5");  // 24-hour depths of the county

    // COMPUTE DISCHARGE without an area stops first; the windows behind the
    // other commands come through hooks, which this window was given none of.
    click(*w, "Cmddischarge");
    EXPECT_EQ(p.ui.messages.back().text, hydrology::kAreaIsZero);
    for (const char* command : {"cmdTc", "Command1(0)", "SummaryRCN"}) {
        SCOPED_TRACE(command);
        const std::size_t before = p.ui.messages.size();
        click(*w, command);
        ASSERT_EQ(p.ui.messages.size(), before + 1);
        EXPECT_NE(p.ui.messages.back().text.find("not available"), std::string::npos);
    }

    p.ui.answers = {Answer::Yes};
    click(*w, "option_input_discharge");
    EXPECT_FALSE(visible(*w, "frmTc") || visible(*w, "frmRM") || visible(*w, "frmTR55") || visible(*w, "frmarea"));
    EXPECT_EQ(box_text(*w, "Tc"), "5.0");
}

TEST(FlowDataTab, AnsweringNoKeepsTheMethodAndEveryValue)
{
    RationalProject p;
    auto w = p.open("add", "", area_hooks());
    click(*w, "option_dischargeRM");
    click(*w, "cmdinputArea1");
    const CulvertRecord before = w->record();
    ASSERT_EQ(before[C::DIS0], "128.93");

    p.ui.answers = {Answer::No};
    click(*w, "option_dischargetr55");
    EXPECT_EQ(p.ui.messages.back().text,
              "Changing the discharge method clears the computed values: the rainfall, the discharges of the six "
              "storms and the Design, Maximum and Check Discharges. It also clears what was typed for the Rational "
              "Method: the drainage sub-areas with their C values. Do you want to clear them? Y/N");
    EXPECT_EQ(p.ui.messages.back().default_answer, Answer::No);
    EXPECT_EQ(w->record(), before);
    EXPECT_TRUE(child<QRadioButton>(*w, "option_dischargeRM")->isChecked());
    EXPECT_TRUE(visible(*w, "frmRM"));
    EXPECT_FALSE(visible(*w, "frmTR55"));
}

// Fault guarded: No to "Do you want to clear the typed ... Discharges?" put
// the typed-discharge option back, so the Rational Method could be chosen only
// by clearing the figures typed. No now chooses the method and keeps them, as
// typed discharges stand under every method; Yes clears them.
TEST(FlowDataTab, TypedDischargesAreClearedOnlyAfterAskingAndNoKeepsThem)
{
    RationalProject p;
    auto w = p.open("add");
    type(*w, "DesignDischarge", "150");
    type(*w, "MaxQ", "200");
    type(*w, "CheckQ", "250");
    p.ui.answers = {Answer::No};
    click(*w, "option_dischargeRM");
    EXPECT_EQ(p.ui.messages.front().text, hydrology::kClearTypedQuestion);
    EXPECT_TRUE(child<QRadioButton>(*w, "option_dischargeRM")->isChecked());
    EXPECT_TRUE(visible(*w, "frmRM"));
    EXPECT_EQ(w->record()[C::DISCHARGEVAL], "CRM");
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "150");
    EXPECT_EQ(box_text(*w, "MaxQ"), "200");
    EXPECT_EQ(box_text(*w, "CheckQ"), "250");
    EXPECT_EQ(w->record()[C::CHECKQ], "250");

    RationalProject cleared;
    auto v = cleared.open("add");
    type(*v, "DesignDischarge", "150");
    cleared.ui.answers = {Answer::Yes};
    click(*v, "option_dischargetr55");
    EXPECT_EQ(box_text(*v, "DesignDischarge"), "0.0");
    EXPECT_EQ(v->record()[C::DISCHARGEVAL], "CTR");
}

TEST(FlowDataTab, ComputeDischargeWithoutAreaWarnsAndChangesNothing)
{
    RationalProject p;
    auto w = p.open("add");
    click(*w, "option_dischargeRM");
    const CulvertRecord before = w->record();
    click(*w, "Cmddischarge");
    EXPECT_EQ(p.ui.messages.back().text, hydrology::kAreaIsZero);
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Warning);
    EXPECT_EQ(w->record(), before);

    // A frequency picked before any computation warns and changes nothing.
    pick(*w, "DMstormfreq(0)", "25");
    EXPECT_EQ(p.ui.messages.back().text, hydrology::kComputeDischargeFirst);
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "0.0");

    // A typed factor is shown with two decimals.
    type(*w, "CfRD(1)", "1.2");
    EXPECT_EQ(box_text(*w, "CfRD(1)"), "1.20");
}

// Fault guarded: every pass through INPUT Tc with a computed Tc asked whether
// to clear it, though nothing was typed, and an Enter on the question's Yes
// erased the segments. Only a changed Tc is asked about.
TEST(FlowDataTab, LeavingAChangedTcAsksWhileTheComputedTickIsSetAndKeepsItsBounds)
{
    RationalProject p;
    project_testing::run_sql(p.path, {"INSERT INTO CULVERT (CULVERT_NUMBER, DISCHARGEVAL, TC, TCSTR1, TCSTR2, "
                                      "TCOPTIONSTR, DRAIN_AREA, RCN_CA, DESIGNDISCHARGE, MAXQ, DIS0, STORM_TYPE, C_SHAPE, "
                                      "C_DIARISE, C_LENGTH, IN_ELEV, OUT_ELEV, ROADELMIN, ROAD_WIDTH, ROAD_L, C_MANNING) "
                                      "VALUES ('7', 'CRM', '9.701', 'a', 'b', '0,0,0,0,1', '12.5', '11.25', '1', '2', "
                                      "'99.99', 'Type II', 'Circular', '36', '60', '101', '100', '105', '40', '200', "
                                      "'0.012')"});
    auto w = p.open("edit", "7");
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());

    // Passed through, and retyped as it was: nothing is asked, the text and the packed inputs stay.
    p.ui.messages.clear();
    enter(child(*w, "Tc"));
    leave(*w);
    type(*w, "Tc", "9.701");
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{});
    EXPECT_EQ(box_text(*w, "Tc"), "9.701");
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    EXPECT_EQ(w->record()[C::TCOPTIONSTR], "0,0,0,0,1");
    // The intensities follow the Tc: 100 / (9.701 + 10)^0.8.
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "9.21");

    // Changed, answer No: the computed Tc is back with its packed inputs.
    p.ui.answers = {Answer::No};
    type(*w, "Tc", "12");
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{std::string(hydrology::kClearComputedTcQuestion)});
    EXPECT_EQ(box_text(*w, "Tc"), "9.701");
    EXPECT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    EXPECT_EQ(w->record()[C::TCOPTIONSTR], "0,0,0,0,1");

    // Typed 3, answer Yes: the tick and the packed inputs go, the Tc is raised to 5.
    p.ui.answers = {Answer::Yes};
    type(*w, "Tc", "3");
    EXPECT_FALSE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    EXPECT_EQ(box_text(*w, "Tc"), "5.0");
    EXPECT_EQ(w->record()[C::TCSTR1], "");
    EXPECT_EQ(w->record()[C::TCOPTIONSTR], "");
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "11.46");
    // The discharges stay until the next computation.
    EXPECT_EQ(box_text(*w, "Q_RMTR55(0)"), "99.99");

    // A stored storm type outside the list is kept, not lost on save.
    ASSERT_TRUE(w->save_culvert());
    EXPECT_EQ(p.stored("7", "STORM_TYPE"), "Type II");
    EXPECT_EQ(p.stored("7", "TC"), "5.0");
}

// The route that remains where the rainfall data lack a storm: typing that level's discharge.
constexpr std::string_view kRoute = hydrology::kTypeWhatRainfallLacks;

TEST(FlowDataTab, StormsWithoutRainfallAreNamedOnceAndTheirDischargesSetToZero)
{
    RationalProject p(hydrology_testing::kPartialStation);
    auto w = p.open("add", "", area_hooks());
    pick(*w, "DMstormfreq(0)", "25");
    pick(*w, "DMstormfreq(1)", "100");
    click(*w, "option_dischargeRM");
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text,
              "No rainfall data for Blacksburg (25- and 50-year intensity coefficients). " + std::string(kRoute));
    EXPECT_EQ(box_text(*w, "I_RMTR55(3)"), "");

    // The same look-up again: only what the pick adds is told.
    click(*w, "cmdinputArea1");
    ASSERT_EQ(p.ui.messages.size(), 2u);
    EXPECT_EQ(p.ui.messages[1].text,
              "No rainfall, so no discharge, for the Design Discharge (25-year storm): it is set to 0.0. " +
                  std::string(kRoute));
    EXPECT_EQ(box_text(*w, "Q_RMTR55(3)"), "");
    EXPECT_EQ(box_text(*w, "Q_RMTR55(5)"), "286.21");
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "0.0");
    EXPECT_EQ(box_text(*w, "MaxQ"), "286.21");

    // Fault guarded: the note came back on every action, Cancel of a window
    // included. The same look-up and pick say nothing new: not told again.
    w->set_column_texts({{"TC", "5.0"}});
    click(*w, "cmdinputArea1");
    enter(child(*w, "Tc"));
    leave(*w);
    EXPECT_EQ(p.ui.messages.size(), 2u);
    // COMPUTE DISCHARGE, pressed, tells what stands in its way again.
    click(*w, "Cmddischarge");
    ASSERT_EQ(p.ui.messages.size(), 3u);
    // The route is told once in the message.
    EXPECT_EQ(p.ui.messages[2].text,
              "No rainfall data for Blacksburg (25- and 50-year intensity coefficients). No rainfall, so no "
              "discharge, for the Design Discharge (25-year storm): it is set to 0.0. " + std::string(kRoute));

    // Saving names the empty design discharge instead of comparing it.
    type_single_pipe(*w);
    click(*w, "option_dischargeRM");  // typing the pipe typed discharges; the method stays
    w->set_column_texts({{"DESIGNDISCHARGE", ""}});
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.messages.back().text, kDesignDischargeEmpty);
}

// A check discharge whose 2-year storm has no rainfall, and that was not
// typed, is "0.0": the culvert saves, and Save names the check level as what
// the solve still needs, so outlet protection is not lost without a word.
TEST(FlowDataTab, ACheckDischargeWithoutRainfallIsZeroAndNamedAtSave)
{
    RationalProject p(hydrology_testing::kPartialStation);
    project_testing::run_sql(QDir(p.program.root()).filePath("VARMNOAA.rdb"),
                             {"UPDATE STORMDATA SET YEAR2B = '' WHERE NOAA_STATION = 'Blacksburg'"});
    auto w = p.open("add", "", area_hooks());
    type_single_pipe(*w);
    pick(*w, "DMstormfreq(0)", "10");
    p.ui.answers = {Answer::Yes};  // clear the typed discharges
    click(*w, "option_dischargeRM");
    click(*w, "cmdinputArea1");
    EXPECT_NE(p.ui.messages.back().text.find("Check Discharge (2-year storm): it is set to 0.0."), std::string::npos)
        << p.ui.messages.back().text;
    EXPECT_EQ(box_text(*w, "DesignDischarge"), "180.45");
    EXPECT_EQ(box_text(*w, "CheckQ"), "0.0");

    enter(child(*w, "CheckQ"));
    leave(*w);
    EXPECT_EQ(box_text(*w, "CheckQ"), "0.0");
    EXPECT_EQ(box_text(*w, "Q(2)"), "0.0");
    p.ui.messages.clear();
    ASSERT_TRUE(w->save_culvert());
    EXPECT_EQ(p.ui.message_texts(),
              (std::vector<std::string>{"Record Saved",
                                        "Saved as it stands. The solve will still need: Check Discharge, for outlet "
                                        "protection (0.0)."}));
    EXPECT_EQ(p.stored("C1", "CHECKQ"), "0.0");
    EXPECT_EQ(p.stored("C1", "DESIGNDISCHARGE"), "180.45");

    // Typed discharges: an emptied box is left as "0.0".
    RationalProject typed;
    auto v = typed.open("add");
    type(*v, "MaxQ", "");
    EXPECT_EQ(box_text(*v, "MaxQ"), "0.0");
    EXPECT_EQ(box_text(*v, "Q(1)"), "0.0");
}

TEST(FlowDataTab, AFailedLookUpWritesNothingAndStopsTheCommand)
{
    RationalProject p("Nowhere");  // no row for the station: none of the list's
    const std::string nowhere = "The project's NOAA station, \"Nowhere\", is not a station of the rainfall data's "
                                "list: no rainfall can be looked up for it.";
    auto w = p.open("add", "", area_hooks());
    click(*w, "option_dischargeRM");
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text, nowhere);
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "0.0");

    // The same failed look-up after the area window is not told again...
    click(*w, "cmdinputArea1");
    EXPECT_EQ(p.ui.messages.size(), 1u);
    // ...but COMPUTE DISCHARGE, pressed, says why it did nothing.
    click(*w, "Cmddischarge");
    ASSERT_EQ(p.ui.messages.size(), 2u);
    EXPECT_EQ(p.ui.messages[1].text, nowhere);
    EXPECT_EQ(box_text(*w, "DRAIN_AREA"), "12.5");
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "0.0");
    EXPECT_EQ(box_text(*w, "Q_RMTR55(0)"), "");
    EXPECT_EQ(box_text(*w, "CfRD(5)"), "1.25");  // not recomputed: the command stopped

    // A typed factor that is not a number stops the command before anything is written.
    RationalProject q;
    auto v = q.open("add", "", area_hooks());
    click(*v, "option_dischargeRM");
    v->set_column_texts({{"CFRD1", "1.2.3"}});
    click(*v, "cmdinputArea1");
    EXPECT_EQ(q.ui.messages.back().text, "The 5-Yr Absorption Coefficient - Cf is not a number. Please correct it.");
    EXPECT_EQ(box_text(*v, "Q_RMTR55(0)"), "");
}

TEST(FlowDataTab, MetricIntensitiesInWholeMillimetres)
{
    RationalProject p(hydrology_testing::kFullStation, "METRIC");
    auto w = p.open("add");
    click(*w, "option_dischargeRM");
    EXPECT_EQ(box_text(*w, "inphmmph"), "mm/hr");
    EXPECT_EQ(box_text(*w, "acha(1)"), "Ha");
    EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "291");
}

// Fault: under the Rational Method the top row of the tab (the method options,
// the area command, the totals and the three discharges) needed 1293 pixels,
// so the window grew past a 1280-pixel screen and its right edge was cut off.
TEST(FlowDataTab, EveryMethodFitsA1280PixelScreen)
{
    RationalProject p;
    auto w = p.open("add");
    w->show();  // hidden frames count for nothing
    // A window manager's frame adds a few pixels on either side.
    constexpr int kScreenWidth = 1280, kFrameAllowance = 16;
    EXPECT_LE(w->minimumSizeHint().width(), kScreenWidth - kFrameAllowance);
    click(*w, "option_dischargeRM");
    QCoreApplication::processEvents();  // the layout takes in the frames now shown
    EXPECT_LE(w->minimumSizeHint().width(), kScreenWidth - kFrameAllowance);
    p.ui.answers = {Answer::Yes};
    click(*w, "option_dischargetr55");
    QCoreApplication::processEvents();
    EXPECT_LE(w->minimumSizeHint().width(), kScreenWidth - kFrameAllowance);
    EXPECT_LE(w->minimumSizeHint().height(), 1024);
}

// Fault guarded: the rainfall row (Rational "Rainfall Intensity", TR-55
// "Rainfall Depth") was white and took the focus, though typing into it
// changed nothing. Boxes that only show a value look it, and Tab skips them.
TEST(FlowDataTab, TheRowsThatOnlyShowValuesLookReadOnly)
{
    RationalProject p;
    auto w = p.open("add");
    click(*w, "option_dischargeRM");
    for (const char* name : {"I_RMTR55(0)", "I_RMTR55(5)", "Q_RMTR55(2)", "DRAIN_AREA", "RCN_CA"}) {
        SCOPED_TRACE(name);
        auto* box = child<QLineEdit>(*w, name);
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
        EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    }
    // Tab from the Tc box passes over the rainfall row.
    enter(child(*w, "Tc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(QApplication::focusWidget()->objectName().startsWith("I_RMTR55"));
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: under the Rational Method and TR-55 the design, maximum and
// check discharges took no typing, so a level whose storm had no rainfall could
// not be given a discharge at all. They take typing under every method; one
// typed over the method's figure is marked beside its box in words, and the
// mark goes when the box holds the method's figure again.
TEST(FlowDataTab, DischargesTakeTypingUnderEveryMethodAndATypedOneIsMarked)
{
    struct Case {
        const char* option;
        const char* mark;  // beside a typed 250
    };
    for (const Case c : {Case{"option_dischargeRM", "typed; no 2-yr storm discharge computed"},
                         Case{"option_dischargetr55", "typed; no 2-yr storm discharge computed"},
                         Case{"option_input_discharge", ""}}) {
        SCOPED_TRACE(c.option);
        RationalProject p;
        auto w = p.open("add");
        if (std::string_view(c.option) != "option_input_discharge") click(*w, c.option);
        pick(*w, "DMstormfreq(0)", "2");
        pick(*w, "DMstormfreq(1)", "2");
        int level = 0;
        for (const char* name : {"DesignDischarge", "MaxQ", "CheckQ"}) {
            SCOPED_TRACE(name);
            auto* box = child<QLineEdit>(*w, name);
            EXPECT_FALSE(box->isReadOnly());
            EXPECT_TRUE(box->focusPolicy() & Qt::TabFocus);
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            QTest::keyClicks(box, "250");
            EXPECT_EQ(box->text(), "250");
            const std::string mark_name = control_name("lblTypedQ", level++);
            EXPECT_EQ(box_text(*w, mark_name.c_str()), c.mark);
            // The method's own figure again: no mark.
            w->set_column_texts({{"DIS0", "250.00"}});
            EXPECT_EQ(box_text(*w, mark_name.c_str()), "");
            w->set_column_texts({{"DIS0", "0.0"}});
        }
        p.ui.answers = {Answer::Yes, Answer::Yes};
    }
}

// Fault guarded: the same warning came back on every action, a Cancel of the
// time-of-concentration window included (under the Rational Method at every
// Cancel, as the intensities looked up at the Tc told their own note in
// between). COMPUTE Tc goes on to COMPUTE DISCHARGE however the window closed,
// and that stops without an area: it says so once; COMPUTE DISCHARGE, pressed,
// says it again.
TEST(FlowDataTab, ACancelledTcWindowRepeatsNoWarning)
{
    for (const char* method : {"option_dischargetr55", "option_dischargeRM"}) {
        SCOPED_TRACE(method);
        RationalProject p;
        CulvertWindowHooks hooks;
        hooks.open_tr55_tc_window = [](CulvertWindow&) { return hydrology::HydrologyWindowResult{}; };  // cancelled
        hooks.open_rational_tc_window = hooks.open_tr55_tc_window;
        auto w = p.open("add", "", hooks);
        click(*w, method);
        const auto told = [&] {
            const std::vector<std::string> texts = p.ui.message_texts();
            return std::count(texts.begin(), texts.end(), std::string(hydrology::kAreaIsZero));
        };
        click(*w, "cmdTc");
        click(*w, "cmdTc");
        click(*w, "cmdTc");
        EXPECT_EQ(told(), 1);
        click(*w, "Cmddischarge");
        EXPECT_EQ(told(), 2);
    }
}

// Fault guarded: at 1280 x 1024 the window took the size of the tabs as they
// first showed, and the Rational Method's frames then made the flow-data tab
// wider than the window: "COMPUTE DISCHARG" and "Yrs." were cut and a
// horizontal scroll bar appeared. The window is made wide enough for every
// method's display, typed marks included, and that fits the screen.
TEST(FlowDataTab, EveryMethodFitsTheWindowAt1280By1024WithoutAScrollBar)
{
    RationalProject p;
    auto w = p.open("add");
    // The size the window takes on a 1280 x 1024 screen: its wish, bounded by the
    // screen less a window manager's frame.
    const QSize screen_room(1280 - 16, 1024 - 40);
    w->resize(w->sizeHint().boundedTo(screen_room));
    w->show();
    child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    QScrollArea* scroll = nullptr;
    for (QScrollArea* area : w->findChildren<QScrollArea*>())
        if (area->widget() && area->widget()->findChild<QWidget*>("Flow_Data_Frame")) scroll = area;
    ASSERT_NE(scroll, nullptr);
    struct Case {
        const char* option;
        const char* design;  // typed over the method's pick, so that the mark shows
    };
    for (const Case c : {Case{"option_dischargeRM", "250"}, Case{"option_dischargetr55", "250"},
                         Case{"option_input_discharge", "250"}}) {
        SCOPED_TRACE(c.option);
        p.ui.answers = {Answer::Yes};
        click(*w, c.option);
        type(*w, "DesignDischarge", c.design);
        QCoreApplication::processEvents();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
            << "tab " << scroll->widget()->minimumSizeHint().width() << " in " << scroll->viewport()->width();
        EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width());
        EXPECT_LE(w->width(), screen_room.width());
    }
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: the storm rows showed discharges of "0.0" before COMPUTE DISCHARGE,
// figures never computed. They show none; the record keeps the cleared row's "0.0",
// by which the frequency lists still ask for the discharges to be computed first.
TEST(FlowDataTab, StormDischargesNeverComputedShowNoFigure)
{
    for (const char* method : {"option_dischargeRM", "option_dischargetr55"}) {
        SCOPED_TRACE(method);
        RationalProject p;
        auto w = p.open("add");
        click(*w, method);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(box_text(*w, control_name("Q_RMTR55", k)), "") << k;
        const CulvertRecord r = w->record();
        for (C column : {C::DIS0, C::DIS1, C::DIS2, C::DIS3, C::DIS4, C::DIS5}) EXPECT_EQ(r[column], "0.0");
        pick(*w, "DMstormfreq(0)", "25");
        const auto texts = p.ui.message_texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), hydrology::kComputeDischargeFirst), texts.end());
    }
}
