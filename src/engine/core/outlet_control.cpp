#include "engine/core/outlet_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/checked_math.h"
#include "engine/core/flow_split.h"
#include "engine/core/roughness.h"
#include "engine/core/section_geometry.h"

namespace engine {
namespace {

std::string culvert_label(int i) { return "culvert " + std::to_string(i + 1); }

int last_row(const SolverWorkState& ws)
{
    return ws.CulvertType == "MCC" ? std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1) : 0;
}

// Width of the depressed bed's surface: the chord at the bed for circles, the
// span for boxes, the width of the cut for ellipses and arches (0 without a
// depression, where the barrel's own invert is the bottom of the flow).
double bed_width(const SolverWorkState& ws, int i)
{
    const std::string& shape = ws.BarrelShapes[i];
    const double d = ws.BedDepressions[i];
    if (shape == "Circular") return circular_bed_width(ws.BarrelRises[i], d).value_or(0.0);
    if (is_box_shape(shape)) return ws.BarrelSpans[i];
    return shape_bed_width(shape, ws.SectionRises[i], ws.BarrelSpans[i], d, ws.Units).value_or(0.0);
}

// Friction term k n^2 L / R^(4/3) of culvert row i over length L, with roughness n
// (its full barrel's where none is given).
std::optional<double> friction_term(const SolverWorkState& ws, int i, double L, std::optional<double> given_n = {})
{
    const double n = given_n.value_or(full_barrel_manning_n(ws, i));
    const auto radius_term = common::power(ws.FullHydraulicRadii[i], 4.0 / 3.0);
    if (!radius_term) return std::nullopt;
    return common::divide(ws.Units.FrictionLossK * n * n * L, *radius_term);
}

// Velocity head V^2 / 2g of culvert row i with the entrance, friction and bend losses.
double loss_head(const SolverWorkState& ws, int i, double V, std::optional<double> friction = {})
{
    return (1 + ws.Coefficients.Ke + friction.value_or(ws.FrictionFactors[i]) + ws.BendLossSum) * V * V /
           (2 * ws.Units.Gravity);
}

}  // namespace

std::optional<double> tailwater_elevation(const SolveContext& ctx, int level)
{
    const auto& surface = ctx.tailwater[std::size_t(std::clamp(level, 0, 2))];
    if (!surface) return std::nullopt;
    return surface->elevation();
}

namespace {

std::optional<double> over_bed(const SolveContext& ctx, int level, double bed, bool carrying)
{
    const auto& surface = ctx.tailwater[std::size_t(std::clamp(level, 0, 2))];
    if (!surface) return std::nullopt;
    // The datum less the bed to a billionth of a length unit: both are typed elevations
    // (and depressions), decimals far coarser than that, while their binary difference
    // carries noise of about 1e-14 that follows their digits. The depth is kept as it
    // was marched, the figure its own box shows.
    const double datum_over_bed = std::round((surface->datum - bed) * 1e9) / 1e9;
    const double depth = datum_over_bed + (carrying ? surface->carrying_depth : surface->depth);
    return depth > 0 ? depth : 0.0;
}

}  // namespace

std::optional<double> tailwater_over_bed(const SolveContext& ctx, int level, double bed)
{
    return over_bed(ctx, level, bed, false);
}

std::optional<double> carrying_tailwater_over_bed(const SolveContext& ctx, int level, double bed)
{
    return over_bed(ctx, level, bed, true);
}

double outlet_bed(const SolverWorkState& ws, int i) { return ws.OutletInverts[i] + ws.BedDepressions[i]; }

std::optional<double> tailwater_over(std::optional<double> surface, double bed)
{
    if (!surface) return std::nullopt;
    return std::max(*surface - bed, 0.0);
}

void outlet_tailwater_depth(SolveContext& ctx, int level)
{
    SolverWorkState& ws = ctx.ws;
    const std::string key = box_key("depthtw", level);
    if (ctx.boxes[key].empty()) ctx.boxes[key] = "0.0";

    const auto mean = [&](int i) {
        const double open = open_height(ws, i);
        const double dc = ws.CriticalDepths[i];
        return dc < open ? (dc + open) / 2 : open;
    };
    if (ws.CulvertType != "MCC") {
        ws.CriticalCrownMean = mean(0);
    } else {
        ws.CriticalCrownMean = 0;
        for (int i = 0; i <= last_row(ws); ++i) ws.CriticalCrownMean = std::max(ws.CriticalCrownMean, mean(i));
    }
    // A single or broken-back culvert's lowest outlet bed is its own.
    const auto TW = tailwater_over_bed(ctx, level, ws.LowestOutletBed);
    ws.OutletTailwaterDepth = TW && *TW > ws.CriticalCrownMean ? *TW : ws.CriticalCrownMean;
}

double full_barrel_manning_n(const SolverWorkState& ws, int i)
{
    // The friction loss is a full barrel's. A box's roughness at its normal depth
    // leaves out the top slab, which only a full box wets, so it steps down by the
    // slab's share where the normal depth reaches the slab, and the outlet-control
    // headwater with it, although the discharge rose. A box takes its full
    // section's roughness, walls, slab and bed, at every discharge.
    if (ws.CompositeManningN[i] != 0 && !is_box_shape(ws.BarrelShapes[i])) return ws.CompositeManningN[i];
    const auto perimeter = common::divide(ws.FullAreas[i], ws.FullHydraulicRadii[i]);
    const double B = bed_width(ws, i);
    if (!perimeter || *perimeter <= 0) return ws.WallManningN[i];
    return (ws.BedManningN[i] * B + ws.WallManningN[i] * (*perimeter - B)) / *perimeter;
}

double friction_at_discharge(const SolverWorkState& ws, int i, double q)
{
    if (ws.CulvertType != "MCC" || !(q > 0) || ws.BedDepressions[i] == 0 || !(ws.BarrelSlopes[i] > 0) ||
        is_box_shape(ws.BarrelShapes[i]))
        return ws.FrictionFactors[i];
    const auto n = composite_n_at(ws, i, q);
    const auto f = n && *n > 0 ? friction_term(ws, i, ws.BarrelLengths[i], *n) : std::nullopt;
    return f.value_or(ws.FrictionFactors[i]);
}

void friction_loss_factor(SolveContext& ctx)
{
    constexpr std::string_view kStep = "friction_loss_factor";
    SolverWorkState& ws = ctx.ws;
    ws.FrictionFactor = 0;
    ws.FrictionFactors = {};
    if (ws.CulvertType == "BBC") {
        if (const auto f = friction_term(ws, 0, ws.BrokenBackLength))
            ws.FrictionFactor = ws.FrictionFactors[0] = *f;
        else
            ws.Notes.warn(kStep, "culvert 1: the full hydraulic radius is 0: no friction loss");
        return;
    }
    for (int i = 0; i <= last_row(ws); ++i) {
        const auto L = column_number(ctx.record, culvert_column("C_LENGTH", i));
        const auto f = L ? friction_term(ws, i, *L) : std::nullopt;
        if (!f) {
            ws.Notes.warn(kStep, culvert_label(i) + ": no length or no full hydraulic radius: no friction loss");
            continue;
        }
        ws.FrictionFactors[i] = *f;
        ws.FrictionFactor = std::max(ws.FrictionFactor, *f);
    }
}

double bend_loss_coefficient(double A)
{
    if (!std::isfinite(A) || A == 0) return 0;
    if (A <= 10) return (0.13 / 10) * A;
    if (A <= 20) return 0.13 + 0.012 * (A - 10);
    if (A <= 30) return 0.25 + 0.01 * (A - 20);
    if (A <= 45) return 0.35 + (0.12 / 15) * (A - 30);
    if (A <= 65) return 0.47 + 0.006 * (A - 45);
    if (A <= 90) return 0.59 + 0.0044 * (A - 65);
    return 0.7;
}

void broken_back_bend_losses(SolveContext& ctx)
{
    constexpr std::string_view kStep = "broken_back_bend_losses";
    SolverWorkState& ws = ctx.ws;
    const CulvertRecord& r = ctx.record;
    ws.BendLossSum = 0;
    const auto missing = [&](std::string_view column) {
        ws.Notes.warn(kStep, std::string(column) + " is empty or not a number: the bend losses after it are left out");
    };

    for (const char* column : {"C_SKEW", "C_SKEW_S2", "C_SKEW_S3"}) {
        double angle = 0;
        if (!column_text(r, column).empty()) {
            const auto value = column_number(r, column);
            if (!value) return missing(column);
            angle = *value;
        }
        ws.BendLossSum += bend_loss_coefficient(angle);
    }

    const auto number = [&](const char* column) { return column_number(r, column); };
    const auto L1 = number("C_LENGTH");
    if (!L1) return missing("C_LENGTH");
    double L2 = 0;
    if (!column_text(r, "C_LENGTH_S2").empty()) {
        const auto value = number("C_LENGTH_S2");
        if (!value) return missing("C_LENGTH_S2");
        L2 = *value;
    }
    // Sine of a segment's slope angle from its fall dz over its length L.
    const auto sine = [](double dz, double L) { return common::divide(dz, std::sqrt(L * L + dz * dz)).value_or(0.0); };
    constexpr double kDegreesPerRadian = 180 / kPi;

    const auto inlet = number("IN_ELEV");
    const auto start_b = number("IN_ELEV_S2");
    const auto outlet = number("OUT_ELEV");
    if (!inlet) return missing("IN_ELEV");
    if (!start_b) return missing("IN_ELEV_S2");
    if (!outlet) return missing("OUT_ELEV");
    const double dz1 = std::fabs(*inlet - *start_b);
    double theta1 = 0;
    double theta2 = 0;
    if (column_text(r, "C_LENGTH_S3").empty()) {
        const double dz2 = std::fabs(*start_b - *outlet);
        theta1 = kDegreesPerRadian * std::fabs(sine(dz1, *L1) - sine(dz2, L2));
    } else {
        const auto L3 = number("C_LENGTH_S3");
        const auto start_c = number("IN_ELEV_S3");
        if (!L3) return missing("C_LENGTH_S3");
        if (!start_c) return missing("IN_ELEV_S3");
        const double dz2 = std::fabs(*start_b - *start_c);
        const double dz3 = std::fabs(*start_c - *outlet);
        theta1 = kDegreesPerRadian * std::fabs(sine(dz1, *L1) - sine(dz2, L2));
        theta2 = kDegreesPerRadian * std::fabs(sine(dz2, L2) - sine(dz3, *L3));
    }
    ws.BendLossSum += bend_loss_coefficient(theta1);
    ws.BendLossSum += bend_loss_coefficient(theta2);
}

void outlet_control_headwater(SolveContext& ctx, int level)
{
    SolverWorkState& ws = ctx.ws;
    if (ws.CulvertType == "MCC") return outlet_control_by_culvert(ctx, level);
    const auto V = common::divide(ws.LevelDischarge, ws.FullAreas[0]);
    if (!V) {
        ws.Notes.warn("outlet_control_headwater", "culvert 1: the full area is 0: no outlet-control headwater");
        return;
    }
    ws.OutletControlHead = loss_head(ws, 0, *V);
    ws.OutletControlHeadShown = ws.OutletControlHead;
    ws.CriticalDepth = std::max(ws.CriticalDepth, ws.CriticalDepths[0]);
    // The head stands on the outlet bed, which already includes a depressed bed.
    ws.OutletControlHwElevation = ws.LowestOutletBed + ws.OutletTailwaterDepth + ws.OutletControlHeadShown;
}

std::optional<BarrelOutletControl> barrel_outlet_control(const SolverWorkState& ws, int i, double q, double dc,
                                                         std::optional<double> tailwater_surface,
                                                         std::optional<double> friction)
{
    // The culvert's own outlet bed (with its depression) under the one tailwater
    // surface of the level.
    return barrel_outlet_control_at(ws, i, q, dc, tailwater_over(tailwater_surface, outlet_bed(ws, i)), friction);
}

std::optional<BarrelOutletControl> barrel_outlet_control_at(const SolverWorkState& ws, int i, double q, double dc,
                                                            std::optional<double> tw_here,
                                                            std::optional<double> friction)
{
    const auto V = common::divide(q, ws.FullAreas[i]);
    if (!V) return std::nullopt;
    const double open = open_height(ws, i);
    const double mean = dc < open ? (dc + open) / 2 : open;
    const double bed = outlet_bed(ws, i);
    BarrelOutletControl oc;
    oc.ho = tw_here && *tw_here > mean ? *tw_here : mean;
    oc.H = loss_head(ws, i, *V, friction);
    oc.elevation = bed + oc.ho + oc.H;
    return oc;
}

void outlet_control_by_culvert(SolveContext& ctx, int level)
{
    SolverWorkState& ws = ctx.ws;
    const std::string key = box_key("depthtw", level);
    if (ctx.boxes[key].empty()) ctx.boxes[key] = "0.0";
    // A culvert that carries nothing sets no outlet control, unless none carries
    // anything (a discharge of 0): then each stands at no flow.
    bool any_flowing = false;
    for (int i = 0; i <= last_row(ws); ++i) any_flowing = any_flowing || ws.BarrelDischarges[i] > 0;
    std::optional<BarrelOutletControl> highest;
    for (int i = 0; i <= last_row(ws); ++i) {
        if (any_flowing && !(ws.BarrelDischarges[i] > 0)) continue;
        const auto oc = barrel_outlet_control_at(ws, i, ws.BarrelDischarges[i], ws.CriticalDepths[i],
                                                 tailwater_over_bed(ctx, level, outlet_bed(ws, i)));
        if (!oc) {
            ws.Notes.warn("outlet_control_headwater", culvert_label(i) + ": the full area is 0: no outlet-control head");
            continue;
        }
        if (!highest || oc->elevation > highest->elevation) highest = oc;
        ws.CriticalDepth = std::max(ws.CriticalDepth, ws.CriticalDepths[i]);
    }
    if (!highest) {
        ws.OutletControlHead = ws.OutletControlHeadShown = 0;
        return;
    }
    ws.OutletTailwaterDepth = highest->ho;
    ws.OutletControlHead = ws.OutletControlHeadShown = highest->H;
    ws.OutletControlHwElevation = highest->elevation;
}

void controlling_headwater(SolverWorkState& ws)
{
    ws.ControllingHwElevation = ws.InletControlHwElevation > ws.OutletControlHwElevation ? ws.InletControlHwElevation
                                                                                         : ws.OutletControlHwElevation;
}

}  // namespace engine
