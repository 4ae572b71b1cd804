#include "project/store/project_lock.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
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

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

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

std::string boot_id() { return trimmed(read_small_file(QStringLiteral("/proc/sys/kernel/random/boot_id"))); }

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

enum class Create { Made, Exists, Failed };

// Writes the whole text to a file of its own, then links it to the lock's
// name: the lock appears complete or not at all, and of two copies that try at
// once only one succeeds. A file system without hard links gets an exclusive
// create instead.
Create create_lock(const QString& lock_path, const std::string& text, int& error)
{
    const QFileInfo info(lock_path);
    const QString temp = info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray temp_name = QFile::encodeName(temp), lock_name = QFile::encodeName(lock_path);

    const auto write_all = [&text](int fd) {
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
    };

    int fd = ::open(temp_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return Create::Failed;
    }
    const bool written = write_all(fd);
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
    const bool ok = write_all(fd);
    error = errno;
    ::close(fd);
    if (ok) return Create::Made;
    ::unlink(lock_name.constData());
    return Create::Failed;
}

// Removes the lock file only when it still holds `text`, so that a lock another
// copy has written meanwhile is left alone.
bool remove_if_unchanged(const QString& lock_path, const std::string& text)
{
    if (read_small_file(lock_path) != text) return false;
    return QFile::remove(lock_path);
}

}  // namespace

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
    return me;
}

std::string lock_text(const LockHolder& h)
{
    return std::string(kFirstLine) + "\nhost=" + h.host + "\nuser=" + h.user + "\npid=" + std::to_string(h.pid) +
           "\nsince=" + h.since + "\nboot=" + h.boot_id + "\nstarted=" + h.started + "\n";
}

std::optional<LockHolder> parse_lock_text(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || trimmed(line) != kFirstLine) return std::nullopt;
    LockHolder h;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = trimmed(line.substr(eq + 1));
        if (key == "host") h.host = value;
        else if (key == "user") h.user = value;
        else if (key == "since") h.since = value;
        else if (key == "boot") h.boot_id = value;
        else if (key == "started") h.started = value;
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
    if (::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH) return false;
    if (!holder.started.empty()) {
        const std::string started = process_start(holder.pid);
        if (!started.empty() && started != holder.started) return false;  // the number now names another process
    }
    return true;
}

LockAttempt take_project_lock(Session& session, const QString& project_path)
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
        const std::string existing = read_small_file(path);
        const std::optional<LockHolder> holder = parse_lock_text(existing);
        if (holder && holder->host != me.host) {
            attempt.state = LockState::HeldElsewhere;
            attempt.holder = holder;
            return attempt;
        }
        if (holder && holder_is_running(*holder)) {
            attempt.state = LockState::HeldHere;
            attempt.holder = holder;
            return attempt;
        }
        // Left behind by a copy that no longer runs (or unreadable): take it over.
        qInfo().noquote() << "taking over the stale lock" << path << ":"
                          << QString::fromStdString(existing).simplified();
        remove_if_unchanged(path, existing);
        attempt.took_over_stale = true;
    }
    attempt.state = LockState::Failed;
    attempt.failure = "another program keeps changing the lock file " + path.toStdString();
    return attempt;
}

void release_project_lock(Session& session)
{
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
    const std::string holder = attempt.holder ? lock_holder_text(*attempt.holder) : std::string("another copy");
    if (attempt.state == LockState::HeldElsewhere)
        return "The project " + project + " is open in Tessaline on another computer: " + holder +
               ". Tessaline cannot tell from here whether that copy still runs. If it does not (that computer was "
               "switched off or the program was stopped), delete the file " +
               lock_file_path(project_path).toStdString() +
               " and open the project again.\n\nOpen the project for viewing only now?";
    return "The project " + project + " is already open in Tessaline: " + holder +
           ". If both copies saved, each would undo the other's changes.\n\nOpen the project for viewing only?";
}

std::string locked_project_reason(const LockAttempt& attempt)
{
    return "it is open in another copy of Tessaline (" +
           (attempt.holder ? lock_holder_text(*attempt.holder) : std::string("holder unknown")) + ")";
}

}  // namespace project
