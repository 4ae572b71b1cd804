/*
 * Forks child processes that work on an SQLite file through the C API and report to the parent
 * over a pipe. One kind runs its statements and then sleeps with its connection open until it is
 * killed; the other runs them through a counting VFS that can end the process just before a chosen
 * write. That VFS puts its own file object in front of SQLite's and passes the calls on to it. The
 * counters are global but are set after the fork, so the parent's copy never changes.
 */
#include "other_program.h"

#include <QFile>

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace project_testing {
namespace {

// Writes all of `text` to `fd`; false where the pipe is gone.
bool tell(int fd, const std::string& text)
{
    // A write to a pipe may take fewer bytes than offered, so the rest is sent again from where it
    // stopped.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Opens `path` through the VFS `vfs` (null: SQLite's own) and runs `sql`: an
// empty text, or what failed.
std::string run_statements(sqlite3** db, const QString& path, const QStringList& sql, const char* vfs)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), db, SQLITE_OPEN_READWRITE, vfs) != SQLITE_OK)
        return "open failed: " + std::string(sqlite3_errmsg(*db));
    // Stops at the first statement that fails. The connection is left open for the caller, which
    // is how a child goes on holding its locks.
    for (const QString& statement : sql)
        if (sqlite3_exec(*db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return statement.toStdString() + ": " + sqlite3_errmsg(*db);
    return {};
}

// A VFS over SQLite's own that counts the writes to every file and ends the
// process at the write numbered kill_at, before making it (a child's only).
struct Counting {
    sqlite3_vfs* real = nullptr;
    int writes = 0;
    // Zero never stops the process, because writes is already 1 when first compared.
    int kill_at = 0;
} counting;

// SQLite allocates szOsFile bytes for a file: this header, then the real VFS's file object
// directly behind it. base must stay first, since SQLite passes a pointer to it.
struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real(); }

const sqlite3_io_methods counted_methods = {
    3,
    [](sqlite3_file* f) { return real_of(f)->pMethods->xClose(real_of(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return real_of(f)->pMethods->xRead(real_of(f), b, n, at); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        // With kill_at 3, writes 1 and 2 reach the file and the third call exits here. _exit runs
        // no cleanup, so a journal stays as a killed process would leave it.
        if (++counting.writes == counting.kill_at) ::_exit(9);
        return real_of(f)->pMethods->xWrite(real_of(f), b, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return real_of(f)->pMethods->xTruncate(real_of(f), size); },
    [](sqlite3_file* f, int flags) { return real_of(f)->pMethods->xSync(real_of(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return real_of(f)->pMethods->xFileSize(real_of(f), size); },
    [](sqlite3_file* f, int lock) { return real_of(f)->pMethods->xLock(real_of(f), lock); },
    [](sqlite3_file* f, int lock) { return real_of(f)->pMethods->xUnlock(real_of(f), lock); },
    [](sqlite3_file* f, int* out) { return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return real_of(f)->pMethods->xFileControl(real_of(f), op, arg); },
    [](sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); },
    [](sqlite3_file* f) { return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** at) {
        return real_of(f)->pMethods->xShmMap(real_of(f), page, size, extend, at);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return real_of(f)->pMethods->xShmLock(real_of(f), offset, n, flags);
    },
    [](sqlite3_file* f) { real_of(f)->pMethods->xShmBarrier(real_of(f)); },
    [](sqlite3_file* f, int remove) { return real_of(f)->pMethods->xShmUnmap(real_of(f), remove); },
    // No memory-mapped reads: every page is read, and written, through the counted calls.
    [](sqlite3_file*, sqlite3_int64, int, void** at) {
        *at = nullptr;
        return SQLITE_OK;
    },
    [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
};

int open_counted(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags)
{
    auto* counted = reinterpret_cast<CountedFile*>(file);
    // Zeroed so that pMethods reads as null if the real open fails before setting it.
    std::memset(counted->real(), 0, std::size_t(counting.real->szOsFile));
    const int rc = counting.real->xOpen(counting.real, name, counted->real(), flags, out_flags);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so it is set
    // only where the real file has methods to forward to.
    counted->base.pMethods = counted->real()->pMethods ? &counted_methods : nullptr;
    return rc;
}

}  // namespace

OtherProgram::OtherProgram(const QString& path, const QStringList& sql)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        said_ = "no pipe";
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ends[0]);
        ::alarm(600);  // never outlives a test that lost it
        sqlite3* db = nullptr;
        const std::string failed = run_statements(&db, path, sql, nullptr);
        // The newline marks the end of the message; the child keeps its end of the pipe open, so
        // the parent would see no end of file.
        tell(ends[1], (failed.empty() ? std::string("ready") : failed) + "\n");
        for (;;) ::pause();  // holding the connection, its transaction and its locks
    }
    ::close(ends[1]);
    if (child_ < 0) {
        said_ = "no fork";
        ::close(ends[0]);
        return;
    }
    // The child's word, waited for at most two minutes (it comes at once on any machine).
    pollfd wait_for{ends[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait_for, 1, 120000) == 1 && ::read(ends[0], &c, 1) == 1 && c != '\n') said_ += c;
    if (said_.empty()) said_ = "no word from the child";
    ::close(ends[0]);
}

OtherProgram::~OtherProgram() { kill(); }

void OtherProgram::kill()
{
    // Needed for more than tidiness: kill() with -1 signals every process the user may signal, and
    // with 0 the whole process group.
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
}

int run_stopped_at_write(const QString& path, const QStringList& sql, int kill_at)
{
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // Static because SQLite keeps the pointer it is given. Registered in the child alone, so
        // the test program's own connections are not counted.
        static sqlite3_vfs vfs;
        counting.real = sqlite3_vfs_find(nullptr);
        counting.kill_at = kill_at;
        vfs = *counting.real;
        vfs.zName = "counted-writes";
        vfs.szOsFile = int(sizeof(CountedFile)) + counting.real->szOsFile;
        vfs.xOpen = open_counted;
        if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) ::_exit(2);
        sqlite3* db = nullptr;
        const std::string failed = run_statements(&db, path, sql, vfs.zName);
        if (!failed.empty()) ::_exit(3);
        // Closed before the count is sent, since closing can itself write, as when a log is moved
        // into the database.
        sqlite3_close(db);
        tell(ends[1], std::to_string(counting.writes));
        ::_exit(0);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return -1;
    }
    std::string said;
    char buffer[64];
    // Reads to the end of file, which comes when the child exits, whether or not it sent a count.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The stopped write was not made: kill_at 5 gives 4.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 9) return kill_at - 1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) return -1;
    return std::stoi(said);
}

}  // namespace project_testing
