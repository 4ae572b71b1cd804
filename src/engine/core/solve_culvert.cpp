#include "engine/core/solve_culvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/vector_state.h"
#include "culvert/core/road_profile_minimum.h"
#include "engine/core/flow_depths.h"
#include "engine/core/flow_split.h"
#include "engine/core/inlet_control.h"
#include "engine/core/input_checks.h"
#include "engine/core/outlet_control.h"
#include "engine/core/outlet_sections.h"
#include "engine/core/overtopping.h"
#include "engine/core/pressure_flow.h"
#include "engine/core/roughness.h"
#include "engine/core/tailwater.h"

namespace engine {

std::optional<double> SolveContext::box_number(const std::string& key) const
{
    const auto it = boxes.find(key);
    return it == boxes.end() ? std::nullopt : common::parse_number(it->second);
}

std::optional<double> level_discharge(const CulvertRecord& record, int level)
{
    // A discharge of 0 carries no flow to solve for: HDS-5's outlet-control depth
    // (dc + D) / 2 would put a headwater half a barrel deep with nothing flowing.
    const auto q = column_number(record, kDischargeColumns[std::clamp(level, 0, 2)]);
    if (q && *q > 0) return q;
    return std::nullopt;
}

namespace {

std::string fixed2(double value) { return common::format_fixed(value, 2); }

// A culvert's outlet velocity, or nothing when the level did not compute it.
std::string velocity_text(const SolverWorkState& ws, int culvert)
{
    return ws.OutletVelocityKnown[culvert] ? fixed2(ws.OutletVelocities[culvert]) : std::string();
}

// The roadway values, or the message that refuses the solve.
std::optional<std::string> read_roadway(SolveContext& ctx)
{
    RoadwayValues& road = ctx.road;
    if (column_text(ctx.record, "RWOPTIONVAL") == "RWP") {
        culvert::RoadwayProfile profile;
        if (!column_text(ctx.record, "XROADBUFSTR").empty()) {
            culvert::CulvertRecord packed;
            packed[culvert::CulvertColumn::XROADBUFSTR] = column_text(ctx.record, "XROADBUFSTR");
            packed[culvert::CulvertColumn::ROADELBUFSTR] = column_text(ctx.record, "ROADELBUFSTR");
            const auto unpacked = culvert::unpack_roadway_profile(packed);
            if (!unpacked.outcome) return "No results computed.  " + unpacked.outcome.message();
            profile = unpacked.value;
        }
        const culvert::RoadProfileMinimum minimum =
            culvert::Min_Road_El(profile, column_text(ctx.record, "ROAD_WIDTH"));
        if (!minimum.min_elevation || minimum.status == culvert::RoadProfileStatus::PointNotANumber)
            return "No results computed.  " + minimum.message();
        road.RoadProfileStations = minimum.stations;
        road.RoadProfileElevations = minimum.elevations;
        road.RoadProfileLastIndex = minimum.last_index;
        road.MinRoadElevation = *minimum.min_elevation;
    } else {
        const auto lowest = column_number(ctx.record, "ROADELMIN");
        if (!lowest) return std::string("No results computed.  Check your input for the minimum roadway elevation.");
        road.MinRoadElevation = *lowest;
    }
    const auto width = column_number(ctx.record, "ROAD_WIDTH");
    if (!width) return std::string("No results computed.  Check your input for the roadway width.");
    road.RoadWidth = *width;
    return std::nullopt;
}

// The barrels the solve cannot use: a size (Dia./Rise, and Span where the shape
// has one), a length, a Manning n (and the bed's under a depressed bed) or a
// barrel count that is not a positive number, in the
// culverts in use and the given segments of a broken-back barrel. The message
// names the first such box, by its heading and its culvert row as the input
// window shows them. An empty count is one barrel, as the input window fills it.
std::optional<std::string> barrel_refusal(const CulvertRecord& record, int last_culvert)
{
    const auto refuse = [](std::string_view box, std::string_view row) {
        return "No results computed.  Check your input for " + std::string(box) + " of Culvert # " +
               std::string(row) + ": it must be a positive number.";
    };
    const auto positive = [&](std::string_view column) {
        const auto value = column_number(record, column);
        return value && std::isfinite(*value) && *value > 0;
    };
    for (int i = 0; i <= last_culvert; ++i) {
        const std::string row = std::to_string(i + 1);
        if (!positive(culvert_column("C_LENGTH", i))) return refuse("Length", row);
        const std::string count = culvert_column("C_NUMBER", i);
        if (!column_text(record, count).empty() &&
            !(positive(count) && common::round_half_even(*column_number(record, count), 0) >= 1))
            return refuse("Num. Of Barrels", row);
        if (!positive(culvert_column("C_DIARISE", i))) return refuse("Dia./Rise", row);
        if (!positive(culvert_column("C_MANNING", i))) return refuse("Mannings - n", row);
        const std::string bed_n = culvert_column("C_N_BED", i);
        if (positive(culvert_column("C_DEPRESSION", i)) && !column_text(record, bed_n).empty() && !positive(bed_n))
            return refuse("n-Bed", row);
        if (column_text(record, culvert_column("C_SHAPE", i)) != "Circular" &&
            !positive(culvert_column("C_SPAN", i)))
            return refuse("Span", row);
    }
    if (column_text(record, "CULVERT_TYPE") == "BBC")
        for (const auto& [column, row] : {std::pair{"C_LENGTH_S2", "1 B"}, std::pair{"C_LENGTH_S3", "1 C"}})
            if (!column_text(record, column).empty() && !positive(column)) return refuse("Length", row);
    return std::nullopt;
}

// A road whose crest (its constant elevation, or the profile's lowest point) stands at
// or below the lowest inlet invert of the culverts in use: water over the road would
// stand below every inlet, so no pool feeds both. The message names the roadway box
// and the invert.
std::optional<std::string> road_below_inlets(const SolveContext& ctx)
{
    const CulvertRecord& record = ctx.record;
    const int last = find_culverts_in_use(record);
    std::optional<double> lowest;
    int lowest_row = 0;
    for (int i = 0; i <= last; ++i) {
        const auto invert = column_number(record, culvert_column("IN_ELEV", i));
        if (invert && (!lowest || *invert < *lowest)) {
            lowest = invert;
            lowest_row = i;
        }
    }
    const double crest = ctx.road.MinRoadElevation;
    if (!lowest || crest > *lowest) return std::nullopt;
    const std::string unit = common::is_english(ctx.ws.UnitSystem) ? " ft" : " m";
    const std::string road = column_text(record, "RWOPTIONVAL") == "RWP"
                                 ? "the lowest point of the Roadway Profile, "
                                 : "the Top Of Road Elevation, ";
    std::string text = "No results computed.  Check your input for " + road + fixed2(crest) + unit +
                       ": it must stand above the lowest Inlet Elevation of the culverts, " + fixed2(*lowest) + unit;
    if (last > 0) text += " (Culvert # " + std::to_string(lowest_row + 1) + ")";
    return text + ".";
}

// Copies the texts the shared steps left in the work state (the level's hidden
// section boxes, KECOEFF) into the boxes.
void take_step_texts(SolveContext& ctx)
{
    for (auto& [key, text] : ctx.ws.ResultTexts) ctx.boxes[key] = text;
    ctx.ws.ResultTexts.clear();
}

void start_level(SolveContext& ctx, int level)
{
    const std::string_view name = kLevelNames[level];
    ctx.ws.Notes.set_level(name);
    reset_work_state(ctx.ws);
    load_barrel_inputs(ctx.ws, ctx.record, name);
    find_lowest_beds(ctx.ws);
}

// Each culvert's critical depth, critical velocity and composite roughness at its
// own barrel discharge.
void crossing_critical_depths(SolverWorkState& ws)
{
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    // Each march also leaves its velocity in row 0; culvert 1's own is kept apart.
    PerCulvert velocities{};
    for (int i = 0; i <= last; ++i) {
        const std::string& shape = ws.BarrelShapes[i];
        const double Q = ws.BarrelDischarges[i];
        const double d = ws.BedDepressions[i];
        if (shape == "Circular")
            ws.CriticalDepths[i] = critical_depth_circular(ws, Q, ws.BarrelRises[i], d);
        else if (is_box_shape(shape))
            ws.CriticalDepths[i] = critical_depth_box(ws, Q, ws.BarrelSpans[i], ws.SectionRises[i], d);
        else
            ws.CriticalDepths[i] = critical_depth_shape(ws, shape, ws.BarrelSpans[i], ws.SectionRises[i], Q, d);
        velocities[i] = ws.CriticalVelocity;
    }
    for (int i = 0; i <= last; ++i) ws.CriticalVelocities[i] = velocities[i];

    // The composite roughness of a depressed bed at the depth of the culvert's own
    // discharge, for its friction loss (the capacity step took it at the crossing's
    // whole discharge through this culvert's barrels).
    const PerCulvert capacity_n = ws.CompositeManningN;
    for (int i = 0; i <= last; ++i) {
        const double q = ws.BarrelDischarges[i];
        const double d = ws.BedDepressions[i];
        if (!(q > 0) || d == 0 || ws.BarrelSlopes[i] <= 0) continue;
        const double nw = ws.WallManningN[i], nb = ws.BedManningN[i], S = ws.BarrelSlopes[i];
        const std::string& shape = ws.BarrelShapes[i];
        std::optional<double> n;
        if (shape == "Circular")
            n = composite_n_circular(ws, ws.BarrelRises[i], d, nw, nb, S, q);
        else if (is_box_shape(shape))
            n = composite_n_box(ws, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, q);
        else
            n = composite_n_shape(ws, shape, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, q);
        ws.CompositeManningN[i] = n && *n > 0 ? *n : capacity_n[i];
    }

}

// Culvert row i of a crossing at its share of the level's pool: its own inlet- and
// outlet-control figures, and which of them controls it. None where it carries nothing
// or its figures cannot be computed.
std::optional<CrossingRow> culvert_row(const SolveContext& ctx, int level, int i)
{
    const SolverWorkState& ws = ctx.ws;
    const double q = ws.BarrelDischarges[i];
    if (!(q > 0)) return std::nullopt;
    const auto hw = barrel_inlet_headwater(ws, i, q);
    const auto TW = tailwater_over_bed(ctx, level, outlet_bed(ws, i));
    const auto oc = barrel_outlet_control_at(ws, i, q, ws.CriticalDepths[i], TW);
    if (!hw || !oc) return std::nullopt;
    CrossingRow row;
    row.culvert = i;
    row.flowing = true;
    row.discharge = ws.BarrelCounts[i] * q;
    row.inlet_hw = std::max(*hw, 0.0) + ws.BedDepressions[i];
    row.inlet_hw_elevation = ws.InletInverts[i] + row.inlet_hw;
    row.tailwater_depth = TW.value_or(0.0);
    row.critical_depth = ws.CriticalDepths[i];
    row.outlet_depth = oc->ho;
    row.outlet_head = oc->H;
    row.outlet_hw_elevation = oc->elevation;
    // The higher headwater controls; inlet control where the two stand level, as the
    // level's controlling headwater takes the outlet's only where it is not lower.
    row.outlet_control = !(row.inlet_hw_elevation > oc->elevation);
    return row;
}

// Each culvert of a crossing that carries flow: the higher of its own inlet control (on
// its own bed) and outlet control (on its own outlet bed), at its own share.
std::array<std::optional<double>, 4> culvert_controlling_headwaters(const SolveContext& ctx, int level)
{
    std::array<std::optional<double>, 4> control{};
    for (int i = 0; i <= std::clamp(ctx.ws.LastCulvertIndex, 0, 3); ++i)
        if (const auto row = culvert_row(ctx, level, i))
            control[std::size_t(i)] = std::max(row->inlet_hw_elevation, row->outlet_hw_elevation);
    return control;
}

// Outlet control, the controlling headwater and the level's row, after inlet control.
void outlet_control_and_results(SolveContext& ctx, int level, bool broken_back)
{
    outlet_tailwater_depth(ctx, level);
    friction_loss_factor(ctx);
    if (broken_back) broken_back_bend_losses(ctx);
    outlet_control_headwater(ctx, level);
    controlling_headwater(ctx.ws);
    // Each culvert's outlet under its own control: a single or broken-back culvert's is
    // the level's; a crossing's culvert follows the higher of its own inlet- and
    // outlet-control headwaters at its share of the pool.
    std::array<bool, kCulvertRows> outlet_control{};
    if (ctx.ws.CulvertType != "MCC") {
        outlet_control[0] = !(ctx.ws.InletControlHwElevation > ctx.ws.OutletControlHwElevation);
    } else {
        for (int i = 0; i <= std::clamp(ctx.ws.LastCulvertIndex, 0, kCulvertRows - 1); ++i)
            if (const auto row = culvert_row(ctx, level, i)) outlet_control[std::size_t(i)] = row->outlet_control;
    }
    outlet_sections(ctx, level, outlet_control);
    take_step_texts(ctx);
    show_level_results(ctx, level);
    LevelFigures& f = ctx.figures[level];
    f.solved = true;
    f.InletControlHwElevation = ctx.ws.InletControlHwElevation;
    f.OutletControlHwElevation = ctx.ws.OutletControlHwElevation;
    f.ControllingHwElevation = ctx.ws.ControllingHwElevation;
    const SolverWorkState& ws = ctx.ws;
    f.CulvertDischarges = {};
    f.CulvertControllingHw = {};
    f.CulvertControllingHw[0] = ws.ControllingHwElevation;
    f.CriticalCrownMean = ws.CriticalCrownMean;
    if (ws.CulvertType != "MCC") {
        f.BarrelDischarge = ws.LevelDischarge;
        f.CulvertDischarges[0] = ws.BarrelCounts[0] * ws.LevelDischarge;
        f.TailwaterOverOutlet = tailwater_over_bed(ctx, level, ws.LowestOutletBed);
    } else {
        for (int i = 0; i <= std::clamp(ws.LastCulvertIndex, 0, 3); ++i)
            f.CulvertDischarges[i] = ws.BarrelCounts[i] * ws.BarrelDischarges[i];
        f.CulvertControllingHw = culvert_controlling_headwaters(ctx, level);
        f.TailwaterOverOutlet.reset();
        if (f.crossing_row.culvert >= 0 && tailwater_elevation(ctx, level))
            f.TailwaterOverOutlet = f.crossing_row.tailwater_depth;
    }
}

// The notes a level gives again when it is solved a second time, once only.
void drop_repeated_notes(Diagnostics& notes, std::size_t first_repeat)
{
    const std::vector<Diagnostic> entries = notes.entries();
    const std::string level = notes.level();
    notes.clear();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Diagnostic& e = entries[k];
        const auto same = [&](const Diagnostic& o) {
            return o.severity == e.severity && o.level == e.level && o.step == e.step && o.what == e.what;
        };
        if (k >= first_repeat && std::any_of(entries.begin(), entries.begin() + first_repeat, same)) continue;
        notes.set_level(e.level);
        notes.add(e.severity, e.step, e.what);
    }
    notes.set_level(level);
}

// An overtopped level solved again with each culvert carrying its share: the
// flow state, inlet and outlet control and the level's row then describe the
// culverts at the discharge they carry, not at the level's whole discharge.
void solve_level_at_shares(SolveContext& ctx, int level, const OvertopShares& shares)
{
    SolverWorkState& ws = ctx.ws;
    const std::size_t first_repeat = ws.Notes.entries().size();
    if (ws.CulvertType == "MCC") {
        culvert_flows_at_shares(ctx, level, shares.per_barrel);
        crossing_critical_depths(ws);
        inlet_control_headwater(ws);
        outlet_control_and_results(ctx, level, false);
    } else {
        ws.LevelDischarge = shares.per_barrel[0];
        ws.CriticalDepth = 0;
        barrel_flow_state(ws, kLevelNames[level]);
        inlet_control_headwater(ws);
        outlet_control_and_results(ctx, level, ws.CulvertType == "BBC");
    }
    drop_repeated_notes(ws.Notes, first_repeat);
}

void finish_level(SolveContext& ctx, int level, bool broken_back)
{
    outlet_control_and_results(ctx, level, broken_back);
    roadway_overtopping(ctx, level, solve_level_at_shares);
}

// A level whose discharge is empty, 0 or not a number is not solved: its boxes
// show nothing rather than the figures of a discharge of 0, and one warning
// says so.
void leave_level_unsolved(SolveContext& ctx, int level)
{
    for (const std::string& key : level_box_keys(level)) ctx.boxes[key] = "";
    ctx.ws.Notes.set_level(kLevelNames[level]);
    ctx.ws.Notes.warn(kUnsolvedLevelStep,
                      std::string(kDischargeColumns[level]) + " is empty, 0 or not a number: the level is not solved");
}

void solve_level_single_or_broken_back(SolveContext& ctx, int level, bool broken_back)
{
    start_level(ctx, level);
    barrel_flow_state(ctx.ws, kLevelNames[level]);
    inlet_control_headwater(ctx.ws);
    finish_level(ctx, level, broken_back);
}

}  // namespace

int find_culverts_in_use(const CulvertRecord& record)
{
    if (column_text(record, "CULVERT_TYPE") != "MCC") return 0;
    int last = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto length = column_number(record, culvert_column("C_LENGTH", k));
        if (!length || *length == 0) break;
        last = k;
    }
    return last;
}

void reset_work_state(SolverWorkState& ws)
{
    const int last = std::clamp(ws.ResetLastIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) {
        for (PerCulvert* values : {&ws.FullAreas, &ws.InletInverts, &ws.OutletInverts, &ws.BarrelDischarges,
                                   &ws.CriticalDepths, &ws.OutletVelocities,
                                   &ws.BarrelRises, &ws.BarrelLengths, &ws.BarrelSlopes, &ws.WallManningN, &ws.BedDepressions, &ws.BedManningN,
                                   &ws.SectionRises, &ws.BarrelSpans, &ws.FullHydraulicRadii, &ws.NormalDepths})
            (*values)[i] = 0;
        ws.BarrelShapes[i].clear();
    }
    ws.OutletVelocityKnown = {};
    for (double* value : {&ws.SplitHeadwater, &ws.BendLossSum, &ws.LowestInletBed, &ws.LowestOutletBed,
                          &ws.BrokenBackLength, &ws.LevelDischarge, &ws.CapacitySum, &ws.NormalHydraulicRadius,
                          &ws.WeirCoefficient, &ws.OvertopDepth, &ws.InletControlHw, &ws.InletControlHwElevation,
                          &ws.OutletControlHwElevation, &ws.CriticalDepth, &ws.OutletTailwaterDepth,
                          &ws.ControllingHwElevation})
        *value = 0;
}

namespace {

// A barrel whose crown at the inlet stands above the lowest point of the road: the
// road cannot pass over it as built, and the overtopping figures assume it does. The
// solve goes on; a warning names both elevations.
void warn_crowns_above_road(SolveContext& ctx)
{
    SolverWorkState& ws = ctx.ws;
    const double road = ctx.road.MinRoadElevation;
    const int last = ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
    for (int i = 0; i <= last; ++i) {
        const auto invert = column_number(ctx.record, culvert_column("IN_ELEV", i));
        const auto rise = column_number(ctx.record, culvert_column("C_DIARISE", i));
        if (!invert || !rise) continue;
        const double crown = *invert + *rise / ws.Units.SizeUnitsPerLength;
        if (!(crown > road)) continue;
        ws.Notes.warn("crown_above_road", "the crown of culvert # " + std::to_string(i + 1) + " at its inlet, " +
                                              fixed2(crown) + ", stands above the lowest roadway elevation, " +
                                              fixed2(road) +
                                              "; check the barrel's rise and inlet elevation and the roadway "
                                              "elevations");
    }
}

// A depression typed above 0 but thinner than the thinnest bed is solved as no bed
// (see depressed_bed_in_use); the warning names the typed figure, which stays as typed.
void warn_thin_beds(SolveContext& ctx)
{
    const SolverWorkState& ws = ctx.ws;
    const int last = ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
    const char* unit = common::is_english(ws.UnitSystem) ? " in" : " mm";
    for (int i = 0; i <= last; ++i) {
        const std::string column = culvert_column("C_DEPRESSION", i);
        const auto typed = column_number(ctx.record, column);
        if (!typed || !depressed_bed_too_thin(*typed, ws.Units)) continue;
        ctx.ws.Notes.warn(kThinBedStep, "the Culvert Depression of culvert # " + std::to_string(i + 1) + ", " +
                                            column_text(ctx.record, column) + unit + ", is thinner than " +
                                            common::shortest_text(ws.Units.ThinnestBed) + unit +
                                            " and is solved as no depressed bed");
    }
}

// The level's row of a crossing: its governing culvert, the largest rise (the first of
// equal rises), which depends on the barrels alone and so never changes as the water
// moves. Where it carries nothing the row names it with no flow figures.
CrossingRow crossing_row(const SolveContext& ctx, int level)
{
    const SolverWorkState& ws = ctx.ws;
    const int g = std::clamp(ws.GoverningCulvert, 0, std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1));
    if (auto row = culvert_row(ctx, level, g)) {
        row->velocity = ws.OutletVelocityKnown[g] ? std::optional<double>(ws.OutletVelocities[g]) : std::nullopt;
        return *row;
    }
    CrossingRow dry;
    dry.culvert = g;
    dry.tailwater_depth = tailwater_over_bed(ctx, level, outlet_bed(ws, g)).value_or(0.0);
    return dry;
}

}  // namespace

void show_level_results(SolveContext& ctx, int b)
{
    SolverWorkState& ws = ctx.ws;
    ResultTexts& boxes = ctx.boxes;
    // The inlet- and outlet-control figures of the level's row.
    const auto show_row = [&](double inlet_hw, double inlet_elevation, double dc, double ho, double H,
                              double outlet_elevation, const std::string& velocity) {
        boxes[box_key("hwic", b)] = fixed2(inlet_hw);
        boxes[box_key("hwicel", b)] = fixed2(inlet_elevation);
        boxes[box_key("crit_depth", b)] = fixed2(dc);
        boxes[box_key("houtlet", b)] = fixed2(ho);
        boxes[box_key("H_Outlet", b)] = fixed2(H);
        boxes[box_key("El_houtlet", b)] = fixed2(outlet_elevation);
        boxes[box_key("outletvel", b)] = velocity;
    };
    boxes[box_key("controlhwel", b)] = fixed2(ws.ControllingHwElevation);
    if (ws.CulvertType != "MCC") {
        show_row(ws.InletControlHw, ws.InletControlHwElevation, ws.CriticalDepth, ws.OutletTailwaterDepth,
                 ws.OutletControlHeadShown, ws.OutletControlHwElevation, velocity_text(ws, 0));
        return;
    }

    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 2);
    for (int j = 0; j <= last; ++j) {
        boxes[culvert_discharge_key(b, j)] = common::format_fixed(ws.BarrelCounts[j] * ws.BarrelDischarges[j], 1);
        // The outlet step wrote the depth at the outlet of each culvert that carries flow.
        if (!(ws.BarrelDischarges[j] > 0)) boxes[culvert_depth_key(b, j)] = fixed2(0);
    }
    // The level's row shows the figures of one culvert, the governing one, as the crossing
    // report does, and names it: the largest inlet head of one culvert beside the largest
    // outlet head of another would describe no culvert of the crossing. A governing culvert
    // that carries nothing has no flow figures to show.
    const CrossingRow& row = ctx.figures[b].crossing_row = crossing_row(ctx, b);
    if (row.flowing) {
        show_row(row.inlet_hw, row.inlet_hw_elevation, row.critical_depth, row.outlet_depth, row.outlet_head,
                 row.outlet_hw_elevation, row.velocity ? fixed2(*row.velocity) : std::string());
    } else {
        for (const char* box : {"hwic", "hwicel", "crit_depth", "houtlet", "H_Outlet", "El_houtlet", "outletvel"})
            boxes[box_key(box, b)] = "";
    }
}

void solve_level_single(SolveContext& ctx, int level) { solve_level_single_or_broken_back(ctx, level, false); }

void solve_level_broken_back(SolveContext& ctx, int level) { solve_level_single_or_broken_back(ctx, level, true); }

void solve_level_multiple(SolveContext& ctx, int level)
{
    SolverWorkState& ws = ctx.ws;
    start_level(ctx, level);
    // The full barrels' capacities and roughness (a culvert that does not fall has
    // no Manning capacity: its full section's roughness), and the friction term of
    // outlet control with them, for the pool's balance.
    if (crossing_lies_flat(ws))
        flat_crossing_capacity(ws);
    else
        compute_full_flow_capacity(ws);
    const std::size_t first_repeat = ws.Notes.entries().size();
    friction_loss_factor(ctx);
    const PerCulvert pool_friction = ws.FrictionFactors;
    const double pool_friction_max = ws.FrictionFactor;
    // One pool over all culverts: each carries the discharge at which its own
    // controlling headwater stands at the pool, and together they carry the level's.
    const double Q = ws.LevelDischarge;
    const PoolBalance pool = balance_pool(ws, Q, ws.LowestInletBed, tailwater_elevation(ctx, level));
    PerCulvert shares = pool.shares.per_barrel;
    if (!pool.found)
        ws.Notes.warn("split_culvert_discharges",
                      "no pool carries the discharge: the culverts have no finite headwater at it");
    // A rounding's worth above the discharge at the pool (or, at the bound, the
    // shortfall) is taken off (or put on) every culvert alike.
    if (const auto scale = common::divide(Q, pool.culverts))
        for (double& q : shares) q *= *scale;
    else
        ws.Notes.warn("split_culvert_discharges", "no culvert carries any discharge at the pool found");
    ws.SplitHeadwater = ws.SplitHeadwaterResult = pool.shares.W - ws.LowestInletBed;
    culvert_flows_at_shares(ctx, level, shares);
    crossing_critical_depths(ws);
    inlet_control_headwater(ws);
    outlet_control_and_results(ctx, level, false);
    drop_repeated_notes(ws.Notes, first_repeat);
    // The road's pool is struck with the friction the culverts' pool was: each depressed
    // culvert's at its trial share (friction_at_discharge), the capacity step's where
    // that has none; the friction factors of the figures above belong to the shares
    // found below the road.
    ws.FrictionFactors = pool_friction;
    ws.FrictionFactor = pool_friction_max;
    roadway_overtopping(ctx, level, solve_level_at_shares);
}

SolveResult solve_culvert(const std::map<std::string, std::string>& culvert, std::string_view unit_system)
{
    // The caller's Qt code may have left the AVX upper halves in use, which
    // slows the solve's SSE arithmetic, several times over on some
    // processors. Cleared once here: nothing the solve calls (the C and C++
    // libraries) leaves them in use again.
    common::clear_upper_vector_state();
    SolveContext ctx(culvert, unit_system);
    clear_results(ctx.boxes);
    SolveResult result;
    const auto finish = [&](SolveStatus status) {
        result.status = status;
        ctx.boxes["CULVERT_NUMBER"] = column_text(ctx.record, "CULVERT_NUMBER");
        result.results = std::move(ctx.boxes);
        result.diagnostics = std::move(ctx.ws.Notes);
        result.writebacks = std::move(ctx.writebacks);
        result.messages = std::move(ctx.messages);
        result.levels = ctx.figures;
        for (int level = 0; level < 3; ++level) result.tailwater_surfaces[std::size_t(level)] = tailwater_elevation(ctx, level);
        result.BrokenBackLength = ctx.ws.BrokenBackLength;
        return std::move(result);
    };

    const auto design = column_number(ctx.record, "DESIGNDISCHARGE");
    if (!design || *design <= 0) {
        result.message = kNoDischargeMessage;
        return finish(SolveStatus::Refused);
    }
    const auto maximum = column_number(ctx.record, "MAXQ");
    if (!maximum) {
        result.message = "No results computed.  Check your input for maximum discharge.";
        return finish(SolveStatus::Refused);
    }
    if (*design > *maximum) {
        result.message = kMaxBelowDesignMessage;
        return finish(SolveStatus::Refused);
    }
    if (const auto refusal = barrel_refusal(ctx.record, find_culverts_in_use(ctx.record))) {
        result.message = *refusal;
        return finish(SolveStatus::Refused);
    }
    for (const auto& refusal : {depression_refusal(ctx.record, find_culverts_in_use(ctx.record), unit_system),
                                far_elevation_refusal(ctx.record, find_culverts_in_use(ctx.record), unit_system)})
        if (refusal) {
            result.message = *refusal;
            return finish(SolveStatus::Refused);
        }
    if (const auto refusal = read_roadway(ctx)) {
        result.message = *refusal;
        return finish(SolveStatus::Refused);
    }
    if (const auto refusal = road_below_inlets(ctx)) {
        result.message = *refusal;
        return finish(SolveStatus::Refused);
    }
    ctx.boxes[box_key("minRoadEle")] = fixed2(ctx.road.MinRoadElevation);

    SolverWorkState& ws = ctx.ws;
    ws.CulvertType = column_text(ctx.record, "CULVERT_TYPE");
    ws.LastCulvertIndex = ws.ResetLastIndex = find_culverts_in_use(ctx.record);

    warn_crowns_above_road(ctx);
    warn_thin_beds(ctx);
    for (const std::string& warning : placeholder_elevation_warnings(ctx.record, ws.LastCulvertIndex, unit_system))
        ws.Notes.warn(kPlaceholderElevationStep, warning);
    compute_tailwater(ctx);
    for (int level = 0; level < 3; ++level) {
        if (!level_discharge(ctx.record, level))
            leave_level_unsolved(ctx, level);
        else if (ws.CulvertType == "SCC")
            solve_level_single(ctx, level);
        else if (ws.CulvertType == "BBC")
            solve_level_broken_back(ctx, level);
        else
            solve_level_multiple(ctx, level);
    }
    ws.Notes.set_level("");
    return finish(ws.Notes.has_warnings() ? SolveStatus::SolvedWithWarnings : SolveStatus::Solved);
}

}  // namespace engine
