#pragma once

// The warnings of a solve in an engineer's words: which culvert, which
// discharge level, what could not be found and which inputs to check. The
// solver's own step names stay out of the window (they go to the log).

#include "engine/core/diagnostics.h"
#include "engine/core/solve_context.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One warning as a line: "Culvert 1, design level: the tailwater depth could
// not be found; check the channel slope and roughness." An entry with no
// level leaves the level out.
std::string warning_line(const Diagnostic& diagnostic, std::string_view culvert_number);

// The warnings of a solve, at most one line per cause: the same cause at
// several levels is one line naming the levels ("design and maximum levels").
// Notes are not warnings and give no line.
std::vector<std::string> warning_lines(const std::vector<Diagnostic>& diagnostics, std::string_view culvert_number);

// The line under the results' level table where a level's Tailwater Depth (the channel's
// own depth, above its bottom) and the tailwater over the outlet bed that ho was taken
// against differ, as shown to 0.01: which one ho took, level by level. Empty where
// they agree at every solved level. `depth_texts` are the levels' Tailwater Depth texts
// (Design, Max, Check); `crossing` names the bed of the culvert each row shows.
std::string tailwater_depth_note(const std::array<LevelFigures, 3>& levels,
                                 const std::array<std::string, 3>& depth_texts, bool crossing,
                                 std::string_view unit_system);

}  // namespace engine
