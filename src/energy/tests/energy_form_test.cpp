// The outlet-protection needs window: its load for new and stored rows, the
// level choice, the bed material and the verdict, the scour hole, Save, the
// exit question and the hand-over to the dissipator window.
#include "energy/core/contra_costa_basin.h"
#include "energy/core/duvi_outlet_protection.h"
#include "energy/core/impact_basin.h"
#include "energy/core/needs_evaluation.h"
#include "energy/core/riprap_basin.h"
#include "energy_fixture.h"
#include "engine/core/solve_culvert.h"
#include "engine/tests/solve_fixture.h"
#include "support/note_line.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace energy;
using namespace energy_testing;
using platform::Answer;

namespace {

// A culvert with its results saved as the results window saves its solve.
struct SolvedPipe : EnergyProject {
    explicit SolvedPipe(const char* units = "ENGLISH", Columns culvert = pipe_culvert()) : EnergyProject(units)
    {
        add_culvert(culvert);
        add_results("C1", engine::solve_culvert(culvert, units).results);
    }
};

// Three pipes into a free outfall: a 48-in pipe nearly flat, a 24-in pipe falling 8.20 ft over
// 200 ft and a 36-in pipe; the 24-in pipe's outlet is the fastest.
Columns three_pipe_crossing()
{
    Columns r = pipe_culvert();
    solve_test::Record c = solve_test::with(r, {{"CULVERT_TYPE", "MCC"}, {"C_NUMBER", "1"}, {"IN_ELEV", "100.00"},
                                                {"OUT_ELEV", "99.80"}, {"TWOPTIONVAL", "TWE"},
                                                {"TW_ELEVATION", "91.00"}, {"DESIGNDISCHARGE", "90.0"},
                                                {"MAXQ", "120.0"}, {"CHECKQ", "60.0"}, {"ROADELMIN", "112.00"}});
    solve_test::add_culvert(c, 2, "Circular", "24", "", "200.00", "100.20", "92.00");
    solve_test::add_culvert(c, 3, "Circular", "36", "", "100.00", "100.40", "100.30");
    return c;
}

void store_row(EnergyProject& p, const char* bed, const char* verdict, const char* plindex = "5.0",
               const char* riprap = "Class A1")
{
    p.run({QStringLiteral("INSERT INTO ENERGY (ECULVERT_NUMBER, W_CULVERT, BED_MATL, OUTLET_PROTECT, PLINDEX, TXT_EC, "
                          "TXTEC_L, TXTEC_T, TXT_D, TXT_W) VALUES ('C1', '4', '%1', '%2', '%3', '%4', '3.5', '', "
                          "'0.1', '0.2')")
               .arg(bed, verdict, plindex, riprap)});
}

QString label(QWidget& w, const char* name)
{
    auto* l = w.findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
}

}  // namespace

TEST(EnergyForm, ACulvertWithoutARowOpensWithTheDefaults)
{
    SolvedPipe p;
    auto w = p.open();
    EXPECT_EQ(w->windowTitle(), "Energy Dissipation Analysis");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(text(*w, "eCulvert_Number"), "C1");
    EXPECT_EQ(text(*w, "Bed_Matl"), "Boulders");
    EXPECT_EQ(text(*w, "DUVI_Riprap"), "Class A1");
    EXPECT_EQ(text(*w, "L2byh2"), "3.5");
    EXPECT_EQ(text(*w, "txth3"), "");
    EXPECT_EQ(text(*w, "D16"), "0.01");
    EXPECT_EQ(text(*w, "D84"), "0.1");
    EXPECT_EQ(text(*w, "W_culvert"), "4");
    EXPECT_EQ(text(*w, "outlet_protection"), "");
    EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
    EXPECT_EQ(text(*w, "usdastorm_freq"), "2");
    EXPECT_EQ(text(*w, "eCBarrels"), "2");
    EXPECT_EQ(text(*w, "C_shape"), "Circular");
    EXPECT_EQ(text(*w, "eDiaRise"), "48");
    EXPECT_EQ(p.session.StandardDiameter, "48");
    // The design level; Boulders at the check level's outlet depth, 1.40 ft (the depth of the
    // 2-year flow whose velocity it is compared with, the tailwater over the bed): 15.16. The
    // Froude number V / (g d)^0.5 at the design outlet depth (each barrel's 30 cfs over 2.45 sq
    // ft at its normal depth 1.00 ft), 12.25 / (32.2 x 1.00)^0.5 = 2.16 (the basins' FRo at
    // HEC-14's equivalent depth is the dissipator window's own figure).
    EXPECT_EQ(text(*w, "Design_Method"), "Design");
    EXPECT_EQ(text(*w, "E_Discharge"), "60.0");
    EXPECT_EQ(text(*w, "Velocity_NS"), "15.16");
    EXPECT_EQ(text(*w, "D50bed"), "> 0.84");
    EXPECT_EQ(text(*w, "FR_C"), "2.16");
    EXPECT_EQ(text(*w, "velocity2"), "12.73");
    EXPECT_EQ(text(*w, "C_Discharge"), "100.0");
    EXPECT_EQ(label(*w, "ftm[0]"), "ft");
    EXPECT_EQ(w->findChild<QLabel*>("ftm[3]"), nullptr);  // the Froude number has no unit
    // The scour hole of the load: per barrel 30 cfs over 12.57 sq ft.
    EXPECT_FALSE(text(*w, "txt_D").empty());

    // A new row is pending from the start: leaving asks, and Yes stores nothing.
    EXPECT_TRUE(w->energy_changed());
    p.ui.answers = {Answer::Yes};
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{"Exit without Saving?"});
    EXPECT_EQ(p.text("SELECT count(*) FROM ENERGY"), "0");
}

TEST(EnergyForm, MetricDefaultsAndCaptions)
{
    Columns c = pipe_culvert();
    c["C_DIARISE"] = "1200";
    SolvedPipe p("METRIC", c);
    auto w = p.open();
    EXPECT_EQ(text(*w, "D16"), "0.001");
    EXPECT_EQ(text(*w, "D84"), "0.01");
    EXPECT_EQ(text(*w, "W_culvert"), "1.2");
    EXPECT_EQ(p.session.StandardDiameter, "42");
    EXPECT_EQ(label(*w, "ftm[11]"), "mm");
    EXPECT_EQ(label(*w, "ftm[0]"), "m");
    EXPECT_EQ(label(*w, "ftm[12]"), "m");
    EXPECT_EQ(label(*w, "fpsmps[2]"), "m/sec");
    EXPECT_EQ(label(*w, "cfscms[0]"), "cms");
    EXPECT_EQ(label(*w, "inmm"), "mm");
    EXPECT_EQ(label(*w, "sqftsqm"), "sqm");
    EXPECT_EQ(text(*w, "D50bed"), "> 256");
}

TEST(EnergyForm, AStoredVerdictIsShownAndOnlyRequiredEnablesAnalyze)
{
    struct Case {
        const char* verdict;
        bool enabled;
    };
    for (const Case c : {Case{"REQUIRED!", true}, Case{"NOT REQUIRED!", false}, Case{"", false}}) {
        SCOPED_TRACE(c.verdict);
        SolvedPipe p;
        store_row(p, "Fine Sand", c.verdict);
        auto w = p.open();
        EXPECT_EQ(text(*w, "outlet_protection"), c.verdict);
        EXPECT_EQ(button(*w, "cmdanalyzeED")->isEnabled(), c.enabled);
        if (c.enabled) {
            EXPECT_NEAR(p.session.CrossingFlowArea, 25.13, 0.005);
        }
        // An untouched stored row asks nothing on leaving.
        EXPECT_FALSE(w->energy_changed());
        w->close();
        EXPECT_TRUE(p.ui.message_texts().empty());
    }
}

TEST(EnergyForm, StoredClayKeepsItsPlasticityIndex)
{
    SolvedPipe p;
    store_row(p, "Clay (PI 5-16)", "", "12");
    auto w = p.open();
    EXPECT_EQ(text(*w, "plindex"), "12");
    EXPECT_TRUE(box(*w, "plindex")->isEnabled());
    EXPECT_FALSE(box(*w, "D16")->isEnabled());
    // The English clay resets D16 and D84: saved by the next Save, but asks nothing by itself.
    EXPECT_EQ(text(*w, "D16"), "0.01");
    EXPECT_EQ(text(*w, "D84"), "0.1");
    EXPECT_FALSE(w->energy_changed());
    EXPECT_EQ(text(*w, "Velocity_NS"), "5.00");
    EXPECT_EQ(text(*w, "D50bed"), "Various");
}

// Fault guarded: a stored class outside the six ("Class 9") showed as
// "Class A1", and the next save stored "Class A1" in its place. It is kept;
// only an empty class shows the first of the list.
TEST(EnergyForm, StoredRiprapClass)
{
    for (const auto& [stored, shown] :
         {std::pair{"Class II", "Class II"}, std::pair{"Class 9", "Class 9"}, std::pair{"", "Class A1"}}) {
        SCOPED_TRACE(stored);
        SolvedPipe p;
        store_row(p, "Boulders", "", "5.0", stored);
        auto w = p.open();
        EXPECT_EQ(text(*w, "DUVI_Riprap"), shown);
        EXPECT_FALSE(w->energy_changed());
        ASSERT_TRUE(w->save_outlet_protection());
        EXPECT_EQ(p.energy("TXT_EC"), shown);
    }
}

TEST(EnergyForm, ALevelFillsItsBoxesAndTheCheckLevelStays)
{
    SolvedPipe p;
    auto w = p.open();
    choose(*w, "Design_Method", "Max");
    // Each barrel's 40 cfs at its normal depth 1.15 ft (above the tailwater's 1.14): 40 / 3.01.
    EXPECT_EQ(text(*w, "E_Discharge"), "80.0");
    EXPECT_EQ(text(*w, "E_Peri"), "4.54");
    EXPECT_EQ(text(*w, "E_Area"), "3.01");
    EXPECT_EQ(text(*w, "E_HydRad"), "0.66");
    EXPECT_EQ(text(*w, "dn_C"), "1.15");
    EXPECT_EQ(text(*w, "V_C"), "13.31");
    EXPECT_EQ(text(*w, "dn_TW"), "1.14");
    EXPECT_EQ(text(*w, "V_TW"), "4.88");
    EXPECT_EQ(text(*w, "velocity2"), "12.73");
    EXPECT_EQ(text(*w, "C_Discharge"), "100.0");
    // At the outlet depth, whatever the barrels: FR = 13.31 / (32.2 x 1.15)^0.5 = 2.19.
    EXPECT_EQ(text(*w, "FR_C"), "2.19");
}

TEST(EnergyForm, TheVerdictDoesNotDependOnTheOrderOfChoices)
{
    SolvedPipe first;
    auto a = first.open();
    choose(*a, "Design_Method", "Max");
    choose(*a, "Bed_Matl", "Fine Sand");
    button(*a, "cmdNeed")->click();

    SolvedPipe second;
    auto b = second.open();
    choose(*b, "Bed_Matl", "Fine Sand");
    button(*b, "cmdNeed")->click();
    choose(*b, "Design_Method", "Max");

    EXPECT_EQ(text(*a, "Velocity_NS"), text(*b, "Velocity_NS"));
    EXPECT_EQ(text(*a, "outlet_protection"), text(*b, "outlet_protection"));
    EXPECT_EQ(text(*a, "outlet_protection"), "REQUIRED!");
    EXPECT_TRUE(button(*b, "cmdanalyzeED")->isEnabled());
}

// Fault: the permissible velocity followed the outlet depth of the level on screen, so one
// culvert was REQUIRED! with the check level shown and NOT REQUIRED! with the design level
// shown, and what was saved depended on the level on screen at Save.
TEST(EnergyForm, OneVerdictWhateverLevelIsShown)
{
    // The non-scour velocity is the bed's at the check level's outlet depth (1.40 ft: Medium
    // Sand 1.22, Boulders 15.16 ft/s) whatever level is shown, beside the 2-year velocity 12.73.
    struct Case {
        const char* bed;
        const char* permissible;
        std::string_view verdict;
    };
    const Case cases[] = {{"Medium Sand", "1.22", kRequired}, {"Boulders", "15.16", kNotRequired}};
    const char* levels[] = {"Design", "Check", "Max"};
    for (const Case& c : cases) {
        for (const char* at_choice : levels) {
            for (const char* at_evaluation : levels) {
                SCOPED_TRACE(std::string(c.bed) + ", bed chosen at " + at_choice + ", evaluated at " + at_evaluation);
                SolvedPipe p;
                auto w = p.open();
                choose(*w, "Design_Method", at_choice);
                choose(*w, "Bed_Matl", c.bed);
                choose(*w, "Design_Method", at_evaluation);
                button(*w, "cmdNeed")->click();
                for (const char* shown : levels) {
                    choose(*w, "Design_Method", shown);
                    EXPECT_EQ(text(*w, "Velocity_NS"), c.permissible) << shown;
                    EXPECT_EQ(text(*w, "outlet_protection"), c.verdict) << shown;
                    EXPECT_EQ(button(*w, "cmdanalyzeED")->isEnabled(), c.verdict == kRequired) << shown;
                }
                // One message, of the evaluation; a level change tells nothing.
                EXPECT_EQ(p.ui.message_texts().size(), 1u);
                ASSERT_TRUE(w->save_outlet_protection());
                EXPECT_EQ(p.energy("OUTLET_PROTECT"), c.verdict);
            }
        }
    }
}

TEST(EnergyForm, ChoosingABedAfterAnEvaluationEmptiesTheVerdict)
{
    SolvedPipe p;
    auto w = p.open();
    choose(*w, "Bed_Matl", "Fine Sand");
    button(*w, "cmdNeed")->click();
    EXPECT_EQ(p.ui.message_texts().back(), "Outlet Protection is Required");
    EXPECT_TRUE(button(*w, "cmdanalyzeED")->isEnabled());
    choose(*w, "Bed_Matl", "Boulders");
    EXPECT_EQ(text(*w, "outlet_protection"), "");
    EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
}

TEST(EnergyForm, NeverSolvedCulvert)
{
    EnergyProject p;
    p.add_culvert(pipe_culvert());
    auto w = p.open();
    // Nothing computed, the Froude number included (no 0.0 of a level never solved).
    for (const char* name : {"E_Peri", "E_Area", "dn_C", "V_C", "dn_TW", "V_TW", "velocity2", "txt_D", "FR_C"})
        EXPECT_EQ(text(*w, name), "") << name;
    EXPECT_EQ(text(*w, "E_Discharge"), "60.0");
    EXPECT_TRUE(p.ui.message_texts().empty());  // the load is silent
    button(*w, "cmdNeed")->click();
    EXPECT_EQ(p.ui.message_texts(),
              std::vector<std::string>{"No Valid Culvert Results Found! Please Solve for Results first."});
    EXPECT_EQ(text(*w, "outlet_protection"), "");
}

TEST(EnergyForm, AMissingTwoYearVelocityGivesNoVerdict)
{
    // Regression: an empty check-level velocity read as 0 and gave "NOT REQUIRED!". A saved row
    // without it is not the solve's: it is out of date, and no velocity is taken from it.
    Columns results = level_results();
    results["COUTLETVEL"] = "";
    EnergyProject p;
    p.add_culvert(pipe_culvert());
    p.add_results("C1", results);
    auto w = p.open();
    button(*w, "cmdNeed")->click();
    EXPECT_EQ(text(*w, "outlet_protection"), "");
    EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
    EXPECT_EQ(text(*w, "velocity2"), "");
    EXPECT_NE(p.ui.messages.back().text.find("out of date"), std::string::npos) << p.ui.messages.back().text;
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Warning);
}

TEST(EnergyForm, ACheckDischargeOf0GivesNoVerdict)
{
    // Regression: a TR-55 culvert whose 2-year storm has no rainfall keeps a Check Discharge of
    // 0.0; its check level solved at 0 cfs had an outlet velocity of 0.00 and read "NOT REQUIRED!".
    for (const char* check : {"0.0", "0", "-5"}) {
        SCOPED_TRACE(check);
        Columns culvert = pipe_culvert();
        culvert["CHECKQ"] = check;
        Columns results = level_results();
        results["CQD"] = check;
        results["COUTLETVEL"] = "0.00";
        EnergyProject p;
        p.add_culvert(culvert);
        p.add_results("C1", results);
        auto w = p.open();
        button(*w, "cmdNeed")->click();
        EXPECT_EQ(text(*w, "outlet_protection"), "");
        EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
        ASSERT_FALSE(p.ui.messages.empty());
        EXPECT_NE(p.ui.messages.back().text.find("The Check Discharge (2-year) is " + std::string(check)),
                  std::string::npos)
            << p.ui.messages.back().text;
        EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Warning);
    }
    // A check discharge above 0 is evaluated as before.
    EXPECT_FALSE(check_discharge_refusal("0.1"));
    EXPECT_FALSE(check_discharge_refusal(""));
}

TEST(EnergyForm, ACheckLevelNotSolvedShowsNoPermissibleVelocity)
{
    // Regression: a check level not solved (no discharge) keeps no outlet depth, and the window
    // showed the bed's velocity at a depth of 0 (Boulders 13.81 ft/s) as the one at the 2-year depth.
    Columns culvert = pipe_culvert();
    culvert["CHECKQ"] = "0.0";
    Columns results = level_results();
    for (const char* column : {"CPERI", "CAREA", "CHYDRAD", "DN_CHK", "COUTLETVEL", "CDEPTHTW1", "CVELTW"})
        results[column] = "";
    EnergyProject p;
    p.add_culvert(culvert);
    p.add_results("C1", results);
    auto w = p.open();
    for (const char* bed : {"Boulders", "Sandy Loam (Heavy)"}) {
        SCOPED_TRACE(bed);
        choose(*w, "Bed_Matl", bed);
        EXPECT_EQ(text(*w, "Velocity_NS"), "");
        button(*w, "cmdNeed")->click();
        EXPECT_EQ(text(*w, "Velocity_NS"), "");
        EXPECT_EQ(text(*w, "outlet_protection"), "");
        EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
    }
    // The design level shown keeps its own figures.
    EXPECT_EQ(text(*w, "dn_C"), "1.00");
}

TEST(EnergyForm, ACrossingAreaThatCannotBeComputedBlocksTheAnalysis)
{
    Columns c = pipe_culvert();
    c["CULVERT_TYPE"] = "MCC";
    c["C_LENGTH2"] = "100";
    c["C_SHAPE2"] = "Circular";
    c["C_DIARISE2"] = "big";
    SolvedPipe p("ENGLISH", c);
    store_row(p, "Fine Sand", "REQUIRED!");
    p.session.CrossingFlowArea = 0;
    auto w = p.open();
    EXPECT_EQ(text(*w, "outlet_protection"), "REQUIRED!");  // the stored verdict stays shown
    EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
    button(*w, "cmdNeed")->click();
    EXPECT_EQ(text(*w, "outlet_protection"), "");
    EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
    // The culvert's inputs are not solved now (the solve refuses the rise "big"), so its saved
    // results cannot be checked: the message says why and how to bring them up to date.
    const std::string message = p.ui.message_texts().back();
    EXPECT_NE(message.find("Dia./Rise of Culvert # 2"), std::string::npos) << message;
    EXPECT_NE(message.find("File > Save Results"), std::string::npos) << message;
}

TEST(EnergyForm, TheFasterOutletOfACrossingDecidesAndIsNamed)
{
    // Regression: culvert 1's own 2-year velocity was compared with the saved Check row's culvert
    // alone, told by its inlet invert. The fastest outlet of all the crossing's culverts decides:
    // the 24-in pipe's 17.0 cfs leave over 1.19 sq ft at its normal depth 0.81 ft, 14.31 ft/s.
    SolvedPipe p("ENGLISH", three_pipe_crossing());
    auto w = p.open();
    EXPECT_EQ(text(*w, "velocity2"), "14.31");
    auto* note = w->findChild<QLabel*>("velocity2_note");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text().toStdString(),
              "Culvert #2 decided: its 2-year outlet velocity 14.31 ft/sec is the fastest of the crossing's culverts "
              "(culvert #1 5.97 ft/sec, culvert #3 5.74 ft/sec).");
    // The permissible velocity is taken at culvert #2's own 2-year outlet depth, 0.81 ft: small
    // cobbles 7.22 ft/s.
    choose(*w, "Bed_Matl", "Small Cobbles");
    EXPECT_EQ(text(*w, "Velocity_NS"), "7.22");
    button(*w, "cmdNeed")->click();
    EXPECT_EQ(text(*w, "outlet_protection"), "REQUIRED!");
    // The report is told whose outlet the 2-year velocity is.
    EXPECT_EQ(w->hand_over().velocity2, "14.31");
    EXPECT_EQ(w->hand_over().velocity2_outlet, "culvert #2's outlet, the fastest");

    // The designs take culvert #2's barrel, its discharge, velocity, flow area and depth, and the
    // tailwater over its own bed (91.00 stands below its 92.00 bed), and name it.
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title().toStdString(),
              "Culvert And Tailwater Data: Culvert #2's outlet");
    choose(*w, "Design_Method", "Check");
    const DissipatorHandOver h = w->hand_over();
    EXPECT_EQ(h.outlet, "culvert #2's outlet");
    EXPECT_EQ(h.C_shape + " " + h.eDiaRise + " x" + h.eCBarrels, "Circular 24 x1");
    EXPECT_EQ(h.E_Discharge, "17.0");
    EXPECT_EQ(h.V_C, "14.31");
    EXPECT_EQ(h.E_Area, "1.19");
    EXPECT_EQ(h.dn_C, "0.81");
    EXPECT_EQ(h.dn_TW, "0.00");
    EXPECT_EQ(h.C_Discharge, "17.0");  // the USDA method's check discharge is culvert #2's too
    EXPECT_EQ(h.W_culvert, "2");       // a new row's basin width: culvert #2's 24 in
    // Every level shows culvert #2's own figures, the Design level's too.
    choose(*w, "Design_Method", "Design");
    EXPECT_EQ(text(*w, "V_C"), "14.96");
    EXPECT_EQ(text(*w, "E_Discharge"), "20.1");

    // A single culvert says nothing of which culvert decided.
    EnergyProject single;
    single.add_culvert(pipe_culvert());
    single.add_results("C1", level_results());
    auto one = single.open();
    EXPECT_TRUE(one->findChild<QLabel*>("velocity2_note")->isHidden());
    EXPECT_EQ(one->hand_over().velocity2_outlet, "");
}

// Fault guarded: the window took its height before the note was counted at the width it is
// given, so a note of three lines (two culverts on one inlet invert, the row's culvert named by
// its headwater) showed its middle line only, cut above and below.
TEST(EnergyForm, TheNoteOnWhichCulvertDecidedIsShownWhole)
{
    SolvedPipe p("ENGLISH", three_pipe_crossing());
    auto w = p.open();
    QApplication::processEvents();
    auto* note = w->findChild<QLabel*>("velocity2_note");
    ASSERT_NE(note, nullptr);
    ASSERT_FALSE(note->isHidden());
    EXPECT_NE(note->text().indexOf("is the fastest of the crossing's culverts"), -1) << note->text().toStdString();
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << note->text().toStdString();
    // Also once the window is made as narrow as it may be, and for the note beside the discharge
    // when another level's words take its place.
    w->resize(w->minimumSize());
    QApplication::processEvents();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    auto* beside = w->findChild<QLabel*>("discharge_note");
    ASSERT_NE(beside, nullptr);
    for (const char* level : {"Check", "Design"}) {
        choose(*w, "Design_Method", level);
        QApplication::processEvents();
        ASSERT_FALSE(beside->isHidden()) << level;
        EXPECT_GE(beside->height(), beside->heightForWidth(beside->width())) << level;
    }
}

TEST(EnergyForm, ScourButtonEmptiesItsBoxesAndSaysWhy)
{
    SolvedPipe p;
    auto w = p.open();
    const std::string loaded_depth = text(*w, "txt_D");
    EXPECT_FALSE(loaded_depth.empty());
    box(*w, "D16")->setText("0.2");
    button(*w, "cmdscourholesize")->click();
    EXPECT_EQ(p.ui.message_texts().back(), "D84 should be > D16");
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::None);
    for (const char* name : {"txt_D", "txt_W", "txt_L", "txtLocation"}) EXPECT_EQ(text(*w, name), "") << name;

    type_and_leave(*w, "D16", "0.01");
    button(*w, "cmdscourholesize")->click();
    EXPECT_EQ(text(*w, "txt_D"), loaded_depth);

    // An empty D16 gets its default when left; the sizes wait for the next press.
    type_and_leave(*w, "D16", "");
    EXPECT_EQ(text(*w, "D16"), "0.1");
}

// Fault: where the saved results show a level over the road that is not the solve's (more
// than the level's discharge), the window used the level's whole discharge. The saved row is
// out of date: nothing of it is shown or used, and the note says so.
TEST(EnergyForm, ADischargeTheSavedResultsCannotGiveIsSaidSo)
{
    EnergyProject p;
    p.add_culvert(pipe_culvert());
    Columns results = level_results();
    results["Q_OVERTOP"] = "95.0";  // more over the road than the Max level's 80: another discharge's results
    p.add_results("C1", results);
    auto w = p.open();
    auto* note = w->findChild<QLabel*>("discharge_note");
    ASSERT_NE(note, nullptr);
    choose(*w, "Design_Method", "Max");
    EXPECT_EQ(text(*w, "E_Discharge"), "");
    EXPECT_TRUE(note->isVisibleTo(w.get()));
    EXPECT_NE(note->text().toStdString().find("out of date"), std::string::npos) << note->text().toStdString();
    EXPECT_EQ(text(*w, "FR_C"), "");  // a withheld level shows no Froude number
    EXPECT_EQ(w->hand_over().discharge_note, note->text().toStdString());

    // The scour hole says why instead of sizing the hole from the level's discharge.
    button(*w, "cmdscourholesize")->click();
    EXPECT_NE(p.ui.message_texts().back().find(note->text().toStdString()), std::string::npos);
    for (const char* name : {"txt_D", "txt_W", "txt_L", "txtLocation"}) EXPECT_EQ(text(*w, name), "") << name;

    // The Design level is below the road: its whole discharge, and no note.
    choose(*w, "Design_Method", "Design");
    EXPECT_EQ(text(*w, "E_Discharge"), "60.0");
    EXPECT_FALSE(note->isVisibleTo(w.get()));
    EXPECT_EQ(w->hand_over().discharge_note, "");
}

// Fault guarded: choosing a level without a note spread the spare height between
// the rows, so every box of the column jumped down the window; with the note
// back they jumped up again.
TEST(EnergyForm, TheBoxesStayPutWhenTheDischargeNoteComesAndGoes)
{
    EnergyProject p;
    p.add_culvert(pipe_culvert());
    Columns results = level_results();
    results["Q_OVERTOP"] = "95.0";  // the Max level gets a note, the Design level none
    p.add_results("C1", results);
    auto w = p.open();
    w->show();
    choose(*w, "Design_Method", "Max");
    QApplication::processEvents();
    ASSERT_TRUE(w->findChild<QLabel*>("discharge_note")->isVisibleTo(w.get()));
    std::map<std::string, int> with_note;
    for (const char* name : {"eCulvert_Number", "dn_C", "W_culvert", "V_TW"}) with_note[name] = box(*w, name)->y();
    choose(*w, "Design_Method", "Design");
    QApplication::processEvents();
    ASSERT_FALSE(w->findChild<QLabel*>("discharge_note")->isVisibleTo(w.get()));
    for (const auto& [name, y] : with_note) EXPECT_EQ(box(*w, name.c_str())->y(), y) << name;
}

// Fault guarded: a saved row whose level stood just over the road, with no share kept for the
// culvert, was read for the barrels' discharge although the culvert's solve gives another
// controlling headwater. The row is out of date: the level shows no figures and says how to
// bring it up to date; the other levels, which the solve gives again, show theirs.
TEST(EnergyForm, ASavedLevelTheSolveDoesNotGiveIsOutOfDate)
{
    EnergyProject p;
    p.add_culvert(pipe_culvert());
    Columns results = level_results();
    results["MINROADELE"] = "110.00";
    results["DCONTROLHWEL"] = "110.01";  // the design level just over the road
    results["DQICP1"] = "0.0";           // with no share kept for the culvert
    p.add_results("C1", results);
    auto w = p.open();
    auto* note = w->findChild<QLabel*>("discharge_note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(text(*w, "E_Discharge"), "");
    EXPECT_EQ(text(*w, "FR_C"), "");
    EXPECT_TRUE(note->isVisibleTo(w.get()));
    EXPECT_NE(note->text().toStdString().find("File > Save Results"), std::string::npos) << note->text().toStdString();
    choose(*w, "Design_Method", "Check");
    EXPECT_EQ(text(*w, "V_C"), "12.73");
}

// Fault guarded: the scour hole of the design discharge stayed on screen
// after the level changed to Max.
TEST(EnergyForm, TheScourHoleFollowsTheLevelShown)
{
    SolvedPipe p;
    auto w = p.open();
    const std::string design = text(*w, "txt_D");
    ASSERT_FALSE(design.empty());
    choose(*w, "Design_Method", "Max");
    const std::string max = text(*w, "txt_D");
    EXPECT_NE(max, design);
    button(*w, "cmdscourholesize")->click();  // what the button gives for the level shown
    EXPECT_EQ(text(*w, "txt_D"), max);
    choose(*w, "Design_Method", "Design");
    EXPECT_EQ(text(*w, "txt_D"), design);
}

// Fault guarded: "2-Yr Outlet Velocity" and the other boxes that only show a
// value were white and took the focus, as if typing into them did something.
TEST(EnergyForm, BoxesThatOnlyShowAValueLookReadOnly)
{
    SolvedPipe p;
    auto w = p.open();
    for (const char* name : {"velocity2", "Velocity_NS", "E_Discharge", "dn_C", "FR_C", "txt_D"}) {
        SCOPED_TRACE(name);
        QLineEdit* b = box(*w, name);
        EXPECT_TRUE(b->isReadOnly());
        EXPECT_EQ(b->palette().color(QPalette::Base), b->palette().color(QPalette::Window));
        EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus);
    }
    QLineEdit* typed = box(*w, "W_culvert");
    EXPECT_FALSE(typed->isReadOnly());
    EXPECT_NE(typed->palette().color(QPalette::Base), typed->palette().color(QPalette::Window));
    EXPECT_TRUE(typed->focusPolicy() & Qt::TabFocus);
}

TEST(EnergyForm, LeaveRulesOfTheTypedBoxes)
{
    SolvedPipe p;
    store_row(p, "Clay (PI 5-16)", "");
    auto w = p.open();
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"plindex", "3", "5.0"},     {"plindex", "20", "16.0"}, {"plindex", "16", "16"},
                          {"plindex", "", "5.0"},      {"plindex", ".", "5.0"},   {"W_culvert", "", "0.000"},
                          {"W_culvert", "2.5", "2.500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        type_and_leave(*w, c.box, c.typed);
        EXPECT_EQ(text(*w, c.box), c.shown);
    }
    EXPECT_TRUE(w->energy_changed());
}

// Fault guarded: a character these boxes dropped went without a word, so
// "0,5" became a D84 of 05 and "abc" vanished, though the culvert and
// hydrology windows say which box refused what.
TEST(EnergyForm, RefusedCharactersAreToldNamingTheBox)
{
    SolvedPipe p;
    auto w = p.open();
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
        const char* told;
    } cases[] = {{"D84", "0,5", "05", "(D84) Size: \",\" cannot be typed here; this box takes digits and one decimal "
                                     "point only."},
                 {"W_culvert", "-4", "4", "Width of Basin at Outlet: \"-\" cannot be typed here; this box takes digits "
                                         "and one decimal point only. It cannot hold a negative value."},
                 {"D16", "0.0x1", "0.01", "(D16) Size: \"x\" cannot be typed here; this box takes digits and one "
                                          "decimal point only."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        p.ui.messages.clear();
        QLineEdit* b = box(*w, c.box);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, c.typed);
        EXPECT_EQ(b->text().toStdString(), c.kept);
        EXPECT_TRUE(p.ui.messages.empty());  // told on the note line, where it takes no keys
        EXPECT_EQ(testing_support::note_line(*w), c.told);
    }
}

// Fault guarded: the width and the plasticity index, which the ENERGY row keeps
// to 10 characters, were limited for keys only: a paste took any length, and
// the row then held a number it could not show whole. A paste past the limit
// is refused whole and told; what fits is taken.
TEST(EnergyForm, APastePastTheRowsTenCharactersIsRefusedWholeAndTold)
{
    SolvedPipe p;
    store_row(p, "Clay (PI 5-16)", "");
    auto w = p.open();
    for (const auto& [name, caption] :
         {std::pair{"W_culvert", "Width of Basin at Outlet"}, std::pair{"plindex", "Plasticity Index (PI)"}}) {
        SCOPED_TRACE(name);
        QLineEdit* b = box(*w, name);
        b->setFocus();
        const QString before = b->text();
        b->selectAll();
        QApplication::clipboard()->setText("12345678901");
        b->paste();
        EXPECT_EQ(b->text(), before);  // never cut to the limit
        EXPECT_EQ(testing_support::note_line(*w), std::string(caption) +
                                                      ": this box holds at most 10 characters; the text pasted or "
                                                      "dropped into it was refused whole (the box would have held "
                                                      "11).");
        b->selectAll();
        QApplication::clipboard()->setText("1234567.12");
        b->paste();
        EXPECT_EQ(b->text(), "1234567.12");
    }
    EXPECT_TRUE(p.ui.messages.empty());
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: in a project opened for viewing only, Save stayed enabled and
// said "Data Update Error!", and leaving asked whether to exit without saving
// what could never be saved. Save is disabled there and leaving asks nothing;
// the outlet data can still be worked with.
TEST(EnergyForm, AProjectOpenForViewingOnlyOffersNoSave)
{
    SolvedPipe p;
    p.session.ProjectReadOnly = true;
    p.session.ProjectReadOnlyReason = "it is open in another copy of Tessaline (jane on drafting-7)";
    auto w = p.open();
    EXPECT_FALSE(w->findChild<QAction*>("mnusave")->isEnabled());
    choose(*w, "Bed_Matl", "Fine Sand");
    button(*w, "cmdNeed")->click();
    EXPECT_FALSE(text(*w, "outlet_protection").empty());
    p.ui.messages.clear();
    EXPECT_FALSE(w->save_outlet_protection());  // reached another way than the menu: told why
    ASSERT_EQ(p.ui.message_texts().size(), 1u);
    EXPECT_NE(p.ui.message_texts()[0].find("is opened for viewing only"), std::string::npos);
    EXPECT_EQ(p.ui.message_texts()[0].find("Data Update Error!"), std::string::npos);
    p.ui.messages.clear();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(p.ui.messages.empty());
    EXPECT_EQ(p.text("SELECT count(*) FROM ENERGY"), "0");
}

TEST(EnergyForm, NoOnTheExitQuestionKeepsTheEdits)
{
    SolvedPipe p;
    store_row(p, "Boulders", "");
    auto w = p.open();
    choose(*w, "Bed_Matl", "Coarse Sand");
    type_and_leave(*w, "W_culvert", "7");
    p.ui.answers = {Answer::No};
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(text(*w, "Bed_Matl"), "Coarse Sand");
    EXPECT_EQ(text(*w, "W_culvert"), "7.000");
    EXPECT_TRUE(w->energy_changed());
    EXPECT_EQ(p.energy("BED_MATL"), "Boulders");
}

TEST(EnergyForm, SaveStoresTheRowAndARefusedSaveStillAsksOnLeaving)
{
    SolvedPipe p;
    auto w = p.open();
    choose(*w, "Bed_Matl", "Fine Sand");
    p.run({"CREATE TRIGGER refuse_energy BEFORE INSERT ON ENERGY BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    EXPECT_FALSE(w->save_outlet_protection());
    EXPECT_EQ(p.ui.message_texts().back(), "Data Update Error!");
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Warning);
    EXPECT_TRUE(w->energy_changed());
    p.ui.answers = {Answer::No};
    w->close();
    EXPECT_EQ(p.ui.message_texts().back(), "Exit without Saving?");
    // Fault: Yes, which throws the edits away, was the default button, so Enter lost them.
    EXPECT_EQ(p.ui.messages.back().default_answer, Answer::No);
    EXPECT_TRUE(w->isVisible());

    p.run({"DROP TRIGGER refuse_energy"});
    w->findChild<QAction*>("mnusave")->trigger();
    EXPECT_EQ(p.ui.message_texts().back(), "Record Saved");
    EXPECT_EQ(p.energy("BED_MATL"), "Fine Sand");
    EXPECT_EQ(p.energy("W_CULVERT"), "4");
    EXPECT_FALSE(w->energy_changed());
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST(EnergyForm, AnalyzeHandsOverTheBoxesAndTakesBackTheDesignInputs)
{
    SolvedPipe p;
    store_row(p, "Fine Sand", "REQUIRED!");
    std::optional<DissipatorHandOver> seen;
    EnergyFormHooks hooks;
    hooks.open_dissipator_window = [&](const DissipatorHandOver& h, QWidget*) -> std::optional<DissipatorReturn> {
        seen = h;
        return DissipatorReturn{"5.0", "1.25", "Class II"};
    };
    auto w = p.open("C1", hooks);
    button(*w, "cmdanalyzeED")->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->eCBarrels, "2");
    EXPECT_EQ(seen->C_Discharge, "100.0");
    EXPECT_EQ(seen->usdastorm_freq, "2");
    EXPECT_EQ(seen->L2byh2, "3.5");
    EXPECT_EQ(seen->DUVI_Riprap, "Class A1");
    EXPECT_EQ(seen->C_shape, "Circular");
    EXPECT_EQ(seen->dn_C, "1.00");
    EXPECT_EQ(seen->E_Discharge, "60.0");
    EXPECT_EQ(seen->FR_C, "2.16");  // 12.25 / (32.2 x 1.00)^0.5
    EXPECT_EQ(seen->V_C, "12.25");
    EXPECT_EQ(seen->eDiaRise, "48");
    EXPECT_EQ(seen->W_culvert, "4");
    EXPECT_EQ(seen->dn_TW, "0.86");
    EXPECT_EQ(seen->UnitSystem, "ENGLISH");
    EXPECT_EQ(seen->StandardDiameter, "48");
    EXPECT_NEAR(seen->CrossingFlowArea, 25.13, 0.005);
    EXPECT_EQ(seen->eCulvert_Number, "C1");
    EXPECT_EQ(seen->Design_Method + " " + seen->level_discharge, "Design 60.0");  // for the report's discharge label
    EXPECT_EQ(seen->velocity2, "12.73");
    EXPECT_EQ(seen->Bed_Matl, "Fine Sand");
    EXPECT_EQ(seen->D50bed, "0.00082 - 0.00041");
    EXPECT_EQ(seen->Velocity_NS, text(*w, "Velocity_NS"));
    EXPECT_EQ(seen->outlet_protection, "REQUIRED!");
    EXPECT_EQ(seen->D16 + "/" + seen->D84 + "/" + seen->plindex, "0.1/0.2/5.0");
    EXPECT_EQ(seen->txt_D, text(*w, "txt_D"));
    EXPECT_FALSE(seen->txt_D.empty());
    EXPECT_EQ(seen->txtLocation, text(*w, "txtLocation"));
    EXPECT_EQ(text(*w, "L2byh2"), "5.0");
    EXPECT_EQ(text(*w, "txth3"), "1.25");
    EXPECT_EQ(text(*w, "DUVI_Riprap"), "Class II");
    EXPECT_TRUE(w->energy_changed());
    ASSERT_TRUE(w->save_outlet_protection());
    EXPECT_EQ(p.energy("TXTEC_L || '/' || TXTEC_T || '/' || TXT_EC"), "5.0/1.25/Class II");
}

TEST(EnergyForm, WithoutTheDissipatorWindowAnalyzeSaysSo)
{
    SolvedPipe p;
    store_row(p, "Fine Sand", "REQUIRED!");
    auto w = p.open();
    button(*w, "cmdanalyzeED")->click();
    EXPECT_EQ(p.ui.message_texts().back(), kDissipatorNotAvailable);
    EXPECT_FALSE(w->energy_changed());
}

TEST(EnergyForm, TheStandardDiameterIsResetAtEveryLoad)
{
    Columns c = pipe_culvert();
    c["C_DIARISE"] = "big";
    SolvedPipe p("ENGLISH", c);
    p.session.StandardDiameter = "36";  // of an earlier culvert
    auto w = p.open();
    EXPECT_EQ(p.session.StandardDiameter, "");
}

TEST(EnergyForm, AStoredVerdictStaysOnALevelChange)
{
    // Medium sand permits 1.22 ft/s at the check depth (1.40 ft), whatever level is shown.
    SolvedPipe p;
    store_row(p, "Medium Sand", "REQUIRED!");
    auto w = p.open();
    for (const char* level : {"Design", "Check", "Max"}) {
        SCOPED_TRACE(level);
        choose(*w, "Design_Method", level);
        EXPECT_EQ(text(*w, "Velocity_NS"), "1.22");
        EXPECT_EQ(text(*w, "outlet_protection"), "REQUIRED!");
        EXPECT_TRUE(button(*w, "cmdanalyzeED")->isEnabled());
    }
    EXPECT_TRUE(p.ui.message_texts().empty());
}

TEST(EnergyForm, SaveCommitsTheBoxBeingEdited)
{
    SolvedPipe p;
    auto w = p.open();
    QLineEdit* width = box(*w, "W_culvert");
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "7");
    w->findChild<QAction*>("mnusave")->trigger();
    EXPECT_EQ(text(*w, "W_culvert"), "7.000");
    EXPECT_EQ(p.energy("W_CULVERT"), "7.000");
}

TEST(EnergyForm, F1OpensItsHelpSection)
{
    SolvedPipe p;
    auto w = p.open();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keySequence(w.get(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(p.ui.help_topics, std::vector<std::string>{"needs"});
}

// Fault: after the culvert's discharges were changed (and not solved again), the
// needs window showed, evaluated and sized the outlet from the results of the
// earlier solve, as if they belonged to the discharges shown.
TEST(EnergyForm, ResultsOfAnEarlierSolveAreSaidAndNotUsed)
{
    EnergyProject p;
    p.add_culvert(pipe_culvert());  // Design 60.0, Max 80.0, Check 100.0 now
    Columns results = level_results();
    results["DQD"] = "50.0";  // the design level was solved for 50
    results["MQD"] = "80.0";
    results["CQD"] = "90.0";  // and the check level for 90
    p.add_results("C1", results);
    store_row(p, "Fine Sand", "REQUIRED!");
    EnergyFormHooks hooks;
    hooks.open_dissipator_window = [](const DissipatorHandOver&, QWidget*) -> std::optional<DissipatorReturn> {
        ADD_FAILURE() << "no dissipator is designed from results of an earlier solve";
        return std::nullopt;
    };
    auto w = p.open("C1", hooks);

    // The load says so once, naming both levels and asking for a solve.
    ASSERT_EQ(p.ui.messages.size(), 1u);
    const std::string told = p.ui.messages[0].text;
    EXPECT_EQ(p.ui.messages[0].icon, platform::Icon::Warning);
    for (const char* part : {"C1", "\"50.0\" for the discharge", "gives \"60.0\"", "\"90.0\" for the discharge",
                             "gives \"100.0\"", "Solve the culvert and choose File > Save Results"})
        EXPECT_NE(told.find(part), std::string::npos) << part << " in " << told;
    EXPECT_EQ(told.find("Max"), std::string::npos) << told;  // the Max level is current

    // None of the old figures is shown or used.
    for (const char* name :
         {"E_Discharge", "E_Area", "dn_C", "V_C", "FR_C", "dn_TW", "V_TW", "velocity2", "txt_D", "C_Discharge"})
        EXPECT_EQ(text(*w, name), "") << name;
    auto* note = w->findChild<QLabel*>("discharge_note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(w.get()));
    EXPECT_NE(note->text().toStdString().find("out of date"), std::string::npos);

    // Evaluate Needs gives no verdict from the check level's old velocity, and the verdict that
    // velocity gave is not left on screen to be saved and printed beside the new discharges.
    button(*w, "cmdNeed")->click();
    EXPECT_NE(p.ui.message_texts().back().find("gives \"100.0\""), std::string::npos) << p.ui.message_texts().back();
    EXPECT_EQ(text(*w, "outlet_protection"), "");

    // No dissipator is designed from it; were the window reached, it would learn why. The Max
    // level, solved for its discharge, is shown.
    EXPECT_FALSE(button(*w, "cmdanalyzeED")->isEnabled());
    EXPECT_EQ(w->hand_over().results_out_of_date, note->text().toStdString());
    choose(*w, "Design_Method", "Max");
    EXPECT_EQ(text(*w, "E_Discharge"), "80.0");
    EXPECT_EQ(text(*w, "dn_C"), "1.15");
    EXPECT_EQ(w->hand_over().results_out_of_date, "");
}

// Regression: a stored bed material outside the sixteen got no verdict, with the message that the
// check level had no outlet depth, which was untrue. It is named, and protection is required.
TEST(EnergyForm, ABedMaterialOutsideTheListIsNamedAndRequiresProtection)
{
    SolvedPipe p;
    store_row(p, "Gravel Mix", "");
    auto w = p.open();
    EXPECT_EQ(text(*w, "Bed_Matl"), "Gravel Mix");  // kept, not replaced
    EXPECT_EQ(text(*w, "Velocity_NS"), "");        // no non-scour velocity of another bed
    button(*w, "cmdNeed")->click();
    EXPECT_EQ(text(*w, "outlet_protection"), "REQUIRED!");
    EXPECT_TRUE(button(*w, "cmdanalyzeED")->isEnabled());
    const std::string said = p.ui.message_texts().back();
    EXPECT_EQ(said.rfind("\"Gravel Mix\" is not one of the bed materials the method knows", 0), 0u) << said;
    ASSERT_TRUE(w->save_outlet_protection());
    EXPECT_EQ(p.energy("BED_MATL || '|' || OUTLET_PROTECT"), "Gravel Mix|REQUIRED!");
}

// Regression: the designs took the tailwater channel's depth over its own bottom, so two culverts
// under one water surface, identical but for the channel bottom typed (depths 1.75 and 2.40 over
// it), got riprap basins with pools of 1.75 and 2.40 ft. Both take the surface less the outlet
// bed, 101.75 - 100.00 = 1.75 ft, and get the same designs.
TEST(EnergyForm, OneWaterSurfaceOverOneOutletGivesOneDesignWhateverChannelBottom)
{
    EnergyProject p;
    std::vector<DissipatorHandOver> handed;
    for (const auto& [number, channel_bottom] : {std::pair{"C1", "100.00"}, std::pair{"C2", "99.35"}}) {
        Columns culvert = pipe_culvert(number);
        culvert["TWOPTIONVAL"] = "TWE";
        culvert["TW_ELEVATION"] = "101.75";
        culvert["INV_EL_RTTR"] = channel_bottom;
        p.add_culvert(culvert);
        p.add_results(number, engine::solve_culvert(culvert, "ENGLISH").results);
        auto w = p.open(number);
        EXPECT_EQ(text(*w, "dn_TW"), "1.75") << number;
        handed.push_back(w->hand_over());
    }
    const auto designs = [](const DissipatorHandOver& h) {
        const DissipatorInputs in{h, "50.00", "3.5", "", "Class I"};
        BoxTexts boxes;
        for (const MethodResult& r : {duvi_outlet_protection(in), design_riprap_basin(in), design_contra_costa_basin(in),
                                      design_impact_basin(in)})
            boxes.insert(r.boxes.begin(), r.boxes.end());
        return boxes;
    };
    const BoxTexts first = designs(handed[0]);
    EXPECT_FALSE(first.at("D_Pool").empty());
    EXPECT_EQ(designs(handed[1]), first);
}
