// The culvert input window: adding, saving, viewing and editing a culvert,
// the leave rules of its boxes, and its refusals.
#include "culvert_window_fixture.h"

#include "culvert/core/culvert_number.h"
#include "input/core/barrel_rules.h"
#include "input/core/roadway_rules.h"
#include "input/store/culvert_catalogue.h"
#include "common/words.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using C = CulvertColumn;

namespace {

bool shown(const std::vector<std::string>& messages, std::string_view text)
{
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

}  // namespace

TEST(CulvertWindow, ASinglePipeAddedAndSavedReopensWithEveryValue)
{
    WindowProject p;
    auto w = p.open("add");
    EXPECT_EQ(w->screen_mode(), "ADD");
    EXPECT_EQ(box_text(*w, "C_DiaRise(0)"), "18");
    type_single_pipe(*w);
    EXPECT_EQ(box_text(*w, "C_Length(0)"), "120.00");
    EXPECT_EQ(box_text(*w, "OUT_Elev(0)"), "100.40");
    EXPECT_EQ(box_text(*w, "lblStatus"), "C1");

    ASSERT_TRUE(w->save_culvert());
    EXPECT_TRUE(shown(p.ui.message_texts(), "Record Saved"));
    EXPECT_EQ(w->screen_mode(), "VIEW");
    EXPECT_FALSE(child(*w, "Culvert_Number")->isEnabled());
    const CulvertRecord saved = w->record();
    EXPECT_EQ(saved[C::PROJECT_ID], "P1");
    EXPECT_EQ(saved[C::C_NUMBER], "2");
    EXPECT_EQ(saved[C::C_MATERIAL_SHAPE], "Groove end w/headwall");
    EXPECT_EQ(saved[C::INV_EL_RTTR], "0.0");
    EXPECT_EQ(p.stored("C1", "ROADWAY"), "Route 1");
    EXPECT_EQ(p.stored("C1", "C_SKEW"), "15");
    EXPECT_EQ(p.stored("C1", "ROAD_WIDTH"), "40");
    EXPECT_EQ(p.stored("C1", "XROADBUFSTR"), "");  // a constant roadway packs no profile
    EXPECT_TRUE(w->close());                      // VIEW: no question

    auto view = p.open("view", "C1");
    ASSERT_TRUE(view->loaded());
    EXPECT_EQ(view->screen_mode(), "VIEW");
    EXPECT_EQ(view->record(), saved);
    EXPECT_FALSE(child<QAction>(*view, "mnuSaveCulvert")->isEnabled());
    EXPECT_FALSE(child(*view, "Input_Details_Frame")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(*view, "CTOption(0)")->isChecked());

    // The catalogue lists the culvert.
    const CatalogueList list = culvert_catalogue(p.session);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][1], "120.00");
    EXPECT_EQ(list.rows[0][4], "Circular");
    EXPECT_EQ(list.rows[0][6], "36");
    EXPECT_EQ(list.rows[0][11], "100.0");
    EXPECT_EQ(list.rows[0][12], "150.0");
    EXPECT_EQ(list.rows[0][13], "50.0");

    // Edit, change, save again.
    view->edit_culvert();
    EXPECT_EQ(view->screen_mode(), "EDIT");
    type(*view, "C_Length(0)", "130");
    ASSERT_TRUE(view->save_culvert());
    EXPECT_EQ(p.stored("C1", "C_LENGTH"), "130.00");
    EXPECT_EQ(p.culvert_count(), 1);
}

TEST(CulvertWindow, SolveHandsTheViewedCulvertToTheResultsWindow)
{
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, RWOPTIONVAL, ROAD_WIDTH) VALUES ('7', 'CRE', '40')"});
    CulvertRecord solved;
    CulvertWindowHooks hooks;
    hooks.open_results_window = [&](CulvertWindow& w) { solved = w.record(); };
    auto w = p.open("view", "7", hooks);
    w->toolbar_click(8);
    EXPECT_EQ(solved[C::CULVERT_NUMBER], "7");

    auto without = p.open("view", "7");
    without->solve();
    EXPECT_EQ(p.ui.messages.back().text, "The results window is not available in this version of Tessaline yet.");

    // Outside VIEW the toolbar only reminds the user to save.
    without->edit_culvert();
    p.ui.answers = {Answer::Ok};
    without->toolbar_click(8);
    EXPECT_EQ(p.ui.messages.back().text, "Please Save the current record first!");
    EXPECT_FALSE(child<QAction>(*without, "mnusolve")->isEnabled());
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindow, SolveStopsOnARoadwayProfileWithoutACompletePoint)
{
    // A profile roadway without a complete point has no lowest elevation; the
    // solve would have run on an undefined road.
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, RWOPTIONVAL, XROADBUFSTR, ROADELBUFSTR) VALUES "
                     "('7', 'RWP', '0,,,,,,,,,,,,', ',,,,,,,,,,,,')"});
    bool opened = false;
    CulvertWindowHooks hooks;
    hooks.open_results_window = [&](CulvertWindow&) { opened = true; };
    auto w = p.open("view", "7", hooks);
    w->solve();
    EXPECT_FALSE(opened);
    EXPECT_EQ(p.ui.messages.back().text, kProfileWithoutPoint);
    EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 2);
}

TEST(CulvertWindow, ExitAsksInAddAndEditAndNoKeepsTheEdits)
{
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH, ROAD_WIDTH) VALUES ('7', '50.00', '0.0')"});
    auto w = p.open("add");
    type(*w, "Culvert_Number", "C9");
    p.ui.answers = {Answer::No};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(p.ui.messages.back().text, "Exit without Saving?");
    EXPECT_EQ(p.ui.messages.back().title, "Tessaline");
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Information);
    EXPECT_EQ(box_text(*w, "Culvert_Number"), "C9");
    p.ui.answers = {Answer::Yes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(p.culvert_count(), 1);

    auto e = p.open("edit", "7");
    EXPECT_EQ(e->screen_mode(), "EDIT");
    type(*e, "C_Length(0)", "60");
    p.ui.answers = {Answer::No};
    EXPECT_FALSE(e->close());
    EXPECT_EQ(box_text(*e, "C_Length(0)"), "60.00");
    p.ui.answers = {Answer::Yes};
    EXPECT_TRUE(e->close());
    EXPECT_EQ(p.stored("7", "C_LENGTH"), "50.00");

    const std::size_t asked = p.ui.messages.size();
    auto v = p.open("view", "7");
    EXPECT_TRUE(v->close());
    EXPECT_EQ(p.ui.messages.size(), asked);  // VIEW asks nothing
}

TEST(CulvertWindow, SaveChecksShowTheirTabAndWriteNothing)
{
    WindowProject p;
    auto w = p.open("add");
    type(*w, "Culvert_Number", "C1");
    type(*w, "DesignDischarge", "100");
    type(*w, "MaxQ", "90");
    // A new culvert's length of 0.0 does not stop the save (the solve names it); the discharges do.
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.messages.back().text, kMaxBelowDesign);
    EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(w->screen_mode(), "ADD");

    type(*w, "MaxQ", "100");
    EXPECT_FALSE(w->save_culvert());  // rectangular channel, width 0.0
    EXPECT_EQ(p.ui.messages.back().text, kBottomWidthMissing);
    EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 2);
    EXPECT_EQ(p.culvert_count(), 0);

    click(*w, "OptionT");  // a triangular channel needs no bottom width
    EXPECT_EQ(box_text(*w, "ssL_RTTR"), "2.0");
    // A new culvert's constant roadway of width and length 0.0 saves: the solve lets the
    // barrels carry everything and says so.
    EXPECT_TRUE(w->save_culvert());
    EXPECT_EQ(p.stored("C1", "TWOPTIONVAL"), "TRI");
}

// Fault guarded: choosing another tailwater type put every channel figure back
// to its default for good, so a look at a trapezoidal channel lost the width,
// n, slope and invert typed for the rectangular one. The new type still starts
// from the defaults; choosing a type again while the culvert is shown brings
// back what was typed for it, the irregular channel's points included.
TEST(CulvertWindow, ATailwaterTypeChosenAgainBringsBackWhatWasTypedForIt)
{
    WindowProject p;
    auto w = p.open("add");
    type(*w, "BW_RTTR", "10");
    type(*w, "n_RTTR", "0.04");
    click(*w, "OptionTR");
    EXPECT_EQ(box_text(*w, "BW_RTTR"), "0.0");
    EXPECT_EQ(box_text(*w, "n_RTTR"), "0.035");
    EXPECT_EQ(box_text(*w, "ssL_RTTR"), "2.0");
    type(*w, "BW_RTTR", "6");
    click(*w, "OptionIRR");
    type(*w, "GRElev(0)", "105");
    click(*w, "OptionR");
    EXPECT_EQ(w->record()[C::TWOPTIONVAL], "REC");
    EXPECT_EQ(box_text(*w, "BW_RTTR"), "10");
    EXPECT_EQ(box_text(*w, "n_RTTR"), "0.04");
    EXPECT_EQ(box_text(*w, "ssL_RTTR"), "0.0");
    EXPECT_EQ(box_text(*w, "GRElev(0)"), "");
    click(*w, "OptionTR");
    EXPECT_EQ(box_text(*w, "BW_RTTR"), "6");
    click(*w, "OptionIRR");
    EXPECT_EQ(box_text(*w, "GRElev(0)"), "105");
    EXPECT_EQ(box_text(*w, "BW_RTTR"), "0.0");
}

TEST(CulvertWindow, ANumberInUseIsRefusedAtTheStationBoxAndAtSave)
{
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, ROADWAY) VALUES ('A7', 'kept')"});
    auto w = p.open("add");
    type(*w, "Culvert_Number", "a7");
    enter(child(*w, "Station(0)"));
    EXPECT_EQ(p.ui.messages.back().text,
              "A7 already exists in the database! Please enter a valid unique Culvert Number");
    EXPECT_EQ(QApplication::focusWidget(), child(*w, "Culvert_Number"));

    // Save refuses it too, even when the Station box was never entered.
    type(*w, "BW_RTTR", "10");
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.messages.back().text,
              "A7 already exists in the database! Please enter a valid unique Culvert Number");
    EXPECT_EQ(w->screen_mode(), "ADD");
    EXPECT_EQ(p.stored("A7", "ROADWAY"), "kept");

    type(*w, "Culvert_Number", "");
    enter(child(*w, "Station(0)"));
    EXPECT_EQ(p.ui.messages.back().text, kNumberBlankOnStation);
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.messages.back().text, kNumberBlankOnSave);
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: "C-1" was refused as a duplicate but "c-1 " (lower case,
// trailing blank) was saved beside it. Numbers are kept without the blanks
// around them and compared without case, at the Station box and at Save; the
// refusal names the stored number it clashes with ("C-1", not "c-1").
TEST(CulvertWindow, ANumberIsTrimmedAndADuplicateInAnotherCaseRefused)
{
    const char* taken[] = {"c-1 ", " C-1", "C-1  ", "c-1"};
    for (const char* typed : taken) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, ROADWAY) VALUES ('C-1', 'kept')"});
        auto w = p.open("add");
        type_single_pipe(*w);
        type(*w, "Culvert_Number", typed);
        // The refusal names the number the project holds, not the one typed.
        const std::string refusal = "C-1" + std::string(kNumberInUseTail);
        EXPECT_EQ(box_text(*w, "Culvert_Number").toStdString(), common::trim_blanks(typed));
        enter(child(*w, "Station(0)"));
        EXPECT_EQ(p.ui.messages.back().text, refusal);
        child<QLineEdit>(*w, "Culvert_Number")->setText(typed);  // as typed, the box not left
        EXPECT_FALSE(w->save_culvert());
        EXPECT_EQ(p.ui.messages.back().text, refusal);
        EXPECT_EQ(p.culvert_count(), 1);
        p.ui.answers = {Answer::Yes};
    }

    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, ROADWAY) VALUES ('C-1', 'kept')"});
    auto w = p.open("add");
    type_single_pipe(*w);
    child<QLineEdit>(*w, "Culvert_Number")->setText(" C-2 ");
    ASSERT_TRUE(w->save_culvert());
    EXPECT_EQ(p.stored("C-2", "CULVERT_NUMBER"), "C-2");
    EXPECT_EQ(box_text(*w, "lblStatus"), "C-2");
}

TEST(CulvertWindow, ASaveTheFileRefusesKeepsTheModeAndTheEdits)
{
    // A refused write used to switch the window to VIEW as if it had saved.
    WindowProject p({"CREATE TRIGGER refuse BEFORE UPDATE ON CULVERT BEGIN SELECT RAISE(ABORT, 'file is locked'); END",
                     "INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH, ROAD_WIDTH, ROAD_L, BW_RTTR, DESIGNDISCHARGE, "
                     "MAXQ, C_DIARISE, IN_ELEV, OUT_ELEV, ROADELMIN, C_MANNING) VALUES ('7', '50.00', '30', '200', "
                     "'10', '1', '1', '36', '101', '100', '105', '0.012')"});
    auto w = p.open("edit", "7");
    type(*w, "C_Length(0)", "60");
    EXPECT_FALSE(w->save_culvert());
    // The program's words, naming the file, with the warning icon; the database's text goes to the log.
    EXPECT_EQ(p.ui.messages.back().text.rfind("Tessaline could not write to the project file " +
                                                  p.path.toStdString() + ",", 0),
              0u)
        << p.ui.messages.back().text;
    EXPECT_EQ(p.ui.messages.back().text.find("file is locked"), std::string::npos);
    EXPECT_EQ(p.ui.messages.back().icon, platform::Icon::Warning);
    EXPECT_FALSE(shown(p.ui.message_texts(), "Record Saved"));
    EXPECT_EQ(w->screen_mode(), "EDIT");
    EXPECT_EQ(box_text(*w, "C_Length(0)"), "60.00");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindow, ACulvertThatCannotBeLoadedIsReportedAndNotShown)
{
    // A culvert deleted meanwhile, or one with a damaged profile, used to
    // open half-filled.
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, RWOPTIONVAL, XROADBUFSTR, ROADELBUFSTR) "
                     "VALUES ('8', 'RWP', '0,10', '100,101')"});
    auto gone = p.open("view", "7");
    EXPECT_FALSE(gone->loaded());
    EXPECT_EQ(p.ui.messages.back().text, "Culvert 7 is not in the project database any more.");

    auto damaged = p.open("edit", "8");
    EXPECT_FALSE(damaged->loaded());
    EXPECT_NE(p.ui.messages.back().text.find("XROADBUFSTR"), std::string::npos);

    p.session.CulvertWindowMode = "view";
    p.session.SelectedCulvertNumber = "7";
    show_culvert_window(p.session, p.ui, nullptr);
    EXPECT_TRUE(p.ui.modals_shown.empty());
}

TEST(CulvertWindow, AnOlderProjectFileOpensTheCulvertReadOnly)
{
    // Saving into a file without the release-2.00 columns would drop the
    // edits of those columns without a word.
    WindowProject p({}, "ENGLISH", true);
    auto w = p.open("edit", "C1");
    ASSERT_TRUE(w->loaded());
    EXPECT_TRUE(w->read_only());
    EXPECT_NE(p.ui.messages.front().text.find("read-only"), std::string::npos);
    EXPECT_EQ(w->screen_mode(), "VIEW");
    EXPECT_FALSE(child<QAction>(*w, "mnuEditCulvert")->isEnabled());
    EXPECT_FALSE(child<QAction>(*w, "mnuAddCulvert")->isEnabled());
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(box_text(*w, "C_Length(0)"), "100.00");
    EXPECT_TRUE(w->close());

    auto add = p.open("add");
    EXPECT_FALSE(add->loaded());
}

TEST(CulvertWindow, EditingFillsBlankBarrelFieldsAndLeaveRulesRunOnUnchangedBoxes)
{
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, CULVERT_TYPE, C_MANNING, C_NUMBER2, C_DEPRESSION, "
                     "C_N_BED3, C_SKEW, ROAD_WIDTH, C_LENGTH) VALUES ('7', 'MCC', '0.012', '', NULL, '', '95', "
                     "'120', '100')"});
    auto w = p.open("edit", "7");
    const CulvertRecord r = w->record();
    EXPECT_EQ(r[C::C_NUMBER2], "1");
    EXPECT_EQ(r[C::C_DEPRESSION], "0.0");
    EXPECT_EQ(r[C::C_N_BED3], "0.012");

    // Entering and leaving a box whose text did not change runs its rule.
    enter(child(*w, "C_Skew(0)"));
    leave(*w);
    EXPECT_EQ(box_text(*w, "C_Skew(0)"), "90.0");

    // One warning per leaving; the focus coming back from a message box is
    // no new entering or leaving.
    const std::size_t before = p.ui.messages.size();
    QWidget* length = child(*w, "C_Length(0)");
    enter(length);
    leave(*w);
    ASSERT_EQ(p.ui.messages.size(), before + 1);
    EXPECT_EQ(p.ui.messages.back().text, kLengthWarning);
    EXPECT_EQ(box_text(*w, "C_Length(0)"), "100");  // unformatted after the warning
    enter(length);
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(length, &away);
    QApplication::sendEvent(length, &back);
    EXPECT_EQ(p.ui.messages.size(), before + 1);
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindow, StoredTextsAreShownWholeAndExactlyAsStored)
{
    WindowProject p({"INSERT INTO CULVERT (CULVERT_NUMBER, STATION, C_SHAPE, C_MATERIAL, C_MATERIAL_SHAPE) VALUES "
                     "('7', '1234+56.78 to 1240+00.00', 'Rectangular', 'CMPLargeC', 'Thick Wall Projecting')"});
    auto w = p.open("edit", "7");
    EXPECT_EQ(box_text(*w, "Station(0)"), "1234+56.78 to 1240+00.00");  // longer than the 20 that can be typed
    EXPECT_EQ(box_text(*w, "C_shape(0)"), "Rectangular");
    EXPECT_EQ(box_text(*w, "C_Material(0)"), "CMPLargeC");
    EXPECT_EQ(box_text(*w, "C_material_shape"), "Thick Wall Projecting");
    EXPECT_EQ(child<QComboBox>(*w, "C_material_shape")->count(), 26);  // "Rectangular" counts as "Box"

    type(*w, "Culvert_Number", "X");  // disabled while editing: no change
    EXPECT_EQ(box_text(*w, "Culvert_Number"), "7");
    // The stored station, longer than the box keeps, is not refused: Save stops at the empty discharge.
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.messages.back().text, kDesignDischargeEmpty);
    // A typed number longer than the box keeps stays whole, and leaving the box refuses it.
    type(*w, "C_Manning(0)", "0.0123456789123");
    EXPECT_EQ(box_text(*w, "C_Manning(0)"), "0.0123456789123");
    EXPECT_EQ(p.ui.messages.back().text,
              "Mannings - n (Culvert) of culvert # 1: \"0.0123456789123\" has 15 characters; this box keeps at most 10. Please "
              "shorten it.");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindow, TheInletEdgeListFollowsCulvert1WhenItsBoxesAreLeft)
{
    WindowProject p;
    auto w = p.open("add");
    auto* edges = child<QComboBox>(*w, "C_material_shape");
    EXPECT_EQ(edges->count(), 7);
    EXPECT_EQ(edges->currentText(), "Square edge w/headwall");
    pick(*w, "C_material_shape", "Groove End Projecting");
    pick(*w, "C_Material(0)", "CMPSmCorr");
    EXPECT_EQ(box_text(*w, "C_Manning(0)"), "0.024");
    EXPECT_EQ(edges->count(), 8);
    EXPECT_EQ(edges->itemText(3), "CMP Mitered to Slope");
    EXPECT_EQ(edges->currentText(), "Square edge w/headwall");

    pick(*w, "C_shape(0)", "Box");
    EXPECT_EQ(edges->currentText(), "Wingwall 30deg-75deg flare");
    EXPECT_TRUE(child(*w, "C_Span(0)")->isEnabled());
    pick(*w, "C_material_shape", "Wingwall 0deg flare");
    pick(*w, "C_shape(0)", "Box");  // the same shape again keeps the edge
    EXPECT_EQ(edges->currentText(), "Wingwall 0deg flare");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindow, TheStatusBarAndCaptionsFollowTheProjectAndItsUnits)
{
    WindowProject p({}, "METRIC");
    auto w = p.open("add");
    EXPECT_EQ(box_text(*w, "StatusBar_panel1"), "VA - Henrico: Route 1 widening");
    EXPECT_EQ(box_text(*w, "StatusBar_panel2"), "Single Culvert / Multiple Barrels Conforming");
    EXPECT_EQ(box_text(*w, "StatusBar_panel3"), "UNITS: METRIC");
    EXPECT_EQ(box_text(*w, "ftm(0)"), "m");
    EXPECT_EQ(box_text(*w, "inmm(0)"), "mm");
    EXPECT_EQ(box_text(*w, "C_DiaRise(0)"), "450");
    EXPECT_EQ(child<QComboBox>(*w, "C_DiaRise(3)")->itemText(0), "450");
    EXPECT_EQ(p.session.UnitConstants.SizeUnitsPerLength, 1000);
    click(*w, "CTOption(1)");
    EXPECT_EQ(box_text(*w, "StatusBar_panel2"), "BrokenBack Culvert");
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: a project name with markup in it ("<b>bold</b>") showed in
// bold in the status bar. The status bar and the culvert number beside the
// screen mode show what was typed, as plain text.
// Fault guarded: the window could not be made lower than about 983 px, so on a
// 768-px screen its note line and status bar were off the screen. Its tabs
// scroll: the whole window, note line included, fits a 768-px screen.
TEST(CulvertWindow, TheWholeWindowFitsA768PixelScreen)
{
    WindowProject p;
    auto w = p.open("add");
    constexpr int kScreenHeight = 768, kPanelsAndFrame = 40 + 40;  // a desktop panel, the title bar
    EXPECT_LE(w->minimumSizeHint().height(), kScreenHeight - kPanelsAndFrame);
    EXPECT_LE(w->minimumSizeHint().width(), 1024);
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(tab);
        w->resize(std::min(w->width(), 1024), kScreenHeight - kPanelsAndFrame);
        QApplication::processEvents();
        EXPECT_EQ(w->height(), kScreenHeight - kPanelsAndFrame);
        for (const char* line : {"typing_note", "StatusBar"}) {
            QWidget* shown = child(*w, line);
            const QRect in_window(shown->mapTo(w.get(), QPoint(0, 0)), shown->size());
            EXPECT_TRUE(w->rect().contains(in_window)) << line;
            EXPECT_TRUE(shown->isVisible()) << line;
        }
    }
    // The note line shows what it is told while the window is that small.
    auto* length = child<QLineEdit>(*w, "C_Length(0)");
    child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(0);
    enter(length);
    QTest::keyClicks(length, "x");
    EXPECT_FALSE(box_text(*w, "typing_note").isEmpty());
}

TEST(CulvertWindow, TypedTextsShowAsPlainText)
{
    WindowProject p;
    p.session.ProjectName = "<b>bold</b> & <i>co</i>";
    auto w = p.open("add");
    EXPECT_EQ(box_text(*w, "StatusBar_panel1"), "VA - Henrico: <b>bold</b> & <i>co</i>");
    type(*w, "Culvert_Number", "<u>C1</u>");
    EXPECT_EQ(box_text(*w, "lblStatus"), "<u>C1</u>");
    for (const char* label : {"StatusBar_panel1", "StatusBar_panel2", "StatusBar_panel3", "lblStatus", "typing_note"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(child<QLabel>(*w, label)->textFormat(), Qt::PlainText);
    }
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: a 60-in Culvert Depression in a 48-in pipe was saved without a word,
// and a channel bottom of 9999999999 was warned of without what it was judged by. Each
// warns once per leaving its box, naming its figures; Save keeps both as typed.
TEST(CulvertWindow, ImpossibleValuesAreNamedWhenTheirBoxIsLeftAndStoredAsTyped)
{
    WindowProject p;
    auto w = p.open("add");
    type_single_pipe(*w);
    pick(*w, "C_DiaRise(0)", "48");
    const auto mentions = [&](std::string_view part) {
        const auto texts = p.ui.message_texts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    const auto count = [&](std::string_view start) {
        const auto texts = p.ui.message_texts();
        return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    };
    type(*w, "C_Depression(0)", "60");
    EXPECT_EQ(count(kDepressionTooDeep), 1);
    EXPECT_TRUE(mentions("culvert # 1, 60 in, is not less than its Dia./Rise, 48 in"));
    type(*w, "Inv_El_RTTR", "9999999999");
    EXPECT_EQ(count(kInvertTooHigh), 1);
    EXPECT_TRUE(mentions("crown of culvert # 1 at its outlet, 104.40 ft"));
    // Save leaves the box being edited: its rule warns once more, and the values stay.
    enter(child(*w, "Inv_El_RTTR"));
    ASSERT_TRUE(w->save_culvert());
    EXPECT_EQ(count(kInvertTooHigh), 2);
    EXPECT_EQ(p.stored("C1", "C_DEPRESSION"), "60");
    EXPECT_EQ(p.stored("C1", "INV_EL_RTTR"), "9999999999");
}
