#include "project/store/project_file.h"

#include "common/text_map.h"
#include "common/words.h"
#include "platform/db/database.h"
#include "platform/db/rollback_journal.h"
#include "project/core/file_signature.h"
#include "project/core/release.h"
#include "project/store/companion_files.h"
#include "project/store/connections.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStorageInfo>
#include <QUuid>

#include <cerrno>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace project {
namespace {

common::Outcome fail(const QString& text) { return common::Outcome::failure(text.toStdString()); }

bool same_file(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    const QString da = fa.absoluteDir().canonicalPath(), db = fb.absoluteDir().canonicalPath();
    return !da.isEmpty() && da == db && fa.fileName().compare(fb.fileName(), Qt::CaseInsensitive) == 0;
}

common::Outcome not_a_project(const QString& name)
{
    return fail(QStringLiteral("%1 is a database but not a Tessaline project: it has no PROJECT table.").arg(name));
}

// Why a new project could not be written, naming the file: a full disk is
// called so (the system's own text for it varies with the cause).
QString creation_failure(const QString& destination, const QString& reason, qint64 needed)
{
    const QString folder = QFileInfo(destination).absolutePath();
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed)
        return QStringLiteral("The new project %1 could not be created: the disk is full (%2 holds less free space "
                              "than a new project needs). Please free some space or choose another folder.")
            .arg(destination, disk.rootPath());
    return QStringLiteral("The new project %1 could not be created: writing it failed (%2).").arg(destination, reason);
}

// Writes a new project identity into the header at the start of `file_start`,
// when it is a SQLite header (the template's copy, before anything opens it).
void give_identity(QByteArray& file_start)
{
    if (file_start.size() < 100 || !file_start.startsWith(QByteArrayLiteral("SQLite format 3"))) return;
    const std::uint32_t identity = new_project_identity();
    for (int i = 0; i < 4; ++i)
        file_start[platform::kProjectIdentityOffset + i] = char((identity >> (8 * (3 - i))) & 0xff);
}

// The file's first bytes: a SQLite database, or the reason it is not one.
common::Outcome check_signature(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP)
        return fail(QStringLiteral("The project file %1 cannot be opened: it is a symbolic link that leads round a "
                                   "loop of links back to itself, never to a file.")
                        .arg(path));
    if (!info.exists()) return fail(QStringLiteral("The project file %1 does not exist.").arg(path));
    if (!info.isFile()) return fail(QStringLiteral("%1 is not a file.").arg(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The project file %1 cannot be read: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(100);
    file.close();

    switch (classify_file_start(std::string_view(head.constData(), std::size_t(head.size())))) {
    case FileSignature::Jet:
        return fail(QStringLiteral("%1 is a project file in the older Access (Jet) format. Tessaline keeps its "
                                   "projects in SQLite and cannot open that format.")
                        .arg(name));
    case FileSignature::Empty:
    case FileSignature::Other:
        // A start of nothing but zero bytes is a project whose first page was wiped.
        if (head.size() >= 100 && head.count('\0') == head.size()) return damaged_project_refusal(path);
        return fail(QStringLiteral("%1 is not a Tessaline project file.").arg(name));
    case FileSignature::Sqlite:
        break;
    }
    return common::Outcome::success();
}

// The names of a file's own tables and, for each, its columns (upper case).
std::map<QString, QStringList> tables_of(const QSqlDatabase& db)
{
    std::map<QString, QStringList> tables;
    std::vector<std::string> names;
    platform::select_column(db,
                            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                           "'sqlite\\_%' ESCAPE '\\'"),
                            names);
    for (const std::string& n : names) {
        QStringList columns;
        for (const QString& c : platform::column_names(db, QString::fromStdString(n))) columns << c.toUpper();
        tables[QString::fromStdString(n).toUpper()] = columns;
    }
    return tables;
}

QString listed(const QStringList& items)
{
    std::vector<std::string> texts;
    for (const QString& item : items) texts.push_back(item.toStdString());
    return QString::fromStdString(common::listed(texts));
}

// The tables and columns of the file against those of the template beside the
// program, and the release written in its PROJECT row.
void inspect_tables(const Session& session, const QString& path, const QString& name, ProjectFileCheck& check)
{
    const QString probe = QStringLiteral("inspect-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString model = QStringLiteral("template-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::map<QString, QStringList> file_tables, template_tables;
    std::string major_release;
    bool has_release_column = false, has_project_row = false;
    if (auto opened = platform::open_sqlite(probe, path, /*read_only=*/true); !opened) {
        check.outcome = fail(QStringLiteral("The project file %1 cannot be read: %2.")
                                 .arg(path, QString::fromStdString(opened.message())));
    } else {
        const QSqlDatabase db = platform::connection(probe);
        file_tables = tables_of(db);
        const auto project = file_tables.find(QStringLiteral("PROJECT"));
        has_release_column = project != file_tables.end() && project->second.contains(QStringLiteral("MAJOR_RELEASE"));
        if (has_release_column) {
            const auto rows = platform::select_rows(
                db, QStringLiteral("SELECT MAJOR_RELEASE FROM PROJECT ORDER BY rowid LIMIT 1"));
            has_project_row = !rows.rows.empty();
            if (has_project_row) major_release = common::text_or_empty(rows.rows.front(), "MAJOR_RELEASE");
        }
    }
    platform::close_connection(probe);
    if (!check.outcome) return;

    if (!file_tables.count(QStringLiteral("PROJECT"))) {
        check.outcome = not_a_project(name);
        return;
    }
    const std::pair<const char*, const char*> needed[] = {
        {"CULVERT", "the culverts"},
        {"CULVERT_RESULTS", "the culverts' results"},
        {"ENERGY", "the outlet protection of the culverts"},
    };
    for (const auto& [table, holds] : needed) {
        if (!file_tables.count(QString::fromLatin1(table))) {
            check.outcome = fail(QStringLiteral("The project file %1 lacks its %2 table, which holds %3. The file is "
                                                "incomplete or damaged and cannot be opened. Please restore a copy of "
                                                "the project from a backup.")
                                     .arg(path, QString::fromLatin1(table), QString::fromLatin1(holds)));
            return;
        }
    }

    if (is_newer_release(major_release))
        check.view_only_reasons.push_back("it was saved by a newer release of Tessaline (release " + major_release +
                                          "), and this release does not change such a file");
    else if (has_release_column && has_project_row && !is_release_text(major_release))
        check.view_only_reasons.push_back(
            "its release (MAJOR_RELEASE " +
            (major_release.empty() ? std::string("empty") : common::quoted(major_release)) +
            ") is no release of Tessaline, so Tessaline cannot tell which release saved it or what a conversion "
            "would change");

    // The template holds every table and column this release knows.
    if (platform::open_sqlite(model, program_file(session, kTemplateFile), /*read_only=*/true))
        template_tables = tables_of(platform::connection(model));
    platform::close_connection(model);
    if (template_tables.empty()) {
        qWarning().noquote() << "the project template could not be read; the tables of" << path << "are not compared";
        return;
    }

    // Columns a release upgrade adds are not missing: the upgrade is offered.
    QStringList added_by_upgrades{QStringLiteral("PROJECT.NOAA_STATION")};
    for (const auto& c : release_200_columns()) added_by_upgrades << QStringLiteral("CULVERT.") + c.name;

    QStringList missing, unknown;
    for (const auto& [table, columns] : template_tables) {
        const auto in_file = file_tables.find(table);
        if (in_file == file_tables.end()) continue;  // a missing table is refused above
        QStringList lacking;
        for (const QString& column : columns)
            if (!in_file->second.contains(column) && !added_by_upgrades.contains(table + QLatin1Char('.') + column))
                lacking << column;
        if (!lacking.isEmpty())
            missing << QStringLiteral("%1 %2 of the %3 table")
                           .arg(lacking.size() == 1 ? QStringLiteral("the column") : QStringLiteral("the columns"),
                                listed(lacking), table);
    }
    for (const auto& [table, columns] : file_tables) {
        const auto known = template_tables.find(table);
        if (known == template_tables.end()) {
            unknown << QStringLiteral("the table %1").arg(table);
            continue;
        }
        for (const QString& column : columns)
            if (!known->second.contains(column)) unknown << QStringLiteral("%1.%2").arg(table, column);
    }
    if (!missing.isEmpty())
        check.view_only_reasons.push_back(QStringLiteral("it lacks %1, so Tessaline could not store what its windows show")
                                              .arg(listed(missing))
                                              .toStdString());
    if (!unknown.isEmpty() && !is_newer_release(major_release))
        check.view_only_reasons.push_back(
            QStringLiteral("it holds what this release of Tessaline does not know (%1): a newer release saved it, and "
                           "this release does not change such a file")
                .arg(listed(unknown))
                .toStdString());
}

// SQLite's quick check on a read-only connection, then the file's tables: a
// damaged file is refused and left exactly as it is, journal included.
void look_into(const Session& session, const QString& path, const QString& name, ProjectFileCheck& check)
{
    const QString journal = journal_path(path);
    switch (const platform::FileCheckResult quick = platform::quick_check_file(path); quick.result) {
    case platform::FileCheck::Sound: break;
    case platform::FileCheck::Damaged:
        check.outcome = damaged_project_refusal(path);
        if (!check.set_aside_journal.empty())
            check.outcome = fail(QString::fromStdString(check.outcome.message()) +
                                 QStringLiteral(" (The journal that lay beside it was not the project's own and has "
                                                "been set aside as %1.)")
                                     .arg(QString::fromStdString(check.set_aside_journal)));
        return;
    case platform::FileCheck::NeedsRollback: {
        const QString start = QStringLiteral("The last save to the project file %1 was interrupted (the program was "
                                             "stopped, the power failed or the disk was full while it saved). "
                                             "Tessaline undoes such a save when it opens the project, ")
                                  .arg(path);
        if (disk_is_full(path))
            check.outcome = fail(start + QStringLiteral("but the disk that holds it is full, and undoing it needs room "
                                                        "for a copy of the project as it is. Please free some space "
                                                        "on that disk, then open the project again. Nothing has been "
                                                        "changed."));
        else if (!session.ProjectReadOnlyReason.empty())
            check.outcome = fail(start + QStringLiteral("but here it may not write to the file: %1. Nothing has been "
                                                        "changed.")
                                             .arg(QString::fromStdString(session.ProjectReadOnlyReason)));
        else
            check.outcome = fail(start + QStringLiteral("but here it cannot write to the file. Open the project where "
                                                        "you may change the file and its folder, or copy %1 together "
                                                        "with %2 to such a folder and open it there.")
                                             .arg(path, journal));
        return;
    }
    case platform::FileCheck::Unreadable:
        check.outcome = fail(QStringLiteral("The project file %1 cannot be read: %2.")
                                 .arg(path, QString::fromStdString(quick.words)));
        return;
    }

    inspect_tables(session, path, name, check);
}

}  // namespace

std::uint32_t new_project_identity()
{
    // Positive, so that SQLite's signed user version reads it as it is written.
    return QRandomGenerator::system()->bounded(1u, 0x7fffffffu);
}

namespace {

// Settles the files beside the project, in order (see prepare_project_file),
// each step first let go by `watch`. Ends early at a refusal or where the
// watch stopped a step.
void settle_companions(const QString& path, bool may_write, const AskFileDecision& ask, ProjectFileCheck& check,
                       CompanionWatch& watch)
{
    const auto going = [&] { return check.outcome && !watch.stopped(); };
    if (check.outcome = set_aside_what_is_no_file(path, may_write, check.notices, watch); !going()) return;

    // A journal Tessaline cannot look into is never set aside or played back.
    const QString journal = journal_path(path);
    if (check.outcome = journal_out_of_reach(path, journal); !going()) return;

    if (platform::in_wal_mode(path)) {
        // A save cut off while the mode was being changed is undone first, as SQLite would.
        if (may_write && platform::journal_is_hot(journal)) {
            settle_journal(path, check, ask, watch);
            if (!going()) return;
        }
        take_in_write_ahead_log(path, may_write, check, ask, watch);
        if (!going()) return;
    }
    if (check.outcome = set_aside_wal_files(path, may_write, check.notices, watch); !going()) return;

    // A save that was cut off: undone when its journal is the project's own and
    // the undone file proves sound on a scratch copy; any other journal is set aside.
    const bool hot = platform::journal_is_hot(journal);
    if (may_write && !hot) remove_cleared_journal(path, watch);
    if (!may_write && hot) check.outcome = journal_for_viewing_only(path);
    if (may_write && hot) {
        settle_journal(path, check, ask, watch);
        if (!going()) return;
        // A switch out of WAL mode played back leaves the file in WAL mode again: it is switched once more.
        if (platform::in_wal_mode(path)) take_in_write_ahead_log(path, may_write, check, ask, watch);
    }
}

// How many times the files beside the project are judged afresh where they
// change under the open, before it gives up.
constexpr int kJudgements = 4;

}  // namespace

ProjectFileCheck prepare_project_file(const Session& session, const QString& path, bool may_write,
                                      const AskFileDecision& ask)
{
    ProjectFileCheck check;
    const QString name = QFileInfo(path).fileName();
    if (check.outcome = check_signature(path); !check.outcome) return check;

    for (int judgement = 1;; ++judgement) {
        // What the files are judged by is seen before SQLite's locks are looked
        // at: whatever moves after the look, the watch sees.
        CompanionWatch watch(path);
        // A transaction another program is running: the files beside the project are its own.
        if (left_to_a_running_program(path, check)) {
            if (check.outcome) look_into(session, path, name, check);
            return check;
        }
        settle_companions(path, may_write, ask, check, watch);
        if (!watch.stopped()) break;
        if (!check.outcome) return check;  // the engineer's Cancel, said as it came about
        // Another program began on the project while the open settled it: what
        // is left of its files is its own, and what was done so far is told.
        if (watch.verdict() == CompanionWatch::Verdict::ProgramRunning && left_to_a_running_program(path, check)) {
            check.opened_as.clear();
            if (check.outcome) look_into(session, path, name, check);
            return check;
        }
        if (judgement == kJudgements) {
            check.outcome = fail(QStringLiteral("The project %1 has not been opened: the files beside it changed "
                                                "each of the %2 times Tessaline looked at them, so another program "
                                                "is at work on the project. Tessaline has changed nothing of what "
                                                "that program is using. Open the project again when it has "
                                                "finished.")
                                     .arg(path)
                                     .arg(kJudgements));
            return check;
        }
    }
    if (!check.outcome) return check;
    look_into(session, path, name, check);
    return check;
}

common::Outcome create_project_file(const Session& session, const QString& destination,
                                    std::vector<std::string>* notices)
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
    // The reason is taken before cancelWriting(), which replaces it with its own.
    const auto write_failure = [&](const QString& reason) {
        return fail(creation_failure(destination, reason, source.size()));
    };
    if (!target.open(QIODevice::WriteOnly)) return write_failure(target.errorString());
    for (bool first = true; !source.atEnd(); first = false) {
        QByteArray chunk = source.read(1 << 16);
        if (first) give_identity(chunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            target.cancelWriting();
            return fail(QStringLiteral("The project template cannot be read: %1").arg(source.errorString()));
        }
        if (target.write(chunk) != chunk.size()) {
            const QString reason = target.errorString();
            target.cancelWriting();
            return write_failure(reason);
        }
    }
    // A file another program is using now is never replaced under it, nor its journal, "-wal" or "-shm" moved:
    // looked at before anything is moved and again before the new file takes the name.
    const auto in_use = [&] {
        const platform::SqliteLocks locks = platform::sqlite_locks(destination);
        if (!locks.any && !locks.log_open) return false;
        target.cancelWriting();
        return true;
    };
    const common::Outcome used = fail(QStringLiteral("The new project %1 could not be created: another program is "
                                                     "using the file of that name now, and replacing it would take "
                                                     "the file from under that program. Nothing has been changed. "
                                                     "Create the project when that program has finished with the "
                                                     "file, or choose another name.")
                                          .arg(destination));
    if (in_use()) return used;
    // What SQLite would pair with the new file goes just before the new file takes the name.
    for (const QString& stray : {journal_path(destination), destination + QStringLiteral("-wal"),
                                 destination + QStringLiteral("-shm")}) {
        if (!taken(stray)) continue;
        const std::optional<QString> moved = set_aside(stray);
        if (!moved) {
            target.cancelWriting();
            return fail(QStringLiteral("The new project %1 could not be created: %2, left by the file it replaces, "
                                       "could not be set aside, and it would be taken as the new project's own. "
                                       "Move it to another folder and create the project again.")
                            .arg(destination, stray));
        }
        qInfo().noquote() << "set aside" << stray << "as" << *moved << "before creating" << destination;
        if (notices)
            notices->push_back(stray_notice(stray, *moved,
                                            QStringLiteral("left by the file the new project replaces, which would "
                                                           "have been taken as the new project's own"))
                                   .toStdString());
    }

    if (in_use()) return used;
    if (!target.commit()) return write_failure(target.errorString());
    return common::Outcome::success();
}

}  // namespace project
