// The lock file that marks a project as open in one copy of the program.
#include "project_fixture.h"

#include "project/store/project_lock.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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

TEST(ProjectLock, ALockLeftByACopyThatNoLongerRunsIsTakenOver)
{
    const LockHolder me = this_process_holder();
    LockHolder ended = me;
    ended.pid = ended_process_id();
    LockHolder before_restart = me;  // this process's number, but from an earlier boot of the computer
    before_restart.boot_id = "00000000-0000-0000-0000-000000000000";
    LockHolder reused = me;  // this process's number, but a process that started at another time
    reused.started = "1";

    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"process ended", lock_text(ended)},
        {"computer restarted since", lock_text(before_restart)},
        {"process number reused", lock_text(reused)},
        {"unreadable lock", "\x01\x02 not a lock"},
        {"empty lock, cut off while written", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const QString path = dir.path("work.tlq");
        make_project(make_session(), path);
        write_text(lock_file_path(path), c.text);
        Session session = make_session();
        const LockAttempt attempt = take_project_lock(session, path);
        EXPECT_EQ(attempt.state, LockState::Taken);
        EXPECT_TRUE(attempt.took_over_stale);
        EXPECT_EQ(read_text(lock_file_path(path)), session.ProjectLockText);
        release_project_lock(session);
    }
}

TEST(ProjectLock, ALockFromAnotherComputerIsReportedWithItsHolderAndKept)
{
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq");
    make_project(make_session(), path);
    LockHolder elsewhere{"drafting-7", "jane", 1, "2024-05-02 14:03", "boot-of-that-computer", "1"};
    const std::string text = lock_text(elsewhere);
    write_text(lock_file_path(path), text);

    Session session = make_session();
    const LockAttempt attempt = take_project_lock(session, path);
    EXPECT_EQ(attempt.state, LockState::HeldElsewhere);
    ASSERT_TRUE(attempt.holder);
    EXPECT_EQ(lock_holder_text(*attempt.holder), "jane on drafting-7 (process 1, since 2024-05-02 14:03)");
    // Whether it still runs cannot be told from here: the user is told who has it and how to free it.
    const std::string question = locked_project_question(path, attempt);
    EXPECT_NE(question.find("jane on drafting-7"), std::string::npos) << question;
    EXPECT_NE(question.find(lock_file_path(path).toStdString()), std::string::npos) << question;
    EXPECT_EQ(read_text(lock_file_path(path)), text);
    EXPECT_TRUE(session.ProjectLockFile.empty());
}

TEST(ProjectLock, ReleaseLeavesALockThatAnotherCopyWroteMeanwhile)
{
    testing_support::TempDir dir;
    const QString path = dir.path("work.tlq");
    make_project(make_session(), path);
    Session session = make_session();
    ASSERT_EQ(take_project_lock(session, path).state, LockState::Taken);
    const std::string other = lock_text({"drafting-7", "jane", 1, "", "", ""});
    write_text(lock_file_path(path), other);
    release_project_lock(session);
    EXPECT_EQ(read_text(lock_file_path(path)), other);
}
