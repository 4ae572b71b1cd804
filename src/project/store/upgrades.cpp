/*
 * Brings an open project file to a later release by adding missing columns and stamping the
 * release into PROJECT. Each change runs in one transaction on the project connection. The NOAA
 * conversion goes on after its commit: it updates the session, closes the connections and opens
 * them again, in that order.
 */
#include "project/store/upgrades.h"

#include "platform/db/database.h"
#include "platform/qt_text.h"
#include "project/core/release.h"
#include "project/store/connections.h"

#include <QStringList>

namespace project {
namespace {

// Adds to `table` each listed column that it does not have yet.
common::Outcome add_missing_columns(const QSqlDatabase& db, const QString& table,
                                    const std::vector<ColumnWidth>& columns)
{
    const QStringList existing = platform::column_names(db, table);
    // A table without columns cannot exist, so an empty list is taken as a missing table.
    if (existing.isEmpty()) return common::Outcome::failure("The project file has no " + table.toStdString() + " table.");
    for (const ColumnWidth& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        // Skipping columns already there makes a repeated run harmless, since SQLite refuses to
        // add a duplicate column.
        if (existing.contains(name, Qt::CaseInsensitive)) continue;
        // For the station column this gives type TEXT(50). SQLite does not enforce the width, so
        // longer texts are stored whole.
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT(%3)")
                                .arg(table, platform::quote_identifier(name))
                                .arg(c.width);
        if (auto r = platform::exec(db, sql); !r) return r;
    }
    return common::Outcome::success();
}

using platform::q;

}  // namespace

common::Outcome upgrade_project_release(Session& session, const std::string& major, const std::string& minor)
{
    QSqlDatabase db = database(session, Connection::Project);
    // The early returns below leave without a commit, so columns added before a failing step do
    // not stay in the file.
    platform::Transaction transaction(db);
    if (!transaction.begun()) return transaction.begun();
    if (major == "2" && minor == "00") {
        if (auto r = add_missing_columns(db, QStringLiteral("CULVERT"), release_200_columns()); !r) return r;
    }
    if (auto r = platform::exec(db,
                                QStringLiteral("UPDATE PROJECT SET MAJOR_RELEASE = ?, MINOR_RELEASE = ?, "
                                               "RELEASE_DATE = ?"),
                                {q(session.ProgramMajorRelease), q(session.ProgramMinorRelease),
                                 q(session.ProgramReleaseDate)});
        !r)
        return r;
    return transaction.commit();
}

common::Outcome convert_to_noaa_release(Session& session, const std::string& station)
{
    {
        // The inner block ends the life of this handle and of the transaction before the
        // connections are closed; Qt expects no handle to be in use when its connection is
        // removed.
        QSqlDatabase db = database(session, Connection::Project);
        platform::Transaction transaction(db);
        if (!transaction.begun()) return transaction.begun();
        if (auto r = add_missing_columns(db, QStringLiteral("CULVERT"), release_200_columns()); !r) return r;
        if (auto r = add_missing_columns(db, QStringLiteral("PROJECT"), {{"NOAA_STATION", 50}}); !r) return r;
        if (auto r = platform::exec(db,
                                    QStringLiteral("UPDATE PROJECT SET MAJOR_RELEASE = ?, MINOR_RELEASE = ?, "
                                                   "NOAA_STATION = ?, RELEASE_DATE = ?"),
                                    {q(kNoaaMajorRelease), q(kNoaaMinorRelease), QString::fromStdString(station),
                                     q(kNoaaReleaseDate)});
            !r)
            return r;
        if (auto r = transaction.commit(); !r) return r;
    }
    // Set only once the commit has succeeded, so a failed conversion leaves the session matching
    // the unchanged file. It also comes before the reopening, so that code already sees the new
    // era.
    session.DbMajorRelease = std::string(kNoaaMajorRelease);
    session.ProjectNoaaStation = station;

    // Reopen everything on the converted file, with the NOAA-era rainfall data.
    close_connections(session);
    session.CountyList.clear();  // the county era's list no longer applies
    // A failure from here on does not undo the conversion: the file is already committed and the
    // session already holds the new release and station. The caller gets the error with the
    // connections possibly not all open.
    if (auto r = open_project_connections(session); !r) return r;
    return open_noaa_rainfall_databases(session);
}

}  // namespace project
