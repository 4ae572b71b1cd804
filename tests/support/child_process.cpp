/*
 * Runs a test body in a forked process and carries its text back through a pipe, so a change of
 * user there leaves the parent as it was. The body can call become_nobody first, which drops root
 * and then tests each needed folder with the new rights. When one is out of reach, the path is
 * walked from the root to name the folder that blocks it.
 */
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string run_in_child(const std::function<std::string()>& body)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "the child failed: no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        const std::string said = body();
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = ::write(pipe_ends[1], said.data() + done, said.size() - done);
            if (n <= 0) ::_exit(1);
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    if (child < 0) {
        ::close(pipe_ends[0]);
        return "the child failed: no fork";
    }
    std::string said;
    char buffer[4096];
    // Read to the end before waiting: a child whose text overfills the pipe blocks in write until
    // someone reads, so waiting first could hang both.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(n));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + std::to_string(status);
    return said;
}

namespace {

bool may_enter(const QString& folder)
{
    // access judges by the real user ID, which setuid also changes when root calls it.
    return ::access(QFile::encodeName(folder).constData(), R_OK | X_OK) == 0;
}

// Why this process's user cannot enter `folder`: the first folder on the way
// that is closed to it, with its mode.
std::string why_closed(const QString& folder)
{
    QString way = QStringLiteral("/");
    // For /a/b/c this tries /a, /a/b, then /a/b/c.
    for (const QString& part : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).split(u'/', Qt::SkipEmptyParts)) {
        way = QDir(way).filePath(part);
        if (may_enter(way)) continue;
        struct stat st {};
        const bool known = ::stat(QFile::encodeName(way).constData(), &st) == 0;
        return "the folder " + way.toStdString() + " on its way is closed to that user" +
               (known ? " (mode " + QString::number(st.st_mode & 07777, 8).toStdString() + ")" : std::string());
    }
    return "it cannot be read";
}

}  // namespace

std::string become_nobody(const std::vector<QString>& needed)
{
    // The order matters: once setuid has given up root, the groups can no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return "skip: no user nobody here";
    for (const QString& folder : needed)
        if (!may_enter(folder))
            return "skip: the user nobody cannot reach " + folder.toStdString() + ": " + why_closed(folder);
    return {};
}

}  // namespace testing_support
