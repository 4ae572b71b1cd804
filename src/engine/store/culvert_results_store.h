#pragma once

// The CULVERT_RESULTS row of a culvert: the 74 texts of the results window,
// keyed by the culvert number (compared without case, as the file compares it).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.h"
#include "project/store/session.h"

namespace engine {

struct LoadedResults {
    common::Outcome outcome = common::Outcome::success();
    std::optional<std::map<std::string, std::string>> row;  // none when the culvert has no saved results
};

// The saved results of a culvert: every column by name, NULL as the empty text.
LoadedResults load_culvert_results(const project::Session& session, std::string_view culvert_number);

// Writes the culvert's row: inserted when it has none, otherwise every column
// updated. A column missing from `results` is written as the empty text; the
// row's CULVERT_NUMBER is `culvert_number`.
common::Outcome save_culvert_results(const project::Session& session, std::string_view culvert_number,
                                     const std::map<std::string, std::string>& results);

}  // namespace engine
