#include "project/store/project_file.h"

#include "platform/db/database.h"
#include "project/core/file_signature.h"
#include "project/store/connections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace project {
namespace {

common::Outcome fail(const QString& text) { return common::Outcome::failure(text.toStdString()); }

bool same_file(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    const QString da = fa.absoluteDir().canonicalPath(), db = fb.absoluteDir().canonicalPath();
    return !da.isEmpty() && da == db && fa.fileName().compare(fb.fileName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

common::Outcome check_project_file(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists()) return fail(QStringLiteral("The project file %1 does not exist.").arg(path));
    if (!info.isFile()) return fail(QStringLiteral("%1 is not a file.").arg(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The project file %1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(32);
    file.close();

    switch (classify_file_start(std::string_view(head.constData(), std::size_t(head.size())))) {
    case FileSignature::Jet:
        return fail(QStringLiteral("%1 is a project file in the older Access (Jet) format. Tessaline keeps its "
                                   "projects in SQLite and cannot open that format.")
                        .arg(name));
    case FileSignature::Empty:
    case FileSignature::Other:
        return fail(QStringLiteral("%1 is not a Tessaline project file.").arg(name));
    case FileSignature::Sqlite:
        break;
    }

    // A database: look for the PROJECT table on a connection of its own.
    const QString probe = QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    common::Outcome result = common::Outcome::success();
    if (auto opened = platform::open_sqlite(probe, path, /*read_only=*/true); !opened) {
        result = fail(QStringLiteral("%1 is not a Tessaline project file: %2")
                          .arg(name, QString::fromStdString(opened.message())));
    } else if (!platform::has_table(platform::connection(probe), QStringLiteral("PROJECT"))) {
        result = fail(QStringLiteral("%1 is a database but not a Tessaline project: it has no PROJECT table.")
                          .arg(name));
    }
    platform::close_connection(probe);
    return result;
}

common::Outcome create_project_file(const Session& session, const QString& destination)
{
    for (const char* reserved : {kTemplateFile, kCountyDepthFile, kCountyIntensityFile, kNoaaDepthFile,
                                 kNoaaIntensityFile, kUsdaCoeffFile}) {
        if (same_file(destination, program_file(session, reserved)))
            return fail(QStringLiteral("%1 belongs to Tessaline itself and cannot be used as a project file. "
                                       "Please choose another name or folder.")
                            .arg(QString::fromLatin1(reserved)));
    }

    QFile source(program_file(session, kTemplateFile));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The project template %1 cannot be read: %2")
                        .arg(source.fileName(), source.errorString()));

    QSaveFile target(destination);
    target.setDirectWriteFallback(false);
    const auto write_failure = [&] {
        return fail(QStringLiteral("%1 cannot be written: %2").arg(destination, target.errorString()));
    };
    if (!target.open(QIODevice::WriteOnly)) return write_failure();
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            target.cancelWriting();
            return fail(QStringLiteral("The project template cannot be read: %1").arg(source.errorString()));
        }
        if (target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return write_failure();
        }
    }
    if (!target.commit()) return write_failure();
    return common::Outcome::success();
}

}  // namespace project
