#pragma once

// The working values of one solve: the barrels of up to four culverts, the
// discharge of the level in hand, and the depths, heads and elevations found on
// the way. Every solver step reads and writes it under these names.
//
// Per-culvert arrays are indexed by culvert row: 0 is culvert 1 (the only row of a
// single or broken-back culvert), 1 to 3 are culverts 2 to 4 of a crossing of
// non-conforming culverts; index 4 is never filled. Lengths and elevations are in
// ft or m, areas in sq ft or sq m, discharges in cfs or cms.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/unit_constants.h"
#include "engine/core/culvert_record.h"
#include "engine/core/diagnostics.h"
#include "engine/core/inlet_coefficients.h"

namespace engine {

class CriticalDepthTable;
class ShapeRoughnessMarch;
class CircularRoughnessMarch;

inline constexpr int kCulvertRows = 5;

using PerCulvert = std::array<double, kCulvertRows>;

// Every depth or head search steps by this much (ft or m), by repeated addition.
inline constexpr double kMarchStep = 0.001;

// No search takes more steps than this, whatever its physical bound: 100 ft or
// 100 m of barrel height, far above any real barrel.
inline constexpr int kMarchStepCap = 100000;

// What a depth march left behind: its result, the work values it set (none when
// it did not set them) and the notes it made. A solve keeps the outcome of each
// march by its inputs, so that the same march of the same barrel at the same
// discharge (another culvert of a crossing, another level) is not marched again.
struct MarchOutcome {
    std::optional<double> result;
    std::optional<double> NormalDepth, NormalFlowArea, NormalHydraulicRadius, CompositeManningN0, CriticalVelocity;
    std::vector<Diagnostic> notes;
};

struct MarchKey {
    std::string_view march;
    std::string shape;
    std::array<double, 10> inputs{};
    auto operator<=>(const MarchKey&) const = default;
};

struct SolverWorkState {
    explicit SolverWorkState(std::string_view unit_system = "ENGLISH")
        : UnitSystem(unit_system), Units(common::unit_constants_for(unit_system))
    {
    }

    // The project's unit system and its constants.
    std::string UnitSystem;
    common::UnitConstants Units;

    // Set when the results window loads.
    std::string CulvertType;   // "SCC", "BBC" or "MCC"
    int LastCulvertIndex = 0;  // last culvert row in use, 0..3
    int ResetLastIndex = 0;
    bool ResultsSaved = false;

    // Inlet-control coefficients of the level, from culvert 1.
    InletCoefficients Coefficients;

    // Barrels, loaded at the start of each level.
    std::array<std::string, kCulvertRows> BarrelShapes;
    PerCulvert BarrelLengths{};
    PerCulvert InletInverts{};
    PerCulvert OutletInverts{};
    std::array<int, kCulvertRows> BarrelCounts{};
    PerCulvert BarrelSlopes{};
    PerCulvert WallManningN{};
    PerCulvert BedManningN{};
    PerCulvert BarrelRises{};
    PerCulvert SectionRises{};
    PerCulvert BarrelSpans{};
    PerCulvert BedDepressions{};
    PerCulvert FullAreas{};
    PerCulvert FullHydraulicRadii{};
    double BrokenBackLength = 0;
    double LevelDischarge = 0;  // one barrel's for "SCC"/"BBC", the crossing's for "MCC"
    int InletEquationForm = 1;
    int GoverningCulvert = 0;
    double LowestInletBed = 0;
    double LowestOutletBed = 0;

    // Capacity, roughness and depths.
    PerCulvert CompositeManningN{};
    PerCulvert BarrelDischarges{};
    double CapacitySum = 0;
    double NormalDepth = 0;
    double NormalFlowArea = 0;
    double NormalHydraulicRadius = 0;
    double WorkingDepression = 0;
    double SegmentPerimeter = 0;
    PerCulvert NormalDepths{};
    PerCulvert CriticalDepths{};
    double CriticalVelocity = 0;
    PerCulvert CriticalVelocities{};
    PerCulvert OutletVelocities{};
    // Whether each culvert's outlet velocity was computed at this level: one that was
    // not (a flat barrel, no flow area) is shown blank, never as a velocity of 0.
    std::array<bool, kCulvertRows> OutletVelocityKnown{};

    // Inlet control.
    double InletHwDepth = 0;
    double InletControlHw = 0;
    double InletControlHwElevation = 0;
    double CriticalDepth = 0;

    // Outlet control.
    double CriticalCrownMean = 0;
    double OutletTailwaterDepth = 0;
    double OutletControlHead = 0;
    double OutletControlHeadShown = 0;
    double OutletControlHwElevation = 0;
    double FrictionFactor = 0;     // the largest of FrictionFactors
    PerCulvert FrictionFactors{};  // each culvert's own friction term over its own length
    double BendLossSum = 0;
    double ControllingHwElevation = 0;

    // Flow split and roadway overtopping.
    double SplitHeadwater = 0;
    double SplitHeadwaterResult = 0;
    double WeirCoefficient = 0;
    double WeirDischarge = 0;
    double OvertopTailwaterElevation = 0;
    double OvertopDepth = 0;

    // Result texts by CULVERT_RESULTS column name (DHYDRAD, DAREA, ..., KECOEFF).
    std::map<std::string, std::string> ResultTexts;

    // What could not be computed, and where a search stopped at its bound.
    Diagnostics Notes;

    // The marches of this solve, by their inputs.
    std::map<MarchKey, MarchOutcome> Marches;
    // The critical-depth marches are a cache: a step that only reads the work state
    // may still extend one (inlet control's transition zone asks for other discharges).
    mutable std::map<MarchKey, std::shared_ptr<CriticalDepthTable>> CriticalTables;
    // The roughness marches are a cache too: a crossing's pool asks them for the
    // composite n at each culvert's trial share.
    mutable std::map<MarchKey, std::shared_ptr<ShapeRoughnessMarch>> RoughnessMarches;
    mutable std::map<MarchKey, std::shared_ptr<CircularRoughnessMarch>> CircularRoughnessMarches;
};

// The outcome of a march: the kept one when the same march ran with the same
// inputs in this solve, else `run` (which fills an outcome and its own notes).
// Its work values are set and its notes made again, as if it had marched.
// Inputs that are not numbers are never kept.
template <class Run>
std::optional<double> memo_march(SolverWorkState& ws, MarchKey key, Run run)
{
    bool keep = true;
    for (double v : key.inputs) keep = keep && v == v;
    MarchOutcome fresh;
    const MarchOutcome* outcome = nullptr;
    if (keep)
        if (const auto it = ws.Marches.find(key); it != ws.Marches.end()) outcome = &it->second;
    if (!outcome) {
        Diagnostics notes;
        run(fresh, notes);
        fresh.notes = notes.entries();
        outcome = keep ? &ws.Marches.emplace(std::move(key), std::move(fresh)).first->second : &fresh;
    }
    if (outcome->NormalDepth) ws.NormalDepth = *outcome->NormalDepth;
    if (outcome->NormalFlowArea) ws.NormalFlowArea = *outcome->NormalFlowArea;
    if (outcome->NormalHydraulicRadius) ws.NormalHydraulicRadius = *outcome->NormalHydraulicRadius;
    if (outcome->CompositeManningN0) ws.CompositeManningN[0] = *outcome->CompositeManningN0;
    if (outcome->CriticalVelocity) ws.CriticalVelocity = *outcome->CriticalVelocity;
    for (const Diagnostic& d : outcome->notes) ws.Notes.add(d.severity, d.step, d.what);
    return outcome->result;
}


// True, with a warning for `step`, when a search has taken kMarchStepCap steps.
bool march_step_cap_reached(SolverWorkState& ws, std::string_view step, int steps);
bool march_step_cap_reached(Diagnostics& notes, std::string_view step, int steps);

// The open height of culvert row i: rise less the bed depression.
inline double open_height(const SolverWorkState& ws, int i)
{
    return ws.BarrelRises[i] - ws.BedDepressions[i];
}

// "Box" and a stored "Rectangular" are the same barrel.
inline bool is_box_shape(std::string_view shape) { return shape == "Box" || shape == "Rectangular"; }

// Reads the barrels of the culvert record for a discharge level ("Design", "Max",
// any other text is "Check"): inlet coefficients and equation form, sizes in
// length units, slopes, full-barrel area and hydraulic radius above a depressed
// bed, and the level's discharge (per barrel unless "MCC"). Each value is set on
// its own: one that cannot be read keeps what it had and is named in the notes.
void load_barrel_inputs(SolverWorkState& ws, const CulvertRecord& record, std::string_view level);

// The lowest inlet and outlet bed elevations (invert plus depression) of the crossing.
void find_lowest_beds(SolverWorkState& ws);

}  // namespace engine
