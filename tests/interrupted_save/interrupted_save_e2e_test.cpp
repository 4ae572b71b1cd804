// Saves cut off in a second process (killed at random moments, stopped by a
// file-size limit, killed half-way through a large save), and the project then
// opened through the open command, which must find it whole: it opens, and it
// holds what the last committed save left.
#include "culvert/store/culvert_store.h"
#include "platform/db/database.h"
#include "platform/db/rollback_journal.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "project/ui/project_commands.h"
#include "project_fixture.h"
#include "save_sequence.h"
#include "support/child_process.h"
#include "support/scripted_ui_services.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <thread>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using save_sequence::Kind;
using save_sequence::describe;
using save_sequence::expected_state;
using save_sequence::read_state;

namespace {

bool is_number(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

struct Project {
    testing_support::TempDir dir;
    project::Session session = project_testing::make_session();
    testing_support::ScriptedUiServices ui;
    project::ProjectCommands commands{session, ui, [](int, const QString&) {}};
    QString path = dir.path("work.tlq");

    explicit Project(const QStringList& more_sql = {})
    {
        QStringList sql;
        for (const std::string& statement : save_sequence::starting_rows()) sql << QString::fromStdString(statement);
        project_testing::make_project(session, path, sql + more_sql);
    }
    ~Project() { project::close_project(session); }

    // The open command on `file` (the project by default), with the messages of this open only.
    bool open(const QString& file = {})
    {
        ui.messages.clear();
        ui.files = {(file.isEmpty() ? path : file).toStdString()};
        return commands.open_project();
    }
    bool told(const std::string& part) const
    {
        for (const auto& m : ui.messages)
            if (m.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string messages() const
    {
        std::string all;
        for (const auto& m : ui.messages) all += "[" + m.text + "] ";
        return all;
    }
};

// The save_child process beside the tests, read line by line.
class Child {
public:
    Child(const char* mode, const QString& project, int first, qint64 size_limit = 0)
    {
        QStringList args{QString::fromLatin1(mode), testing_support::runtime_dir(), project, QString::number(first)};
        if (size_limit > 0) args << QString::number(size_limit);
        process_.start(QDir(testing_support::runtime_dir()).filePath(QStringLiteral("save_child")), args);
        EXPECT_TRUE(process_.waitForStarted(10000)) << process_.errorString().toStdString();
    }
    ~Child()
    {
        if (process_.state() != QProcess::NotRunning) kill();
    }

    // The next whole line; no value when the process has ended without one, or after 20 s.
    std::optional<std::string> next_line()
    {
        QElapsedTimer waited;
        waited.start();
        while (!process_.canReadLine() && process_.state() != QProcess::NotRunning && waited.elapsed() < 20000)
            process_.waitForReadyRead(50);
        if (!process_.canReadLine()) return std::nullopt;
        return process_.readLine().trimmed().toStdString();
    }

    // SIGKILL: the process ends at once, wherever it is.
    void kill()
    {
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(10000);
    }

    // Waits for a process that ends by itself.
    void wait() { EXPECT_TRUE(process_.waitForFinished(20000)); }

private:
    QProcess process_;
};

// Kills a child that saves in a loop after `pause`, and returns the last save
// it reported (its first report must have come).
int kill_and_last_report(Child& child, std::chrono::microseconds pause)
{
    const auto first = child.next_line();
    EXPECT_TRUE(first && is_number(*first)) << (first ? *first : "no output");
    if (!first || !is_number(*first)) return -2;
    std::this_thread::sleep_for(pause);
    child.kill();
    int reported = std::stoi(*first);
    while (const auto line = child.next_line())
        if (is_number(*line)) reported = std::stoi(*line);
    return reported;
}

// The save of the cycle the open project holds: the last one reported, or the
// one in flight, which may have committed before its report; -2 for neither.
int committed_save(const project::Session& session, int reported)
{
    const save_sequence::State found = read_state(session);
    for (int k : {reported, reported + 1})
        if (found == expected_state(Kind::Cycle, k)) return k;
    ADD_FAILURE() << "save " << reported << " was the last reported; the project holds " << describe(found);
    return -2;
}

unsigned test_seed()
{
    const unsigned seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << "\n";
    return seed;
}

}  // namespace

TEST(InterruptedSave, KilledAtRandomMomentsTheProjectOpensWithItsLastCommittedSave)
{
    // Fault: a save cut off left SQLite's journal beside the project; the open
    // command checked the file on a read-only connection, which cannot roll the
    // journal back, and called the project "not a Tessaline project".
    Project p;
    const unsigned seed = test_seed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause_us(0, 20000);
    const QString journal = project::journal_path(p.path);

    // At least 40 kills; and on until one of them has left a journal that the
    // open undid (about one kill in five does), so that the run always proves
    // the recovery as well as the open, at most 200.
    constexpr int kKills = 40, kMostKills = 200;
    int last = -1, journals = 0, undone = 0, round = 0;
    for (; round < kKills || (undone == 0 && round < kMostKills); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round) + " of seed " + std::to_string(seed));
        Child child("cycle", p.path, last + 1);
        const int reported = kill_and_last_report(child, std::chrono::microseconds(pause_us(random)));
        ASSERT_NE(reported, -2);
        if (QFileInfo(journal).size() > 0) ++journals;
        const QByteArray kept_before_open = project_testing::file_bytes(p.path);

        // Its lock is left behind too: the open command takes it over without a question.
        ASSERT_TRUE(p.open()) << p.messages();
        const int committed = committed_save(p.session, reported);
        ASSERT_NE(committed, -2);
        if (p.told("has undone that unfinished save")) {
            ++undone;
            // The project and journal as the kill left them are kept beside it,
            // each recovery's copy under a name of its own.
            const QString kept = undone == 1 ? p.dir.path("work.before-recovery.tlq")
                                             : p.dir.path(QStringLiteral("work.before-recovery-%1.tlq").arg(undone));
            EXPECT_TRUE(p.told("are kept as " + kept.toStdString())) << p.messages();
            EXPECT_EQ(project_testing::file_bytes(kept), kept_before_open);
        }
        EXPECT_FALSE(p.told("not a Tessaline project")) << p.messages();
        EXPECT_FALSE(p.told("Beside the project lay")) << p.messages();
        p.commands.close_project_command();
        EXPECT_FALSE(QFileInfo::exists(project::lock_file_path(p.path)));
        last = committed;
    }
    std::cout << "[ measured ] " << round << " kills during " << last + 1 << " culvert saves: " << journals
              << " left a journal, " << undone << " were undone when the project opened\n";
    EXPECT_GT(undone, 0) << "no kill of " << round << " left an unfinished save to undo: the recovery went untried";
}

TEST(InterruptedSave, AFileSizeLimitHitDuringASaveKeepsTheLastCommittedSave)
{
    Project p;
    const unsigned seed = test_seed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<qint64> headroom(0, 64 * 1024);

    int last = -1, journals = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
        const qint64 limit = QFileInfo(p.path).size() + headroom(random);
        Child child("grow", p.path, last + 1, limit);
        int reported = last;
        std::string failure;
        while (const auto line = child.next_line()) {
            if (!is_number(*line)) {
                failure = *line;
                break;
            }
            reported = std::stoi(*line);
        }
        child.wait();
        // The failed save is told in the program's words, naming the file.
        ASSERT_EQ(failure.rfind("failed Tessaline could not write to the project file " + p.path.toStdString(), 0),
                  0u)
            << failure;
        if (QFileInfo(project::journal_path(p.path)).size() > 0) ++journals;

        ASSERT_TRUE(p.open()) << p.messages();
        const save_sequence::State found = read_state(p.session);
        EXPECT_EQ(found, expected_state(Kind::Growth, reported)) << describe(found);
        p.commands.close_project_command();
        last = reported;
    }
    std::cout << "[ measured ] 10 file-size limits hit during " << last + 1 << " culvert saves: " << journals
              << " left a journal\n";
}

TEST(InterruptedSave, ASaveCutOffHalfWayIsUndoneWhereTheFileMayBeWrittenAndNeverWrittenIntoADamagedFile)
{
    Project p(project_testing::results_rows(300));
    // The results' pages, written before the save and untouched by it.
    const int template_pages = [&] {
        Project bare;
        return project_testing::page_count(bare.path);
    }();
    const int results_page = (template_pages + project_testing::page_count(p.path)) / 2;

    Child child("midsave", p.path, 100);
    ASSERT_EQ(child.next_line(), std::optional<std::string>("mid"));
    child.wait();  // ended by the file-size limit part-way through its commit
    EXPECT_EQ(child.next_line(), std::nullopt);
    const QString journal = project::journal_path(p.path);
    ASSERT_GT(QFileInfo(journal).size(), 0);
    const QByteArray file_bytes = project_testing::file_bytes(p.path);
    const QByteArray journal_bytes = project_testing::file_bytes(journal);

    // Where the file may not be written, the unfinished save cannot be undone: the user is told so.
    p.commands.set_writability_check([](const std::string&) { return false; });
    EXPECT_FALSE(p.open());
    EXPECT_TRUE(p.told("The last save to the project file " + p.path.toStdString() + " was interrupted"))
        << p.messages();
    EXPECT_FALSE(p.told("PROJECT table")) << p.messages();
    EXPECT_EQ(project_testing::file_bytes(p.path), file_bytes);
    EXPECT_EQ(project_testing::file_bytes(journal), journal_bytes);
    p.commands.set_writability_check({});

    // The same file damaged as well (a page the journal cannot restore): refused
    // as damaged before the roll-back writes anything into it.
    const QString damaged = p.dir.path("damaged.tlq");
    ASSERT_TRUE(QFile::copy(p.path, damaged));
    ASSERT_TRUE(QFile::copy(journal, project::journal_path(damaged)));
    project_testing::zero_page(damaged, results_page);
    const QByteArray damaged_bytes = project_testing::file_bytes(damaged);
    EXPECT_FALSE(p.open(damaged));
    EXPECT_TRUE(p.told("is damaged")) << p.messages();
    EXPECT_EQ(project_testing::file_bytes(damaged), damaged_bytes);
    EXPECT_EQ(project_testing::file_bytes(project::journal_path(damaged)), journal_bytes);
    EXPECT_FALSE(QFileInfo::exists(project::lock_file_path(damaged)));

    // Where it may be written, the unfinished save is undone and the project opens as it was before it.
    ASSERT_TRUE(p.open()) << p.messages();
    EXPECT_TRUE(p.told("has undone that unfinished save")) << p.messages();
    EXPECT_EQ(read_state(p.session), expected_state(Kind::Growth, -1));
    EXPECT_FALSE(QFileInfo(journal).size() > 0);
}

TEST(CreateProject, OnAFullDiskSaysSoAndNamesTheFile)
{
    // Fault: creating a project on a full disk said "Writing canceled by application".
    // A disk of 24 KiB, smaller than the template, mounted for the child process alone.
    testing_support::TempDir dir;
    const QString small = dir.path("small-disk");
    ASSERT_TRUE(QDir().mkpath(small));
    QProcess p;
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=24k tmpfs \"$1\" 2>/dev/null || exit 77; exec \"$2\" create \"$3\" \"$1/new.tlq\"");
    p.start(QStringLiteral("unshare"), {"--mount", "sh", "-c", script, "sh", small,
                                        QDir(testing_support::runtime_dir()).filePath("save_child"),
                                        testing_support::runtime_dir()});
    ASSERT_TRUE(p.waitForFinished(20000));
    if (p.error() == QProcess::FailedToStart || p.exitCode() == 77 || p.exitCode() == 1)
        GTEST_SKIP() << "mounting a small disk needs the right to mount: " << p.readAllStandardError().toStdString();
    const std::string said = p.readAllStandardOutput().trimmed().toStdString();
    EXPECT_EQ(said.rfind("failed The new project " + (small + "/new.tlq").toStdString() +
                             " could not be created: the disk is full",
                         0),
              0u)
        << said;
    EXPECT_EQ(said.find("canceled"), std::string::npos) << said;
}

namespace {

// Sets the file to WAL mode as a database tool does, and closes it.
void set_write_ahead_mode(const QString& path)
{
    const QString name = QStringLiteral("database-tool");
    ASSERT_TRUE(platform::open_sqlite(name, path, /*read_only=*/false));
    EXPECT_TRUE(platform::exec(platform::connection(name), QStringLiteral("PRAGMA journal_mode = WAL")));
    platform::close_connection(name);
    ASSERT_TRUE(platform::in_wal_mode(path));
}

}  // namespace

TEST(InterruptedSave, AProjectInWalModeKeepsEveryCommittedSaveThroughKillsAndIsSetBackToARollbackJournal)
{
    // Fault: a project another program had left in WAL mode opened silently and
    // every save went into its "-wal"; after a kill the next open set that "-wal"
    // aside as a stray file, and every save since the open was lost.
    Project p;
    const QString wal = p.path + "-wal";
    const QString kept = p.dir.path("work.before-recovery.tlq");

    // The other program's committed change, still in the "-wal": nothing in
    // it (no copy of the first page) ties it to the project, so the engineer is
    // asked; Cancel, the default, changes nothing and opens nothing.
    project_testing::change_left_in_write_ahead_log(p.path,
                                                    {QStringLiteral("UPDATE PROJECT SET DESIGNER = 'from the log'")});
    const QByteArray file_before = project_testing::file_bytes(p.path), wal_before = project_testing::file_bytes(wal);
    p.ui.enters = 1;
    EXPECT_FALSE(p.open());
    ASSERT_FALSE(p.ui.messages.empty());
    EXPECT_EQ(p.ui.messages.front().buttons, platform::Buttons::YesNoCancel);
    EXPECT_NE(p.ui.messages.front().text.find("holds no copy of the project's first page"), std::string::npos)
        << p.messages();
    EXPECT_TRUE(p.told("has not been opened, as you chose")) << p.messages();
    EXPECT_EQ(project_testing::file_bytes(p.path), file_before);
    EXPECT_EQ(project_testing::file_bytes(wal), wal_before);
    EXPECT_FALSE(QFileInfo::exists(kept));

    // No sets it aside, and the project opens as the file stands (a copy made for this).
    {
        Project q;
        ASSERT_TRUE(QFile::remove(q.path));
        ASSERT_TRUE(QFile::copy(p.path, q.path));
        ASSERT_TRUE(QFile::copy(wal, q.path + "-wal"));
        q.ui.answers = {platform::Answer::No};
        ASSERT_TRUE(q.open()) << q.messages();
        EXPECT_TRUE(q.told("set it aside as " + q.path.toStdString() + "-wal.stray")) << q.messages();
        EXPECT_TRUE(q.told("you chose to leave unused")) << q.messages();
        EXPECT_NE(q.session.ProjectDesigner, "from the log");
        EXPECT_EQ(project_testing::file_bytes(q.path + "-wal.stray"), wal_before);
    }

    // Taken in on Yes; the file and "-wal" are kept as they were.
    p.ui.answers = {platform::Answer::Yes};
    ASSERT_TRUE(p.open()) << p.messages();
    EXPECT_EQ(p.session.ProjectDesigner, "from the log");
    EXPECT_TRUE(p.told("As you chose, Tessaline has taken the changes it held into the project")) << p.messages();
    EXPECT_TRUE(p.told("are kept as " + kept.toStdString())) << p.messages();
    EXPECT_FALSE(p.told("Beside the project lay")) << p.messages();
    EXPECT_FALSE(platform::in_wal_mode(p.path));
    EXPECT_FALSE(QFileInfo::exists(wal));
    EXPECT_EQ(project_testing::file_bytes(kept), file_before);
    EXPECT_EQ(project_testing::file_bytes(kept + "-wal"), wal_before);
    p.commands.close_project_command();

    // Saves through the program's store, killed at random moments, each round
    // begun with the file set to WAL mode again.
    const unsigned seed = test_seed();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause_us(0, 20000);
    int last = -1;
    constexpr int kKills = 12;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round) + " of seed " + std::to_string(seed));
        set_write_ahead_mode(p.path);
        Child child("cycle", p.path, last + 1);
        const int reported = kill_and_last_report(child, std::chrono::microseconds(pause_us(random)));
        ASSERT_NE(reported, -2);
        // The saves went into the project file: no "-wal" holds any of them.
        EXPECT_FALSE(platform::in_wal_mode(p.path));
        EXPECT_FALSE(QFileInfo(wal).size() > 0);

        ASSERT_TRUE(p.open()) << p.messages();
        const int committed = committed_save(p.session, reported);
        ASSERT_NE(committed, -2);
        EXPECT_EQ(p.session.ProjectDesigner, "from the log");
        EXPECT_FALSE(p.told("Beside the project lay")) << p.messages();
        EXPECT_FALSE(platform::in_wal_mode(p.path));
        p.commands.close_project_command();
        last = committed;
    }
    std::cout << "[ measured ] " << kKills << " kills of a project set to WAL mode during " << last + 1
              << " culvert saves: every committed save kept\n";
}

namespace {

// Runs `body` in a child process with a disk of its own, a tmpfs of `bytes`
// mounted at `folder` for the child alone, and returns what `body` returned
// ("skip: ..." where the child may not mount one).
std::string on_a_small_disk(const QString& folder, qint64 bytes, const std::function<std::string()>& body)
{
    return testing_support::run_in_child([&]() -> std::string {
        const std::string options = "size=" + std::to_string(bytes);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) != 0)
            return "skip: mounting a small disk needs the right to mount";
        return body();
    });
}

// Fills the disk that holds `folder` to its last byte.
void fill_disk(const QString& folder)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
}

}  // namespace

TEST(InterruptedSave, AFullDiskWhileACutOffSaveIsUndoneIsNamedAsAFullDisk)
{
    // Fault: a full disk during the recovery of a cut-off save was blamed on the
    // file's permissions ("here it cannot write to the file").
    Project p(project_testing::results_rows(300));
    Child child("midsave", p.path, 100);
    ASSERT_EQ(child.next_line(), std::optional<std::string>("mid"));
    child.wait();
    const QString journal = project::journal_path(p.path);
    ASSERT_GT(QFileInfo(journal).size(), 0);
    const QString small = p.dir.path("small-disk");
    ASSERT_TRUE(QDir().mkpath(small));
    // Room for the project and its journal, and little more.
    const qint64 room = QFileInfo(p.path).size() + QFileInfo(journal).size() + 64 * 1024;

    for (bool room_for_the_lock : {false, true}) {
        SCOPED_TRACE(room_for_the_lock ? "the lock written, the copy kept before the recovery finds no room"
                                       : "not even the lock finds room");
        const std::string said = on_a_small_disk(small, room, [&]() -> std::string {
            const QString project = QDir(small).filePath(QStringLiteral("work.tlq"));
            if (!QFile::copy(p.path, project) || !QFile::copy(journal, project::journal_path(project)))
                return "the project did not fit";
            const QByteArray before = project_testing::file_bytes(project);
            // A few kilobytes kept free: room for the lock, none for a copy of the project.
            QFile reserve(QDir(small).filePath(QStringLiteral("reserve")));
            if (room_for_the_lock &&
                (!reserve.open(QIODevice::WriteOnly) || reserve.write(QByteArray(16384, 'r')) != 16384))
                return "no room for the lock";
            reserve.close();
            fill_disk(small);
            reserve.remove();
            p.ui.messages.clear();
            p.ui.files = {project.toStdString()};
            const bool opened = p.commands.open_project();
            std::string all = p.messages();
            all += opened ? " (opened)" : " (refused)";
            all += project_testing::file_bytes(project) == before ? " (unchanged)" : " (changed)";
            return all;
        });
        if (said.rfind("skip:", 0) == 0) GTEST_SKIP() << said;
        std::cout << "[ told     ] " << said << "\n";
        EXPECT_NE(said.find("disk"), std::string::npos) << said;
        EXPECT_NE(said.find("is full"), std::string::npos) << said;
        EXPECT_EQ(said.find("where you may change the file and its folder"), std::string::npos) << said;
        EXPECT_NE(said.find("(unchanged)"), std::string::npos) << said;
    }
}

TEST(InterruptedSave, AFolderThatTurnsReadOnlyWhileTheProjectIsOpenIsNamedWhenASaveFails)
{
    // Fault: a save after the project's folder was made read-only read "the
    // database refused the request".
    Project p;
    const QString folder = QFileInfo(p.path).absolutePath();
    const bool root = ::geteuid() == 0;
    using testing_support::kNobody;
    if (root)  // root writes into any folder: the save runs as the user nobody, who owns the project
        for (const QString& f : {folder, p.path})
            if (::chown(QFile::encodeName(f).constData(), kNobody, kNobody) != 0) GTEST_SKIP() << "no user nobody here";
    const std::string said = testing_support::run_in_child([&]() -> std::string {
        if (root)
            if (std::string skip = testing_support::become_nobody({testing_support::runtime_dir(), folder});
                !skip.empty())
                return skip;
        project::Session session = project_testing::make_session();
        session.ProjectDbPath = p.path.toStdString();
        if (const auto opened = project::open_project_connections(session); !opened) return opened.message();
        if (const auto saved = save_sequence::apply_save(session, Kind::Cycle, 0); !saved)
            return "the first save failed: " + saved.message();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const auto saved = save_sequence::apply_save(session, Kind::Cycle, 1);
        return saved ? std::string("saved") : culvert::culvert_write_failure(session, saved, "C1");
    });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (said.rfind("skip:", 0) == 0) GTEST_SKIP() << said;
    std::cout << "[ told     ] " << said << "\n";
    EXPECT_EQ(said.rfind("Tessaline could not write to the project file " + p.path.toStdString() +
                             ", so nothing was saved: its folder " + folder.toStdString() +
                             " can no longer be written (it has become read-only)",
                         0),
              0u)
        << said;
    ASSERT_TRUE(p.open()) << p.messages();
    EXPECT_EQ(read_state(p.session), expected_state(Kind::Cycle, 0));
}
