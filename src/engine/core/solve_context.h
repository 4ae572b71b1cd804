#pragma once

// Everything one solve works on: the culvert record (with the write-backs the
// solve makes into it), the work state, the result boxes as texts, the
// roadway values, and the messages shown on the way.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result_boxes.h"
#include "engine/core/work_state.h"

namespace engine {

// The roadway as the solver reads it: the crest of the roadway weir (its lowest
// elevation), the road width across the flow, and the profile points.
struct RoadwayValues {
    double MinRoadElevation = 0;
    double RoadWidth = 0;
    std::vector<double> RoadProfileStations;
    std::vector<double> RoadProfileElevations;
    int RoadProfileLastIndex = -1;  // index of the last profile point; -1 for none
};

// The flow section at one culvert's outlet at a level (one barrel), HDS-5's outlet
// velocity: at the depth its control leaves there (outlet_sections), with the area,
// wetted perimeter, hydraulic radius and top width of its section at that depth and
// the velocity Q / A.
struct OutletFlow {
    double depth = 0;      // above the (depressed) bed, at most the open height
    double area = 0;       // one barrel's flow area
    double perimeter = 0;  // walls above the bed and the bed's width (the slab too when full)
    double radius = 0;     // area over perimeter
    double top_width = 0;  // 0 in a full barrel
    double velocity = 0;   // the barrel's discharge over the area
    bool full = false;     // the flow fills the open height
    bool outlet_control = false;  // the depth followed outlet control (else inlet control)
};

// The culvert of a crossing whose figures a level's row of the culvert report shows, and
// those figures, all of that one culvert: the crossing's governing culvert, the largest
// rise (the first of equal rises), whatever the water does. `culvert` is -1 where the
// crossing has none; `flowing` is false where it carries nothing at the level, and its
// flow figures are then not figures of any flow.
struct CrossingRow {
    int culvert = -1;                  // 0 to 3
    bool flowing = false;              // it carries flow at the level
    double discharge = 0;              // through all its barrels
    double inlet_hw = 0;               // inlet-control headwater above its invert (a depressed bed included)
    double inlet_hw_elevation = 0;     // its invert + inlet_hw
    double tailwater_depth = 0;        // the level's tailwater above its own outlet bed, not below 0
    double critical_depth = 0;         // dc
    double outlet_depth = 0;           // ho
    double outlet_head = 0;            // H
    double outlet_hw_elevation = 0;    // its outlet bed + ho + H
    std::optional<double> velocity;    // outlet velocity, when computed
    bool outlet_control = false;       // its own outlet-control headwater is not below its inlet's
};

// The headwater figures of one level as numbers, before they are rounded into boxes.
struct LevelFigures {
    bool solved = false;
    double InletControlHwElevation = 0;
    double OutletControlHwElevation = 0;
    double ControllingHwElevation = 0;  // after overtopping: the overtopping water level
    bool overtopped = false;
    double OvertopElevation = 0;  // the pool of culverts and road, when overtopped
    double OvertopDischarge = 0;  // over the road
    double CulvertDischarge = 0;  // through all culverts, when overtopped
    // The discharge of each culvert (all its barrels) that the level's headwater
    // figures describe; culvert 1 alone for a single or broken-back culvert.
    std::array<double, 4> CulvertDischarges{};
    // The discharge of one barrel of a single or broken-back culvert (0 for a crossing), and
    // (dc + D) / 2 of outlet control, ho = max(TW, (dc + D) / 2) with D the height open to
    // the flow (a crossing's largest), both at the discharge the level's figures describe.
    double BarrelDischarge = 0;
    double CriticalCrownMean = 0;
    // Each culvert's own controlling headwater elevation (the higher of its inlet- and
    // outlet-control elevations) at the discharge its figures describe; none for a
    // culvert that carries no flow.
    std::array<std::optional<double>, 4> CulvertControllingHw{};
    CrossingRow crossing_row;  // a crossing ("MCC") only
    // The section at each culvert's outlet (culvert 1 alone for a single or broken-back
    // culvert); none for a culvert that carries nothing or whose section has no value.
    std::array<std::optional<OutletFlow>, 4> outlets;
    // The tailwater over the outlet bed that ho was taken against: the surface less culvert
    // 1's outlet bed, or a crossing's less the bed of the culvert its row shows; none
    // without a tailwater surface (or, for a crossing, without a culvert carrying flow).
    std::optional<double> TailwaterOverOutlet;
};

// A level's tailwater surface as the tailwater step found it: the datum its depth
// stands on (a channel's bottom or lowest ground point; for a rating curve or a
// constant elevation, the surface itself) and the depth above it (marched in steps of
// 0.001, as the depth box shows it before rounding). Kept apart, the tailwater over an
// outlet bed that is the datum is that depth itself, whatever the datum's digits.
struct TailwaterSurface {
    double datum = 0;
    double depth = 0;
    // A channel's depth where it carries the level's discharge, between the march's last
    // two steps: the outlet velocity under the tailwater takes its area there, so that it
    // does not fall each time a rising discharge passes a step of the march.
    double carrying_depth = 0;
    double elevation() const { return datum + depth; }
};

struct SolveContext {
    SolveContext(CulvertRecord culvert, std::string_view unit_system)
        : record(std::move(culvert)), ws(unit_system)
    {
    }

    CulvertRecord record;  // the culvert as read, with the write-backs applied
    SolverWorkState ws;
    ResultTexts boxes;
    RoadwayValues road;
    std::map<std::string, std::string> writebacks;  // columns of the record the solve rewrote
    std::vector<std::string> messages;              // messages shown to the user mid-solve

    std::array<LevelFigures, 3> figures;

    // The tailwater surface of each level (0 Design, 1 Max, 2 Check) as the tailwater step
    // computed it; none where it computed none. Every comparison and difference of the
    // solve takes it from here, not from the rounded texts of its boxes.
    std::array<std::optional<TailwaterSurface>, 3> tailwater;

    // Rewrites a column of the culvert record, as the input window's box would be.
    void write_back(const std::string& column, const std::string& text)
    {
        record[column] = text;
        writebacks[column] = text;
    }

    // A box's text as a number; no value for an empty or non-numeric text.
    std::optional<double> box_number(const std::string& key) const;
};

// The columns of the levels' discharges: design, maximum, check.
inline constexpr std::array<std::string_view, 3> kDischargeColumns{"DESIGNDISCHARGE", "MAXQ", "CHECKQ"};

// The discharge of a level (0 Design, 1 Max, 2 Check) as the record gives it: the
// crossing's total. No value when the text is empty, 0 or not a number.
std::optional<double> level_discharge(const CulvertRecord& record, int level);

}  // namespace engine
