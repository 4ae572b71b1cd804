#pragma once

// Opening, reading and closing a project and its reference databases.

#include "common/outcome.h"
#include "project/store/project_file.h"
#include "project/store/session.h"

#include <QSqlDatabase>
#include <QString>

namespace project {

// Names of the files beside the program.
inline constexpr const char* kTemplateFile = "TessaVA21.rdb";
inline constexpr const char* kCountyDepthFile = "VATR55STORM.rdb";
inline constexpr const char* kCountyIntensityFile = "VARMSTORM.rdb";
inline constexpr const char* kNoaaDepthFile = "VATR55NOAA.rdb";
inline constexpr const char* kNoaaIntensityFile = "VARMNOAA.rdb";
inline constexpr const char* kUsdaCoeffFile = "USDACOEFF.rdb";

// The full path of a file in the program's folder.
QString program_file(const Session& session, const char* file_name);

// The session's open connection of the given kind (invalid when not open).
QSqlDatabase database(const Session& session, Connection which);
bool is_connected(const Session& session, Connection which);

// Whether the user may change the project file: the file and its folder (in
// which SQLite writes its journal) are writable.
bool project_file_writable(const QString& path);

// Opens ProjectConnection on ProjectDbPath, then UsdaCoeffConnection. The
// file is first made ready by prepare_project_file (an interrupted save
// undone, stray files set aside, its checks), with writing allowed unless
// ProjectReadOnly is set; what it found is given in `check`. A file that may
// only be viewed sets ProjectReadOnly, adds its reasons to
// ProjectReadOnlyReason and gives up this copy's lock. Stops at the first
// failure, which it returns; a file that is not a project leaves nothing open.
// With ProjectReadOnly set the project connection is opened read-only.
common::Outcome open_project_connections(Session& session, ProjectFileCheck* check = nullptr,
                                         const AskFileDecision& ask = {});

// The message of a write to the project file that failed, naming the file;
// `detail` is the failure's clause in the program's words (platform/db gives
// every failure one, and logs the database's own text).
std::string project_write_failure(const Session& session, const std::string& detail);

// A read of the project file that failed, as a sentence naming the file
// (`failed` carries the clause in the program's words); a success passes through.
common::Outcome project_read_failure(const Session& session, const common::Outcome& failed);

// The notice of a project opened for viewing only, with its reason.
std::string read_only_project_notice(const Session& session);

// County era: the depth database with its county list, then the intensity database.
common::Outcome open_county_rainfall_databases(Session& session);

// NOAA era: the depth database, the intensity database, then its county and station lists.
common::Outcome open_noaa_rainfall_databases(Session& session);

// Copies the first PROJECT row into the session's project values. An empty
// table leaves every value as it was.
common::Outcome read_project_record(Session& session);

// Closes the project and reference connections that are open, and nothing else.
void close_connections(Session& session);

// Closes every connection that is open (one that never was is no error),
// removes this copy's lock on the project file, and marks no project open:
// ProjectRecordExists false, ProjectId and ProjectName empty, not read-only.
// The other project values keep the closed project's texts.
void close_project(Session& session);

}  // namespace project
