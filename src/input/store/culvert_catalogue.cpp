/*
 * Lists culverts by building one SELECT from kCatalogueColumns, and deletes or renumbers them
 * through short lists of SQL steps. Both changes go through run_together, which binds and runs the
 * steps in order inside one transaction and commits after the last. Renumbering first trims and
 * compares the typed number, then asks check_new_culvert_number whether it is free, and only then
 * touches the tables. The session says which database is used, and failures come back as outcomes.
 */
#include "input/store/culvert_catalogue.h"

#include "culvert/core/culvert_number.h"
#include "culvert/store/culvert_sql.h"
#include "culvert/store/culvert_store.h"
#include "platform/db/database.h"
#include "platform/qt_text.h"
#include "project/store/connections.h"
#include "common/words.h"

#include <initializer_list>

namespace input {

using culvert::SearchResult;
using culvert::culvert_not_found;
using culvert::is_missing_culvert;
using culvert::project_database;
using culvert::search_Culverts;

namespace {

using platform::q;

// The values bind to the question marks by position, so their order must follow the SQL text.
struct Step {
    const char* sql;
    QVariantList values;
    bool must_find_culvert = false;  // the statement must change a row, else the culvert is missing
};

// Runs the statements in one transaction; the first failure rolls all back.
common::Outcome run_together(const project::Session& session, std::string_view number,
                             std::initializer_list<Step> steps)
{
    const QSqlDatabase db = project_database(session);
    platform::Transaction transaction(db);
    if (!transaction.begun()) return transaction.begun();
    for (const Step& step : steps) {
        const platform::ExecResult r = platform::exec_counted(db, QString::fromLatin1(step.sql), step.values);
        // Returning here skips commit(), and that is what undoes the steps already run.
        if (!r.outcome) return r.outcome;
        // SQL counts a DELETE or UPDATE that matches no row as a success, so the row count alone
        // tells that the culvert is missing.
        if (step.must_find_culvert && r.rows_affected < 1) return culvert_not_found(number);
    }
    return transaction.commit();
}

}  // namespace

CatalogueList culvert_catalogue(const project::Session& session)
{
    QStringList select;
    // Headings such as DIA/RISE and DESIGN Q are not plain SQL names, so the alias has to be
    // quoted.
    for (const CatalogueColumn& c : kCatalogueColumns)
        select << QStringLiteral("%1 AS %2").arg(q(c.column), platform::quote_identifier(q(c.heading)));
    const QString sql =
        QStringLiteral("SELECT %1 FROM CULVERT ORDER BY CULVERT_NUMBER").arg(select.join(QStringLiteral(", ")));

    CatalogueList list;
    const auto result = platform::select_rows(project_database(session), sql);
    list.outcome = project::project_read_failure(session, result.outcome);
    if (!result.outcome) return list;
    list.rows.reserve(result.rows.size());
    for (const platform::Row& row : result.rows) {
        CatalogueRow cells;
        // Cells are fetched by alias, so the headings must stay unique.
        for (std::size_t i = 0; i < kCatalogueColumns.size(); ++i)
            cells[i] = row.at(std::string(kCatalogueColumns[i].heading));
        list.rows.push_back(std::move(cells));
    }
    return list;
}

common::Outcome delete_culvert(const project::Session& session, std::string_view number)
{
    const QVariantList key{q(number)};
    // CULVERT comes first because only its step must find a row; a culvert without results or
    // ENERGY rows is still deleted.
    return run_together(session, number,
                        {{"DELETE FROM CULVERT WHERE CULVERT_NUMBER = ?", key, true},
                         {"DELETE FROM CULVERT_RESULTS WHERE CULVERT_NUMBER = ?", key},
                         {"DELETE FROM ENERGY WHERE ECULVERT_NUMBER = ?", key}});
}

common::Outcome check_new_culvert_number(const project::Session& session, std::string_view new_number)
{
    const SearchResult search = search_Culverts(session, new_number);
    if (!search.outcome) return search.outcome;
    if (search.found) return common::Outcome::failure(std::string(kNumberTakenMessage));
    return common::Outcome::success();
}

RenumberOutcome renumber_culvert(const project::Session& session, std::string_view old_number,
                                 std::string_view typed_number)
{
    RenumberOutcome result;
    const std::string new_number(common::trim_blanks(typed_number));  // a number is kept without blanks around it
    // This precedes the search, which would find the culvert's own number and call it taken.
    if (new_number.empty() || new_number == old_number) return result;
    result.outcome = check_new_culvert_number(session, new_number);
    if (!result.outcome) return result;

    const QVariantList fresh{q(new_number)};
    const QVariantList move{q(new_number), q(old_number)};
    // The new number's leftovers go before the moves, so they cannot mix with the arriving rows;
    // if the CULVERT update finds no old number, those deletions are undone too.
    result.outcome = run_together(
        session, old_number,
        {{"DELETE FROM CULVERT_RESULTS WHERE CULVERT_NUMBER = ?", fresh},
         {"DELETE FROM ENERGY WHERE ECULVERT_NUMBER = ?", fresh},
         {"UPDATE CULVERT SET CULVERT_NUMBER = ? WHERE CULVERT_NUMBER = ?", move, true},
         {"UPDATE CULVERT_RESULTS SET CULVERT_NUMBER = ? WHERE CULVERT_NUMBER = ?", move},
         {"UPDATE ENERGY SET ECULVERT_NUMBER = ? WHERE ECULVERT_NUMBER = ?", move}});
    result.changed = result.outcome.ok();
    if (!result.outcome && !is_missing_culvert(result.outcome, old_number))
        result.outcome = common::Outcome::failure("Culvert " + std::string(old_number) +
                                                  " could not be renumbered to " + std::string(new_number) + ": " +
                                                  result.outcome.message() + ". Nothing was changed.");
    return result;
}

}  // namespace input
