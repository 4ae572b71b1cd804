// The culvert input window as a new user meets it: what the number boxes
// take, the barrel sizes Save accepts, when leaving asks, and a project file
// that cannot be written.
#include "culvert_window_fixture.h"
#include "project_fixture.h"
#include "rational_project.h"

#include "hydrology/core/flow_tab_rules.h"
#include "hydrology/core/hydrology_window_result.h"
#include "input/core/roadway_rules.h"
#include "platform/db/database.h"
#include "platform/qt_text.h"
#include "platform/ui/qt_ui_services.h"
#include "project/store/connections.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace culvert;
using namespace input;
using namespace input_testing;
using platform::Answer;
using platform::q;
using C = CulvertColumn;

namespace {

constexpr const char* kStoredCulvert =
    "INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH, IN_ELEV, OUT_ELEV, C_SHAPE, C_DIARISE, C_MANNING, ROAD_WIDTH, "
    "ROAD_L, BW_RTTR, DESIGNDISCHARGE, MAXQ, TWOPTIONVAL, ROADELMIN) VALUES ('7', '120', '101', '100.4', 'Circular', "
    "'36', '0.012', '40', '200', '10', '100', '150', 'REC', '106.5')";

}  // namespace

TEST(CulvertWindowEntry, ElevationsTakeALeadingMinusOtherNumberBoxesSayTheyDoNot)
{
    WindowProject p;
    auto w = p.open("add");
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        const char* refusal;  // the start of the message, empty when nothing is refused
    };
    const Case cases[] = {
        {"IN_Elev(0)", "-2.5", "-2.50", ""},
        {"OUT_Elev(0)", "-3", "-3.00", ""},
        {"Elsf", "-1.25", "-1.25", ""},
        {"Inv_El_RTTR", "-4", "-4", ""},
        {"roadelmin", "-0.5", "-0.5", ""},
        {"C_Length(0)", "-2.5", "2.50", "Length of culvert # 1: \"-\" cannot be typed here"},
        {"C_Length(0)", "1e300", "1300.00", "Length of culvert # 1: \"e\" cannot be typed here"},
        {"Road_L", "-200", "200", "Length Of Road: \"-\" cannot be typed here"},
        {"IN_Elev(0)", "2-5", "25.00", "Inlet Elevation of culvert # 1: \"-\" cannot be typed here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- " + c.typed);
        child<QLabel>(*w, "typing_note")->clear();
        type(*w, c.box, c.typed);
        EXPECT_EQ(box_text(*w, c.box).toStdString(), c.shown);
        // A refusal is told on the note line, never in a message box that
        // would swallow the keys typed after it.
        EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages.front().text;
        const std::string note = box_text(*w, "typing_note").toStdString();
        if (std::string(c.refusal).empty())
            EXPECT_EQ(note, "");
        else
            EXPECT_EQ(note.rfind(c.refusal, 0), 0u) << note;
    }
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindowEntry, ABarrelSizeBeyondItsTableSavesWithAWarningNamingIt)
{
    // Fault: a size above twice the largest of its shape's table was refused,
    // so a special or long-span barrel could not be kept. It saves as typed,
    // and the warning after "Record Saved" names it, so a slip of the keys
    // ("250" for "25") is seen. A size of 0 or less is an unfinished culvert:
    // it saves, the solve refuses it and Save names it.
    WindowProject p;
    auto w = p.open("add");
    type_single_pipe(*w);
    type(*w, "C_DiaRise(0)", "250");
    p.ui.messages.clear();
    ASSERT_TRUE(w->save_culvert());
    ASSERT_GE(p.ui.messages.size(), 2u);
    EXPECT_EQ(p.ui.messages[0].text, "Record Saved");
    EXPECT_EQ(p.ui.messages[1].icon, platform::Icon::Warning);
    EXPECT_NE(p.ui.messages[1].text.find(
                  "Culvert # 1, Dia./Rise 250 in (twice the largest standard Circular size is 192 in)"),
              std::string::npos)
        << p.ui.messages[1].text;
    EXPECT_EQ(p.stored("C1", "C_DIARISE"), "250");
}

TEST(CulvertWindowEntry, LeavingAsksOnlyAfterAChangeAndNoIsTheDefault)
{
    WindowProject p({kStoredCulvert});
    struct Case {
        const char* name;
        const char* mode;
        std::function<void(CulvertWindow&)> act;
        bool asks;
    };
    const Case cases[] = {
        {"add, nothing typed", "add", [](CulvertWindow&) {}, false},
        {"edit, nothing typed", "edit", [](CulvertWindow&) {}, false},
        {"edit, Enter through three boxes", "edit",
         [](CulvertWindow& w) {
             enter(child(w, "C_Length(0)"));
             for (int i = 0; i < 3; ++i) {
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 QApplication::processEvents();
             }
         },
         false},
        {"edit, a value typed again as it was", "edit", [](CulvertWindow& w) { type(w, "C_Length(0)", "120.0"); },
         false},
        {"edit, a length changed", "edit", [](CulvertWindow& w) { type(w, "C_Length(0)", "130"); }, true},
        {"add, a number typed", "add", [](CulvertWindow& w) { type(w, "Culvert_Number", "C9"); }, true},
        {"view", "view", [](CulvertWindow&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.ui.messages.clear();
        auto w = p.open(c.mode, "7");
        c.act(*w);
        p.ui.messages.clear();
        if (!c.asks) {
            EXPECT_TRUE(w->close());
            EXPECT_TRUE(p.ui.messages.empty()) << p.ui.messages.front().text;
            continue;
        }
        p.ui.answers = {Answer::No};
        EXPECT_FALSE(w->close());
        ASSERT_EQ(p.ui.messages.size(), 1u);
        EXPECT_EQ(p.ui.messages[0].text, "Exit without Saving?");
        EXPECT_EQ(p.ui.messages[0].default_answer, Answer::No);
        p.ui.answers = {Answer::Yes};
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(p.stored("7", "C_LENGTH"), "120");
}

TEST(CulvertWindowEntry, AProjectFileThatCannotBeWrittenKeepsTheEditsAndSaysSoInTheProgramsWords)
{
    // Fault: SQLite's own "attempt to write a readonly database" in a box with no icon.
    WindowProject p({kStoredCulvert});
    auto w = p.open("edit", "7");
    type(*w, "C_Length(0)", "130");
    type(*w, "IN_Elev(0)", "-1");
    ASSERT_TRUE(platform::open_sqlite(QString::fromStdString(p.session.connection_name(project::Connection::Project)),
                                      p.path, /*read_only=*/true));
    EXPECT_FALSE(w->save_culvert());
    const platform::Message& m = p.ui.messages.back();
    EXPECT_EQ(m.text.rfind("Tessaline could not write to the project file " + p.path.toStdString() + ",", 0), 0u)
        << m.text;
    EXPECT_EQ(m.text.find("readonly"), std::string::npos) << m.text;
    EXPECT_EQ(m.icon, platform::Icon::Warning);
    EXPECT_EQ(w->screen_mode(), "EDIT");
    EXPECT_EQ(box_text(*w, "C_Length(0)"), "130.00");
    EXPECT_EQ(box_text(*w, "IN_Elev(0)"), "-1.00");
    EXPECT_EQ(p.stored("7", "C_LENGTH"), "120");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindowEntry, ACulvertRemovedMeanwhileIsNotCalledAnUnwritableFile)
{
    WindowProject p({kStoredCulvert});
    auto w = p.open("edit", "7");
    type(*w, "C_Length(0)", "130");
    project_testing::run_sql(p.path, {"DELETE FROM CULVERT WHERE CULVERT_NUMBER = '7'"});
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.messages.back().text, "Culvert 7 is not in the project database.");
    EXPECT_EQ(w->screen_mode(), "EDIT");
    p.ui.answers = {Answer::Yes};
}

TEST(CulvertWindowEntry, AReadOnlyProjectOpensCulvertsForViewingOnly)
{
    WindowProject p({kStoredCulvert});
    p.session.ProjectReadOnly = true;
    auto edit = p.open("edit", "7");
    ASSERT_TRUE(edit->loaded());
    EXPECT_EQ(edit->screen_mode(), "VIEW");
    EXPECT_FALSE(child<QAction>(*edit, "mnuEditCulvert")->isEnabled());
    EXPECT_FALSE(child<QAction>(*edit, "mnuAddCulvert")->isEnabled());
    EXPECT_FALSE(child<QAction>(*edit, "mnuSaveCulvert")->isEnabled());
    EXPECT_TRUE(child<QAction>(*edit, "mnusolve")->isEnabled());

    p.ui.messages.clear();
    auto add = p.open("add");
    EXPECT_FALSE(add->loaded());
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_NE(p.ui.messages[0].text.find("is read-only for you"), std::string::npos) << p.ui.messages[0].text;
}

TEST(CulvertWindowEntry, HelpOpensAtTheWindowsOwnSection)
{
    WindowProject p;
    auto w = p.open("add");
    child<QAction>(*w, "mnuHellpCulverthelp")->trigger();
    w->toolbar_click(14);
    EXPECT_EQ(p.ui.help_topics, (std::vector<std::string>{"input", "input"}));
}

TEST(CulvertWindowEntry, HelpOnTheFlowDataTabOpensTheFlowSection)
{
    WindowProject p;
    auto w = p.open("add");
    child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    QTest::keySequence(w.get(), QKeySequence(Qt::Key_F1));
    w->toolbar_click(14);
    EXPECT_EQ(p.ui.help_topics, (std::vector<std::string>{"flow", "flow"}));
}

// Fault guarded: Save refused a culvert whose length, elevations, count, n,
// roadway or design discharge were empty or 0, so an engineer could not save
// geometry before the hydrology was known. Such a culvert saves, and one
// message after "Record Saved" names what the solve will need; only a text
// that is no number is refused, naming the row and the box, with its tab shown
// and the focus in it.
TEST(CulvertWindowEntry, SaveKeepsAnUnfinishedCulvertAndRefusesOnlyWhatIsNoNumber)
{
    struct Case {
        const char* name;
        std::function<void(CulvertWindow&)> change;
        const char* message;  // the refusal, or the need named after "Record Saved"
        const char* focus;    // refused: the box with the focus; empty: saved
        int tab;
    };
    const auto typed = [](const char* box, const char* text) {
        return [=](CulvertWindow& w) { type(w, box, text); };
    };
    const Case cases[] = {
        {"emptied length", typed("C_Length(0)", ""), "Culvert # 1, Length (0.0)", "", 0},
        {"emptied inlet elevation", typed("IN_Elev(0)", ""), "Culvert # 1, Inlet Elevation (empty)", "", 0},
        {"no barrels", typed("C_NUMBER(0)", "0"), "Culvert # 1, Num. Of Barrels (0)", "", 0},
        {"a broken-back segment without a length", [](CulvertWindow& w) { click(w, "CTOption(1)"); },
         "Segment #1 B, Length (0.0)", "", 0},
        {"design discharge of 0", typed("DesignDischarge", "0"), "Design Discharge (0)", "", 1},
        {"emptied top of road", typed("roadelmin", ""), "Top Of Road Elevation (empty)", "", 2},
        {"a Manning n of 0", typed("C_Manning(0)", "0.000"), "Culvert # 1, Mannings - n (0.000)", "", 0},
        {"a lone point for the outlet elevation", typed("OUT_Elev(0)", "."),
         "Culvert # 1, Outlet Elevation: \".\" is not an elevation. Enter a number of feet; the inlet and outlet "
         "elevations set the barrel's slope.",
         "OUT_Elev(0)", 0},
        {"a lone point for the road width", typed("Road_width", "."),
         "Roadway Width: \".\" is not a width. Enter a number of feet, 0 or more.", "Road_width", 2},
        {"a lone point for the Manning n", typed("C_Manning(0)", "."),
         "Culvert # 1, Mannings - n: \".\" is not a Manning n. Enter a positive roughness coefficient, such as "
         "0.012 for concrete.",
         "C_Manning(0)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowProject p;
        auto w = p.open("add");
        type_single_pipe(*w);
        c.change(*w);
        p.ui.messages.clear();
        if (std::string_view(c.focus).empty()) {
            ASSERT_TRUE(w->save_culvert());
            ASSERT_EQ(p.ui.messages.size(), 2u);
            EXPECT_EQ(p.ui.messages[0].text, "Record Saved");
            EXPECT_NE(p.ui.messages[1].text.find(c.message), std::string::npos) << p.ui.messages[1].text;
            EXPECT_EQ(p.culvert_count(), 1);
            continue;
        }
        EXPECT_FALSE(w->save_culvert());
        ASSERT_EQ(p.ui.messages.size(), 1u);
        EXPECT_EQ(p.ui.messages[0].text, c.message);
        EXPECT_EQ(p.ui.messages[0].icon, platform::Icon::Warning);
        EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), c.tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (focused->objectName() != c.focus) focused = focused->parentWidget();  // the line edit of a list
        EXPECT_EQ(focused->objectName().toStdString(), c.focus);
        EXPECT_EQ(p.culvert_count(), 0);
        EXPECT_EQ(w->screen_mode(), "ADD");
        p.ui.answers = {Answer::Yes};
    }
}

// Fault guarded: a 20-digit length was cut to 10 digits without a word, and
// each refused key opened its own message box, which swallowed the keys typed
// after it. A key the box cannot take is told on the note line, which takes
// no keys: every key typed after it still reaches the box. A number longer
// than the box keeps stays whole as typed; the note says so at once.
TEST(CulvertWindowEntry, KeysABoxCannotTakeAreToldWithoutSwallowingTheNext)
{
    WindowProject p;
    auto w = p.open("add");
    auto* length = child<QLineEdit>(*w, "C_Length(0)");
    enter(length);
    length->selectAll();
    QTest::keyClicks(length, "12345678901234567890");
    EXPECT_EQ(length->text(), "12345678901234567890");
    EXPECT_EQ(box_text(*w, "typing_note").toStdString(),
              "Length of culvert # 1: the box holds 20 characters, more than the 10 it may keep. Shorten the number "
              "before you leave the box.");
    EXPECT_TRUE(p.ui.messages.empty());

    // Fault guarded: that note stayed after the length was shortened, saved and
    // solved. It goes once the box holds what it may keep, typed or put in.
    QTest::keyClick(length, Qt::Key_Backspace);
    EXPECT_NE(box_text(*w, "typing_note").toStdString().find("holds 19 characters"), std::string::npos);
    for (int i = 0; i < 9; ++i) QTest::keyClick(length, Qt::Key_Backspace);
    EXPECT_EQ(length->text(), "1234567890");
    EXPECT_EQ(box_text(*w, "typing_note"), "");
    QTest::keyClicks(length, "1");
    EXPECT_NE(box_text(*w, "typing_note"), "");
    length->setText("120");
    EXPECT_EQ(box_text(*w, "typing_note"), "");

    // "1,5" then "0": the comma is refused, the keys after it are typed, and
    // the note about the comma stays while they are.
    auto* elevation = child<QLineEdit>(*w, "IN_Elev(0)");
    enter(elevation);
    elevation->selectAll();
    QTest::keyClicks(elevation, "1,50");
    EXPECT_EQ(elevation->text(), "150");
    EXPECT_EQ(box_text(*w, "typing_note").toStdString().rfind("Inlet Elevation of culvert # 1: \",\"", 0), 0u);
    EXPECT_TRUE(p.ui.messages.empty());

    // Fault guarded: the Delete key, which X11 sends with the text DEL, was
    // refused as a character, so a selected number could not be deleted.
    elevation->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(elevation, &del);
    EXPECT_EQ(elevation->text(), "");
    EXPECT_EQ(box_text(*w, "typing_note").toStdString().rfind("Inlet Elevation of culvert # 1: \",\"", 0), 0u);

    // The note goes when another box is edited.
    auto* outlet = child<QLineEdit>(*w, "OUT_Elev(0)");
    enter(outlet);
    QTest::keyClicks(outlet, "9");
    EXPECT_EQ(box_text(*w, "typing_note"), "");
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: Tab from the culvert type's option went to the "?" of the
// sizes before Length, so the first typed length was lost and each later value
// landed one box early. Length follows the option; the "?" follows the boxes
// of culvert # 1 that it explains.
TEST(CulvertWindowEntry, TabFromTheCulvertTypeGoesToLengthAndTheSizesHelpComesAfterTheRow)
{
    WindowProject p;
    auto w = p.open("add");
    auto* option = child<QWidget>(*w, "CTOption(0)");
    option->setFocus(Qt::TabFocusReason);
    QTest::keyClick(option, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(*w, "C_Length(0)"));
    QTest::keyClicks(QApplication::focusWidget(), "120");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(box_text(*w, "C_Length(0)"), "120.00");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(*w, "IN_Elev(0)"));

    // The controls Tab stops at, in their order, from the last box of the row on.
    std::vector<QString> after_skew;
    for (QWidget* next = child<QWidget>(*w, "C_Skew(0)")->nextInFocusChain(); after_skew.size() < 1;
         next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus) after_skew.push_back(next->objectName());
    EXPECT_EQ(after_skew, std::vector<QString>{"shape_help"});
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: after SAVE in the Tc window set a computed Tc of 28.849, a
// click into the Tc box that also brought the culvert window to the front, a
// typed 3, Tab and No to "Do you want to clear Computed Tc Values?" left a Tc
// of 5.0: the text on entry was recorded only when the focus did not come with
// the window's activation. However the box gets the focus, No restores it.
TEST(CulvertWindowEntry, NoToTheTcQuestionRestoresTheTcHoweverTheBoxWasEntered)
{
    const char* ways[] = {"Tab", "click", "window activation"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        RationalProject p;
        project_testing::run_sql(p.path, {"INSERT INTO CULVERT (CULVERT_NUMBER, DISCHARGEVAL, TC, TCSTR1, TCSTR2, "
                                          "TCOPTIONSTR, DRAIN_AREA, RCN_CA, DIS0) VALUES ('7', 'CRM', '28.849', 'a', "
                                          "'b', '1,0,0,0,0', '12.5', '11.25', '99.99')"});
        auto w = p.open("edit", "7");
        auto* tc = child<QLineEdit>(*w, "Tc");
        child<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
        if (std::string_view(way) == "Tab") {
            tc->setFocus(Qt::TabFocusReason);
        } else if (std::string_view(way) == "click") {
            tc->setFocus(Qt::MouseFocusReason);
        } else {
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            tc->setFocus(Qt::MouseFocusReason);  // the window is behind: its focus goes there when it comes back
            QApplication::setActiveWindow(w.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        }
        ASSERT_EQ(QApplication::focusWidget(), tc);
        tc->selectAll();
        QTest::keyClicks(tc, "3");
        ASSERT_EQ(tc->text(), "3");
        p.ui.answers = {Answer::No};
        leave(*w);
        EXPECT_EQ(p.ui.messages.back().text, hydrology::kClearComputedTcQuestion);
        EXPECT_EQ(tc->text(), "28.849");
        EXPECT_EQ(w->record()[C::TCOPTIONSTR], "1,0,0,0,0");
        // The intensities are those of 28.849 minutes, as the discharges are: 100 / (28.849 + 10)^0.8.
        EXPECT_EQ(box_text(*w, "I_RMTR55(0)"), "5.35");
        p.ui.answers = {Answer::Yes};
    }
}

// Fault guarded: with the focus in the Tc box, the Tc window's SAVE put a
// computed Tc of 28.849 into the box, but the text recorded on entry stayed
// the 5.0 shown before; a typed 3, Tab and No to "clear Computed Tc Values"
// then restored 5.0. A text put into the box being edited is its entry text.
TEST(CulvertWindowEntry, NoToTheTcQuestionRestoresATcPutWhileTheBoxWasBeingEdited)
{
    RationalProject p;
    project_testing::run_sql(p.path, {"INSERT INTO CULVERT (CULVERT_NUMBER, DISCHARGEVAL, TC, DRAIN_AREA, RCN_CA) "
                                      "VALUES ('7', 'CRM', '5.0', '12.5', '11.25')"});
    CulvertWindowHooks hooks;
    hooks.open_rational_tc_window = [](CulvertWindow&) {
        return hydrology::HydrologyWindowResult{
            {{"TC", "28.849"}, {"TCSTR1", "a"}, {"TCSTR2", "b"}, {"TCOPTIONSTR", "1,0,0,0,0"}}, true};
    };
    auto w = p.open("edit", "7", hooks);
    auto* tc = child<QLineEdit>(*w, "Tc");
    enter(tc);
    ASSERT_EQ(tc->text(), "5.0");
    child<QPushButton>(*w, "cmdTc")->click();  // the command, the focus left in the box
    ASSERT_EQ(QApplication::focusWidget(), tc);
    ASSERT_EQ(tc->text(), "28.849");
    ASSERT_TRUE(child<QCheckBox>(*w, "Check_ComputeTc")->isChecked());
    tc->selectAll();
    QTest::keyClicks(tc, "3");
    p.ui.answers = {Answer::No};
    leave(*w);
    EXPECT_EQ(p.ui.messages.back().text, hydrology::kClearComputedTcQuestion);
    EXPECT_EQ(tc->text(), "28.849");
    EXPECT_EQ(w->record()[C::TC], "28.849");
    EXPECT_EQ(w->record()[C::TCOPTIONSTR], "1,0,0,0,0");
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: a read-only project showed the input window's toolbar
// enabled, and its Edit did nothing without a word.
TEST(CulvertWindowEntry, AReadOnlyProjectDisablesWhatCannotBeUsed)
{
    WindowProject p({kStoredCulvert});
    p.session.ProjectReadOnly = true;
    auto w = p.open("view", "7");
    for (const char* action : {"Toolbar1_Add", "Toolbar1_Edit", "Toolbar1_Save"}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(child<QAction>(*w, action)->isEnabled());
    }
    for (const char* action : {"Toolbar1_Solve", "Toolbar1_Exit", "Toolbar1_Help"}) {
        SCOPED_TRACE(action);
        EXPECT_TRUE(child<QAction>(*w, action)->isEnabled());
    }

    // In a project to write in, the toolbar follows the mode as the menu does.
    WindowProject q({kStoredCulvert});
    auto v = q.open("view", "7");
    EXPECT_TRUE(child<QAction>(*v, "Toolbar1_Edit")->isEnabled());
    EXPECT_FALSE(child<QAction>(*v, "Toolbar1_Save")->isEnabled());
    v->edit_culvert();
    EXPECT_FALSE(child<QAction>(*v, "Toolbar1_Edit")->isEnabled());
    EXPECT_TRUE(child<QAction>(*v, "Toolbar1_Save")->isEnabled());
    q.ui.answers = {Answer::Yes};
}

// Fault guarded: a number longer than its box was cut to the box's length
// (or, later, its extra keys refused), so what was saved was not what the
// engineer meant to type. The box keeps the whole text, typed or pasted;
// leaving the box and Save refuse it naming the box, with the focus in it,
// and nothing is saved until it is shortened.
TEST(CulvertWindowEntry, ANumberTooLongForItsBoxIsKeptWholeAndRefused)
{
    const char* too_long = "12345678901234567890";
    const std::string refusal = std::string("Length of culvert # 1: \"") + too_long +
                                "\" has 20 characters; this box keeps at most 10. Please shorten it.";
    for (const char* way : {"typed", "pasted"}) {
        SCOPED_TRACE(way);
        WindowProject p;
        auto w = p.open("add");
        type_single_pipe(*w);
        auto* length = child<QLineEdit>(*w, "C_Length(0)");
        enter(length);
        length->selectAll();
        if (std::string_view(way) == "typed") {
            QTest::keyClicks(length, too_long);
        } else {
            QApplication::clipboard()->setText(too_long);
            length->paste();
        }
        EXPECT_EQ(length->text(), too_long);
        p.ui.messages.clear();
        leave(*w);  // the box left
        EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{refusal});
        EXPECT_EQ(QApplication::focusWidget(), length);
        EXPECT_EQ(length->text(), too_long);

        p.ui.messages.clear();
        EXPECT_FALSE(w->save_culvert());  // Save, the focus still in the box: told once
        EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{refusal});
        EXPECT_EQ(length->text(), too_long);
        EXPECT_EQ(p.culvert_count(), 0);

        // From another tab, Save shows the box's tab and puts the focus in it.
        enter(child(*w, "BW_RTTR"));
        p.ui.messages.clear();
        EXPECT_FALSE(w->save_culvert());
        EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{refusal});
        EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), length);

        length->selectAll();
        QTest::keyClicks(length, "120");
        ASSERT_TRUE(w->save_culvert());
        EXPECT_EQ(p.stored("C1", "C_LENGTH"), "120.00");
    }
}

// Fault guarded: Save with the focus still in a box ran the box's leave rule,
// whose warning ("Please enter a bottom width ...") Save's own check then
// showed a second time. Each warning is told once per command; Save still
// refuses and shows the box's tab.
TEST(CulvertWindowEntry, SaveTellsALeaveRulesWarningOnce)
{
    WindowProject p;
    auto w = p.open("add");
    type_single_pipe(*w);
    auto* width = child<QLineEdit>(*w, "BW_RTTR");
    enter(width);
    width->selectAll();
    QTest::keyClicks(width, "0");
    p.ui.messages.clear();
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{std::string(input::kBottomWidthMissing)});
    EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 2);
    EXPECT_EQ(p.culvert_count(), 0);

    // The next command tells it again: it was not mended.
    p.ui.messages.clear();
    EXPECT_FALSE(w->save_culvert());
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{std::string(input::kBottomWidthMissing)});
    // Leaving the box on its own tells it, once.
    p.ui.messages.clear();
    enter(width);
    leave(*w);
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{std::string(input::kBottomWidthMissing)});
    p.ui.answers = {Answer::Yes};
}

// Fault guarded: Enter on the OK of the channel invert's warning brought the warning back;
// only a mouse click closed it. On real message boxes, driven by the keyboard alone (each
// key goes to the widget that has the focus): the warning opens with the focus on OK, one
// Enter closes it, and it comes once per leaving of the box.
TEST(CulvertWindowEntry, OneEnterClosesAFieldsWarningOnARealMessageBox)
{
    WindowProject p;
    platform::QtUiServices real({});
    p.session.CulvertWindowMode = "add";
    CulvertWindow w(p.session, real, {});
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    type_single_pipe(w);
    auto* invert = child<QLineEdit>(w, "Inv_El_RTTR");
    enter(invert);
    int warnings = 0;
    int unfocused = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !box->isAncestorOf(focused)) {
            ++unfocused;
            if (unfocused < 50) return;  // give it its moment to take the keyboard
            focused = box;
        }
        box->setProperty("answered", true);
        if (box->text().startsWith(q(std::string(kInvertTooHigh)))) ++warnings;
        QTest::keyClick(focused, Qt::Key_Return);
    });
    poll.start(10);
    invert->selectAll();
    QTest::keyClicks(invert, "9999999999");
    QTest::keyClick(invert, Qt::Key_Return);  // Enter leaves a number box, as Tab does
    for (int i = 0; i < 1000 && warnings < 1; ++i) QTest::qWait(10);
    // Everything the answer set going (a posted key, a focus coming back) is handled: no second warning.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(warnings, 1);
    poll.stop();
    EXPECT_LT(unfocused, 50);
}
