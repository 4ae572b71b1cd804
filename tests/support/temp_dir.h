#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A fresh folder for one test's files, removed when the object goes.
class TempDir {
public:
    TempDir();
    QString path(const QString& name) const;
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The folder that holds the program, its tests and the generated databases.
QString runtime_dir();

}  // namespace testing_support
