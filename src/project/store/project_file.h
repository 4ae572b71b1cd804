#pragma once

#include "common/outcome.h"
#include "project/store/session.h"

#include <QString>

#include <string>
#include <vector>

namespace project {

// Checks that a file is a project of this program before it is opened: it
// exists, it is a SQLite database, and it has a PROJECT table. An Access file
// of the older format gets its own message.
common::Outcome check_project_file(const QString& path);

// What the open command learns of a project file before it opens it.
struct ProjectFileCheck {
    common::Outcome outcome = common::Outcome::success();  // a refusal, in the program's words
    bool recovered = false;                     // a save that was cut off has been undone
    std::vector<std::string> view_only_reasons;  // the file may only be viewed, for these reasons
};

// Makes a project file ready to open, in an order that never writes into a
// damaged file:
// 1. It must be a SQLite database.
// 2. A save that was cut off (the program killed, the power lost, the disk
//    full) leaves SQLite's journal beside the file, and the file is readable
//    only after the journal is rolled back. The roll-back is tried first on a
//    scratch copy of both files, which must then pass SQLite's quick check;
//    only then is the file itself rolled back, when `may_write`. Where the file
//    may not be written the user is told that its last save was interrupted.
// 3. SQLite's quick check on a read-only connection: a damaged file is refused
//    and left exactly as it is, journal included.
// 4. Its tables: without PROJECT it is not a project; without CULVERT,
//    CULVERT_RESULTS or ENERGY it is incomplete and refused. A missing column
//    (other than those the release upgrades add), a release newer than the
//    program's, or tables and columns the template does not have, open it for
//    viewing only, with the reasons named.
ProjectFileCheck prepare_project_file(const Session& session, const QString& path, bool may_write);

// The journal SQLite keeps beside a project file during a save.
QString journal_path(const QString& project_path);

// Makes a new project file at `destination` from the template beside the
// program. The copy is written to a temporary file in the destination folder
// and renamed over the destination only when it is complete, so a failed
// create never harms an existing file. The template and the reference
// databases are refused as a destination.
common::Outcome create_project_file(const Session& session, const QString& destination);

}  // namespace project
