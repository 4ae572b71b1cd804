// The File menu's project commands, driven through scripted answers.
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "project/store/start_folder.h"
#include "project/ui/project_commands.h"
#include "project/ui/project_details_window.h"
#include "support/scripted_ui_services.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

using namespace project;
using namespace project_testing;
using platform::Answer;

namespace {

// These texts are compared whole by asked(), so they must match the program's wording to the
// letter, double spaces included.
const char* kConvertQuestion =
    "Would you like to convert the current database version to comply with new DUVI Drainage Manual to include "
    "NOAA Stations?";
const char* kUpgradeQuestion = "You Need to convert current database version to a newer version 2.00.  Proceed ?";
const char* kNoProject = "No Project Found.  Please Add Project Details";

// The commands with scripted files and answers in place of dialogs. commands is built from session
// and ui and its callback writes to status, so it is declared after all three. status keeps the
// last text of each panel.
struct Harness {
    testing_support::TempDir dir;
    Session session = make_session();
    testing_support::ScriptedUiServices ui;
    std::map<int, QString> status;
    ProjectCommands commands{session, ui, [this](int panel, const QString& text) { status[panel] = text; }};

    // Runs before the members are destroyed, so the project is closed while its folder still
    // exists.
    ~Harness() { close_project(session); }

    // True only for a message whose whole text is equal; told_part() below looks for a part.
    bool asked(const std::string& text) const
    {
        for (const auto& m : ui.messages)
            if (m.text == text) return true;
        return false;
    }
};

// The cast is unchecked, so this may be used only on windows that are a ProjectDetailsWindow. It
// calls save() directly and does not go through the menu action.
void click_save(QDialog& window) { static_cast<ProjectDetailsWindow&>(window).save(); }

// The row names no NOAA station. The release goes into the SQL as it is, so it must hold no quote.
QString row_with_release(const char* major)
{
    return QStringLiteral("INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, UNITS, MAJOR_RELEASE, "
                          "MINOR_RELEASE) VALUES ('P1', 'Route 29', 'Albemarle', 'VA', 'ENGLISH', '%1', '00')")
        .arg(major);
}

}  // namespace

TEST(OpenCommand, QuestionsAndEraForEachRelease)
{
    struct Case {
        const char* name;
        // No value and "" are different cases: the first leaves PROJECT without a row, the second
        // stores a row whose release is empty.
        std::optional<const char*> major;  // no value: no PROJECT row at all
        std::vector<Answer> answers;
        bool asks_conversion;
        bool asks_upgrade;
        bool noaa_era;
        bool viewing_only;
    };
    // The answers stand in the order of the questions. Release 1 meets two, the conversion and
    // then the 2.00 upgrade, so it needs two times No; release 2 meets the conversion alone.
    const std::vector<Case> cases = {
        {"release 1, both declined", "1", {Answer::No, Answer::No}, true, true, false, false},
        {"release 2, conversion declined", "2", {Answer::No}, true, false, false, false},
        // Newer than 2.1 part by part: opened for viewing only, so no conversion is offered.
        {"release 2.10 is of the county era, and newer", "2.10", {}, false, false, false, true},
        {"release 2.1", "2.1", {}, false, false, true, false},
        // No release at all: opened for viewing only, nothing offered (the tests below).
        {"empty release", "", {}, false, false, false, true},
        {"no PROJECT row", std::nullopt, {Answer::Yes}, false, false, true, false},  // Yes: leave the new row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = h.dir.path("p.tlq");
        make_project(h.session, path, c.major ? QStringList{row_with_release(*c.major)} : QStringList{});
        h.ui.files = {path.toStdString()};
        h.ui.answers.assign(c.answers.begin(), c.answers.end());

        ASSERT_TRUE(h.commands.open_project());
        EXPECT_EQ(h.asked(kConvertQuestion), c.asks_conversion);
        EXPECT_EQ(h.asked(kUpgradeQuestion), c.asks_upgrade);
        // Every scripted answer must have been used: a question that was not asked would leave one
        // behind.
        EXPECT_TRUE(h.ui.answers.empty());
        // The era's reference databases are the ones open.
        EXPECT_EQ(h.session.NoaaStationList.empty(), !c.noaa_era);
        // Exactly one of the two lists is filled. Release 2.10 fills the county list although it
        // is newer than 2.1, while a project without a row is treated as one of the NOAA era.
        EXPECT_EQ(h.session.CountyList.empty(), c.noaa_era);
        EXPECT_TRUE(is_connected(h.session, Connection::RainIntensity));
        if (c.major) {
            EXPECT_TRUE(h.asked("Project Name: Route 29"));
        } else {
            // A project without a row opens the details window at once. The script does nothing in
            // it, and the Yes in the case answers the question asked on leaving.
            EXPECT_TRUE(h.asked(kNoProject));
            EXPECT_EQ(h.ui.modals_shown, std::vector<QString>{"frmProjectNOAA"});
        }
        EXPECT_EQ(h.session.ProjectReadOnly, c.viewing_only);
        EXPECT_EQ(h.status[1], c.viewing_only ? "Project Database - p.tlq (viewing only)" : "Project Database - p.tlq");
        // Without a row there are no units to show, so the panel keeps its label with nothing
        // behind it.
        EXPECT_EQ(h.status[2], c.major ? "UNITS: ENGLISH" : "UNITS: ");
    }
}

TEST(OpenCommand, DecliningTheUpgradeWarnsAndAcceptingItUpgradesTheFile)
{
    for (Answer answer : {Answer::Yes, Answer::No}) {
        Harness h;
        const QString path = h.dir.path("old.tlq");
        make_release1_project(h.session, path);
        h.ui.files = {path.toStdString()};
        // The first No declines the conversion, which is what brings up the upgrade question; the
        // second answer is the one under test.
        h.ui.answers = {Answer::No, answer};
        ASSERT_TRUE(h.commands.open_project());
        EXPECT_EQ(h.asked("Please Note: You will not be able to fully make use of new features built into this "
                          "release!"),
                  answer == Answer::No);
        // Counted in the file itself: the CULVERT table of a release 1 project has 107 columns and
        // the upgrade brings it to 142. Declining must leave the 107.
        EXPECT_EQ(table_columns(path, "CULVERT").size(), answer == Answer::Yes ? 142 : 107);
    }
}

TEST(OpenCommand, ConvertingPicksTheStationAndClosingTheWindowDeclines)
{
    {
        Harness h;
        const QString path = h.dir.path("old.tlq");
        make_release1_project(h.session, path);
        h.ui.files = {path.toStdString()};
        // One answer only: after a conversion no second question may come.
        h.ui.answers = {Answer::Yes};
        // Runs when the window of this name is shown, in place of the engineer. The station must
        // be set before the click, which starts the conversion with what the box holds. Its quote
        // also tests that the name is stored correctly.
        h.ui.on_modal["frmProjectUpdate"] = [](QDialog& w) {
            w.findChild<QComboBox*>("noaa_station")->setEditText("Stuart's Draft");
            w.findChild<QPushButton*>("btnUpdate")->click();
        };
        ASSERT_TRUE(h.commands.open_project());
        EXPECT_TRUE(h.asked("Project database Updated with selected NOAA Station! Please review and recompute your "
                            "results"));
        EXPECT_FALSE(h.asked(kUpgradeQuestion));  // a converted file is not offered the 2.00 upgrade
        EXPECT_EQ(query_text(path, "SELECT NOAA_STATION FROM PROJECT"), "Stuart's Draft");
        // The session must switch to the NOAA lists in the same opening, without the file being
        // opened again.
        EXPECT_EQ(h.session.NoaaStationList.size(), 176u);
    }
    {
        // Closing the conversion window without its button counts as declining.
        Harness h;
        const QString path = h.dir.path("old.tlq");
        make_release1_project(h.session, path);
        h.ui.files = {path.toStdString()};
        // Yes brings up the conversion window, for which no handler is set, so it ends without its
        // button. The opening then goes on as after a No and asks about the upgrade, which takes
        // the second answer.
        h.ui.answers = {Answer::Yes, Answer::No};
        ASSERT_TRUE(h.commands.open_project());
        EXPECT_EQ(h.ui.modals_shown, std::vector<QString>{"frmProjectUpdate"});
        EXPECT_FALSE(h.session.CountyList.empty());
        EXPECT_TRUE(is_connected(h.session, Connection::RainIntensity));
        // The file must not be half converted: its release is still 1, and the county list above
        // shows that the session stayed in that era too.
        EXPECT_EQ(query_text(path, "SELECT MAJOR_RELEASE FROM PROJECT"), "1");
    }
}

TEST(OpenCommand, ACancelledDialogEndsQuietlyAndABadFileLeavesNothingOpen)
{
    Harness h;
    // No value stands for a cancelled file dialog.
    h.ui.files = {std::nullopt};
    EXPECT_FALSE(h.commands.open_project());
    EXPECT_TRUE(h.ui.messages.empty());

    // A sound SQLite database that is not a project, so the refusal must come from the missing
    // PROJECT table and not from a failure to open the file.
    run_sql(h.dir.path("other.tlq"), {"CREATE TABLE T (A TEXT)"});
    h.ui.files = {h.dir.path("other.tlq").toStdString()};
    EXPECT_FALSE(h.commands.open_project());
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_NE(h.ui.messages[0].text.find("no PROJECT table"), std::string::npos);
    // The file had to be opened to look for the table, so this checks that the refusal closes it
    // again.
    EXPECT_FALSE(is_connected(h.session, Connection::Project));
    EXPECT_FALSE(is_connected(h.session, Connection::UsdaCoeff));
    EXPECT_EQ(h.status[1], "");
    // The failing path must also end each busy state it began.
    EXPECT_EQ(h.ui.busy_depth, 0);
}

TEST(CreateCommand, SaveWithDefaultsStoresTheProjectAndReopeningShowsItLocked)
{
    Harness h;
    const QString path = h.dir.path("new.tlq");
    h.ui.files = {path.toStdString()};
    // Runs inside create_project(), while the window is shown. The refused first save must leave
    // the window usable, so that the second one can store the row.
    h.ui.on_modal["frmProjectNOAA"] = [](QDialog& w) {
        w.findChild<QLineEdit*>("project_id")->setText("P1");
        click_save(w);  // refused: the name is required
        w.findChild<QLineEdit*>("project_name")->setText("Route 29");
        click_save(w);
    };
    ASSERT_TRUE(h.commands.create_project());
    EXPECT_TRUE(h.asked("Project Name is a Required Field!"));
    // Only the ID and the name were typed; the other values are the window's defaults. Joining
    // with || also guards against NULL, since one NULL column would make the whole result NULL.
    EXPECT_EQ(query_text(path, "SELECT PROJECT_ID || '|' || STATE || '|' || UNITS || '|' || COUNTY || '|' || "
                               "NOAA_STATION || '|' || MAJOR_RELEASE || '|' || PRODUCT_NAME FROM PROJECT"),
              "P1|VA|ENGLISH|Accomack|Abingdon 3 S|2.1|TESSALINEVA");
    EXPECT_TRUE(h.asked("New Project Database has been created.  Please Add Project Details"));
    EXPECT_TRUE(h.asked("Project Details are Saved!"));
    EXPECT_EQ(h.status[1], "Project Database - new.tlq");
    EXPECT_EQ(h.status[2], "UNITS: ENGLISH");
    EXPECT_TRUE(h.session.ProjectRecordExists);

    // A file whose PROJECT row has an empty project name: Update reopens the row as
    // for a project without details, in edit mode and with the locked fields.
    close_project(h.session);
    // Changed directly in the file, after closing, because the window refuses an empty name and
    // could not produce this state.
    run_sql(path, {"UPDATE PROJECT SET PROJECT_NAME = ''"});
    h.ui.files = {path.toStdString()};
    // Starts as false, so the test also fails if the window never appears.
    bool locked = false;
    QString shown_id;
    h.ui.on_modal["frmProjectNOAA"] = [&](QDialog& w) {
        shown_id = w.findChild<QLineEdit*>("project_id")->text();
        // True only if all four fields are disabled; one that can still be edited makes it false.
        locked = !w.findChild<QLineEdit*>("project_id")->isEnabled() &&
                 !w.findChild<QComboBox*>("units")->isEnabled() && !w.findChild<QComboBox*>("county")->isEnabled() &&
                 !w.findChild<QComboBox*>("noaa_station")->isEnabled();
    };
    ASSERT_TRUE(h.commands.open_project());
    EXPECT_EQ(shown_id, "P1");
    EXPECT_TRUE(locked);
}

TEST(CreateCommand, RefusalsAndAFailedCopyKeepTheOldFile)
{
    Harness h;
    const QString path = h.dir.path("keep.tlq");
    // The old file need not be a project: it only has to exist, so that the overwrite question is
    // asked.
    run_sql(path, {"CREATE TABLE KEEP (A TEXT)"});
    const QByteArray before = file_bytes(path);

    // One file for each of the four calls. The first two calls end before any question, so the two
    // answers belong to the third and fourth, which choose the existing file.
    h.ui.files = {std::nullopt, h.dir.path("*.tlq").toStdString(), path.toStdString(), path.toStdString()};
    h.ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(h.commands.create_project());  // cancelled: quiet
    EXPECT_TRUE(h.ui.messages.empty());
    EXPECT_FALSE(h.commands.create_project());  // "*.tlq" typed
    EXPECT_TRUE(h.asked("No project database selected!"));
    EXPECT_FALSE(h.commands.create_project());  // overwrite declined
    EXPECT_TRUE(h.asked("File Already Exists!   Overwrite?"));
    // Changed only before the last call, so that the earlier refusals cannot be owed to the
    // missing template.
    h.session.ProgramDir = h.dir.path("no-template-here").toStdString();
    EXPECT_FALSE(h.commands.create_project());  // overwrite accepted, but the template is missing
    EXPECT_NE(h.ui.messages.back().text.find("template"), std::string::npos);
    // Accepting the overwrite must not empty the old file before the template has been found and
    // copied.
    EXPECT_EQ(file_bytes(path), before);
    EXPECT_FALSE(is_connected(h.session, Connection::Project));
}

TEST(UpdateCommand, ShowsOnlyTheWindowOfTheProjectsEra)
{
    for (const char* major : {"2", "2.1"}) {
        SCOPED_TRACE(major);
        Harness h;
        const QString path = h.dir.path("p.tlq");
        make_project(h.session, path, {row_with_release(major)});
        h.ui.files = {path.toStdString()};
        h.ui.answers = {Answer::No};  // decline the conversion of release 2
        // Release 2.1 is asked nothing, so an answer left in the script would belong to no
        // question.
        if (std::string(major) == "2.1") h.ui.answers.clear();
        ASSERT_TRUE(h.commands.open_project());
        // Forgets windows shown while opening, so that the list below holds just those of the
        // update command.
        h.ui.modals_shown.clear();
        h.commands.update_project();
        EXPECT_EQ(h.ui.modals_shown,
                  std::vector<QString>{std::string(major) == "2.1" ? "frmProjectNOAA" : "frmProject"});
    }
}

TEST(CloseCommand, SaysSoThenClosesEverything)
{
    Harness h;
    const QString path = h.dir.path("p.tlq");
    make_project(h.session, path, {row_with_release("2.1")});
    h.ui.files = {path.toStdString()};
    ASSERT_TRUE(h.commands.open_project());
    h.commands.close_project_command();
    // The last message, since opening the project has already left others in the list.
    EXPECT_EQ(h.ui.messages.back().text, "Current Project Is Closed!");
    EXPECT_FALSE(is_connected(h.session, Connection::Project));
    EXPECT_TRUE(h.session.ProjectName.empty());
    // The product name goes as well as the project name. The county and the units are not checked
    // here, because closing leaves them in the session.
    EXPECT_TRUE(h.session.ProjectProductName.empty());
    EXPECT_EQ(h.status[1], "");
    EXPECT_EQ(h.status[2], "");
}

TEST(OpenCommand, AReadOnlyFileIsAnnouncedAndOpenedForViewingOnly)
{
    // Fault: a file the user could not write opened without a word, and Save
    // then showed SQLite's "attempt to write a readonly database".
    Harness h;
    const QString path = h.dir.path("p.tlq");
    // Release 2 would normally be offered the conversion, so its absence below is due to the
    // read-only file and not to the release.
    make_project(h.session, path, {row_with_release("2")});
    h.ui.files = {path.toStdString()};
    // The check is replaced instead of the file's permissions being changed, as those would not
    // hold back a test run as root.
    h.commands.set_writability_check([](const std::string&) { return false; });

    ASSERT_TRUE(h.commands.open_project());
    EXPECT_TRUE(h.session.ProjectReadOnly);
    // Built again from the session and compared whole with what was shown, so the message and the
    // session's reason cannot drift apart.
    const std::string notice = read_only_project_notice(h.session);
    EXPECT_TRUE(h.asked(notice));
    EXPECT_NE(notice.find(path.toStdString()), std::string::npos);
    EXPECT_FALSE(h.asked(kConvertQuestion));  // an upgrade could not be written
    EXPECT_FALSE(h.asked(kUpgradeQuestion));
    EXPECT_TRUE(h.asked("Project Name: Route 29"));
    // The connection itself refuses writes.
    EXPECT_FALSE(platform::exec(database(h.session, Connection::Project), "UPDATE PROJECT SET DESIGNER = 'x'"));

    // The details window shows the project, without Save, and leaving asks nothing.
    ProjectDetailsWindow details(ProjectWindowKind::County, h.session, h.ui, {});
    // The help action is still tried below: viewing only must take away Save, not the rest of the
    // menu.
    EXPECT_FALSE(details.findChild<QAction*>("mnuprojsave")->isEnabled());
    details.findChild<QAction*>("mnuprojsubhelp")->trigger();
    EXPECT_EQ(h.ui.help_topics, std::vector<std::string>{"details"});
    // Cleared so that the check after close() sees only what leaving the window says, such as a
    // question about saving.
    h.ui.messages.clear();
    details.show();
    EXPECT_TRUE(details.close());
    EXPECT_TRUE(h.ui.messages.empty());

    close_project(h.session);
    // Reset on closing; otherwise the next project opened in this session would start as viewing
    // only.
    EXPECT_FALSE(h.session.ProjectReadOnly);
}

TEST(FileDialogs, StartInTheFolderLastUsedElseDocumentsNeverTheProgramsFolder)
{
    Harness h;
    // The setting outlives a test and a run, so it is removed here and again at the end; a folder
    // left by another test would otherwise become the start folder.
    QSettings().remove(kLastProjectFolderSetting);
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    const std::string home = QDir::homePath().toStdString();
    // The documents folder may be missing, as on a bare build machine; the home folder then takes
    // its place.
    const std::string fallback = QFileInfo::exists(QString::fromStdString(documents)) ? documents : home;

    // Nothing used yet: documents, not the program's folder.
    EXPECT_EQ(file_dialog_start_folder(h.session), fallback);
    h.session.LastFolder = h.session.ProgramDir;
    EXPECT_EQ(file_dialog_start_folder(h.session), fallback);
    // A folder below the program's is refused like the program's own folder, so a plain comparison
    // for equality would not be enough.
    h.session.LastFolder = h.session.ProgramDir + "/help";
    EXPECT_EQ(file_dialog_start_folder(h.session), fallback);

    // Opening a project remembers its folder, for this run and the next.
    const QString path = h.dir.path("p.tlq");
    make_project(h.session, path, {row_with_release("2.1")});
    // Cleared so that the dialog below has to start from the fallback; the folder is remembered
    // only after a project has been opened.
    h.session.LastFolder.clear();
    h.ui.files = {path.toStdString()};
    ASSERT_TRUE(h.commands.open_project());
    EXPECT_EQ(h.ui.file_requests.back().start_folder, fallback);
    EXPECT_EQ(h.session.LastFolder, h.dir.root().toStdString());
    // A new session does not share the first one's LastFolder, so the folder can reach it only
    // through the stored setting.
    Session next_run = make_session();
    EXPECT_EQ(file_dialog_start_folder(next_run), h.dir.root().toStdString());
    QSettings().remove(kLastProjectFolderSetting);
}

namespace {

// Every message of a harness, for a failed expectation.
std::string all_messages(const Harness& h)
{
    std::string all;
    for (const auto& m : h.ui.messages) all += "[" + m.text + "] ";
    return all;
}

// For messages whose full text holds a path, a process number or other values that the test does
// not spell out.
bool told_part(const Harness& h, const std::string& part)
{
    for (const auto& m : h.ui.messages)
        if (m.text.find(part) != std::string::npos) return true;
    return false;
}

// No message shows the database's own words.
void expect_program_words_only(const Harness& h)
{
    // The search heeds case, so "SQL" also catches "SQLite" while "sqlite" catches lower-case
    // names. The messages contain the file's path as well, so a test's path must hold none of
    // these words.
    for (const auto& m : h.ui.messages)
        for (const char* database_text : {"no such", "SQL", "sqlite", "malformed", "Unable to"})
            EXPECT_EQ(m.text.find(database_text), std::string::npos) << m.text;
}

}  // namespace

TEST(OpenCommand, ASecondCopyIsToldWhoHasTheProjectAndMayOpenItForViewingOnlyOrNotAtAll)
{
    // Fault: two copies opened one project without a word, and the later save
    // of a culvert silently undid the earlier one.
    Harness first;
    const QString path = first.dir.path("p.tlq");
    make_project(first.session, path, {row_with_release("2.1")});
    first.ui.files = {path.toStdString()};
    ASSERT_TRUE(first.commands.open_project());
    const QString lock = lock_file_path(path);
    ASSERT_TRUE(QFileInfo::exists(lock));

    // Cancelled: nothing opened, the first copy's lock untouched.
    Harness second;
    // second is declared after first and so destroyed before it: its connection to the file in
    // first's folder is closed before that folder is removed.
    second.ui.files = {path.toStdString()};
    second.ui.answers = {Answer::No};
    EXPECT_FALSE(second.commands.open_project());
    // Nothing but the question: after No there is no further message, such as an error about a
    // project that did not open.
    ASSERT_EQ(second.ui.messages.size(), 1u);
    const platform::Message& question = second.ui.messages[0];
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    // Both copies live in this test process, so the holder named in the question is the process
    // itself.
    const LockHolder me = this_process_holder();
    EXPECT_NE(question.text.find("is already open in Tessaline: " + me.user + " on " + me.host + " (process " +
                                 std::to_string(me.pid)),
              std::string::npos)
        << question.text;
    EXPECT_FALSE(is_connected(second.session, Connection::Project));
    EXPECT_EQ(second.status[1], "");
    EXPECT_TRUE(QFileInfo::exists(lock));

    // Viewing only: opened on a connection that refuses writes, holding no lock of its own.
    second.ui.messages.clear();
    second.ui.files = {path.toStdString()};
    second.ui.answers = {Answer::Yes};
    ASSERT_TRUE(second.commands.open_project());
    EXPECT_TRUE(second.session.ProjectReadOnly);
    // An empty lock file name means that this session owns no lock. Closing it must then leave the
    // first copy's lock in place, which is checked after the close command.
    EXPECT_TRUE(second.session.ProjectLockFile.empty());
    EXPECT_NE(read_only_project_notice(second.session).find("open in another copy of Tessaline"), std::string::npos);
    EXPECT_FALSE(platform::exec(database(second.session, Connection::Project), "UPDATE PROJECT SET DESIGNER = 'x'"));
    EXPECT_TRUE(second.asked("Project Name: Route 29"));
    EXPECT_EQ(second.status[1], "Project Database - p.tlq (viewing only)");
    second.commands.close_project_command();
    EXPECT_TRUE(QFileInfo::exists(lock));

    // The first copy closes: the lock goes, and the next copy opens without a question.
    first.commands.close_project_command();
    EXPECT_FALSE(QFileInfo::exists(lock));
    // No answers are set and the earlier ones are used up, so this opening must do without a
    // question.
    second.ui.files = {path.toStdString()};
    ASSERT_TRUE(second.commands.open_project());
    EXPECT_FALSE(second.session.ProjectReadOnly);
    // The lock is now the second copy's own, taken because it opened the project for writing.
    EXPECT_TRUE(QFileInfo::exists(lock));
}

// Fault guarded: a copy that opened the project for viewing only because it
// could not write the file took no lock and read none, so the engineer was not
// told that a colleague was editing the project at that moment.
TEST(OpenCommand, AFileThatCannotBeWrittenIsOpenedForViewingAndSaysWhoIsEditingIt)
{
    Harness first;
    const QString path = first.dir.path("p.tlq");
    make_project(first.session, path, {row_with_release("2.1")});
    first.ui.files = {path.toStdString()};
    ASSERT_TRUE(first.commands.open_project());
    // Kept as text, so that a lock rewritten by the second copy is noticed as well as one that was
    // removed.
    const std::string lock = file_bytes(lock_file_path(path)).toStdString();

    Harness second;
    // No answers are scripted for this copy. Since it could not write the file anyway, it is told
    // who is editing and not asked whether to view.
    second.commands.set_writability_check([](const std::string&) { return false; });
    second.ui.files = {path.toStdString()};
    ASSERT_TRUE(second.commands.open_project()) << all_messages(second);
    EXPECT_TRUE(second.session.ProjectReadOnly);
    const std::string notice = read_only_project_notice(second.session);
    EXPECT_TRUE(second.asked(notice)) << all_messages(second);
    EXPECT_NE(notice.find("cannot be written by you"), std::string::npos) << notice;
    const LockHolder me = this_process_holder();
    EXPECT_NE(notice.find("open in another copy of Tessaline (" + me.user + " on " + me.host + " (process " +
                          std::to_string(me.pid)),
              std::string::npos)
        << notice;
    // Naming the holder means reading the lock, and that must not lead to taking it.
    EXPECT_TRUE(second.session.ProjectLockFile.empty());
    second.commands.close_project_command();
    EXPECT_EQ(file_bytes(lock_file_path(path)).toStdString(), lock);  // the first copy's lock, untouched

    // With nobody editing it, the notice says only that the file cannot be written.
    first.commands.close_project_command();
    // Opened again because the reason for viewing only is settled when the project opens; the file
    // still counts as not writable.
    second.ui.files = {path.toStdString()};
    ASSERT_TRUE(second.commands.open_project());
    EXPECT_EQ(read_only_project_notice(second.session).find("another copy"), std::string::npos);
}

TEST(OpenCommand, ALockLeftByACopyThatNoLongerRunsIsTakenOverWithoutAQuestion)
{
    Harness h;
    const QString path = h.dir.path("p.tlq");
    make_project(h.session, path, {row_with_release("2.1")});
    LockHolder crashed = this_process_holder();
    // The same user and host as this process, so the process number alone shows that the holder is
    // gone.
    crashed.pid = ended_process_id();
    {
        // The block ends the QFile's life, which writes out and closes the lock before the open
        // command reads it.
        QFile lock(lock_file_path(path));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::fromStdString(lock_text(crashed)));
    }
    h.ui.files = {path.toStdString()};
    ASSERT_TRUE(h.commands.open_project()) << all_messages(h);  // a question would fail the test
    EXPECT_FALSE(h.session.ProjectReadOnly);
    // The old holder's text must be replaced by this session's own, as the next copy would
    // otherwise be told of a process that has ended.
    EXPECT_EQ(file_bytes(lock_file_path(path)).toStdString(), h.session.ProjectLockText);
    h.commands.close_project_command();
    EXPECT_FALSE(QFileInfo::exists(lock_file_path(path)));
}

TEST(OpenCommand, ADamagedFileIsRefusedAsDamagedAndLeftByteIdentical)
{
    // Fault: damaged files were called "a database but not a Tessaline
    // project", and one with a zeroed page in the middle opened without a word
    // and took new saves into the damaged file.
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
    };
    // Pages are counted from 1. The cases differ in what survives: a zeroed middle page leaves a
    // header that looks sound, while a zeroed first page destroys it. The cut of 1000 bytes always
    // ends within a page, since page sizes are powers of two from 512 up.
    const Case cases[] = {
        {"a zeroed page in the middle", [](const QString& p) { zero_page(p, page_count(p) / 2); }},
        {"the first page zeroed", [](const QString& p) { zero_page(p, 1); }},
        {"cut to half its length", [](const QString& p) { truncate_file(p, QFileInfo(p).size() / 2); }},
        {"cut within a page", [](const QString& p) { truncate_file(p, QFileInfo(p).size() - 1000); }},
        {"random bytes after the header",
         [](const QString& p) {
             QFile f(p);
             // A failed ASSERT leaves only the lambda; the file would then be undamaged, and the
             // checks after it would fail too.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // SQLite's header takes the first 100 bytes. They are kept, so the file still passes
             // for a database until its pages are read.
             QByteArray noise(int(f.size()) - 100, '\0');
             // A fixed seed gives the same bytes in each run, so a failure can be repeated.
             std::mt19937 random(7);
             for (char& c : noise) c = char(random() & 0xFF);
             f.seek(100);
             f.write(noise);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = h.dir.path("p.tlq");
        // The added rows make the file longer, giving the cuts and the zeroed middle page stored
        // data to hit.
        make_project(h.session, path, QStringList{row_with_release("2.1")} + results_rows(200));
        c.damage(path);
        // Taken after the damage: the refusal must leave the file as it found it, with no attempt
        // at repair.
        const QByteArray before = file_bytes(path);

        h.ui.files = {path.toStdString()};
        EXPECT_FALSE(h.commands.open_project());
        ASSERT_EQ(h.ui.messages.size(), 1u) << all_messages(h);
        // rfind with position 0 finds the text only at the very start, so the message must open
        // with the file's full path and the word damaged.
        EXPECT_EQ(h.ui.messages[0].text.rfind("The project file " + path.toStdString() + " is damaged", 0), 0u)
            << h.ui.messages[0].text;
        EXPECT_NE(h.ui.messages[0].text.find("restore a copy"), std::string::npos);
        expect_program_words_only(h);
        EXPECT_EQ(file_bytes(path), before);
        // Neither a journal nor a lock may stay behind: the file was refused, so nothing should
        // have been written beside it.
        EXPECT_FALSE(QFileInfo::exists(journal_path(path)));
        EXPECT_FALSE(QFileInfo::exists(lock_file_path(path)));
        EXPECT_FALSE(is_connected(h.session, Connection::Project));
    }
}

TEST(OpenCommand, AProjectOfANewerReleaseOpensForViewingOnlyAndStaysByteIdentical)
{
    // Fault: a file saved by a newer release opened without notice, and the
    // next save could rewrite what that release stored.
    struct Case {
        const char* name;
        QStringList sql;
        const char* notice_part;
    };
    // Three separate signs of a newer file. The last two carry release 2.1, so the release number
    // alone would let them through; the table or the column has to be found by comparing the
    // file's structure.
    const Case cases[] = {
        {"release 3.0", {row_with_release("3.0")}, "saved by a newer release of Tessaline (release 3.0)"},
        {"a table of its own", {row_with_release("2.1"), "CREATE TABLE SURVEY (POINT TEXT)"}, "the table SURVEY"},
        {"a column of its own",
         {row_with_release("2.1"), "ALTER TABLE CULVERT ADD COLUMN SKEW_FACTOR TEXT"},
         "CULVERT.SKEW_FACTOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = h.dir.path("p.tlq");
        make_project(h.session, path, c.sql);
        const QByteArray before = file_bytes(path);

        h.ui.files = {path.toStdString()};
        ASSERT_TRUE(h.commands.open_project()) << all_messages(h);
        EXPECT_TRUE(h.session.ProjectReadOnly);
        EXPECT_TRUE(h.asked(read_only_project_notice(h.session))) << all_messages(h);
        EXPECT_TRUE(told_part(h, c.notice_part)) << all_messages(h);
        EXPECT_TRUE(told_part(h, "newer release")) << all_messages(h);
        EXPECT_FALSE(h.asked(kConvertQuestion));  // the release is never rewritten
        EXPECT_FALSE(h.asked(kUpgradeQuestion));
        // A project opened for viewing only leaves no lock, so it does not keep a colleague from
        // opening the file.
        EXPECT_FALSE(QFileInfo::exists(lock_file_path(path)));
        EXPECT_FALSE(platform::exec(database(h.session, Connection::Project), "UPDATE PROJECT SET DESIGNER = 'x'"));
        h.commands.update_project();  // the details are shown without Save
        h.commands.close_project_command();
        // Compared after closing, so that anything written while the project was open, or by
        // closing it, would show.
        EXPECT_EQ(file_bytes(path), before);
    }
}

TEST(OpenCommand, AReleaseTextThatIsNoReleaseOpensForViewingOnlySayingWhyAndOffersNoConversion)
{
    // Fault: such a file opened for writing and was offered the conversion "to a newer version 2.00".
    for (const char* major : {"2.1.0", "", "abc", "-1"}) {
        SCOPED_TRACE(std::string("MAJOR_RELEASE ") + major);
        Harness h;
        const QString path = h.dir.path("p.tlq");
        make_project(h.session, path, {row_with_release(major)});
        const QByteArray before = file_bytes(path);

        h.ui.files = {path.toStdString()};
        ASSERT_TRUE(h.commands.open_project()) << all_messages(h);
        EXPECT_TRUE(h.session.ProjectReadOnly);
        // The notice puts the stored text in quotes, as in "2.1.0", but says empty without quotes
        // where there is none.
        const std::string shown = *major ? "\"" + std::string(major) + "\"" : std::string("empty");
        EXPECT_TRUE(told_part(h, "is opened for viewing only: its release (MAJOR_RELEASE " + shown +
                                     ") is no release of Tessaline"))
            << all_messages(h);
        EXPECT_FALSE(h.asked(kConvertQuestion));
        EXPECT_FALSE(h.asked(kUpgradeQuestion));
        // Catches the upgrade offer even if its wording were to change, as long as it still speaks
        // of a newer version.
        EXPECT_FALSE(told_part(h, "newer version"));
        EXPECT_TRUE(h.asked("Project Name: Route 29"));
        h.commands.close_project_command();
        EXPECT_EQ(file_bytes(path), before);
    }
}

TEST(OpenCommand, AMissingTableOrColumnIsNamedInTheProgramsWords)
{
    // Fault: a project without its CULVERT table, or without a column such as
    // ROADWAY, opened as if sound; a later save failed with "no such column: ROADWAY".
    {
        Harness h;
        const QString path = h.dir.path("p.tlq");
        // Without the whole table the project is refused; in the second block, where only columns
        // are missing, it still opens for viewing.
        make_project(h.session, path, {row_with_release("2.1"), "DROP TABLE CULVERT"});
        const QByteArray before = file_bytes(path);
        h.ui.files = {path.toStdString()};
        EXPECT_FALSE(h.commands.open_project());
        ASSERT_EQ(h.ui.messages.size(), 1u);
        EXPECT_NE(h.ui.messages[0].text.find("lacks its CULVERT table"), std::string::npos) << h.ui.messages[0].text;
        EXPECT_EQ(file_bytes(path), before);
    }
    {
        Harness h;
        const QString path = h.dir.path("p.tlq");
        // Two columns from two tables, so that the notice has to list both, joined by "and", and
        // not stop at the first.
        make_project(h.session, path,
                     {row_with_release("2.1"), "ALTER TABLE CULVERT DROP COLUMN ROADWAY",
                      "ALTER TABLE ENERGY DROP COLUMN PLINDEX"});
        const QByteArray before = file_bytes(path);
        h.ui.files = {path.toStdString()};
        ASSERT_TRUE(h.commands.open_project()) << all_messages(h);
        EXPECT_TRUE(h.session.ProjectReadOnly);
        EXPECT_TRUE(told_part(h, "the column ROADWAY of the CULVERT table and the column PLINDEX of the ENERGY table"))
            << all_messages(h);
        expect_program_words_only(h);
        h.commands.close_project_command();
        // The missing columns must not be added on the way: viewing leaves the file as it was.
        EXPECT_EQ(file_bytes(path), before);
    }
}

// Fault guarded: a stored county or NOAA station that is none of its list's (a file from
// elsewhere, "AccomackAlbemarle") showed in the status bar and failed every rainfall look-up
// without a word on why. Opening the project names it; names of the lists open without one.
TEST(OpenCommand, AStoredCountyOrStationThatIsNotInItsListIsNamedWhenTheProjectOpens)
{
    struct Case {
        const char* county;
        const char* station;
        const char* major;
        std::deque<Answer> answers;
        bool county_named;
        bool station_named;
    };
    // The county is checked in both eras, the station only for 2.1: the release 2 rows have an
    // empty station that is not named. Their single No declines the conversion. The joined names
    // are two entries of a list run together, so a check for a name contained in the text would
    // wrongly accept them.
    const Case cases[] = {
        {"AccomackAlbemarle", "Abingdon 3 S", "2.1", {}, true, false},
        {"Albemarle", "Abingdon 3 S", "2.1", {}, false, false},
        {"AccomackAlbemarle", "", "2", {Answer::No}, true, false},
        {"Albemarle", "", "2", {Answer::No}, false, false},
        {"Albemarle", "Abingdon 3 SBlacksburg", "2.1", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.county) + " / " + c.station + " " + c.major);
        Harness h;
        const QString path = h.dir.path("p.tlq");
        make_project(h.session, path,
                     {QStringLiteral("INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, NOAA_STATION, STATE, "
                                     "UNITS, MAJOR_RELEASE, MINOR_RELEASE) VALUES ('P1', 'Route 29', '%1', '%2', "
                                     "'VA', 'ENGLISH', '%3', '00')")
                          .arg(c.county, c.station, c.major)});
        h.ui.files = {path.toStdString()};
        h.ui.answers = c.answers;
        ASSERT_TRUE(h.commands.open_project());
        // Comparing with a flag tests both sides: the message must appear for an unknown county
        // and stay away for "Albemarle".
        EXPECT_EQ(h.asked("The project's county, \"" + std::string(c.county) +
                          "\", is not a county of the rainfall data's list: no rainfall can be looked up for it."),
                  c.county_named);
        EXPECT_EQ(h.asked("The project's NOAA station, \"" + std::string(c.station) +
                          "\", is not a station of the rainfall data's list: no rainfall can be looked up for it."),
                  c.station_named);
        EXPECT_EQ(h.session.ProjectCounty, c.county);  // the stored names stay as they are
        // Checked only for 2.1, because reading a row of the county era does not copy its station
        // into the session.
        if (std::string(c.major) == "2.1") {
            EXPECT_EQ(h.session.ProjectNoaaStation, c.station);
        }
    }
}
