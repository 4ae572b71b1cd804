#include "engine/core/flow_split.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/roughness.h"
#include "engine/core/section_geometry.h"

namespace engine {
namespace {

// Area, wall perimeter and bed width of a flow section above a depressed bed.
struct WetSection {
    double area;
    double walls;
    double bed;
    double depth;
};

std::optional<WetSection> circular_section(double D, double e, double y)
{
    const auto below = circular_segment(D, e);
    const auto half_chord = common::square_root((D / 2) * (D / 2) - (D / 2 - e) * (D / 2 - e));
    if (!below || !half_chord) return std::nullopt;
    const double B = 2 * *half_chord;
    if (y >= D - e) return WetSection{kPi * D * D / 4 - below->area, kPi * D - below->perimeter, B, D - e};
    const auto wet = circular_segment(D, e + y);
    if (!wet) return std::nullopt;
    return WetSection{wet->area - below->area, wet->perimeter - below->perimeter, B, y};
}

// Elliptical and arch barrels, by the part-full regressions.
std::optional<WetSection> shape_section(std::string_view shape, double r, double s, double e, double y, bool for_march)
{
    double B = s;
    if (shape == "Elliptical") {
        const auto ratio = common::divide((e - r / 2) * (e - r / 2), (r / 2) * (r / 2));
        const auto half_chord = ratio ? common::square_root((s / 2) * (s / 2) * (1 - *ratio)) : std::nullopt;
        if (!half_chord) return std::nullopt;
        B = 2 * *half_chord;
    }
    double Ae = 0, Pe = 0;
    if (e != 0) {
        Ae = part_area_shape(shape, r, s, e);
        const double Re = part_hydrad_shape(shape, r, s, e);
        Pe = Re == 0 ? 2 * e : Ae / Re;
    }
    if (y >= r - e) {
        double Af = 0, Pf = 0;
        if (for_march) {
            if (shape == "Elliptical") {
                Af = kPi * r * s / 4;
                Pf = kPi * (r + s) / 2;
            } else {
                Af = part_full_area_shape(shape, r, s);
                const auto p = common::divide(Af, part_full_hydrad_shape(shape, r, s));
                if (!p) return std::nullopt;
                Pf = *p;
            }
        } else {
            Af = part_area_shape(shape, r, s, r);
            const auto p = common::divide(Af, part_hydrad_shape(shape, r, s, r));
            if (!p) return std::nullopt;
            Pf = *p;
        }
        return WetSection{Af - Ae, Pf - Pe, B, r - e};
    }
    const double Ay = part_area_shape(shape, r, s, e + y);
    const double Ry = part_hydrad_shape(shape, r, s, e + y);
    auto Py = common::divide(Ay, Ry);
    if (for_march && (!Py || *Py == 0)) Py = 2 * y;
    if (!Py) return std::nullopt;
    return WetSection{Ay - Ae, *Py - Pe, B, y};
}

void write_section(SolveContext& ctx, int level, const SectionFlow& flow)
{
    const SectionKeys keys = section_keys(level);
    ctx.boxes[keys.hydrad] = common::format_fixed(flow.radius, 2);
    ctx.boxes[keys.area] = common::format_fixed(flow.area, 2);
    ctx.boxes[keys.perimeter] = common::format_fixed(flow.perimeter, 2);
    ctx.boxes[keys.depth] = common::format_fixed(flow.depth, 2);
}

}  // namespace

std::optional<SectionFlow> culvert_section_flow(const SolverWorkState& ws, int i, double y, bool for_march)
{
    const std::string& shape = ws.BarrelShapes[i];
    const double e = ws.BedDepressions[i];
    const double nw = ws.WallManningN[i];
    const double nb = ws.BedManningN[i];
    std::optional<WetSection> wet;
    std::optional<double> n;
    if (shape == "Circular") {
        wet = circular_section(ws.BarrelRises[i], e, y);
    } else if (is_box_shape(shape)) {
        const double r = ws.SectionRises[i];
        const double s = ws.BarrelSpans[i];
        if (y >= r - e) {
            // A full box: the top slab is wall too.
            const double h = r - e;
            wet = WetSection{h * s, 2 * h + s, s, h};
        } else {
            wet = WetSection{y * s, 2 * y, s, y};
        }
    } else {
        wet = shape_section(shape, ws.SectionRises[i], ws.BarrelSpans[i], e, y, for_march);
    }
    if (!wet) return std::nullopt;
    const double P = wet->walls + wet->bed;
    n = common::divide(wet->walls * nw + wet->bed * nb, P);
    const auto R = common::divide(wet->area, P);
    if (!n || !R) return std::nullopt;
    const auto Q = manning_discharge(ws.Units.ManningK, *n, ws.BarrelSlopes[i], wet->area, *R);
    if (!Q) return std::nullopt;
    return SectionFlow{*Q, wet->area, P, *R, wet->depth};
}

void march_split_headwater(SolveContext& ctx)
{
    constexpr std::string_view kStep = "march_split_headwater";
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    ws.SplitHeadwater = 0;
    for (int steps = 0;; ++steps) {
        if (march_step_cap_reached(ws, kStep, steps)) break;
        double total = 0;
        ws.SplitHeadwater += kMarchStep;
        const double W = ws.LowestInletBed + ws.SplitHeadwater;
        for (int i = 0; i <= last; ++i) {
            const double bed = ws.InletInverts[i] + ws.BedDepressions[i];
            if (bed >= W) continue;
            const auto flow = culvert_section_flow(ws, i, W - bed, true);
            if (flow) {
                ws.NormalFlowArea = flow->area;
                ws.NormalHydraulicRadius = flow->radius;
                total += flow->discharge * ws.BarrelCounts[i];
            }
        }
        if (W > ctx.road.MinRoadElevation) break;
        if (total >= ws.LevelDischarge) break;
    }
    ws.SplitHeadwaterResult = ws.SplitHeadwater;
}

void split_culvert_discharges(SolveContext& ctx, int level)
{
    constexpr std::string_view kStep = "split_culvert_discharges";
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    const double W = ws.LowestInletBed + ws.SplitHeadwaterResult;
    for (int i = 0; i <= last; ++i) {
        const double open = open_height(ws, i);
        ws.NormalDepths[i] = std::clamp(W - (ws.InletInverts[i] + ws.BedDepressions[i]), 0.0, std::max(open, 0.0));
        ws.BarrelDischarges[i] = 0;
        ws.OutletVelocities[i] = 0;
        if (ws.NormalDepths[i] <= 0) continue;
        const auto flow = culvert_section_flow(ws, i, ws.NormalDepths[i], false);
        if (!flow || flow->area == 0) {
            // A culvert that cannot be computed carries nothing here; it does not
            // keep the full-flow capacity left by the capacity step.
            ws.Notes.warn(kStep, "culvert " + std::to_string(i + 1) +
                                     ": no discharge (zero roughness or perimeter, or a negative slope); it carries nothing");
            continue;
        }
        ws.NormalFlowArea = flow->area;
        ws.NormalHydraulicRadius = flow->radius;
        ws.BarrelDischarges[i] = flow->discharge;
        ws.OutletVelocities[i] = flow->discharge / flow->area;
        if (i == 0) write_section(ctx, level, *flow);
    }
    double total = 0;
    for (int i = 0; i <= last; ++i) total += ws.BarrelCounts[i] * ws.BarrelDischarges[i];
    if (ws.LevelDischarge > total) {
        const auto scale = common::divide(ws.LevelDischarge, total);
        if (!scale) {
            ws.Notes.warn(kStep, "no culvert carries any discharge at the headwater found");
            return;
        }
        // The velocity follows the discharge the culvert is given, over the same area.
        for (int i = 0; i <= last; ++i) {
            ws.BarrelDischarges[i] *= *scale;
            ws.OutletVelocities[i] *= *scale;
        }
    }
}

void culvert_flows_at_headwater(SolveContext& ctx, int level, double W, const PerCulvert& per_barrel)
{
    SolverWorkState& ws = ctx.ws;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) {
        ws.NormalDepths[i] =
            std::clamp(W - (ws.InletInverts[i] + ws.BedDepressions[i]), 0.0, std::max(open_height(ws, i), 0.0));
        ws.BarrelDischarges[i] = per_barrel[i];
        ws.OutletVelocities[i] = 0;
        if (ws.NormalDepths[i] <= 0 || !(per_barrel[i] > 0)) continue;
        const auto flow = culvert_section_flow(ws, i, ws.NormalDepths[i], false);
        if (!flow || flow->area == 0) {
            ws.Notes.warn("split_culvert_discharges",
                          "culvert " + std::to_string(i + 1) + ": no flow area at the overtopping water level");
            continue;
        }
        ws.OutletVelocities[i] = per_barrel[i] / flow->area;
        if (i == 0) write_section(ctx, level, *flow);
    }
}

}  // namespace engine
