/*
 * Opens a project's SQLite file and the reference databases beside the program as connections
 * named by the Session, and reads the first PROJECT row into it. Later calls look a connection up
 * again by its name, so the Session carries names and paths from one step to the next.
 * open_project_connections has the file checked first, and what the check finds decides whether
 * the connection is opened for writing. The rainfall databases are opened separately for each era,
 * and close_project undoes the session's state at the end. Failures come back as sentences naming
 * the file concerned.
 */
#include "project/store/connections.h"

#include "common/text_map.h"
#include "platform/db/database.h"
#include "project/core/release.h"
#include "project/store/project_file.h"
#include "project/store/project_lock.h"
#include "project/store/project_row.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace project {
namespace {

QString qname(const Session& s, Connection which) { return QString::fromStdString(s.connection_name(which)); }

// Opens read-only, so a reference database is not changed through this connection. A failure is
// wrapped in a sentence that names the file, and a success is passed on as it came.
common::Outcome open_reference(Session& s, Connection which, const char* file_name)
{
    const QString path = program_file(s, file_name);
    const auto opened = platform::open_sqlite(qname(s, which), path, /*read_only=*/true);
    if (!opened)
        return common::Outcome::failure("The reference database " + std::string(file_name) +
                                        " could not be opened: " + opened.message() + ".");
    return opened;
}

// Needs the connection `which` to be open already; `file_name` serves the failure message and does
// not choose the database.
common::Outcome load_list(const Session& s, Connection which, const char* file_name, const char* sql,
                          std::vector<std::string>& out)
{
    const auto read = platform::select_column(database(s, which), QString::fromLatin1(sql), out).outcome;
    if (!read)
        return common::Outcome::failure("The reference database " + std::string(file_name) +
                                        " could not be read: " + read.message() + ".");
    return read;
}

// A file made before projects carried an identity gets one at its first open
// for writing, so that a journal of another project is never taken as its own.
// Without it the project still opens.
void give_project_identity(const Session& session)
{
    const QSqlDatabase db = database(session, Connection::Project);
    std::vector<std::string> identity;
    // SQLite reports a user_version of 0 until one is set, so any other value is an identity to
    // keep. The size is tested before front() is called, which an empty result would not allow.
    if (!platform::select_column(db, QStringLiteral("PRAGMA user_version"), identity).outcome || identity.size() != 1 ||
        identity.front() != "0")
        return;
    if (auto r = platform::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(new_project_identity())); !r)
        qWarning().noquote() << "no identity could be given to" << QString::fromStdString(session.ProjectDbPath) << ":"
                             << QString::fromStdString(r.message());
}

// The cause of a failed write, in the program's words. The database's own
// account of a failed write names a symptom ("read-only", "cannot be opened"):
// where the file's situation shows the cause (a full disk, a folder or file
// that has turned read-only since the project was opened), that is named.
std::string write_failure_cause(const QString& path, const std::string& detail)
{
    // The words are fetched from the function that makes them rather than typed here, since the
    // comparison below is by exact text. The code 8 | (6 << 8) is 1544, an extended SQLite code
    // whose low byte is the primary code 8.
    const std::string symptoms[] = {platform::sqlite_failure_words(8, {}), platform::sqlite_failure_words(10, {}),
                                    platform::sqlite_failure_words(13, {}), platform::sqlite_failure_words(14, {}),
                                    platform::sqlite_failure_words(8 | (6 << 8), {}),
                                    platform::sqlite_failure_words(-1, {})};
    if (detail.empty() || std::find(std::begin(symptoms), std::end(symptoms), detail) != std::end(symptoms)) {
        const QFileInfo file(path);
        const QString folder = file.absolutePath();
        // The first cause that fits is named: on a full disk with a read-only folder, the disk is
        // reported.
        if (disk_is_full(path)) return "the disk is full";
        // The folder counts as well as the file, because SQLite creates its rollback journal
        // there; a writable file in a read-only folder still cannot be saved.
        if (!QFileInfo(folder).isWritable())
            return "its folder " + folder.toStdString() +
                   " can no longer be written (it has become read-only), and a save writes its journal there";
        // Qt also reports a file that does not exist as not writable, so without exists() a
        // vanished file would be called read-only.
        if (file.exists() && !file.isWritable()) return "the file has become read-only";
    }
    return detail.empty() ? std::string("the file refused the change") : detail;
}

}  // namespace

QString program_file(const Session& session, const char* file_name)
{
    // Only builds the path; whether the file exists shows when it is opened.
    return QDir(QString::fromStdString(session.ProgramDir)).filePath(QString::fromLatin1(file_name));
}

QSqlDatabase database(const Session& session, Connection which)
{
    return platform::connection(qname(session, which));
}

bool is_connected(const Session& session, Connection which) { return platform::is_open(qname(session, which)); }

bool project_file_writable(const QString& path)
{
    // A file that does not exist yet counts as not writable.
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

common::Outcome open_project_connections(Session& session, ProjectFileCheck* check, const AskFileDecision& ask)
{
    const QString path = QString::fromStdString(session.ProjectDbPath);
    ProjectFileCheck prepared = prepare_project_file(session, path, !session.ProjectReadOnly, ask);
    if (!prepared.outcome) {
        // Copied before the move below, which hands the whole check, outcome included, to the
        // caller.
        const common::Outcome refused = prepared.outcome;
        if (check) *check = std::move(prepared);
        return refused;
    }
    if (!prepared.view_only_reasons.empty()) {
        // Nothing in the file is changed: this copy does not hold it for writing either.
        release_project_lock(session);
        // Set before the connection is opened, because the open mode, the cache setting and the
        // identity step below all depend on it.
        session.ProjectReadOnly = true;
        for (const std::string& reason : prepared.view_only_reasons)
            session.ProjectReadOnlyReason += (session.ProjectReadOnlyReason.empty() ? "" : "; and ") + reason;
    }
    if (check) *check = std::move(prepared);
    if (auto opened = platform::open_sqlite(qname(session, Connection::Project), path, session.ProjectReadOnly);
        !opened)
        return common::Outcome::failure("The project file " + session.ProjectDbPath + " cannot be opened: " +
                                        opened.message() + ".");
    // A save writes nothing into the file before its commit, so that a journal
    // found after a save was cut off is tied to the file exactly (tie_journal).
    if (!session.ProjectReadOnly)
        if (auto r = platform::exec(database(session, Connection::Project), QStringLiteral("PRAGMA cache_spill = OFF"));
            !r)
            qWarning().noquote() << "the page cache of" << path << "may spill:" << QString::fromStdString(r.message());
    if (!session.ProjectReadOnly) give_project_identity(session);
    session.UsdaCoeffDbPath = program_file(session, kUsdaCoeffFile).toStdString();
    // If this fails, the project connection opened above stays open until close_connections or
    // close_project is called.
    return open_reference(session, Connection::UsdaCoeff, kUsdaCoeffFile);
}

common::Outcome open_county_rainfall_databases(Session& session)
{
    // Both eras use the same path field and the same two connections, so the era opened last
    // decides what they refer to.
    session.RainDepthDbPath = program_file(session, kCountyDepthFile).toStdString();
    if (auto r = open_reference(session, Connection::RainDepth, kCountyDepthFile); !r) return r;
    if (auto r = load_list(session, Connection::RainDepth, kCountyDepthFile,
                           "select COUNTY_NAME from STORMDATA Order by COUNTY_NAME", session.CountyList);
        !r)
        return r;
    return open_reference(session, Connection::RainIntensity, kCountyIntensityFile);
}

common::Outcome open_noaa_rainfall_databases(Session& session)
{
    session.RainDepthDbPath = program_file(session, kNoaaDepthFile).toStdString();
    if (auto r = open_reference(session, Connection::RainDepth, kNoaaDepthFile); !r) return r;
    if (auto r = open_reference(session, Connection::RainIntensity, kNoaaIntensityFile); !r) return r;
    // Here the county list comes from the intensity database, not from the depth database as in
    // the county era, so that connection has to be open first.
    if (auto r = load_list(session, Connection::RainIntensity, kNoaaIntensityFile,
                           "select COUNTY_NAME from VACOUNTY Order by COUNTY_NAME", session.NoaaCountyList);
        !r)
        return r;
    return load_list(session, Connection::RainIntensity, kNoaaIntensityFile,
                     "select NOAA_STATION from STORMDATA Order by NOAA_STATION", session.NoaaStationList);
}

common::Outcome read_project_record(Session& session)
{
    const auto result = platform::select_rows(database(session, Connection::Project),
                                              QStringLiteral("SELECT * FROM PROJECT ORDER BY rowid LIMIT 1"));
    if (!result.outcome) return project_read_failure(session, result.outcome);
    // Success here does not prove that a record was read: an empty table gives the same outcome.
    if (result.rows.empty()) return common::Outcome::success();

    const platform::Row& row = result.rows.front();
    const auto text = [&row](const char* column) { return common::text_or_empty(row, column); };
    session.DbMajorRelease = text("MAJOR_RELEASE");
    // The release has to be read first, since it decides whether a station is read. For an earlier
    // era the session's station is left as it was.
    if (is_noaa_era(session.DbMajorRelease)) session.ProjectNoaaStation = text("NOAA_STATION");
    session.DbMajorReleaseCopy = session.DbMajorRelease;
    take_project_texts(session, row);
    return common::Outcome::success();
}

std::string project_write_failure(const Session& session, const std::string& detail)
{
    // The original detail is logged here because write_failure_cause may put another cause in its
    // place.
    qWarning().noquote() << "write to" << QString::fromStdString(session.ProjectDbPath) << "failed:"
                         << QString::fromStdString(detail);
    // The sentence goes on after the cause, so a cause must come without a full stop of its own.
    return "Tessaline could not write to the project file " + session.ProjectDbPath + ", so nothing was saved: " +
           write_failure_cause(QString::fromStdString(session.ProjectDbPath), detail) +
           ". Your entries are still in the window.";
}

common::Outcome project_read_failure(const Session& session, const common::Outcome& failed)
{
    if (failed) return failed;
    return common::Outcome::failure("The project file " + session.ProjectDbPath + " cannot be read: " +
                                    failed.message() + ".");
}

std::string read_only_project_notice(const Session& session)
{
    // Without a recorded reason, the notice falls back on the file or its folder not being
    // writable.
    if (!session.ProjectReadOnlyReason.empty())
        return "The project file " + session.ProjectDbPath + " is opened for viewing only: " +
               session.ProjectReadOnlyReason +
               ". Culverts, results and project details can be looked at and solved, but not saved.";
    return "The project file " + session.ProjectDbPath +
           " is read-only for you (the file or its folder cannot be written). The project is opened for viewing "
           "only: culverts, results and project details can be looked at and solved, but not saved.";
}

void close_connections(Session& session)
{
    // A kind of connection added to the session has to be added here too, or it stays open after
    // the project is closed.
    for (Connection c : {Connection::Project, Connection::RainDepth, Connection::RainIntensity, Connection::UsdaCoeff})
        platform::close_connection(qname(session, c));
}

void close_project(Session& session)
{
    // The connections go before the lock, so that another copy cannot take the project while this
    // one still has it open.
    close_connections(session);
    release_project_lock(session);
    session.CountyList.clear();
    session.NoaaCountyList.clear();
    session.NoaaStationList.clear();
    session.ProjectRecordExists = false;
    // Left set, this would make the next project open for viewing only.
    session.ProjectReadOnly = false;
    // open_project_connections appends to this text, so an old reason would turn up in the next
    // project's notice.
    session.ProjectReadOnlyReason.clear();
    session.ProjectId.clear();
    session.ProjectName.clear();
}

}  // namespace project
