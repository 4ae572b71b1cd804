// The culvert input window as a new user meets it: what the number boxes
// take, the barrel sizes Save accepts, when leaving asks, and a project file
// that cannot be written.
#include "culvert_window_fixture.h"
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/store/connections.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace input;
using namespace input_testing;
using platform::Answer;

namespace {

constexpr const char* kStoredCulvert =
    "INSERT INTO CULVERT (CULVERT_NUMBER, C_LENGTH, IN_ELEV, OUT_ELEV, C_SHAPE, C_DIARISE, ROAD_WIDTH, BW_RTTR, "
    "DESIGNDISCHARGE, MAXQ, TWOPTIONVAL, ROADELMIN) VALUES ('7', '120', '101', '100.4', 'Circular', '36', '40', '10', "
    "'100', '150', 'REC', '106.5')";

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

TEST(CulvertWindowEntry, SaveRefusesABarrelSizeOutsideItsRangeNamingRowAndBox)
{
    // Fault: "-5", "0" and "1e300" were saved as diameters and solved into
    // headwaters of trillions of feet.
    WindowProject p;
    auto w = p.open("add");
    type_single_pipe(*w);
    for (const char* size : {"-5", "0", "1e300", "250"}) {
        SCOPED_TRACE(size);
        type(*w, "C_DiaRise(0)", size);
        EXPECT_FALSE(w->save_culvert());
        const std::string& text = p.ui.messages.back().text;
        EXPECT_EQ(text.rfind("Culvert # 1, Dia./Rise: \"" + std::string(size) + "\" is not a barrel size.", 0), 0u)
            << text;
        auto* box = child<QComboBox>(*w, "C_DiaRise(0)");
        EXPECT_TRUE(QApplication::focusWidget() == box || QApplication::focusWidget() == box->lineEdit());
        EXPECT_EQ(child<QTabWidget>(*w, "SSTab1")->currentIndex(), 0);
        EXPECT_EQ(w->screen_mode(), "ADD");
        EXPECT_EQ(box_text(*w, "C_DiaRise(0)").toStdString(), size);  // the entry stays to be mended
    }
    EXPECT_EQ(p.culvert_count(), 0);
    type(*w, "C_DiaRise(0)", "40");  // not a standard size, but inside the range
    EXPECT_TRUE(w->save_culvert());
    EXPECT_EQ(p.stored("C1", "C_DIARISE"), "40");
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
