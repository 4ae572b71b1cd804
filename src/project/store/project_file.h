#pragma once

#include "common/outcome.h"
#include "project/store/session.h"

#include <QString>

namespace project {

// Checks that a file is a project of this program before it is opened: it
// exists, it is a SQLite database, and it has a PROJECT table. An Access file
// of the older format gets its own message.
common::Outcome check_project_file(const QString& path);

// Makes a new project file at `destination` from the template beside the
// program. The copy is written to a temporary file in the destination folder
// and renamed over the destination only when it is complete, so a failed
// create never harms an existing file. The template and the reference
// databases are refused as a destination.
common::Outcome create_project_file(const Session& session, const QString& destination);

}  // namespace project
