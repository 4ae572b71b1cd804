// A second process for the interrupted-save tests: opens a project the way the
// open command does (lock, recovery, checks) and saves culverts in a loop
// through the program's culvert store, telling the test on its standard output
// each save that has been committed. The test then cuts it off.
//
//   save_child cycle   <program folder> <project> <first save>
//   save_child grow    <program folder> <project> <first save> <file-size limit in bytes>
//   save_child midsave <program folder> <project> <first save>
//   save_child create  <program folder> <new project>
//
// cycle:   saves forever (until killed).
// grow:    limits the size of every file this process writes (SIGXFSZ ignored, so
//          the write fails instead), saves until a save fails, reports the failure
//          in the program's words and ends without closing anything.
// midsave: inside one transaction adds 40 culverts, reports "mid" and commits
//          under a file-size limit of the file's size, which ends the process
//          part-way through the commit's writes: a save cut off half-way, every
//          time.
// create:  makes a new project from the template as the create command does
//          (its lock, then the copy) and reports "created" or the failure.
#include "culvert/store/culvert_store.h"
#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "save_sequence.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void say(const std::string& line)
{
    const std::string text = line + "\n";
    // One write per line: the test reads whole lines even when this process is killed.
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "create") {
        project::Session session;
        session.ProgramDir = argv[2];
        const QString destination = QString::fromLocal8Bit(argv[3]);
        const project::LockAttempt lock = project::take_project_lock(session, destination);
        if (lock.state != project::LockState::Taken) {
            say("failed to lock: " + lock.failure);
            return 3;
        }
        const auto created = project::create_project_file(session, destination);
        project::release_project_lock(session);
        say(created ? std::string("created") : "failed " + created.message());
        return created ? 0 : 3;
    }
    if (argc < 5) {
        say("usage: save_child cycle|grow|midsave <program folder> <project> <first save> [limit]");
        return 2;
    }
    const std::string mode = argv[1];
    project::Session session;
    session.ProgramDir = argv[2];
    session.ProjectDbPath = argv[3];
    session.set_program_release();
    const QString path = QString::fromStdString(session.ProjectDbPath);
    const int first = std::stoi(argv[4]);

    if (project::take_project_lock(session, path).state != project::LockState::Taken) {
        say("refused: the project is locked");
        return 2;
    }
    if (const auto check = project::prepare_project_file(session, path, true); !check.outcome) {
        say("refused: " + check.outcome.message());
        return 2;
    }
    if (const auto opened = project::open_project_connections(session); !opened) {
        say("refused: " + opened.message());
        return 2;
    }
    const QSqlDatabase db = project::database(session, project::Connection::Project);

    if (mode == "midsave") {
        platform::Transaction transaction(db);
        for (int n = first; n < first + 40; ++n) {
            if (const auto r = save_sequence::apply_save(session, save_sequence::Kind::Growth, n); !r) {
                say("failed: " + r.message());
                return 3;
            }
        }
        say("mid");
        // The commit writes page 1 and the changed pages within the file, then
        // the new pages past its end: a file-size limit of its present size ends
        // the process there (SIGXFSZ), before the journal is deleted.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlim_t limit = rlim_t(QFileInfo(path).size());
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            say("refused: no file-size limit");
            return 2;
        }
        const common::Outcome committed = transaction.commit();
        say(committed ? "committed" : "failed: " + committed.message());
        return 4;
    }

    const auto kind = mode == "grow" ? save_sequence::Kind::Growth : save_sequence::Kind::Cycle;
    if (mode == "grow") {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = rlim_t(std::stoll(argv[5]));
        const rlimit size{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            say("refused: no file-size limit");
            return 2;
        }
    }
    for (int n = first;; ++n) {
        const common::Outcome saved = save_sequence::apply_save(session, kind, n);
        if (!saved) {
            say("failed " + culvert::culvert_write_failure(session, saved, "G" + std::to_string(n)));
            ::_exit(3);  // cut off: nothing is closed or cleaned up
        }
        say(std::to_string(n));
    }
}
