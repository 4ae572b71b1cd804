#pragma once

// Helpers shared by the culvert store and the catalogue's commands (input/store).

#include "common/outcome.h"
#include "project/store/session.h"

#include <QSqlDatabase>

#include <string_view>

namespace culvert {

QSqlDatabase project_database(const project::Session& session);

common::Outcome culvert_not_found(std::string_view number);

}  // namespace culvert
