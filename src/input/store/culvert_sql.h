#pragma once

// Helpers shared by the culvert store's files; not for other subsystems.

#include "common/outcome.h"
#include "project/store/session.h"

#include <QSqlDatabase>

#include <string_view>

namespace input {

QSqlDatabase project_database(const project::Session& session);

common::Outcome culvert_not_found(std::string_view number);

}  // namespace input
