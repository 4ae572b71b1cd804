/*
 * Reads and writes the PROJECT row as a map from column name to text. Loading hands back the whole
 * row, from which the shared texts are copied into the session. Saving builds its INSERT or UPDATE
 * from the columns given and those the open file has, so files of different releases go through
 * the same code.
 */
#include "project/store/project_row.h"

#include "common/number_text.h"
#include "common/text_map.h"
#include "project/store/connections.h"

#include <QStringList>

namespace project {

ProjectRowResult load_project_row(const Session& session)
{
    ProjectRowResult result;
    // Asking for * instead of naming columns keeps the query valid on a file that lacks one of the
    // later columns.
    auto rows = platform::select_rows(database(session, Connection::Project),
                                      QStringLiteral("SELECT * FROM PROJECT ORDER BY PROJECT_ID LIMIT 1"));
    result.outcome = project_read_failure(session, rows.outcome);
    // A missing row alone does not mean an empty table: a failed query leaves it unset too, so
    // check the outcome first.
    if (rows.outcome && !rows.rows.empty()) result.row = std::move(rows.rows.front());
    return result;
}

void take_project_texts(Session& session, const platform::Row& row)
{
    const auto text = [&row](const char* column) { return common::text_or_empty(row, column); };
    session.ProjectId = text("PROJECT_ID");
    session.ProjectName = text("PROJECT_NAME");
    session.ProjectCounty = text("COUNTY");
    session.ProjectState = text("STATE");
    session.ProjectLocation = text("LOCATION");
    session.UnitSystem = text("UNITS");
    session.ProjectDesigner = text("DESIGNER");
    session.ProjectProductName = text("PRODUCT_NAME");
    session.DbMinorRelease = common::shortest_text(std::string_view(text("MINOR_RELEASE"))).value_or("");
}

common::Outcome save_project_row(const Session& session, const platform::Row& values,
                                 const std::optional<std::string>& existing_id)
{
    QSqlDatabase db = database(session, Connection::Project);
    const QStringList existing_columns = platform::column_names(db, QStringLiteral("PROJECT"));
    QStringList columns;
    QVariantList bound;
    for (const auto& [column, text] : values) {
        const QString name = QString::fromStdString(column);
        // Only the table's own columns reach the statement (a release-1 file has no NOAA_STATION).
        if (!existing_columns.contains(name, Qt::CaseInsensitive)) continue;
        // Names cannot be bound as parameters, so they are quoted into the text. Both lists grow
        // together, which keeps each value at the position of its column.
        columns << platform::quote_identifier(name);
        bound << QString::fromStdString(text);
    }
    // Also reached when values were given but the table has none of their columns.
    if (columns.isEmpty()) return common::Outcome::failure("Nothing to save.");
    if (!existing_id) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        return platform::exec(
            db, QStringLiteral("INSERT INTO PROJECT (%1) VALUES (%2)").arg(columns.join(", "), marks.join(", ")), bound);
    }
    QStringList sets;
    for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
    // The id goes last because its placeholder follows those of the SET list. With two columns the
    // values bind as 1 and 2 and the id as 3.
    bound << QString::fromStdString(*existing_id);
    return platform::exec(db, QStringLiteral("UPDATE PROJECT SET %1 WHERE PROJECT_ID = ?").arg(sets.join(", ")),
                          bound);
}

}  // namespace project
