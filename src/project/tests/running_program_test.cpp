// Another program at work on a project when Tessaline opens it (a database
// tool, a script): its journal, "-wal" and "-shm" belong to its running
// transaction and are never set aside, played back or copied; and a journal no
// save of Tessaline could have written is never played back unasked.
#include "open_harness.h"
#include "other_program.h"
#include "project_fixture.h"

#include "platform/db/database.h"
#include "platform/db/rollback_journal.h"
#include "project/store/companion_files.h"
#include "project/store/project_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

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

namespace {

// The files of a project folder, by name.
using Files = std::map<QString, QByteArray>;

Files files_in(const QString& folder)
{
    Files files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        files[name] = file_bytes(folder + QLatin1Char('/') + name);
    return files;
}

// The project "work.tlq" and the files beside it, laid out for one case.
QString lay_out(Harness& h, const Files& files)
{
    for (const auto& [name, bytes] : files) {
        QFile file(h.dir.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    return h.dir.path("work.tlq");
}

// A commit of `sql` on a copy of `base`, stopped at the first of its writes
// that leaves a journal tied to the file as `fit`: the copy and its journal.
Files cut_off(Harness& h, const QString& base, const QStringList& sql, platform::JournalFit fit)
{
    const auto copy_in = [&](const QString& folder) {
        QDir().mkpath(h.dir.path(folder));
        const QString copy = h.dir.path(folder + "/work.tlq");
        EXPECT_TRUE(QFile::copy(base, copy));
        return copy;
    };
    const QString tag = QString::number(qHash(sql.join(QLatin1Char(';')) + base));
    const int writes = run_stopped_at_write(copy_in(QStringLiteral("whole-") + tag), sql, 0);
    for (int k = 1; k <= writes; ++k) {
        const QString path = copy_in(QStringLiteral("cut-%1-%2").arg(tag).arg(k));
        if (run_stopped_at_write(path, sql, k) != k - 1) continue;
        if (platform::journal_is_hot(journal_path(path)) && platform::tie_journal(path, journal_path(path)).fit == fit)
            return files_in(QFileInfo(path).absolutePath());
    }
    ADD_FAILURE() << "no stop of the commit leaves such a journal";
    return {};
}

// What lies beside the project at the start of each case, and how the engineer answers the open's question.
struct Fixture {
    std::string name;
    Files files;
    std::deque<platform::Answer> answers;
};

std::vector<Fixture> fixtures(Harness& h)
{
    const QString base = make_culverts(h, "base.tlq");
    const QByteArray project = file_bytes(base);
    // A save that does not grow the file: the file without its journal is sound.
    const QString cut = QStringLiteral("UPDATE CULVERT SET C_LENGTH = 'cut'");
    const QStringList save{QStringLiteral("BEGIN"), cut, QStringLiteral("COMMIT")};
    const Files own = cut_off(h, base, save, platform::JournalFit::Own);
    const Files undecided = cut_off(
        h, base, {QStringLiteral("BEGIN"), QStringLiteral("PRAGMA user_version = 7"), cut, QStringLiteral("COMMIT")},
        platform::JournalFit::Undecided);

    // Another project's journal: a copy with an identity of its own, its save cut off.
    QDir().mkpath(h.dir.path("other"));
    const QString other = h.dir.path("other/work.tlq");
    EXPECT_TRUE(QFile::copy(base, other));
    run_sql(other, {QStringLiteral("PRAGMA user_version = 99")});
    Files foreign = cut_off(h, other, save, platform::JournalFit::Own);
    foreign[QStringLiteral("work.tlq")] = project;

    // The project in WAL mode, a change left in its "-wal" by a program that ended without closing it.
    const auto left_in_log = [&](const QString& folder, const QStringList& sql) {
        QDir().mkpath(h.dir.path(folder));
        const QString path = h.dir.path(folder + "/work.tlq");
        EXPECT_TRUE(QFile::copy(base, path));
        run_sql(path, {QStringLiteral("PRAGMA user_version = 4242")});
        change_left_in_write_ahead_log(path, sql);
        return files_in(h.dir.path(folder));
    };
    const QString rename = QStringLiteral("UPDATE PROJECT SET PROJECT_NAME = 'Route 30'");
    const Files own_log =
        left_in_log(QStringLiteral("own-log"), {QStringLiteral("PRAGMA user_version = 4242"), rename});
    const Files untied_log = left_in_log(QStringLiteral("untied-log"), {rename});  // page 1 not in it: asked

    using platform::Answer;
    return {
        {"the project's own cut-off save", own, {}},
        {"a cut-off save that set the user version, played back as the engineer chose", undecided, {Answer::Yes}},
        {"a cut-off save that set the user version, set aside as the engineer chose", undecided, {Answer::No}},
        {"another project's journal", foreign, {}},
        {"a -wal and -shm beside a project in rollback-journal mode",
         {{QStringLiteral("work.tlq"), project},
          {QStringLiteral("work.tlq-wal"), QByteArray(4096, 'w')},
          {QStringLiteral("work.tlq-shm"), QByteArray(32768, 's')}},
         {}},
        {"a cleared journal",
         {{QStringLiteral("work.tlq"), project}, {QStringLiteral("work.tlq-journal"), QByteArray(4608, '\0')}},
         {}},
        {"a project in WAL mode with its own log", own_log, {}},
        {"a log with no copy of the first page, taken in as the engineer chose", untied_log, {Answer::Yes}},
        {"a log with no copy of the first page, set aside as the engineer chose", untied_log, {Answer::No}},
    };
}

// The other program: it commits two culverts, then begins changing all 31
// and holds its transaction open.
struct Program {
    const char* mode;
    QStringList sql;
};
const QString kCommitted = QStringLiteral(
    "INSERT INTO CULVERT (CULVERT_NUMBER, PROJECT_ID, C_LENGTH) VALUES ('W1', 'P1', '1'), ('W2', 'P1', '2')");
const Program kPrograms[] = {
    {"rollback journal", {kCommitted, QStringLiteral("BEGIN"), kToolChange}},
    {"rollback journal, its save spilled into the file",
     {QStringLiteral("PRAGMA cache_size = 2"), kCommitted, QStringLiteral("BEGIN"), kToolChange}},
    {"WAL", {QStringLiteral("PRAGMA journal_mode = WAL"), kCommitted, QStringLiteral("BEGIN"), kToolChange}},
};

// The open's step seam, set for one scope.
struct StepSeam {
    explicit StepSeam(std::function<void(CompanionStep)> seam) { set_companion_step_seam(std::move(seam)); }
    ~StepSeam() { set_companion_step_seam({}); }
};

// The other program started at one moment of the open: its files as they
// were once it was under way, and the checks that the open left them alone.
struct Started {
    std::optional<OtherProgram> program;
    std::map<QString, QByteArray> files;  // the folder once it was under way, its "-shm" aside

    void start(Harness& h, const QString& path, const Program& p)
    {
        program.emplace(path, p.sql);
        files = folder(h, QStringLiteral("work.tlq-shm"));
    }

    // After the open: never a second writer; nothing of the program's renamed,
    // moved, played back, copied or deleted; its rows as it left them once it dies.
    void check_left_alone(Harness& h, const QString& path, bool opened)
    {
        ASSERT_TRUE(program.has_value());
        ASSERT_EQ(program->said(), "ready");
        EXPECT_TRUE(!opened || h.session.ProjectReadOnly) << h.messages();
        EXPECT_TRUE(h.told("another program")) << h.messages();
        EXPECT_FALSE(h.told("interrupted")) << h.messages();
        close_project(h.session);
        const auto after = folder(h, QStringLiteral("work.tlq-shm"));
        for (const char* name : {"work.tlq", "work.tlq-journal", "work.tlq-wal"}) {
            const QString n = QString::fromLatin1(name);
            const auto bytes_in = [&n](const std::map<QString, QByteArray>& in) {
                return in.count(n) ? in.at(n) : QByteArray("none");
            };
            EXPECT_EQ(bytes_in(after), bytes_in(files)) << name;
        }
        for (const auto& [name, bytes] : after) EXPECT_TRUE(files.count(name)) << name.toStdString() << " was added";
        program->kill();
        EXPECT_EQ(carrying(path), 0);
        EXPECT_EQ(query_text(path, QStringLiteral("SELECT count(*) FROM CULVERT WHERE CULVERT_NUMBER IN ('W1', 'W2')")),
                  QStringLiteral("2"));
    }
};

}  // namespace

TEST(RunningProgram, AProgramThatStartsBeforeAnyStepOfTheOpenIsLeftAloneAndNeverMeetsASecondWriter)
{
    // Faults: another program that switched the file to WAL and committed just
    // after the open's look at the locks had its live -wal and -shm set aside
    // (two writers; its committed rows lost when it died); one that began a
    // transaction meanwhile had its journal set aside, copied or played back.
    // It is started before each step of the open in turn, in rollback-journal
    // mode and in WAL.
    Harness model;
    for (const Fixture& f : fixtures(model)) {
        int steps = 0;
        {
            Harness h;
            const QString path = lay_out(h, f.files);
            const StepSeam seam([&](CompanionStep) { ++steps; });
            h.ui.answers = f.answers;
            EXPECT_TRUE(h.open(path)) << f.name << ": " << h.messages();
            EXPECT_FALSE(h.session.ProjectReadOnly) << f.name << ": " << h.messages();
        }
        ASSERT_GT(steps, 0) << f.name;
        std::map<std::string, int> came_to;
        for (const Program& p : kPrograms) {
            for (int k = 1; k <= steps; ++k) {
                SCOPED_TRACE(f.name + ", another program in " + p.mode + " started before step " + std::to_string(k) +
                             " of " + std::to_string(steps));
                Harness h;
                const QString path = lay_out(h, f.files);
                Started other;
                int calls = 0;
                const StepSeam seam([&](CompanionStep) {
                    if (++calls == k) other.start(h, path, p);
                });
                h.ui.answers = f.answers;
                const bool opened = h.open(path);
                came_to[std::string(p.mode) + (opened ? ": viewing only" : ": refused")] += 1;
                other.check_left_alone(h, path, opened);
            }
        }
        std::cout << "[ measured ] " << f.name << ", another program started before each of its " << steps
                  << " steps:";
        for (const auto& [outcome, times] : came_to) std::cout << " " << outcome << " (" << times << ");";
        std::cout << "\n";
    }
}

TEST(RunningProgram, AProgramThatStartsWhileAQuestionIsOpenIsNeverKeptWaitingAndIsLeftAloneWhateverTheAnswer)
{
    // Faults: after the answer the open acted on what it had judged before the
    // question: No set the live journal or -wal of a program started meanwhile
    // aside (the file torn when it died, its later commits lost), Yes kept a
    // copy of the half-written file and called its save interrupted. The
    // program starts while the question is on screen: it must get its locks
    // at once (no busy wait: it says so where it cannot).
    Harness model;
    std::vector<Fixture> asked_about;
    for (Fixture& f : fixtures(model))
        if (!f.answers.empty() && f.answers.front() == platform::Answer::Yes) asked_about.push_back(std::move(f));
    ASSERT_EQ(asked_about.size(), 2u);
    for (const Fixture& f : asked_about) {
        for (const Program& p : kPrograms) {
            for (const platform::Answer answer :
                 {platform::Answer::Yes, platform::Answer::No, platform::Answer::Cancel}) {
                SCOPED_TRACE(f.name + ", another program in " + p.mode + ", answered " +
                             std::to_string(int(answer)));
                Harness h;
                const QString path = lay_out(h, f.files);
                Started other;
                h.ui.while_asked = [&](const platform::Message&) {
                    if (!other.program) other.start(h, path, p);
                };
                h.ui.answers = {answer};
                const bool opened = h.open(path);
                h.ui.while_asked = {};
                if (answer == platform::Answer::Cancel) {
                    EXPECT_FALSE(opened);
                    EXPECT_TRUE(h.told("as you chose. While the question was open, another program began changing "
                                       "the project"))
                        << h.messages();
                }
                other.check_left_alone(h, path, opened);
            }
        }
    }
}

TEST(RunningProgram, EveryMessageOfTheOpenSaysWhatHappened)
{
    // Faults: a journal gone under the question was "a scratch copy could not
    // be written; the disk may be full"; a failed open first said "The project
    // is opened as the file stands"; an exclusive-mode tool's finished commit
    // was "not finished yet"; a loop of links at the project's name "does not
    // exist"; a schema format SQLite cannot read "the database refused the
    // request".
    Harness model;
    std::map<std::string, Fixture> cases;
    for (Fixture& f : fixtures(model)) cases[f.name] = std::move(f);

    {
        SCOPED_TRACE("the journal removed while the question is open, then Yes or No");
        for (const platform::Answer answer : {platform::Answer::Yes, platform::Answer::No}) {
            Harness h;
            const QString path =
                lay_out(h, cases.at("a cut-off save that set the user version, set aside as the engineer chose").files);
            h.ui.while_asked = [&](const platform::Message&) { QFile::remove(journal_path(path)); };
            h.ui.answers = {answer};
            EXPECT_TRUE(h.open(path)) << h.messages();
            EXPECT_FALSE(h.session.ProjectReadOnly) << h.messages();
            for (const char* never : {"scratch", "could not", "interrupted", "set it aside", "opened as"})
                EXPECT_FALSE(h.told(never)) << never << ": " << h.messages();
        }
    }
    {
        SCOPED_TRACE("a journal that changes before every step");
        Harness h;
        const QString path = lay_out(h, cases.at("a cleared journal").files);
        int changes = 0;
        const StepSeam seam([&](CompanionStep) {
            QFile journal(journal_path(path));
            ASSERT_TRUE(journal.open(QIODevice::Append));
            journal.write(QByteArray(512, '\0'));
            ++changes;
        });
        EXPECT_FALSE(h.open(path));
        EXPECT_EQ(changes, 4);
        EXPECT_TRUE(h.told("the files beside it changed each of the 4 times Tessaline looked at them")) << h.messages();
        EXPECT_TRUE(QFileInfo::exists(journal_path(path)));
    }
    {
        SCOPED_TRACE("another project's journal set aside beside a damaged file");
        Harness h;
        const QString path = lay_out(h, cases.at("another project's journal").files);
        zero_page(path, 3);
        EXPECT_FALSE(h.open(path));
        EXPECT_TRUE(h.told("set it aside as " + journal_path(path).toStdString() + ".stray")) << h.messages();
        EXPECT_TRUE(h.told("is damaged")) << h.messages();
        EXPECT_FALSE(h.told("is opened as")) << h.messages();
    }
    {
        SCOPED_TRACE("another project's journal set aside beside a sound file");
        Harness h;
        const QString path = lay_out(h, cases.at("another project's journal").files);
        EXPECT_TRUE(h.open(path)) << h.messages();
        EXPECT_TRUE(h.told("and left it unused. The project is opened as it was last saved whole.")) << h.messages();
    }
    {
        SCOPED_TRACE("a tool in exclusive locking mode that has committed");
        Harness h;
        const QString path = make_culverts(h, "work.tlq");
        OtherProgram tool(path, {QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), QStringLiteral("BEGIN"),
                                 kToolChange, QStringLiteral("COMMIT")});
        ASSERT_EQ(tool.said(), "ready");
        ASSERT_TRUE(QFileInfo::exists(journal_path(path)));
        EXPECT_FALSE(h.open(path));
        EXPECT_TRUE(h.told("its last save is finished, and " + journal_path(path).toStdString() +
                           " beside it is that save's journal, cleared"))
            << h.messages();
        EXPECT_FALSE(h.told("not finished yet")) << h.messages();
    }
    {
        SCOPED_TRACE("loops of links at the project's name and at its journal's");
        Harness h;
        const QString path = h.dir.path("work.tlq"), loop = h.dir.path("loop.tlq");
        ASSERT_TRUE(QFile::link(loop, path) && QFile::link(path, loop));
        EXPECT_FALSE(h.open(path));
        EXPECT_TRUE(h.told("it is a symbolic link that leads round a loop of links")) << h.messages();
        EXPECT_FALSE(h.told("does not exist")) << h.messages();

        ASSERT_TRUE(QFile::remove(path) && QFile::remove(loop));
        make_culverts(h, "work.tlq");
        ASSERT_TRUE(QFile::link(loop, journal_path(path)) && QFile::link(journal_path(path), loop));
        EXPECT_TRUE(h.open(path)) << h.messages();
        EXPECT_TRUE(h.told("which leads round a loop of links to itself")) << h.messages();
        EXPECT_FALSE(h.told("does not exist")) << h.messages();
    }
    {
        SCOPED_TRACE("a schema format above those SQLite reads");
        Harness h;
        const QString path = make_culverts(h, "work.tlq");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(44));
        file.write(QByteArray::fromHex("00000009"));
        file.close();
        EXPECT_FALSE(h.open(path));
        EXPECT_TRUE(h.told("a format of SQLite's that this release of Tessaline cannot read")) << h.messages();
        EXPECT_FALSE(h.told("refused the request")) << h.messages();
    }
}

TEST(RunningProgram, CreateOverAFileAnotherProgramIsUsingIsRefusedAndMovesNothingOfIt)
{
    // Fault: Create New Project over a file another program had open set its
    // live journal, -wal and -shm aside and put the new file in its place.
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.mode);
        Harness h;
        const QString path = make_culverts(h, "work.tlq");
        Started other;
        other.start(h, path, p);
        h.ui.files = {path.toStdString()};
        h.ui.answers = {platform::Answer::Yes};  // replace the file
        const bool created = h.commands.create_project();
        EXPECT_FALSE(created);
        EXPECT_TRUE(h.told("another program is using the file of that name now")) << h.messages();
        other.check_left_alone(h, path, created);
    }
}

TEST(RunningProgram, FromItsLookUntilItsStepIsDoneTheOpenLetsAProgramReadButNotBeginASave)
{
    // The instant between the look at the locks and a rename is closed for a
    // program of SQLite: it may read, but not begin a save, meanwhile; a step
    // of SQLite's own holds nothing, and neither does the open once it lets go.
    Harness h;
    const QString path = make_culverts(h, "work.tlq");
    const QStringList save{QStringLiteral("BEGIN IMMEDIATE"), kToolChange, QStringLiteral("COMMIT")};
    const QStringList read{QStringLiteral("BEGIN"), QStringLiteral("SELECT count(*) FROM CULVERT"),
                           QStringLiteral("COMMIT")};
    {
        CompanionWatch watch(path);
        ASSERT_TRUE(watch.go(CompanionStep::SetAsideJournal));
        EXPECT_EQ(OtherProgram(path, read).said(), "ready");
        EXPECT_EQ(OtherProgram(path, save).said(), "BEGIN IMMEDIATE: database is locked");
        ASSERT_TRUE(watch.go(CompanionStep::PlayBack));
        EXPECT_EQ(OtherProgram(path, save).said(), "ready");
        watch.seen();
        ASSERT_TRUE(watch.go(CompanionStep::CopyToCheck));
        watch.let_go();
        EXPECT_EQ(OtherProgram(path, save).said(), "ready");
    }
    // A program whose save is under way when the step comes: the step is not taken.
    OtherProgram writer(path, {QStringLiteral("BEGIN IMMEDIATE")});
    ASSERT_EQ(writer.said(), "ready");
    CompanionWatch watch(path);
    EXPECT_FALSE(watch.go(CompanionStep::SetAsideJournal));
    EXPECT_EQ(watch.verdict(), CompanionWatch::Verdict::ProgramRunning);
}
