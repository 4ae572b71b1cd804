#include "energy/store/energy_row_store.h"

#include "culvert/store/culvert_store.h"
#include "engine/core/solve_culvert.h"
#include "engine/store/culvert_results_store.h"
#include "platform/db/database.h"
#include "platform/qt_text.h"
#include "project/store/connections.h"

#include <QStringList>
#include <QVariantList>

namespace energy {
namespace {

using platform::q;

QString column_list(const QString& format)
{
    QStringList parts;
    for (std::string_view column : kEnergyColumns) parts << format.arg(q(column));
    return parts.join(QStringLiteral(", "));
}

// A stored culvert's columns by name.
std::map<std::string, std::string> culvert_columns(const culvert::CulvertRecord& record)
{
    std::map<std::string, std::string> columns;
    for (std::size_t i = 0; i < culvert::kCulvertColumnCount; ++i)
        columns[std::string(culvert::kCulvertColumnNames[i])] = record.values()[i];
    return columns;
}

}  // namespace

LoadedEnergyRow load_energy_row(const project::Session& session, std::string_view culvert_number)
{
    LoadedEnergyRow loaded;
    const auto query = platform::select_rows(
        project::database(session, project::Connection::Project),
        QStringLiteral("SELECT %1 FROM ENERGY WHERE ECULVERT_NUMBER = ? ORDER BY rowid LIMIT 1")
            .arg(column_list(QStringLiteral("%1"))),
        {q(culvert_number)});
    loaded.outcome = project::project_read_failure(session, query.outcome);
    if (!query.outcome || query.rows.empty()) return loaded;
    EnergyRow row;
    const auto fields = energy_fields(row);
    for (std::size_t i = 0; i < kEnergyColumns.size(); ++i) {
        const auto it = query.rows.front().find(std::string(kEnergyColumns[i]));
        if (it != query.rows.front().end()) *fields[i] = it->second;
    }
    loaded.row = std::move(row);
    return loaded;
}

common::Outcome save_energy_row(const project::Session& session, const EnergyRow& row)
{
    const QSqlDatabase db = project::database(session, project::Connection::Project);
    platform::Transaction transaction(db);
    if (!transaction.begun()) return transaction.begun();

    const auto existing = platform::select_rows(
        db, QStringLiteral("SELECT rowid AS ROW_ID FROM ENERGY WHERE ECULVERT_NUMBER = ? ORDER BY rowid LIMIT 1"),
        {q(row.ECULVERT_NUMBER)});
    if (!existing.outcome) return existing.outcome;

    QVariantList values;
    for (const std::string* field : energy_fields(row)) values << q(*field);
    common::Outcome written = common::Outcome::success();
    if (existing.rows.empty()) {
        QStringList marks;
        for (std::size_t i = 0; i < kEnergyColumns.size(); ++i) marks << QStringLiteral("?");
        written = platform::exec(db,
                                 QStringLiteral("INSERT INTO ENERGY (%1) VALUES (%2)")
                                     .arg(column_list(QStringLiteral("%1")), marks.join(QStringLiteral(", "))),
                                 values);
    } else {
        values << q(existing.rows.front().at("ROW_ID"));
        written = platform::exec(
            db, QStringLiteral("UPDATE ENERGY SET %1 WHERE rowid = ?").arg(column_list(QStringLiteral("%1 = ?"))),
            values);
    }
    if (!written) return written;
    return transaction.commit();
}

CulvertForEnergy read_culvert_for_energy(const project::Session& session, std::string_view culvert_number)
{
    CulvertForEnergy read;
    const culvert::LoadedCulvert loaded = culvert::load_culvert(session, culvert_number);
    read.outcome = loaded.outcome;
    if (!loaded.record) return read;
    read.culvert = energy_culvert_data(culvert_columns(*loaded.record));
    return read;
}

ResultsForEnergy read_culvert_results_for_energy(const project::Session& session, std::string_view culvert_number)
{
    ResultsForEnergy read;
    engine::LoadedResults loaded = engine::load_culvert_results(session, culvert_number);
    read.outcome = loaded.outcome;
    read.ResultsFound = loaded.row.has_value();
    read.row = std::move(loaded.row);
    // Every outlet figure is the solve's own: the culvert is solved again from its saved inputs,
    // and the saved row tells whether that solve is the one saved.
    if (read.row) {
        const culvert::LoadedCulvert culvert = culvert::load_culvert(session, culvert_number);
        if (culvert.record)
            read.solve = CulvertSolve{*read.row,
                                      engine::solve_culvert(culvert_columns(*culvert.record), session.UnitSystem)};
    }
    return read;
}

}  // namespace energy
