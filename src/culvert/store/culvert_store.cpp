/*
 * Loads, inserts, updates and looks up rows of the CULVERT table in the session's project
 * database, and checks that the table has the expected columns. The SQL column lists and the bound
 * values both follow the order of kCulvertColumnNames, which keeps each text with its column.
 * Values are bound to placeholders as text, while column names are quoted into the statement.
 * Failures come back as outcomes, and a missing row or a number already in use is told by its
 * message.
 */
#include "culvert/store/culvert_store.h"

#include "culvert/core/culvert_number.h"
#include "culvert/store/culvert_sql.h"
#include "platform/db/database.h"
#include "platform/qt_text.h"
#include "project/store/connections.h"
#include "common/words.h"

namespace culvert {
namespace {

using platform::q;

// Builds both kinds of list. With the suffix " = ?" and no number it gives PROJECT_ID = ?, ROADWAY
// = ? and so on, each name quoted; with an empty suffix it gives the plain list for an insert.
QString column_list(const QString& separator, const QString& suffix, bool with_number)
{
    QStringList parts;
    for (std::string_view name : kCulvertColumnNames) {
        if (!with_number && name == column_name(CulvertColumn::CULVERT_NUMBER)) continue;
        parts << platform::quote_identifier(q(name)) + suffix;
    }
    return parts.join(separator);
}

// The failure of a new culvert whose number the file already holds: the
// user's own words for it, as the number check says it before a save.
common::Outcome number_in_use(std::string_view number)
{
    return common::Outcome::failure(std::string(number) + std::string(kNumberInUseTail));
}

}  // namespace

QSqlDatabase project_database(const project::Session& session)
{
    return project::database(session, project::Connection::Project);
}

LoadedCulvert load_culvert(const project::Session& session, std::string_view number)
{
    LoadedCulvert loaded;
    const auto result = platform::select_rows(project_database(session),
                                              QStringLiteral("SELECT * FROM CULVERT WHERE CULVERT_NUMBER = ?"),
                                              {q(number)});
    loaded.outcome = project::project_read_failure(session, result.outcome);
    // The record is set only when a row came back, so it stays unset both after a failed read and
    // when no culvert has this number.
    if (!result.outcome || result.rows.empty()) return loaded;
    CulvertRecord record;
    // Matching by name makes the table's column order irrelevant. A table column unknown to the
    // record is skipped, and a record column absent from the table stays empty.
    for (const auto& [name, text] : result.rows.front())
        if (std::string* value = record.find(name)) *value = text;
    loaded.record = std::move(record);
    return loaded;
}

common::Outcome insert_culvert(const project::Session& session, const CulvertRecord& record)
{
    QStringList marks;
    QVariantList values;
    // One mark and one value are added per column, 142 of each, in the same order as column_list
    // names them.
    for (const std::string& text : record.values()) {
        marks << QStringLiteral("?");
        values << QString::fromStdString(text);
    }
    const QString sql = QStringLiteral("INSERT INTO CULVERT (%1) VALUES (%2)")
                            .arg(column_list(QStringLiteral(", "), QString(), true), marks.join(QStringLiteral(", ")));
    const common::Outcome inserted = platform::exec(project_database(session), sql, values);
    // The key refuses a number that is in the file already, in any case.
    if (!inserted && search_Culverts(session, record[CulvertColumn::CULVERT_NUMBER]).found)
        return number_in_use(record[CulvertColumn::CULVERT_NUMBER]);
    return inserted;
}

common::Outcome update_culvert(const project::Session& session, const CulvertRecord& record)
{
    QVariantList values;
    // The number is left out here just as column_list leaves it out, giving 141 values for SET. It
    // is then bound last, for the WHERE clause, so an update cannot rename a culvert.
    for (std::size_t i = 0; i < kCulvertColumnCount; ++i)
        if (i != column_index(CulvertColumn::CULVERT_NUMBER)) values << QString::fromStdString(record.values()[i]);
    const std::string& number = record[CulvertColumn::CULVERT_NUMBER];
    values << QString::fromStdString(number);
    const QString sql = QStringLiteral("UPDATE CULVERT SET %1 WHERE CULVERT_NUMBER = ?")
                            .arg(column_list(QStringLiteral(", "), QStringLiteral(" = ?"), false));
    const platform::ExecResult r = platform::exec_counted(project_database(session), sql, values);
    if (!r.outcome) return r.outcome;
    // An UPDATE that matches no row is no SQL error, so only the row count reveals that the
    // culvert is missing.
    if (r.rows_affected < 1) return culvert_not_found(number);
    return common::Outcome::success();
}

bool is_missing_culvert(const common::Outcome& outcome, std::string_view number)
{
    // The case is recognised by its text, so `number` must be spelled as it was when the failure
    // was made. Building both texts with culvert_not_found keeps them equal if the wording
    // changes.
    return !outcome && outcome.message() == culvert_not_found(number).message();
}

std::string culvert_write_failure(const project::Session& session, const common::Outcome& outcome,
                                  std::string_view number)
{
    // These two messages already tell the user what is wrong and pass through as they are; other
    // failures go through project_write_failure.
    if (is_missing_culvert(outcome, number) || outcome.message() == number_in_use(number).message())
        return outcome.message();
    return project::project_write_failure(session, outcome.message());
}

common::Outcome culvert_not_found(std::string_view number)
{
    return common::Outcome::failure("Culvert " + std::string(number) + " is not in the project database.");
}

SearchResult search_Culverts(const project::Session& session, std::string_view boundtxt)
{
    SearchResult search;
    const auto result = platform::select_rows(
        project_database(session), QStringLiteral("SELECT CULVERT_NUMBER FROM CULVERT WHERE CULVERT_NUMBER = ?"),
        {q(common::trim_blanks(boundtxt))});
    search.outcome = project::project_read_failure(session, result.outcome);
    search.found = result.outcome.ok() && !result.rows.empty();
    // The query selects one column, so the row's first entry is the number as stored, which may
    // differ in case from the text searched for.
    if (search.found) search.existing = result.rows.front().begin()->second;
    return search;
}

}  // namespace culvert

namespace culvert {

ColumnCheck missing_culvert_columns(const project::Session& session)
{
    ColumnCheck check;
    const QStringList existing = platform::column_names(project_database(session), QStringLiteral("CULVERT"));
    // An empty column list is taken to mean that the table is absent. `missing` then stays empty
    // too, so callers must look at the outcome before reading it as complete.
    if (existing.isEmpty()) {
        check.outcome = common::Outcome::failure("The project file has no CULVERT table.");
        return check;
    }
    for (std::string_view name : kCulvertColumnNames)
        if (!existing.contains(q(name), Qt::CaseInsensitive)) check.missing.emplace_back(name);
    return check;
}

}  // namespace culvert
