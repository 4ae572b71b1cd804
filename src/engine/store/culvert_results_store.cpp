#include "engine/store/culvert_results_store.h"

#include <QStringList>
#include <QVariantList>

#include "engine/core/result_boxes.h"
#include "platform/db/database.h"
#include "platform/qt_text.h"
#include "project/store/connections.h"

namespace engine {
namespace {

using platform::q;

}  // namespace

LoadedResults load_culvert_results(const project::Session& session, std::string_view culvert_number)
{
    LoadedResults loaded;
    const auto query =
        platform::select_rows(project::database(session, project::Connection::Project),
                              QStringLiteral("SELECT * FROM CULVERT_RESULTS WHERE CULVERT_NUMBER = ?"),
                              {q(culvert_number)});
    loaded.outcome = project::project_read_failure(session, query.outcome);
    if (query.outcome && !query.rows.empty()) loaded.row = query.rows.front();
    return loaded;
}

common::Outcome save_culvert_results(const project::Session& session, std::string_view culvert_number,
                                     const std::map<std::string, std::string>& results)
{
    const QSqlDatabase db = project::database(session, project::Connection::Project);
    platform::Transaction transaction(db);
    if (!transaction.begun()) return transaction.begun();

    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (std::string_view column : result_columns()) {
        columns << platform::quote_identifier(q(column));
        marks << QStringLiteral("?");
        if (column == "CULVERT_NUMBER") {
            values << q(culvert_number);
            continue;
        }
        const auto it = results.find(std::string(column));
        values << (it == results.end() ? QStringLiteral("") : QString::fromStdString(it->second));
    }
    // One row per culvert number: the old row (in any case of the number) gives way.
    if (auto ok = platform::exec(db, QStringLiteral("DELETE FROM CULVERT_RESULTS WHERE CULVERT_NUMBER = ?"),
                                 {q(culvert_number)});
        !ok)
        return ok;
    if (auto ok = platform::exec(db,
                                 QStringLiteral("INSERT INTO CULVERT_RESULTS (%1) VALUES (%2)")
                                     .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                 values);
        !ok)
        return ok;
    return transaction.commit();
}

}  // namespace engine
