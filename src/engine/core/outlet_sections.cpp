#include "engine/core/outlet_sections.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/checked_math.h"
#include "common/number_text.h"
#include "engine/core/flow_split.h"
#include "engine/core/outlet_control.h"

namespace engine {
namespace {

constexpr std::string_view kStep = "outlet_section";

// Halvings of a bracket: 50 narrow any depth far below a printed hundredth.
constexpr int kHalvings = 50;

int last_row(const SolverWorkState& ws)
{
    return ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
}

}  // namespace

double outlet_slope(const SolveContext& ctx, int i)
{
    const SolverWorkState& ws = ctx.ws;
    if (i != 0 || ws.CulvertType != "BBC") return ws.BarrelSlopes[i];
    const auto number = [&](const char* column) { return column_number(ctx.record, column); };
    const auto given = [&](const char* column) { return !column_text(ctx.record, column).empty(); };
    // The last segment runs from its own start to the outlet invert.
    const char* start = given("C_LENGTH_S3") ? "IN_ELEV_S3" : given("C_LENGTH_S2") ? "IN_ELEV_S2" : nullptr;
    const char* length = given("C_LENGTH_S3") ? "C_LENGTH_S3" : "C_LENGTH_S2";
    if (!start) return ws.BarrelSlopes[0];
    const auto top = number(start);
    const auto bottom = number("OUT_ELEV");
    const auto L = number(length);
    const auto slope = top && bottom && L ? common::divide(*top - *bottom, *L) : std::nullopt;
    return slope.value_or(ws.BarrelSlopes[0]);
}

double outlet_critical_depth(const SolverWorkState& ws, int i, double q, double march_depth)
{
    const CulvertSection section(ws, i);
    const double g = ws.Units.Gravity;
    double high = std::min(march_depth, section.open_height());
    double low = std::max(high - kMarchStep, 0.0);
    // Where the critical discharge cannot be had at the step's top (the crown closes the
    // section), or the step does not hold q, the march's depth stands.
    const auto at_high = section.critical_discharge(high, g);
    const auto at_low = section.critical_discharge(low, g);
    if (!at_high || !(*at_high >= q) || (at_low && *at_low >= q)) return march_depth;
    for (int k = 0; k < kHalvings; ++k) {
        const double mid = (low + high) / 2;
        const auto qc = section.critical_discharge(mid, g);
        (qc && *qc >= q ? high : low) = mid;
    }
    return high;
}

std::optional<OutletFlow> outlet_flow_section(const SolveContext& ctx, int level, int i, double q,
                                              bool outlet_control)
{
    const SolverWorkState& ws = ctx.ws;
    if (!(q > 0)) return std::nullopt;
    const double slope = outlet_slope(ctx, i);
    const CulvertSection section(ws, i, slope);
    const double open = section.open_height();
    if (!(open > 0)) return std::nullopt;

    // The barrel's own depth at the outlet, by its control.
    std::optional<double> own;
    if (!outlet_control && slope > 0) {
        if (const auto normal = section.carrying(q, false)) own = normal->depth;
    } else {
        own = outlet_critical_depth(ws, i, q, ws.CriticalDepths[i]);
    }
    if (!own) return std::nullopt;

    // The tailwater over the outlet bed: one at or above the open height drowns the
    // outlet; below it, the depth where the channel carries the level's discharge.
    const double bed = outlet_bed(ws, i);
    const auto tailwater = tailwater_over_bed(ctx, level, bed);
    const auto carrying = carrying_tailwater_over_bed(ctx, level, bed);
    const bool drowned = tailwater && *tailwater >= open;
    double depth = std::max(*own, carrying.value_or(0.0));
    if (drowned || depth >= open) depth = open;

    OutletFlow flow;
    flow.full = depth >= open;
    if (flow.full) {
        // The full barrel's own area and radius, those of its friction loss.
        const auto perimeter = common::divide(ws.FullAreas[i], ws.FullHydraulicRadii[i]);
        if (!perimeter || !(ws.FullAreas[i] > 0)) return std::nullopt;
        flow.depth = open;
        flow.area = ws.FullAreas[i];
        flow.perimeter = *perimeter;
        flow.radius = ws.FullHydraulicRadii[i];
    } else {
        const auto wet = section.flow_at_slope(depth, false, 1);
        if (!wet || !(wet->area > 0)) return std::nullopt;
        flow.depth = wet->depth;
        flow.area = wet->area;
        flow.perimeter = wet->perimeter;
        flow.radius = wet->radius;
    }
    const auto velocity = common::divide(q, flow.area);
    if (!velocity) return std::nullopt;
    flow.top_width = flow.full ? 0.0 : section.top_width(depth);
    flow.velocity = *velocity;
    flow.outlet_control = outlet_control;
    return flow;
}

void outlet_sections(SolveContext& ctx, int level, const std::array<bool, kCulvertRows>& outlet_control)
{
    SolverWorkState& ws = ctx.ws;
    LevelFigures& figures = ctx.figures[std::size_t(level)];
    figures.outlets = {};
    const bool crossing = ws.CulvertType == "MCC";
    for (int i = 0; i <= last_row(ws); ++i) {
        ws.OutletVelocities[i] = 0;
        ws.OutletVelocityKnown[i] = false;
        // A single or broken-back culvert's barrel carries the level's discharge of one
        // barrel (pressure flow's orifice march leaves a little more in BarrelDischarges).
        const double q = crossing ? ws.BarrelDischarges[i] : ws.LevelDischarge;
        if (!(q > 0)) {
            // A culvert that carries nothing has no flow leaving it.
            ws.OutletVelocityKnown[i] = true;
            continue;
        }
        const auto flow = outlet_flow_section(ctx, level, i, q, outlet_control[std::size_t(i)]);
        if (!flow) {
            ws.Notes.warn(kStep, "culvert " + std::to_string(i + 1) + ": no flow section at its outlet");
            continue;
        }
        ws.OutletVelocities[i] = flow->velocity;
        ws.OutletVelocityKnown[i] = true;
        if (i < int(figures.outlets.size())) figures.outlets[std::size_t(i)] = flow;
        if (crossing && i < 4) ctx.boxes[culvert_depth_key(level, i)] = common::format_fixed(flow->depth, 2);
        if (i == 0) {
            const SectionKeys keys = section_keys(level);
            ctx.boxes[keys.hydrad] = common::format_fixed(flow->radius, 2);
            ctx.boxes[keys.area] = common::format_fixed(flow->area, 2);
            ctx.boxes[keys.perimeter] = common::format_fixed(flow->perimeter, 2);
            ctx.boxes[keys.depth] = common::format_fixed(flow->depth, 2);
        }
    }
}

}  // namespace engine
