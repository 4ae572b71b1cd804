// The project-details windows on their own.
#include "project_fixture.h"

#include "project/store/connections.h"
#include "project/ui/project_details_window.h"
#include "support/scripted_ui_services.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace project;
using namespace project_testing;
using platform::Answer;

namespace {

// A project file made from the template in its own folder, with its connections open for as long
// as the object lives. Tests declare it before the window, so the window, which is given this
// session and these services, is destroyed first.
struct OpenProject {
    testing_support::TempDir dir;
    Session session = make_session();
    testing_support::ScriptedUiServices ui;
    // Built from dir, so dir must stay declared above it: members are initialised in the order of
    // declaration.
    QString path = dir.path("p.tlq");

    // The statements run after the template is copied and before the connections open. With none,
    // PROJECT has no row and the window starts a new project; with kStoredRow it starts in edit
    // mode.
    explicit OpenProject(const QStringList& sql = {})
    {
        session.ProjectDbPath = path.toStdString();
        make_project(session, path, sql);
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
        // After a failure here the test body still runs.
        EXPECT_TRUE(open_project_connections(session));
        EXPECT_TRUE(open_noaa_rainfall_databases(session));
    }
    // The destructor's body runs before the members are destroyed, so the databases are closed
    // while dir still exists.
    ~OpenProject() { close_project(session); }
};

// METRIC differs from the ENGLISH that the units box falls back to, so a test can tell a loaded
// value from a default.
const QString kStoredRow =
    "INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, UNITS, MAJOR_RELEASE, NOAA_STATION) "
    "VALUES ('P1', 'Route 29', 'Albemarle', 'VA', 'METRIC', '2.1', 'Charlottesville')";

}  // namespace

// Text that begins no item is refused as soon as it is set, without waiting for a save: the box
// goes back to ENGLISH and one message appears. Putting ENGLISH back must not raise a second
// message, since the whole list of messages is compared.
TEST(ProjectDetailsWindow, UnitsMustBeginAListItem)
{
    OpenProject p;
    ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
    auto* units = w.findChild<QComboBox*>("units");
    units->setEditText("X");
    EXPECT_EQ(units->currentText(), "ENGLISH");
    EXPECT_EQ(p.ui.message_texts(), std::vector<std::string>{"Value not present in the list... Please enter a "
                                                             "valid value.."});
    // A beginning of an item is accepted and stored as typed.
    units->setEditText("MET");
    // The boxes are found by object name. Renaming one in the window makes findChild return null,
    // and the test then crashes instead of failing with a message.
    w.findChild<QLineEdit*>("project_id")->setText("P9");
    w.findChild<QLineEdit*>("project_name")->setText("Route 29");
    w.findChild<QComboBox*>("county")->setEditText("albemarle");  // a county of the list, in any case
    ASSERT_TRUE(w.save());
    // The county is matched without regard to case but kept as typed, hence the small letters. No
    // box here was given 2.1; save adds the release itself. In SQLite a NULL in one of the columns
    // would make the whole joined text NULL, so this also shows that all three are filled.
    EXPECT_EQ(query_text(p.path, "SELECT UNITS || '|' || COUNTY || '|' || MAJOR_RELEASE FROM PROJECT"),
              "MET|albemarle|2.1");
}

// Fault guarded: a new project's COUNTY took free text ("Albemarle" typed after the
// default became "AccomackAlbemarle"), which no rainfall look-up can find and which the
// locked box cannot mend once saved. Save takes only a county of the list, and says so.
TEST(ProjectDetailsWindow, ANewProjectsCountyMustBeACountyOfTheList)
{
    // " Albemarle" is refused for its leading space alone, so the text is not trimmed before it is
    // looked up. "ALBEMARLE" passes because case does not count.
    for (const auto& [typed, saved] : {std::pair{"AccomackAlbemarle", false}, std::pair{"Not A County", false},
                                       std::pair{" Albemarle", false}, std::pair{"Albemarle", true},
                                       std::pair{"ALBEMARLE", true}}) {
        SCOPED_TRACE(typed);
        // A new project for each case: a row saved by one case would put the next window in edit
        // mode.
        OpenProject p;
        ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
        w.findChild<QLineEdit*>("project_id")->setText("P9");
        w.findChild<QLineEdit*>("project_name")->setText("Route 29");
        w.findChild<QComboBox*>("county")->setEditText(typed);
        EXPECT_EQ(w.save(), saved);
        // Only the last message is compared below, so an earlier one raised while the boxes were
        // filled would not matter.
        const auto texts = p.ui.message_texts();
        if (saved) {
            EXPECT_EQ(query_text(p.path, "SELECT COUNTY FROM PROJECT"), typed);
        } else {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.back(), "County Name must be a county of the list!  \"" + std::string(typed) +
                                        "\" is not one: please pick the project's county from the list.");
            // A refused save must leave no row behind, or the next window would open in edit mode
            // on a half-made project.
            EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM PROJECT"), "0");
            EXPECT_EQ(w.findChild<QComboBox*>("county")->currentText(), typed);  // nothing typed is lost
        }
    }
}

// The same for the NOAA station: "Abingdon 3 SBlacksburg" has no rainfall row either.
TEST(ProjectDetailsWindow, ANewProjectsStationMustBeAStationOfTheList)
{
    // The apostrophe in "Stuart's Draft" would end a quoted SQL text early, so saving it also
    // checks that the value reaches the database properly escaped or bound.
    for (const auto& [typed, saved] : {std::pair{"Abingdon 3 SBlacksburg", false}, std::pair{"", false},
                                       std::pair{"Stuart's Draft", true}, std::pair{"stuart's draft", true}}) {
        SCOPED_TRACE(typed);
        OpenProject p;
        ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
        w.findChild<QLineEdit*>("project_id")->setText("P9");
        w.findChild<QLineEdit*>("project_name")->setText("Route 29");
        // A county of the list, so that a refusal can only come from the station.
        w.findChild<QComboBox*>("county")->setEditText("Albemarle");
        w.findChild<QComboBox*>("noaa_station")->setEditText(typed);
        EXPECT_EQ(w.save(), saved);
        if (saved) {
            EXPECT_EQ(query_text(p.path, "SELECT NOAA_STATION FROM PROJECT"), typed);
        } else {
            ASSERT_FALSE(p.ui.message_texts().empty());
            EXPECT_EQ(p.ui.message_texts().back(), "NOAA Station must be a NOAA station of the list!  \"" +
                                                       std::string(typed) +
                                                       "\" is not one: please pick the project's NOAA station "
                                                       "from the list.");
            EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM PROJECT"), "0");
            EXPECT_EQ(w.findChild<QComboBox*>("noaa_station")->currentText(), typed);
        }
    }
}

// Each save stops at the first box that fails and shows one message. At the first save the Project
// ID is empty too, yet only the county is named; the order is county, ID, name.
TEST(ProjectDetailsWindow, RequiredFieldsAreCheckedCountyFirst)
{
    OpenProject p;
    ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
    w.findChild<QComboBox*>("county")->setEditText("");
    EXPECT_FALSE(w.save());
    w.findChild<QComboBox*>("county")->setEditText("Accomack");
    EXPECT_FALSE(w.save());
    // An empty name would count as no open project, so Design would refuse an open project.
    w.findChild<QLineEdit*>("project_id")->setText("P1");
    // Two spaces count as empty, so the name is judged without its surrounding blanks.
    w.findChild<QLineEdit*>("project_name")->setText("  ");
    EXPECT_FALSE(w.save());
    EXPECT_EQ(p.ui.message_texts(),
              (std::vector<std::string>{"County Name is a Required Field!", "Project ID is a Required Field!",
                                        "Project Name is a Required Field!"}));
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) FROM PROJECT"), "0");
}

TEST(ProjectDetailsWindow, LeavingAsksOnlyWithAPendingChange)
{
    // Both windows below work on the same stored row. The inner blocks destroy the first window
    // before the second is built.
    OpenProject p({kStoredRow});
    {
        ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
        EXPECT_TRUE(w.is_edit_mode());
        w.show();
        w.reject();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(p.ui.messages.empty());
    }
    {
        ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
        w.show();
        auto* name = w.findChild<QLineEdit*>("project_name");
        // Focus given without a reason does not select the text of a QLineEdit, so the keys are
        // added at the end: "Route 29" becomes "Route 29 North". Focus by Tab would select the
        // name, and typing would replace it.
        name->setFocus();
        QTest::keyClicks(name, " North");
        // The answers are used up in order, one for each question. No keeps the window and the
        // typed text; Yes closes it, and only then does "Update Cancelled" follow.
        p.ui.answers = {Answer::No, Answer::Yes};
        w.reject();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(name->text(), "Route 29 North");
        w.reject();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(p.ui.message_texts(),
                  (std::vector<std::string>{"Exit without saving? ", "Exit without saving? ", "Update Cancelled"}));
        // The edit was never saved, so the file still holds the old name.
        EXPECT_EQ(query_text(p.path, "SELECT PROJECT_NAME FROM PROJECT"), "Route 29");
    }
}

TEST(ProjectDetailsWindow, EditModeShowsTheRowLockedAndSaveCopiesItIntoTheSession)
{
    OpenProject p({kStoredRow});
    ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
    EXPECT_EQ(w.findChild<QComboBox*>("noaa_station")->currentText(), "Charlottesville");
    // The ID is locked in edit mode, so a stored project cannot be given another ID here.
    EXPECT_FALSE(w.findChild<QLineEdit*>("project_id")->isEnabled());
    // The session already holds the row's units at this point, before any save.
    EXPECT_EQ(p.session.UnitSystem, "METRIC");
    w.findChild<QLineEdit*>("designer")->setText("A. Engineer");
    ASSERT_TRUE(w.save());
    EXPECT_EQ(p.session.ProjectDesigner, "A. Engineer");
    EXPECT_EQ(p.session.ProjectNoaaStation, "Charlottesville");
    // The count of 1 shows that save changed the stored row; an insert would have made it 2.
    EXPECT_EQ(query_text(p.path, "SELECT COUNT(*) || '|' || DESIGNER FROM PROJECT"), "1|A. Engineer");
}

TEST(ProjectDetailsWindow, TheStationHelpOpensTheNoaaMapPageAndHelpMenusAsk)
{
    OpenProject p;
    ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
    w.findChild<QToolButton*>("cmdNOAAStationHelp")->click();
    ASSERT_EQ(p.ui.urls_opened.size(), 1u);
    // Only the path and the query are compared, so the test does not fix the host.
    EXPECT_NE(p.ui.urls_opened[0].find("/hdsc/pfds/pfds_map_cont.html?bkmrk=va"), std::string::npos);
    // Fault guarded: where no browser opens, the "?" did nothing visible. The
    // address is also shown in a message, where it can be copied.
    ASSERT_EQ(p.ui.messages.size(), 1u);
    EXPECT_NE(p.ui.messages[0].text.find(p.ui.urls_opened[0]), std::string::npos) << p.ui.messages[0].text;
    p.ui.messages.clear();
    // Help and About go through the UI services too, where the scripted version merely counts the
    // calls.
    w.findChild<QAction*>("mnuprojsubhelp")->trigger();
    w.findChild<QAction*>("mnuprojabout")->trigger();
    EXPECT_EQ(p.ui.help_shown, 1);
    EXPECT_EQ(p.ui.about_shown, 1);
}

// Fault guarded: Tab in the Description box typed a tab into the description
// instead of moving on, as it does from every other box of the form.
TEST(ProjectDetailsWindow, TabLeavesTheDescriptionAndCtrlTabTypesATab)
{
    OpenProject p;
    ProjectDetailsWindow w(ProjectWindowKind::Station, p.session, p.ui, {});
    w.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below need this window activated first.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* description = w.findChild<QPlainTextEdit*>("description");
    description->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(description, "Box culvert");
    QTest::keyClick(description, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(description->toPlainText(), "Box culvert\t");
    QTest::keyClick(description, Qt::Key_Tab);
    // Plain Tab moves to the next box and leaves the text as it was, with the one tab that
    // Ctrl+Tab typed.
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("location"));
    EXPECT_EQ(description->toPlainText(), "Box culvert\t");
    // Qt reports Shift+Tab as Key_Backtab. It is sent to the box that now has the focus, so this
    // checks the way back from location to description.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), description);
    // The typed description is a pending change, so leaving asks. Without a scripted answer the
    // question would fail the test.
    p.ui.answers = {platform::Answer::Yes};
    w.reject();
}

// Fault guarded: in a copy that views a project held by another copy, the
// name, designer, description and location took typing, which Exit then
// dropped with "Update Cancelled". Every box is read-only there; typing
// changes nothing, and leaving asks and tells nothing.
TEST(ProjectDetailsWindow, AViewingOnlyCopyShowsEveryBoxReadOnly)
{
    OpenProject p({kStoredRow});
    // The flag is set by hand before the windows are built; no second copy of the program runs
    // here.
    p.session.ProjectReadOnly = true;
    // Both kinds of window go through the same checks, so each box named in the loop must exist in
    // both: a null from findChild would be dereferenced.
    for (const ProjectWindowKind kind : {ProjectWindowKind::Station, ProjectWindowKind::County}) {
        ProjectDetailsWindow w(kind, p.session, p.ui, {});
        w.show();
        QApplication::setActiveWindow(&w);
        for (const char* name : {"project_id", "project_name", "designer", "location"}) {
            SCOPED_TRACE(name);
            auto* box = w.findChild<QLineEdit*>(name);
            EXPECT_TRUE(box->isReadOnly());
            box->setFocus();
            QTest::keyClicks(box, "typed");
            // The stored row does not contain "typed", so finding it could only mean that the keys
            // got through.
            EXPECT_FALSE(box->text().contains("typed"));
        }
        auto* description = w.findChild<QPlainTextEdit*>("description");
        EXPECT_TRUE(description->isReadOnly());
        // QComboBox has no read-only state, so these boxes are checked for being disabled instead.
        for (const char* name : {"county", "units"}) EXPECT_FALSE(w.findChild<QComboBox*>(name)->isEnabled()) << name;
        EXPECT_FALSE(w.findChild<QAction*>("mnuprojsave")->isEnabled());
        EXPECT_FALSE(w.findChild<QAction*>("mnuprojcancel")->isEnabled());
        EXPECT_EQ(w.findChild<QLineEdit*>("project_name")->text(), "Route 29");
        w.close();  // a question would fail the test
        EXPECT_FALSE(w.isVisible());
    }
    // Checked after both windows have closed, so neither may have asked or told anything.
    EXPECT_TRUE(p.ui.messages.empty());
}
