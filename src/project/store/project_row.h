#pragma once

// The single PROJECT row of the open project, as the project-details windows
// read and write it.

#include "common/outcome.h"
#include "platform/db/database.h"
#include "project/store/session.h"

#include <optional>

namespace project {

// The first PROJECT row (ordered by PROJECT_ID), or no value when the table is
// empty. A failing query is returned in `outcome`.
struct ProjectRowResult {
    common::Outcome outcome = common::Outcome::success();
    std::optional<platform::Row> row;
};
ProjectRowResult load_project_row(const Session& session);

// The row's texts that every reader of it takes into the session: ProjectId, ProjectName,
// ProjectCounty, ProjectState, ProjectLocation, UnitSystem, ProjectDesigner, ProjectProductName,
// and DbMinorRelease ("00" and "0.0" both become "0"; a minor release that is not a number is kept
// empty, and the upgrade test counts it as older than the program's). The major release and the
// NOAA station are each reader's own.
void take_project_texts(Session& session, const platform::Row& row);

// Writes the given columns: a new row is inserted (columns not given take the
// template's defaults, PRODUCT_NAME "TESSALINEVA" among them); an existing row
// is updated where PROJECT_ID equals `existing_id`.
common::Outcome save_project_row(const Session& session, const platform::Row& values,
                                 const std::optional<std::string>& existing_id);

}  // namespace project
