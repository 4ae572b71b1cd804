/*
 * Builds paths inside the test's temporary folder without creating the files, and finds the
 * running program's folder.
 */
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace testing_support {

TempDir::TempDir() = default;

QString TempDir::path(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

QString runtime_dir()
{
    return QCoreApplication::applicationDirPath();
}

}  // namespace testing_support
