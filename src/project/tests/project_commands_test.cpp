// The File menu's project commands, driven through scripted answers.
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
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

using namespace project;
using namespace project_testing;
using platform::Answer;

namespace {

const char* kConvertQuestion =
    "Would you like to convert the current database version to comply with new DUVI Drainage Manual to include "
    "NOAA Stations?";
const char* kUpgradeQuestion = "You Need to convert current database version to a newer version 2.00.  Proceed ?";
const char* kNoProject = "No Project Found.  Please Add Project Details";

struct Harness {
    testing_support::TempDir dir;
    Session session = make_session();
    testing_support::ScriptedUiServices ui;
    std::map<int, QString> status;
    ProjectCommands commands{session, ui, [this](int panel, const QString& text) { status[panel] = text; }};

    ~Harness() { close_project(session); }

    bool asked(const std::string& text) const
    {
        for (const auto& m : ui.messages)
            if (m.text == text) return true;
        return false;
    }
};

void click_save(QDialog& window) { static_cast<ProjectDetailsWindow&>(window).save(); }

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
        std::optional<const char*> major;  // no value: no PROJECT row at all
        std::vector<Answer> answers;
        bool asks_conversion;
        bool asks_upgrade;
        bool noaa_era;
    };
    const std::vector<Case> cases = {
        {"release 1, both declined", "1", {Answer::No, Answer::No}, true, true, false},
        {"release 2, conversion declined", "2", {Answer::No}, true, false, false},
        {"release 2.10 is of the county era", "2.10", {Answer::No}, true, false, false},
        {"release 2.1", "2.1", {}, false, false, true},
        {"empty release counts as older", "", {Answer::No, Answer::No}, true, true, false},
        {"no PROJECT row", std::nullopt, {Answer::Yes}, false, false, true},  // Yes: leave the new row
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
        EXPECT_TRUE(h.ui.answers.empty());
        // The era's reference databases are the ones open.
        EXPECT_EQ(h.session.NoaaStationList.empty(), !c.noaa_era);
        EXPECT_EQ(h.session.CountyList.empty(), c.noaa_era);
        EXPECT_TRUE(is_connected(h.session, Connection::RainIntensity));
        if (c.major) {
            EXPECT_TRUE(h.asked("Project Name: Route 29"));
        } else {
            EXPECT_TRUE(h.asked(kNoProject));
            EXPECT_EQ(h.ui.modals_shown, std::vector<QString>{"frmProjectNOAA"});
        }
        EXPECT_EQ(h.status[1], "Project Database - p.tlq");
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
        h.ui.answers = {Answer::No, answer};
        ASSERT_TRUE(h.commands.open_project());
        EXPECT_EQ(h.asked("Please Note: You will not be able to fully make use of new features built into this "
                          "release!"),
                  answer == Answer::No);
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
        h.ui.answers = {Answer::Yes};
        h.ui.on_modal["frmProjectUpdate"] = [](QDialog& w) {
            w.findChild<QComboBox*>("noaa_station")->setEditText("Stuart's Draft");
            w.findChild<QPushButton*>("btnUpdate")->click();
        };
        ASSERT_TRUE(h.commands.open_project());
        EXPECT_TRUE(h.asked("Project database Updated with selected NOAA Station! Please review and recompute your "
                            "results"));
        EXPECT_FALSE(h.asked(kUpgradeQuestion));  // a converted file is not offered the 2.00 upgrade
        EXPECT_EQ(query_text(path, "SELECT NOAA_STATION FROM PROJECT"), "Stuart's Draft");
        EXPECT_EQ(h.session.NoaaStationList.size(), 176u);
    }
    {
        // Closing the conversion window without its button counts as declining.
        Harness h;
        const QString path = h.dir.path("old.tlq");
        make_release1_project(h.session, path);
        h.ui.files = {path.toStdString()};
        h.ui.answers = {Answer::Yes, Answer::No};
        ASSERT_TRUE(h.commands.open_project());
        EXPECT_EQ(h.ui.modals_shown, std::vector<QString>{"frmProjectUpdate"});
        EXPECT_FALSE(h.session.CountyList.empty());
        EXPECT_TRUE(is_connected(h.session, Connection::RainIntensity));
        EXPECT_EQ(query_text(path, "SELECT MAJOR_RELEASE FROM PROJECT"), "1");
    }
}

TEST(OpenCommand, ACancelledDialogEndsQuietlyAndABadFileLeavesNothingOpen)
{
    Harness h;
    h.ui.files = {std::nullopt};
    EXPECT_FALSE(h.commands.open_project());
    EXPECT_TRUE(h.ui.messages.empty());

    run_sql(h.dir.path("other.tlq"), {"CREATE TABLE T (A TEXT)"});
    h.ui.files = {h.dir.path("other.tlq").toStdString()};
    EXPECT_FALSE(h.commands.open_project());
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_NE(h.ui.messages[0].text.find("no PROJECT table"), std::string::npos);
    EXPECT_FALSE(is_connected(h.session, Connection::Project));
    EXPECT_FALSE(is_connected(h.session, Connection::UsdaCoeff));
    EXPECT_EQ(h.status[1], "");
    EXPECT_EQ(h.ui.busy_depth, 0);
}

TEST(CreateCommand, SaveWithDefaultsStoresTheProjectAndReopeningShowsItLocked)
{
    Harness h;
    const QString path = h.dir.path("new.tlq");
    h.ui.files = {path.toStdString()};
    h.ui.on_modal["frmProjectNOAA"] = [](QDialog& w) {
        w.findChild<QLineEdit*>("project_id")->setText("P1");
        click_save(w);  // refused: the name is required
        w.findChild<QLineEdit*>("project_name")->setText("Route 29");
        click_save(w);
    };
    ASSERT_TRUE(h.commands.create_project());
    EXPECT_TRUE(h.asked("Project Name is a Required Field!"));
    EXPECT_EQ(query_text(path, "SELECT PROJECT_ID || '|' || STATE || '|' || UNITS || '|' || COUNTY || '|' || "
                               "NOAA_STATION || '|' || MAJOR_RELEASE || '|' || PRODUCT_NAME FROM PROJECT"),
              "P1|VA|ENGLISH|Accomack|Abingdon 3 S|2.1|TESSALINEVA");
    EXPECT_TRUE(h.asked("New Project Database has been created.  Please Add Project Details"));
    EXPECT_TRUE(h.asked("Project Details are Saved!"));
    EXPECT_EQ(h.status[1], "Project Database - new.tlq");
    EXPECT_EQ(h.status[2], "UNITS: ENGLISH");
    EXPECT_TRUE(h.session.ProjectRecordExists);

    // A file whose project name is empty (saved by an older release): Update reopens the row as
    // for a project without details, in edit mode and with the locked fields.
    close_project(h.session);
    run_sql(path, {"UPDATE PROJECT SET PROJECT_NAME = ''"});
    h.ui.files = {path.toStdString()};
    bool locked = false;
    QString shown_id;
    h.ui.on_modal["frmProjectNOAA"] = [&](QDialog& w) {
        shown_id = w.findChild<QLineEdit*>("project_id")->text();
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
    run_sql(path, {"CREATE TABLE KEEP (A TEXT)"});
    const QByteArray before = file_bytes(path);

    h.ui.files = {std::nullopt, h.dir.path("*.tlq").toStdString(), path.toStdString(), path.toStdString()};
    h.ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(h.commands.create_project());  // cancelled: quiet
    EXPECT_TRUE(h.ui.messages.empty());
    EXPECT_FALSE(h.commands.create_project());  // "*.tlq" typed
    EXPECT_TRUE(h.asked("No project database selected!"));
    EXPECT_FALSE(h.commands.create_project());  // overwrite declined
    EXPECT_TRUE(h.asked("File Already Exists!   Overwrite?"));
    h.session.ProgramDir = h.dir.path("no-template-here").toStdString();
    EXPECT_FALSE(h.commands.create_project());  // overwrite accepted, but the template is missing
    EXPECT_NE(h.ui.messages.back().text.find("template"), std::string::npos);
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
        if (std::string(major) == "2.1") h.ui.answers.clear();
        ASSERT_TRUE(h.commands.open_project());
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
    EXPECT_EQ(h.ui.messages.back().text, "Current Project Is Closed!");
    EXPECT_FALSE(is_connected(h.session, Connection::Project));
    EXPECT_TRUE(h.session.ProjectName.empty());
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
    make_project(h.session, path, {row_with_release("2")});
    h.ui.files = {path.toStdString()};
    h.commands.set_writability_check([](const std::string&) { return false; });

    ASSERT_TRUE(h.commands.open_project());
    EXPECT_TRUE(h.session.ProjectReadOnly);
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
    EXPECT_FALSE(details.findChild<QAction*>("mnuprojsave")->isEnabled());
    details.findChild<QAction*>("mnuprojsubhelp")->trigger();
    EXPECT_EQ(h.ui.help_topics, std::vector<std::string>{"details"});
    h.ui.messages.clear();
    details.show();
    EXPECT_TRUE(details.close());
    EXPECT_TRUE(h.ui.messages.empty());

    close_project(h.session);
    EXPECT_FALSE(h.session.ProjectReadOnly);
}

TEST(FileDialogs, StartInTheFolderLastUsedElseDocumentsNeverTheProgramsFolder)
{
    Harness h;
    QSettings().remove(kLastProjectFolderSetting);
    const std::string documents =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    const std::string home = QDir::homePath().toStdString();
    const std::string fallback = QFileInfo::exists(QString::fromStdString(documents)) ? documents : home;

    // Nothing used yet: documents, not the program's folder.
    EXPECT_EQ(file_dialog_start_folder(h.session), fallback);
    h.session.LastFolder = h.session.ProgramDir;
    EXPECT_EQ(file_dialog_start_folder(h.session), fallback);
    h.session.LastFolder = h.session.ProgramDir + "/help";
    EXPECT_EQ(file_dialog_start_folder(h.session), fallback);

    // Opening a project remembers its folder, for this run and the next.
    const QString path = h.dir.path("p.tlq");
    make_project(h.session, path, {row_with_release("2.1")});
    h.session.LastFolder.clear();
    h.ui.files = {path.toStdString()};
    ASSERT_TRUE(h.commands.open_project());
    EXPECT_EQ(h.ui.file_requests.back().start_folder, fallback);
    EXPECT_EQ(h.session.LastFolder, h.dir.root().toStdString());
    Session next_run = make_session();
    EXPECT_EQ(file_dialog_start_folder(next_run), h.dir.root().toStdString());
    QSettings().remove(kLastProjectFolderSetting);
}
