#pragma once

// Reading and writing CULVERT rows of the open project. Culvert numbers are
// compared without case, as the project file always compared them: "a1" and
// "A1" are the same culvert, and a number is the key of one row only.

#include "common/outcome.h"
#include "culvert/core/culvert_record.h"
#include "project/store/session.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace culvert {

struct LoadedCulvert {
    common::Outcome outcome = common::Outcome::success();
    std::optional<CulvertRecord> record;  // none when no culvert has that number
};

// The culvert of that number. A column the file does not have, or one without
// a value, reads as the empty text.
LoadedCulvert load_culvert(const project::Session& session, std::string_view number);

// Writes a new culvert's row with all 142 columns. A number already in use
// (in any case) is refused by the file's key, with the database's message.
common::Outcome insert_culvert(const project::Session& session, const CulvertRecord& record);

// Writes every column of the culvert's row but its number, found by the
// record's CULVERT_NUMBER. Fails when no culvert has that number.
common::Outcome update_culvert(const project::Session& session, const CulvertRecord& record);

// True when a write failed because the culvert is not in the file (removed
// meanwhile), rather than because the file refused the write.
bool is_missing_culvert(const common::Outcome& outcome, std::string_view number);

// The message for the user of a culvert write (or delete) that failed: the
// culvert named when it is not in the file or its number is already taken
// (another copy of the program added it meanwhile), else the project file's
// write failure.
std::string culvert_write_failure(const project::Session& session, const common::Outcome& outcome,
                                  std::string_view number);

struct SearchResult {
    common::Outcome outcome = common::Outcome::success();
    bool found = false;  // false also when the query failed
    std::string existing;  // the number found, as the file holds it (its case may differ)
};

// The CULVERT columns that the project file's table lacks (a file of an
// older release that was never upgraded): a culvert of such a file can be
// shown but not saved.
struct ColumnCheck {
    common::Outcome outcome = common::Outcome::success();
    std::vector<std::string> missing;
};
ColumnCheck missing_culvert_columns(const project::Session& session);

// Whether CULVERT holds a culvert of that number, its blanks around it left
// out and its case ignored ("c-1 " finds "C-1"). Reads only.
SearchResult search_Culverts(const project::Session& session, std::string_view boundtxt);

}  // namespace culvert
