// The lock file that marks a project as open in one copy of the program.
#include "project_fixture.h"

#include "project/store/project_lock.h"
#include "support/child_process.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace project;
using namespace project_testing;

namespace {

void write_text(const QString& path, const std::string& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.data(), qint64(text.size()));
}

std::string read_text(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Dates a file's last change `seconds` back.
void age_file(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// What a lock attempt came to, in one line a child process can hand back.
std::string summary(const LockAttempt& a)
{
    return std::to_string(int(a.state)) + "|" + a.failure + "|" + a.unknown_why;
}

// Runs `body` in a child process of another user (nobody), with the files this
// process made in `folder`, and returns what it handed back ("skip: ..." where
// nobody cannot reach `folder`); none where this process cannot
// switch users (it does not run as root).
std::optional<std::string> as_another_user(const QString& folder, const std::function<std::string()>& body)
{
    if (::geteuid() != 0) return std::nullopt;
    return testing_support::run_in_child([&]() -> std::string {
        if (std::string skip = testing_support::become_nobody({folder}); !skip.empty())
            return skip;
        return body();
    });
}

}  // namespace

TEST(ProjectLock, ASecondCopyFindsTheFirstOneNamedAndTheLockGoesWithTheFirst)
{
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq");
    make_project(make_session(), path);
    const QString lock = lock_file_path(path);
    EXPECT_EQ(lock, QFileInfo(path).canonicalFilePath() + ".lock");

    Session first = make_session(), second = make_session();
    ASSERT_EQ(take_project_lock(first, path).state, LockState::Taken);
    EXPECT_EQ(read_text(lock), first.ProjectLockText);

    // The same file reached through a link has the same lock.
    ASSERT_TRUE(QFile::link(path, dir.path("link.tlq")));
    for (const QString& way : {path, dir.path("link.tlq")}) {
        const LockAttempt again = take_project_lock(second, way);
        EXPECT_EQ(again.state, LockState::HeldHere);
        ASSERT_TRUE(again.holder);
        const LockHolder me = this_process_holder();
        EXPECT_EQ(again.holder->host, me.host);
        EXPECT_EQ(again.holder->user, me.user);
        EXPECT_EQ(again.holder->pid, me.pid);
        const std::string question = locked_project_question(way, again);
        EXPECT_NE(question.find(lock_holder_text(*again.holder)), std::string::npos) << question;
        EXPECT_NE(question.find("Open the project for viewing only?"), std::string::npos) << question;
    }
    EXPECT_TRUE(second.ProjectLockFile.empty());

    release_project_lock(second);  // holds nothing: the first copy's lock stays
    EXPECT_TRUE(QFileInfo::exists(lock));
    release_project_lock(first);
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(first.ProjectLockFile.empty());
}

TEST(ProjectLock, AHardLinkToAHeldProjectFindsItHeldAndIsFreeOnceTheHolderLetsGo)
{
    // Fault: the lock file was found by path, and the two names of a hard link
    // have two lock files: a second copy opening the other name got a second writer.
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq"), other_name = dir.path("same-file.tlq");
    make_project(make_session(), path);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other_name).constData()), 0);

    Session first = make_session(), second = make_session();
    ASSERT_EQ(take_project_lock(first, path).state, LockState::Taken);
    const LockAttempt again = take_project_lock(second, other_name);
    EXPECT_EQ(again.state, LockState::HeldHere);
    EXPECT_FALSE(again.holder);
    const std::string question = locked_project_question(other_name, again);
    EXPECT_NE(question.find("is already open in Tessaline: another copy of Tessaline on this computer, which opened "
                            "the file under another of its names"),
              std::string::npos)
        << question;
    EXPECT_FALSE(QFileInfo::exists(lock_file_path(other_name)));
    EXPECT_TRUE(second.ProjectLockFile.empty());
    EXPECT_FALSE(second.ProjectFileHold);

    release_project_lock(first);
    ASSERT_EQ(take_project_lock(second, other_name).state, LockState::Taken);
    EXPECT_EQ(take_project_lock(first, path).state, LockState::HeldHere);
    release_project_lock(second);
}

TEST(ProjectLock, ALockLeftByACopyThatNoLongerRunsIsTakenOver)
{
    const LockHolder me = this_process_holder();
    LockHolder ended = me;
    ended.pid = ended_process_id();
    LockHolder before_restart = me;  // this process's number, but from an earlier boot of the computer
    before_restart.boot_id = "00000000-0000-0000-0000-000000000000";
    LockHolder reused = me;  // this process's number, but a process that started at another time
    reused.started = "1";
    LockHolder renamed = ended;  // this computer under another host name: its machine id tells it
    renamed.host = "renamed-since";

    struct Case {
        const char* name;
        std::string text;
        int age_seconds;  // since the lock's last change
    };
    const Case cases[] = {
        {"process ended", lock_text(ended), 0},
        {"computer restarted since", lock_text(before_restart), 0},
        {"process number reused", lock_text(reused), 0},
        {"this computer under another host name", lock_text(renamed), 0},
        {"a lock of no holder, long unchanged", "\x01\x02 not a lock", 60},
        {"empty lock, cut off while written long ago", "", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const QString path = dir.path("work.tlq");
        make_project(make_session(), path);
        write_text(lock_file_path(path), c.text);
        age_file(lock_file_path(path), c.age_seconds);
        Session session = make_session();
        const LockAttempt attempt = take_project_lock(session, path);
        EXPECT_EQ(attempt.state, LockState::Taken);
        EXPECT_TRUE(attempt.took_over_stale);
        EXPECT_EQ(read_text(lock_file_path(path)), session.ProjectLockText);
        release_project_lock(session);
    }
}

// Fault guarded: an empty lock, as a copy on a file system without hard links
// leaves while it still writes it, was taken to be stale and deleted under
// that copy. One that changed moments ago is held by someone unknown, and kept.
TEST(ProjectLock, ALockOfNoHolderWrittenMomentsAgoIsHeldAndKept)
{
    for (const std::string& text : {std::string(), std::string("Tessaline project lock\nhost=")}) {
        SCOPED_TRACE("\"" + text + "\"");
        testing_support::TempDir dir;
        const QString path = dir.path("work.tlq");
        make_project(make_session(), path);
        write_text(lock_file_path(path), text);
        Session session = make_session();
        const LockAttempt attempt = take_project_lock(session, path);
        EXPECT_EQ(attempt.state, LockState::HeldUnknown);
        EXPECT_FALSE(attempt.took_over_stale);
        EXPECT_EQ(read_text(lock_file_path(path)), text);
        EXPECT_TRUE(session.ProjectLockFile.empty());
        const std::string question = locked_project_question(path, attempt);
        EXPECT_NE(question.find("held by someone unknown"), std::string::npos) << question;
        EXPECT_NE(question.find("delete the file " + lock_file_path(path).toStdString()), std::string::npos)
            << question;
        EXPECT_NE(question.find("Open the project for viewing only now?"), std::string::npos) << question;
    }
}

// Fault guarded: with the umask 077 a lock was readable by its own user only,
// and a colleague's copy, unable to read it, took it for stale and deleted it
// while the project was open. The lock is written readable by everyone, and one
// that cannot be read is held by someone unknown, never taken over.
TEST(ProjectLock, ALockIsReadableByEveryoneAndAnUnreadableOneIsHeldByAnUnknownHolder)
{
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq");
    make_project(make_session(), path);
    const mode_t umask_before = ::umask(077);
    Session first = make_session();
    const LockState taken = take_project_lock(first, path).state;
    ::umask(umask_before);
    ASSERT_EQ(taken, LockState::Taken);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(lock_file_path(path)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    release_project_lock(first);

    // A lock only its own user may read (written by another program, or where modes are not kept).
    LockHolder other = this_process_holder();
    other.pid = ended_process_id();
    const std::string text = lock_text(other);
    write_text(lock_file_path(path), text);
    ASSERT_TRUE(QDir(dir.root()).exists());
    ::chmod(QFile::encodeName(dir.root()).constData(), 0777);
    ::chmod(QFile::encodeName(path).constData(), 0666);
    ::chmod(QFile::encodeName(lock_file_path(path)).constData(), ::geteuid() == 0 ? 0600 : 0000);
    const auto attempt_here = [&path] {
        Session session = make_session();
        return take_project_lock(session, path);
    };
    const std::optional<std::string> seen = as_another_user(dir.root(), [&] { return summary(attempt_here()); });
    if (seen && seen->rfind("skip:", 0) == 0) GTEST_SKIP() << *seen;
    const LockAttempt expected_unknown = [&] {
        LockAttempt a;
        a.state = LockState::HeldUnknown;
        a.unknown_why = "its lock file " + lock_file_path(path).toStdString() +
                        " cannot be read by this user (Permission denied)";
        return a;
    }();
    EXPECT_EQ(seen ? *seen : summary(attempt_here()), summary(expected_unknown));
    ::chmod(QFile::encodeName(lock_file_path(path)).constData(), 0644);
    EXPECT_EQ(read_text(lock_file_path(path)), text);
    EXPECT_NE(locked_project_reason(expected_unknown).find("holder unknown"), std::string::npos);
}

// Fault guarded: the takeover of a stale lock read it, then deleted it, so a
// copy that took it over in between lost its fresh lock to a second copy, and
// both held the project. The lock is moved away in one step and put back when
// it is not the one judged stale.
TEST(ProjectLock, AStaleLockIsMovedInOneStepAndAFreshOneGoesBack)
{
    testing_support::TempDir dir;
    const QString lock = dir.path("work.tlq.lock");
    LockHolder ended = this_process_holder();
    ended.pid = ended_process_id();
    const std::string stale = lock_text(ended);
    const std::string fresh = lock_text(this_process_holder());

    write_text(lock, stale);
    EXPECT_EQ(remove_stale_lock(lock, stale).removal, StaleRemoval::Removed);
    EXPECT_FALSE(QFileInfo::exists(lock));

    // Another copy replaced the stale lock with its own after this one judged it.
    write_text(lock, fresh);
    const StaleTakeOver replaced = remove_stale_lock(lock, stale);
    EXPECT_EQ(replaced.removal, StaleRemoval::Replaced);
    EXPECT_EQ(replaced.moved, fresh);
    EXPECT_EQ(read_text(lock), fresh);

    QFile::remove(lock);
    EXPECT_EQ(remove_stale_lock(lock, stale).removal, StaleRemoval::Gone);
    EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files | QDir::Hidden), QStringList{});  // nothing left behind
}

// Fault guarded: a stale lock that this user may not remove (another user's,
// in a folder that keeps other users' files) was reported as "another program
// keeps changing the lock file". It is said that the stale lock cannot be
// removed, naming it.
TEST(ProjectLock, AStaleLockThatCannotBeRemovedIsNamed)
{
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq");
    make_project(make_session(), path);
    LockHolder ended = this_process_holder();
    ended.pid = ended_process_id();
    write_text(lock_file_path(path), lock_text(ended));
    ::chmod(QFile::encodeName(dir.root()).constData(), 01777);  // sticky, as /tmp
    ::chmod(QFile::encodeName(path).constData(), 0666);
    const std::optional<std::string> seen = as_another_user(dir.root(), [&path] {
        Session session = make_session();
        return summary(take_project_lock(session, path));
    });
    if (!seen) GTEST_SKIP() << "a lock of another user needs the test to run as root";
    if (seen->rfind("skip:", 0) == 0) GTEST_SKIP() << *seen;
    LockAttempt expected;
    expected.state = LockState::Failed;
    expected.failure = "the lock file " + lock_file_path(path).toStdString() +
                       ", left by a copy of Tessaline that no longer runs, cannot be removed by this user (Operation "
                       "not permitted); delete it, or ask its owner to";
    EXPECT_EQ(*seen, summary(expected));
    EXPECT_EQ(read_text(lock_file_path(path)), lock_text(ended));
}

TEST(ProjectLock, ALockFromAnotherComputerIsReportedWithItsHolderAndKept)
{
    const LockHolder me = this_process_holder();
    // Fault guarded: a cloned virtual machine, or any two computers called
    // "localhost", share a host name, and the lock of a copy running on the
    // other one was judged by this computer's processes and taken over.
    LockHolder clone = me;
    clone.pid = ended_process_id();
    clone.machine = "0123456789abcdef0123456789abcdef";
    const struct {
        const char* name;
        LockHolder holder;
        const char* said;
    } cases[] = {
        {"another host", {"drafting-7", "jane", 1, "2024-05-02 14:03", "boot-of-that-computer", "1", "feedc0de"},
         "jane on drafting-7 (process 1, since 2024-05-02 14:03)"},
        {"a clone under this host name", clone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const QString path = dir.path("work.tlq");
        make_project(make_session(), path);
        const std::string text = lock_text(c.holder);
        write_text(lock_file_path(path), text);

        Session session = make_session();
        const LockAttempt attempt = take_project_lock(session, path);
        EXPECT_EQ(attempt.state, LockState::HeldElsewhere);
        ASSERT_TRUE(attempt.holder);
        if (*c.said) {
            EXPECT_EQ(lock_holder_text(*attempt.holder), c.said);
        }
        // Whether it still runs cannot be told from here: the user is told who has it and how to free it.
        const std::string question = locked_project_question(path, attempt);
        EXPECT_NE(question.find(lock_holder_text(c.holder)), std::string::npos) << question;
        EXPECT_NE(question.find(lock_file_path(path).toStdString()), std::string::npos) << question;
        EXPECT_EQ(read_text(lock_file_path(path)), text);
        EXPECT_TRUE(session.ProjectLockFile.empty());
    }
}

TEST(ProjectLock, ReleaseLeavesALockThatAnotherCopyWroteMeanwhile)
{
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq");
    make_project(make_session(), path);
    Session session = make_session();
    ASSERT_EQ(take_project_lock(session, path).state, LockState::Taken);
    const std::string other = lock_text({"drafting-7", "jane", 1, "", "", "", "feedc0de"});
    write_text(lock_file_path(path), other);
    release_project_lock(session);
    EXPECT_EQ(read_text(lock_file_path(path)), other);
}
