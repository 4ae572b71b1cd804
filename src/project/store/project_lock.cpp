#include "project/store/project_lock.h"
#include "common/words.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace project {
namespace {

constexpr const char* kFirstLine = "Tessaline project lock";

std::string read_small_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(4096).toStdString();
}

// A lock file as found: its text, or why there is none to read.
struct LockRead {
    enum class Kind { Read, Missing, Unreadable } kind = Kind::Missing;
    std::string text;
    int error = 0;          // Unreadable: errno of the open or the read
    double age_seconds = 0; // since its last change
};

LockRead read_lock_file(const QString& path)
{
    LockRead r;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        r.kind = r.error == ENOENT ? LockRead::Kind::Missing : LockRead::Kind::Unreadable;
        return r;
    }
    r.kind = LockRead::Kind::Read;
    struct stat st {};
    if (::fstat(fd, &st) == 0) r.age_seconds = std::difftime(std::time(nullptr), st.st_mtime);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.kind = LockRead::Kind::Unreadable;
            r.error = errno;
        }
        if (n > 0 && r.text.size() < 4096) {
            r.text.append(buffer, std::size_t(n));
            continue;
        }
        break;
    }
    ::close(fd);
    return r;
}

// The start time of a process since the computer's boot, in clock ticks
// (field 22 of /proc/<pid>/stat); empty when it cannot be read.
std::string process_start(long long pid)
{
    const std::string stat = read_small_file(QStringLiteral("/proc/%1/stat").arg(pid));
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
        if (i == 19) return field;  // the 20th field after the name: starttime
    }
    return {};
}

std::string boot_id() { return std::string(common::trim_blanks(read_small_file(QStringLiteral("/proc/sys/kernel/random/boot_id")))); }

// The computer's identity: its machine id, or its host name where it has none.
std::string machine_id(const std::string& host)
{
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id(common::trim_blanks(read_small_file(QString::fromLatin1(file)))); !id.empty()) return id;
    return "host " + host;
}

std::string user_name()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? std::string("an unknown user") : user.toStdString();
}

std::string errno_words(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the folder cannot be written";
    default: return std::strerror(error);
    }
}

bool write_all(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

enum class Create { Made, Exists, Failed };

// Writes the whole text to a file of its own, then links it to the lock's
// name: the lock appears complete or not at all, and of two copies that try at
// once only one succeeds. A file system without hard links gets an exclusive
// create instead. The lock is readable by everyone whatever the user's umask,
// so that a colleague's copy can tell who holds the project.
Create create_lock(const QString& lock_path, const std::string& text, int& error)
{
    const QFileInfo info(lock_path);
    const QString temp = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray temp_name = QFile::encodeName(temp), lock_name = QFile::encodeName(lock_path);

    int fd = ::open(temp_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return Create::Failed;
    }
    ::fchmod(fd, 0644);  // a failure leaves the umask's mode: the lock still works for its own user
    const bool written = write_all(fd, text);
    const int write_error = errno;
    if (::close(fd) != 0 || !written) {
        error = written ? errno : write_error;
        ::unlink(temp_name.constData());
        return Create::Failed;
    }
    const int linked = ::link(temp_name.constData(), lock_name.constData());
    const int link_error = errno;
    ::unlink(temp_name.constData());
    if (linked == 0) return Create::Made;
    if (link_error == EEXIST) return Create::Exists;
    if (link_error != EPERM && link_error != ENOTSUP && link_error != EOPNOTSUPP && link_error != ENOSYS) {
        error = link_error;
        return Create::Failed;
    }

    fd = ::open(lock_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return error == EEXIST ? Create::Exists : Create::Failed;
    }
    ::fchmod(fd, 0644);
    const bool ok = write_all(fd, text);
    error = errno;
    ::close(fd);
    if (ok) return Create::Made;
    ::unlink(lock_name.constData());
    return Create::Failed;
}

// Puts a moved lock back under its name, unless a lock stands there again.
bool put_back(const QByteArray& moved, const QByteArray& lock)
{
    if (::link(moved.constData(), lock.constData()) == 0) {
        ::unlink(moved.constData());
        return true;
    }
    if (errno == EEXIST) return false;
#if defined(RENAME_NOREPLACE)
    // A file system without hard links: a rename that never replaces a lock written meanwhile.
    if (::renameat2(AT_FDCWD, moved.constData(), AT_FDCWD, lock.constData(), RENAME_NOREPLACE) == 0) return true;
#endif
    return false;
}

// Removes the lock file only when it still holds `text`, so that a lock another
// copy has written meanwhile is left alone.
bool remove_if_unchanged(const QString& lock_path, const std::string& text)
{
    if (read_small_file(lock_path) != text) return false;
    return QFile::remove(lock_path);
}

bool same_machine(const LockHolder& holder, const LockHolder& me)
{
    // A lock without a machine id is told by its host name alone.
    return holder.machine.empty() ? holder.host == me.host : holder.machine == me.machine;
}

// What a lock found by this copy means: held (by whom, or by someone unknown), or stale.
struct Judgement {
    std::optional<LockState> held;  // none: stale, to be taken over
    std::optional<LockHolder> holder;
    std::string unknown_why;
};

Judgement judge(const LockRead& found, const QString& path, const LockHolder& me)
{
    const std::string file = path.toStdString();
    if (found.kind == LockRead::Kind::Unreadable)
        return {LockState::HeldUnknown, std::nullopt,
                "its lock file " + file + " cannot be read by this user (" + std::strerror(found.error) + ")"};
    const std::optional<LockHolder> holder = parse_lock_text(found.text);
    if (!holder) {
        // Empty or cut off: a copy on a file system without hard links may be writing
        // it just now. Only one that has not changed for a while is left over.
        if (found.age_seconds > -kLockWriteSeconds && found.age_seconds < kLockWriteSeconds)
            return {LockState::HeldUnknown, std::nullopt,
                    "its lock file " + file + " names no holder yet: another copy may be opening the project just now"};
        return {};
    }
    if (!same_machine(*holder, me)) return {LockState::HeldElsewhere, holder, {}};
    if (holder_is_running(*holder)) return {LockState::HeldHere, holder, {}};
    return {};
}

LockAttempt held_attempt(const Judgement& j)
{
    LockAttempt attempt;
    attempt.state = *j.held;
    attempt.holder = j.holder;
    attempt.unknown_why = j.unknown_why;
    return attempt;
}

}  // namespace

bool hold_project_file(Session& session, const QString& project_path)
{
    session.ProjectFileHold.reset();  // a hold of this session's own never counts against it
    const QByteArray name = QFile::encodeName(project_path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return true;  // nothing to hold (a new project), or not for writing: the lock file serves
    // One byte past the range SQLite locks (from 1 GiB, 512 bytes), so that this
    // lock and SQLite's never meet, within this process or between processes.
    struct flock hold {};
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    hold.l_start = 0x40000000 + 0x1000;
    hold.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &hold) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EAGAIN || error == EACCES) return false;
        qWarning().noquote() << "the project file" << project_path << "could not be held:" << std::strerror(error);
        return true;  // a file system without such locks: the lock file serves
    }
    session.ProjectFileHold = std::shared_ptr<const int>(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
    return true;
}

QString lock_file_path(const QString& project_path)
{
    const QFileInfo info(project_path);
    // The same file reached by two paths (a link, a relative name) has one lock.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical + QStringLiteral(".lock");
    const QString folder = info.absoluteDir().canonicalPath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName() +
           QStringLiteral(".lock");
}

LockHolder this_process_holder()
{
    LockHolder me;
    me.host = QSysInfo::machineHostName().toStdString();
    me.user = user_name();
    me.pid = ::getpid();
    me.since = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    me.boot_id = boot_id();
    me.started = process_start(me.pid);
    me.machine = machine_id(me.host);
    return me;
}

std::string lock_text(const LockHolder& h)
{
    return std::string(kFirstLine) + "\nhost=" + h.host + "\nuser=" + h.user + "\npid=" + std::to_string(h.pid) +
           "\nsince=" + h.since + "\nboot=" + h.boot_id + "\nstarted=" + h.started + "\nmachine=" + h.machine + "\n";
}

std::optional<LockHolder> parse_lock_text(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || common::trim_blanks(line) != kFirstLine) return std::nullopt;
    LockHolder h;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value(common::trim_blanks(line.substr(eq + 1)));
        if (key == "host") h.host = value;
        else if (key == "user") h.user = value;
        else if (key == "since") h.since = value;
        else if (key == "boot") h.boot_id = value;
        else if (key == "started") h.started = value;
        else if (key == "machine") h.machine = value;
        else if (key == "pid") {
            bool ok = false;
            h.pid = QString::fromStdString(value).toLongLong(&ok);
            if (!ok) h.pid = 0;
        }
    }
    if (h.host.empty() || h.pid <= 0) return std::nullopt;
    return h;
}

bool holder_is_running(const LockHolder& holder)
{
    if (holder.pid <= 0) return false;
    const std::string boot = boot_id();
    if (!holder.boot_id.empty() && !boot.empty() && holder.boot_id != boot) return false;  // from before a restart
    // A copy in another PID namespace of this computer and boot (a container)
    // is not seen from here: its pid gives ESRCH and its lock is judged stale.
    // Such a copy on the same project file is not a case the lock serves.
    if (::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH) return false;
    if (!holder.started.empty()) {
        const std::string started = process_start(holder.pid);
        if (!started.empty() && started != holder.started) return false;  // the number now names another process
    }
    return true;
}

StaleTakeOver remove_stale_lock(const QString& lock_path, const std::string& judged)
{
    StaleTakeOver result;
    const QFileInfo info(lock_path);
    const QByteArray lock = QFile::encodeName(lock_path);
    const QByteArray moved = QFile::encodeName(info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.stale").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128))));
    // The rename is one step: of two copies that judged the same lock stale, one moves it.
    if (::rename(lock.constData(), moved.constData()) != 0) {
        result.error = errno;
        result.removal = result.error == ENOENT ? StaleRemoval::Gone : StaleRemoval::CannotRemove;
        return result;
    }
    const LockRead found = read_lock_file(QFile::decodeName(moved));
    if (found.kind == LockRead::Kind::Read && found.text == judged) {
        ::unlink(moved.constData());
        return result;
    }
    // Another copy took the stale lock over between the look and the move, and
    // this is its lock: it goes back. Where a third copy has already written a
    // lock in its place, that one stands and the moved one is dropped.
    result.removal = StaleRemoval::Replaced;
    result.moved = found.text;
    if (!put_back(moved, lock)) ::unlink(moved.constData());
    return result;
}

namespace {
LockAttempt take_lock_file(Session& session, const QString& project_path);
}  // namespace

LockAttempt take_project_lock(Session& session, const QString& project_path)
{
    if (!hold_project_file(session, project_path)) {
        // Another copy on this computer holds the file: named by the lock file
        // when it opened the file by this name, else unnamed (a hard link).
        const QString path = lock_file_path(project_path);
        if (const LockRead found = read_lock_file(path); found.kind != LockRead::Kind::Missing)
            if (const Judgement judged = judge(found, path, this_process_holder()); judged.held)
                return held_attempt(judged);
        LockAttempt attempt;
        attempt.state = LockState::HeldHere;
        attempt.unknown_why = "another copy of Tessaline on this computer, which opened the file under another of "
                              "its names (a link to it)";
        return attempt;
    }
    LockAttempt attempt = take_lock_file(session, project_path);
    if (attempt.state != LockState::Taken) session.ProjectFileHold.reset();
    return attempt;
}

namespace {

LockAttempt take_lock_file(Session& session, const QString& project_path)
{
    LockAttempt attempt;
    const QString path = lock_file_path(project_path);
    const LockHolder me = this_process_holder();
    const std::string text = lock_text(me);

    // A stale lock found in one round is removed, and ours is written in the next.
    for (int round = 0; round < 3; ++round) {
        int error = 0;
        switch (create_lock(path, text, error)) {
        case Create::Made:
            session.ProjectLockFile = path.toStdString();
            session.ProjectLockText = text;
            attempt.state = LockState::Taken;
            return attempt;
        case Create::Failed:
            attempt.state = LockState::Failed;
            attempt.failure = errno_words(error);
            qWarning().noquote() << "lock file" << path << "could not be written:" << std::strerror(error);
            return attempt;
        case Create::Exists:
            break;
        }
        const LockRead found = read_lock_file(path);
        if (found.kind == LockRead::Kind::Missing) continue;  // removed meanwhile: the next round writes ours
        const Judgement judged = judge(found, path, me);
        if (judged.held) return held_attempt(judged);

        // Left behind by a copy that no longer runs (or cut off long ago): take it over.
        qInfo().noquote() << "taking over the stale lock" << path << ":"
                          << QString::fromStdString(found.text).simplified();
        const StaleTakeOver removed = remove_stale_lock(path, found.text);
        switch (removed.removal) {
        case StaleRemoval::Removed: attempt.took_over_stale = true; break;
        case StaleRemoval::Gone: break;
        case StaleRemoval::Replaced: {
            const std::optional<LockHolder> holder = parse_lock_text(removed.moved);
            attempt.state = !holder ? LockState::HeldUnknown
                                    : same_machine(*holder, me) ? LockState::HeldHere : LockState::HeldElsewhere;
            attempt.holder = holder;
            if (!holder)
                attempt.unknown_why = "another copy took over its lock file " + path.toStdString() + " just now";
            return attempt;
        }
        case StaleRemoval::CannotRemove:
            attempt.state = LockState::Failed;
            attempt.failure = "the lock file " + path.toStdString() +
                              ", left by a copy of Tessaline that no longer runs, cannot be removed by this user (" +
                              std::strerror(removed.error) + "); delete it, or ask its owner to";
            qWarning().noquote() << "stale lock file" << path << "cannot be removed:" << std::strerror(removed.error);
            return attempt;
        }
    }
    attempt.state = LockState::Failed;
    attempt.failure = "another program keeps changing the lock file " + path.toStdString();
    return attempt;
}

}  // namespace

std::optional<LockAttempt> read_project_lock(const QString& project_path)
{
    const QString path = lock_file_path(project_path);
    const LockRead found = read_lock_file(path);
    if (found.kind == LockRead::Kind::Missing) return std::nullopt;
    const Judgement judged = judge(found, path, this_process_holder());
    if (!judged.held) return std::nullopt;
    return held_attempt(judged);
}

void release_project_lock(Session& session)
{
    session.ProjectFileHold.reset();
    if (session.ProjectLockFile.empty()) return;
    remove_if_unchanged(QString::fromStdString(session.ProjectLockFile), session.ProjectLockText);
    session.ProjectLockFile.clear();
    session.ProjectLockText.clear();
}

std::string lock_holder_text(const LockHolder& h)
{
    std::string text = h.user + " on " + h.host + " (process " + std::to_string(h.pid);
    if (!h.since.empty()) text += ", since " + h.since;
    return text + ")";
}

std::string locked_project_question(const QString& project_path, const LockAttempt& attempt)
{
    const std::string project = project_path.toStdString();
    const std::string lock = lock_file_path(project_path).toStdString();
    const std::string holder = attempt.holder ? lock_holder_text(*attempt.holder)
                               : !attempt.unknown_why.empty() ? attempt.unknown_why
                                                              : std::string("another copy");
    if (attempt.state == LockState::HeldUnknown)
        return "The project " + project + " may be open in another copy of Tessaline, held by someone unknown: " +
               attempt.unknown_why + ". If nobody has the project open, delete the file " + lock +
               " and open the project again.\n\nOpen the project for viewing only now?";
    if (attempt.state == LockState::HeldElsewhere)
        return "The project " + project + " is open in Tessaline on another computer: " + holder +
               ". Tessaline cannot tell from here whether that copy still runs. If it does not (that computer was "
               "switched off or the program was stopped), delete the file " +
               lock + " and open the project again.\n\nOpen the project for viewing only now?";
    return "The project " + project + " is already open in Tessaline: " + holder +
           ". If both copies saved, each would undo the other's changes.\n\nOpen the project for viewing only?";
}

std::string locked_project_reason(const LockAttempt& attempt)
{
    if (!attempt.holder && attempt.state == LockState::HeldHere)
        return "it is open in another copy of Tessaline (" + attempt.unknown_why + ")";
    return "it is open in another copy of Tessaline (" +
           (attempt.holder ? lock_holder_text(*attempt.holder) : "holder unknown: " + attempt.unknown_why) + ")";
}

}  // namespace project
