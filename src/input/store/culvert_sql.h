#pragma once

// Helpers shared by the culvert store's files; not for other subsystems.

#include "common/outcome.h"
#include "project/store/session.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <string_view>

namespace input {

QSqlDatabase project_database(const project::Session& session);

struct SqlResult {
    common::Outcome outcome = common::Outcome::success();
    int rows_affected = 0;
};

// Runs one statement with bound values and counts the rows it changed.
SqlResult run_counted(const QSqlDatabase& db, const QString& sql, const QVariantList& values);

common::Outcome culvert_not_found(std::string_view number);

}  // namespace input
