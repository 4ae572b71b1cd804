// Another program at work on a project when Tessaline opens it (a database
// tool, a script): its journal, "-wal" and "-shm" belong to its running
// transaction and are never set aside, played back or copied; and a journal no
// save of Tessaline could have written is never played back unasked.
#include "open_harness.h"
#include "other_program.h"
#include "project_fixture.h"

#include "platform/db/database.h"
#include "platform/db/rollback_journal.h"
#include "project/store/project_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

using namespace project;
using namespace project_testing;

namespace {

constexpr int kCulverts = 31;

// A project of 31 culverts whose rows fill several pages; `identity` false:
// a file of a release that gave projects no identity.
QString make_culverts(Harness& h, const QString& name, bool identity = true)
{
    const QString path = h.dir.path(name);
    make_project(h.session, path,
                 {QStringLiteral("INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, UNITS, MAJOR_RELEASE, "
                                 "MINOR_RELEASE, NOAA_STATION) VALUES ('P1', 'Route 29', 'Albemarle', 'VA', 'ENGLISH', "
                                 "'2.1', '00', 'Abingdon 3 S')"),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO CULVERT (CULVERT_NUMBER, PROJECT_ID, C_LENGTH, C_SHAPE) "
                                 "SELECT 'C' || i, 'P1', '100.00', printf('Circular%%0300d', i) FROM n")
                      .arg(kCulverts)});
    if (!identity) run_sql(path, {QStringLiteral("PRAGMA user_version = 0")});
    return path;
}

// The other program's change to every culvert.
const QString kToolChange =
    QStringLiteral("UPDATE CULVERT SET C_LENGTH = 'tool', C_SHAPE = printf('Box%0900d', rowid)");

// How many culverts carry the other program's change as SQLite shows the file:
// a connection that may write, so that a journal beside it is played back as
// SQLite plays it back; -1 where it cannot be read.
int carrying(const QString& path)
{
    const QString name = QStringLiteral("carrying");
    std::vector<std::string> count;
    if (platform::open_sqlite(name, path, /*read_only=*/false))
        platform::select_column(platform::connection(name),
                                QStringLiteral("SELECT count(*) FROM CULVERT WHERE C_LENGTH = 'tool'"), count);
    platform::close_connection(name);
    return count.size() == 1 ? std::stoi(count.front()) : -1;
}

bool asked(const Harness& h)
{
    for (const auto& m : h.ui.messages)
        if (m.buttons == platform::Buttons::YesNoCancel) return true;
    return false;
}

// Every file in the project's folder but the project's lock file, with its bytes.
std::map<QString, QByteArray> folder(const Harness& h, const QString& except = {})
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(h.dir.path("")).entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (!name.endsWith(QStringLiteral(".lock")) && name != except) files[name] = file_bytes(h.dir.path(name));
    return files;
}

}  // namespace

TEST(RunningProgram, ATransactionAnotherProgramIsRunningIsLeftToItAndItsFilesAreNeverTouched)
{
    // Faults: another program's running transaction (its pages spilled into the
    // file, its journal beside it, its lock held) was taken for a cut-off save:
    // No set its journal aside, so that 31 of 31 culverts kept its changes when
    // it died; Yes kept an unnamed copy; both failed after a wait. In WAL mode
    // No set its live "-wal" aside and its committed rows were lost.
    struct Case {
        const char* name;
        QStringList sql;
        bool viewing;  // SQLite lets a reader see the project as last committed
    };
    const QString committed_rows = QStringLiteral(
        "INSERT INTO CULVERT (CULVERT_NUMBER, PROJECT_ID, C_LENGTH) VALUES ('W1', 'P1', '1'), ('W2', 'P1', '2')");
    const Case cases[] = {
        {"a save that has spilled pages into the file",
         {QStringLiteral("PRAGMA cache_size = 2"), QStringLiteral("BEGIN"), kToolChange}, false},
        {"a save that has not yet written into the file", {QStringLiteral("BEGIN"), kToolChange}, true},
        {"a connection in WAL mode with committed rows in its -wal and a save running",
         {QStringLiteral("PRAGMA journal_mode = WAL"), committed_rows, QStringLiteral("BEGIN"), kToolChange}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString path = make_culverts(h, "work.tlq");
        const QByteArray untouched = file_bytes(path);
        OtherProgram other(path, c.sql);
        ASSERT_EQ(other.said(), "ready");
        const bool wal = c.sql.front().contains(QStringLiteral("WAL"));
        if (!wal) {
            EXPECT_EQ(file_bytes(path) != untouched, !c.viewing);  // pages spilled into the file
        }
        const std::map<QString, QByteArray> before = folder(h, QStringLiteral("work.tlq-shm"));

        // Nothing is asked (no answer is scripted), set aside, played back or kept.
        EXPECT_EQ(h.open(path), c.viewing) << h.messages();
        EXPECT_FALSE(asked(h)) << h.messages();
        EXPECT_TRUE(h.told("another program is changing it now")) << h.messages();
        EXPECT_TRUE(h.told("when that program has finished with it")) << h.messages();
        EXPECT_FALSE(h.told("interrupted")) << h.messages();
        if (c.viewing) {
            EXPECT_TRUE(h.session.ProjectReadOnly);
            std::vector<std::string> shown;
            platform::select_column(database(h.session, Connection::Project),
                                    QStringLiteral("SELECT count(*) FROM CULVERT WHERE C_LENGTH = 'tool'"), shown);
            EXPECT_EQ(shown, std::vector<std::string>{"0"});
        }
        close_project(h.session);
        EXPECT_EQ(folder(h, QStringLiteral("work.tlq-shm")), before);  // byte for byte, no file added

        // When it dies, SQLite undoes its unfinished save; its committed rows stay.
        other.kill();
        EXPECT_EQ(carrying(path), 0);
        h.ui.answers = {platform::Answer::Yes, platform::Answer::Yes};  // a -wal with no copy of page 1 is asked about
        ASSERT_TRUE(h.open(path)) << h.messages();
        EXPECT_FALSE(h.session.ProjectReadOnly);
        close_project(h.session);
        EXPECT_EQ(query_text(path, QStringLiteral("SELECT count(*) FROM CULVERT")),
                  QString::number(kCulverts + (wal ? 2 : 0)));
        EXPECT_EQ(carrying(path), 0);
    }
}

TEST(RunningProgram, AReadersLockAloneChangesNothingOfTheOpen)
{
    Harness h;
    const QString path = make_culverts(h, "work.tlq");
    OtherProgram reader(path, {QStringLiteral("BEGIN"), QStringLiteral("SELECT count(*) FROM CULVERT")});
    ASSERT_EQ(reader.said(), "ready");
    ASSERT_TRUE(platform::held_by_another_connection(path));
    ASSERT_TRUE(h.open(path)) << h.messages();
    EXPECT_FALSE(h.session.ProjectReadOnly) << h.messages();
    EXPECT_FALSE(h.told("another program")) << h.messages();
}

namespace {

// How many culverts carry the other program's change in the open project.
int shown_carrying(const Harness& h)
{
    std::vector<std::string> count;
    platform::select_column(database(h.session, Connection::Project),
                            QStringLiteral("SELECT count(*) FROM CULVERT WHERE C_LENGTH = 'tool'"), count);
    return count.size() == 1 ? std::stoi(count.front()) : -1;
}

}  // namespace

TEST(RunningProgram, AToolsCommitThatSetsTheUserVersionCutOffAtAnyWriteIsNeverOpenedHalfWritten)
{
    // Fault: on a file of a release that gave no identity, another tool's commit
    // that also set SQLite's user version, cut off once page 1 had reached the
    // file, had its journal set aside ("written before the project had an
    // identity") and the file opened "as it was last saved whole" with 4 to 28
    // of 31 culverts half-written, or called damaged where the commit grew it.
    // The tool is stopped before each of its writes in turn; each open either
    // shows 0 or 31 of 31 culverts changed, or asks, Cancel leaving both files.
    struct Case {
        const char* name;
        bool identity;  // the file carries a project identity
        bool grows;     // the commit adds pages at the file's end
    };
    const QString growth = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
        "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER, DQD) SELECT 'G' || i, printf('%0600d', i) FROM n");
    for (const Case c : {Case{"a file of an earlier release", false, false},
                         Case{"a file of an earlier release, the commit growing it", false, true},
                         Case{"a file with an identity", true, false}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        const QString base = make_culverts(h, "base.tlq", c.identity);
        QStringList sql{QStringLiteral("BEGIN"), QStringLiteral("PRAGMA user_version = 7"), kToolChange};
        if (c.grows) sql << growth;
        sql << QStringLiteral("COMMIT");
        const auto fresh_copy = [&](const QString& folder) {
            QDir().mkpath(h.dir.path(folder));
            const QString copy = h.dir.path(folder + "/work.tlq");
            EXPECT_TRUE(QFile::copy(base, copy));
            return copy;
        };
        const int writes = run_stopped_at_write(fresh_copy(QStringLiteral("whole")), sql, 0);
        ASSERT_GT(writes, 3);

        // Stopped before each write, and once not at all.
        std::map<std::string, int> came_to;
        for (int k = 1; k <= writes + 1; ++k) {
            SCOPED_TRACE("stopped before write " + std::to_string(k) + " of " + std::to_string(writes));
            const QString path = fresh_copy(QStringLiteral("k%1").arg(k));
            ASSERT_EQ(run_stopped_at_write(path, sql, k), std::min(k - 1, writes));
            const QByteArray file_before = file_bytes(path), journal_before = file_bytes(journal_path(path));
            h.ui.enters = 1;  // Cancel, where a question comes
            bool opened = h.open(path);
            h.ui.enters = 0;
            const bool was_asked = asked(h);
            if (was_asked) {
                EXPECT_FALSE(opened) << h.messages();
                EXPECT_EQ(file_bytes(path), file_before);
                EXPECT_EQ(file_bytes(journal_path(path)), journal_before);
                h.ui.answers = {platform::Answer::Yes};
                opened = h.open(path);
            }
            EXPECT_TRUE(opened) << h.messages();
            const int carried = opened ? shown_carrying(h) : -1;
            close_project(h.session);
            EXPECT_TRUE(carried == 0 || carried == kCulverts) << carried << " of " << kCulverts;
            came_to[std::string(was_asked ? "asked, then Yes: " : "") +
                    (!opened ? "refused" : std::to_string(carried) + " of " + std::to_string(kCulverts))] += 1;
        }
        std::cout << "[ measured ] " << c.name << ", stopped before each of its " << writes << " writes and once not:";
        for (const auto& [outcome, times] : came_to) std::cout << " " << outcome << " (" << times << ");";
        std::cout << "\n";
    }
}
