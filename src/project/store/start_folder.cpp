/*
 * Picks the folder a file dialog opens in by testing candidates in turn, and records the folder of
 * a chosen file both in the session and in the settings.
 */
#include "project/store/start_folder.h"

#include "project/store/session.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace project {
namespace {

QString canonical(const QString& folder)
{
    // Resolves symbolic links, so a link into the program's folder is recognised. Qt returns an
    // empty text for a path that does not exist, hence the fallback.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

// A folder that exists and is neither the program's folder nor inside it.
bool usable(const QString& folder, const QString& program_dir)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    if (program_dir.isEmpty()) return true;
    const QString f = canonical(folder), p = canonical(program_dir);
    // The added slash keeps siblings apart: "/opt/app2" is not inside "/opt/app", but
    // "/opt/app/data" is.
    return f != p && !f.startsWith(p + QLatin1Char('/'));
}

}  // namespace

std::string file_dialog_start_folder(const Session& session)
{
    const QString program_dir = QString::fromStdString(session.ProgramDir);
    const QString last = QString::fromStdString(session.LastFolder);
    if (usable(last, program_dir)) return last.toStdString();
    // A setting never stored reads as an empty text, which usable() rejects.
    const QString remembered = QSettings().value(kLastProjectFolderSetting).toString();
    if (usable(remembered, program_dir)) return remembered.toStdString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (usable(documents, program_dir)) return documents.toStdString();
    return QDir::homePath().toStdString();
}

void remember_folder_of(Session& session, const std::string& chosen_file)
{
    const QString folder = QFileInfo(QString::fromStdString(chosen_file)).absolutePath();
    session.LastFolder = folder.toStdString();
    QSettings().setValue(kLastProjectFolderSetting, folder);
}

}  // namespace project
