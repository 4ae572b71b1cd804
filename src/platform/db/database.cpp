#include "platform/db/database.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform {
namespace {

common::Outcome failure_of(const QSqlError& error)
{
    QString text = error.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Unknown database error");
    return common::Outcome::failure(text.toStdString());
}

bool prepare_and_run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    if (!query.prepare(sql)) return false;
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    return query.exec();
}

}  // namespace

common::Outcome open_sqlite(const QString& name, const QString& path, bool read_only)
{
    close_connection(name);
    if (!QFileInfo(path).isFile())
        return common::Outcome::failure(QStringLiteral("File not found: %1").arg(path).toStdString());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (read_only) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        const common::Outcome result = failure_of(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return result;
    }
    return common::Outcome::success();
}

void close_connection(const QString& name)
{
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool is_open(const QString& name)
{
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QSqlDatabase connection(const QString& name) { return QSqlDatabase::database(name, false); }

common::Outcome exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!prepare_and_run(query, sql, values)) return failure_of(query.lastError());
    return common::Outcome::success();
}

ExecResult exec_counted(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!prepare_and_run(query, sql, values)) return {failure_of(query.lastError()), 0};
    return {common::Outcome::success(), query.numRowsAffected()};
}

QueryResult select_rows(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QueryResult result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!prepare_and_run(query, sql, values)) {
        result.outcome = failure_of(query.lastError());
        return result;
    }
    while (query.next()) {
        const QSqlRecord record = query.record();
        Row row;
        for (int i = 0; i < record.count(); ++i)
            row[record.fieldName(i).toStdString()] = query.value(i).toString().toStdString();
        result.rows.push_back(std::move(row));
    }
    if (query.lastError().isValid()) result.outcome = failure_of(query.lastError());
    return result;
}

QueryResult select_column(const QSqlDatabase& db, const QString& sql, std::vector<std::string>& out,
                          const QVariantList& values)
{
    QueryResult result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!prepare_and_run(query, sql, values)) {
        result.outcome = failure_of(query.lastError());
        return result;
    }
    out.clear();
    while (query.next()) out.push_back(query.value(0).toString().toStdString());
    if (query.lastError().isValid()) result.outcome = failure_of(query.lastError());
    return result;
}

bool has_table(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    return prepare_and_run(query,
                           QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                          "COLLATE NOCASE"),
                           {table}) &&
           query.next();
}

QStringList column_names(const QSqlDatabase& db, const QString& table)
{
    QStringList names;
    QSqlQuery query(db);
    if (!prepare_and_run(query, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) return names;
    while (query.next()) names << query.value(0).toString();
    return names;
}

QString quote_identifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)), begun_(common::Outcome::success())
{
    if (db_.transaction())
        active_ = true;
    else
        begun_ = failure_of(db_.lastError());
}

Transaction::~Transaction()
{
    if (active_) db_.rollback();
}

common::Outcome Transaction::commit()
{
    if (!active_) return begun_.ok() ? common::Outcome::failure("The transaction has already ended") : begun_;
    active_ = false;
    if (!db_.commit()) {
        const common::Outcome result = failure_of(db_.lastError());
        db_.rollback();
        return result;
    }
    return common::Outcome::success();
}

}  // namespace platform
