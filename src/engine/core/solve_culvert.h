#pragma once

// The whole solve of one culvert as one call: the design, maximum and check
// discharges, for a single culvert ("SCC"), a broken-back culvert ("BBC") or a
// crossing of up to four non-conforming culverts (any other type, "MCC").
//
// In: the culvert's CULVERT row as column name -> text (the roadway profile and
// the irregular channel packed as stored) and the project's UNITS text ("ENGLISH";
// anything else is metric).
// Out: every result box as text (the 74 CULVERT_RESULTS columns, and the boxes
// that are shown only, "hwbyd[0]", "MQicp[2]", ...), the status with its
// diagnostics, the columns of the culvert record the solve rewrote, and the
// messages to show on the way.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/solve_context.h"

namespace engine {

enum class SolveStatus {
    Refused,             // the input cannot be solved; `message` says why
    Solved,              // every value was computed
    SolvedWithWarnings,  // solved, but the diagnostics name values that could not be computed
};

struct SolveResult {
    SolveStatus status = SolveStatus::Refused;
    std::string message;  // with Refused: the message for the user
    std::map<std::string, std::string> results;
    Diagnostics diagnostics;
    std::map<std::string, std::string> writebacks;  // e.g. an empty RDCD becomes "0.0"
    std::vector<std::string> messages;              // shown mid-solve, in order
    std::array<LevelFigures, 3> levels;             // the headwater figures as numbers
    // Each level's tailwater surface elevation as computed, before its box rounds it.
    std::array<std::optional<double>, 3> tailwater_surfaces;
    // The barrel length a broken-back culvert was solved with (C_LENGTH plus the
    // lengths of segments B and C that are given); 0 for other culvert types and
    // for a refused solve.
    double BrokenBackLength = 0;
};

// The messages of a refused solve.
inline constexpr const char* kNoDischargeMessage = "No results computed.  Check your input for discharge.";
inline constexpr const char* kMaxBelowDesignMessage = "Maximum Discharge cannot be less than Design Discharge.";

// The step named in the warning of a level that is not solved because its
// discharge is empty, 0 or not a number.
inline constexpr const char* kUnsolvedLevelStep = "level_discharge";

SolveResult solve_culvert(const std::map<std::string, std::string>& culvert, std::string_view unit_system);

// The culvert rows in use: 0 for "SCC" and "BBC"; for "MCC", culverts 2 to 4
// count while their length is given and is a number other than 0.
int find_culverts_in_use(const CulvertRecord& record);

// The values cleared at the start of every level.
void reset_work_state(SolverWorkState& ws);

// Row b of the performance table and, for "MCC", the per-culvert boxes.
void show_level_results(SolveContext& ctx, int level);

// The per-level sequences.
void solve_level_single(SolveContext& ctx, int level);
void solve_level_broken_back(SolveContext& ctx, int level);
void solve_level_multiple(SolveContext& ctx, int level);

}  // namespace engine
