#pragma once

// Another program working on a project at the same time as Tessaline, in a
// child process of its own that reaches the file through SQLite's C API alone
// (a database tool, a script): its locks are those of another process, as the
// open command meets them.

#include <QString>
#include <QStringList>

#include <string>
#include <sys/types.h>

namespace project_testing {

// A child process that has run statements on a project and now holds its
// connection (its transaction and locks included) until it is killed.
class OtherProgram {
public:
    // Opens `path`, runs `sql` in order (BEGIN, PRAGMA and COMMIT included)
    // and tells the parent so through a pipe. The parent waits for that word
    // at most two minutes; the child ends by itself after ten.
    OtherProgram(const QString& path, const QStringList& sql);
    ~OtherProgram();  // kills the child
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // "ready" once every statement ran, else what failed.
    const std::string& said() const { return said_; }
    // Ends the child as a kill does (SIGKILL) and waits for it.
    void kill();

private:
    pid_t child_ = -1;
    std::string said_;
};

// Runs `sql` (BEGIN, PRAGMA and COMMIT included) on `path` in a child process
// whose every write to a file (the database, its journal, its log) is counted
// from 1; at the write numbered `kill_at` the child ends as a kill leaves it,
// that write not made. Returns the number of writes the child made (all of
// them where it was not stopped), or -1 where it failed otherwise.
int run_stopped_at_write(const QString& path, const QStringList& sql, int kill_at);

}  // namespace project_testing
