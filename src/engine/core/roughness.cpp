#include "engine/core/roughness.h"

#include <algorithm>
#include <string>

#include "common/checked_math.h"
#include "engine/core/section_geometry.h"

namespace engine {
namespace {

// Composite n and hydraulic radius of a flow section: area A above the bed, bed
// width B, wall perimeter Pw.
struct CompositeSection {
    std::optional<double> n;
    std::optional<double> radius;
};

CompositeSection composite_section(double A, double B, double Pw, double nw, double nb)
{
    const double wetted = B + Pw;
    return {common::divide(nb * B + nw * Pw, wetted), common::divide(A, wetted)};
}

}  // namespace

std::optional<double> manning_velocity(double K, double n, double S, double R)
{
    const auto root_slope = common::square_root(S);
    const auto radius_term = common::power(R, 2.0 / 3.0);
    if (!root_slope || !radius_term) return std::nullopt;
    return common::divide(K * *root_slope * *radius_term, n);
}

std::optional<double> manning_discharge(double K, double n, double S, double A, double R)
{
    const auto velocity = manning_velocity(K, n, S, R);
    if (!velocity) return std::nullopt;
    return common::finite(*velocity * A);
}

std::optional<double> composite_n_circular(SolverWorkState& ws, double D, double d, double nw, double nb,
                                           double S, double q)
{
    constexpr std::string_view kStep = "composite_n_circular";
    const auto below = circular_segment(D, d);
    const auto half_chord = common::square_root((D / 2) * (D / 2) - (D / 2 - d) * (D / 2 - d));
    if (!below || !half_chord) {
        ws.Notes.warn(kStep, "no section below the bed (zero diameter, or the bed outside the barrel)");
        return std::nullopt;
    }
    const double B = 2 * *half_chord;
    double y = d;
    for (int steps = 0;; ++steps) {
        if (march_step_cap_reached(ws, kStep, steps)) return std::nullopt;
        y += kMarchStep;
        const auto wet = circular_segment(D, y);
        if (!wet) break;
        const double A = wet->area - below->area;
        const double Pw = wet->perimeter - below->perimeter;
        const CompositeSection section = composite_section(A, B, Pw, nw, nb);
        if (!section.n || !section.radius) break;
        ws.NormalFlowArea = A;
        ws.NormalHydraulicRadius = *section.radius;
        const auto Q = manning_discharge(ws.Units.ManningK, *section.n, S, A, *section.radius);
        if (!Q) {
            ws.Notes.warn(kStep, "Manning's equation has no value (negative slope or zero roughness)");
            return std::nullopt;
        }
        const bool at_crown = y > D - kMarchStep;
        if (!at_crown && *Q >= q) {
            ws.NormalDepth = y - d;
            return section.n;
        }
        if (at_crown || y == D - kMarchStep) {
            ws.Notes.note(kStep, "no depth below the crown carries the discharge: the barrel flows full");
            ws.NormalDepth = D - d;
            ws.NormalFlowArea = D * D * kPi / 4 - below->area;
            const double full_walls = D * kPi - below->perimeter;
            const CompositeSection full = composite_section(ws.NormalFlowArea, B, full_walls, nw, nb);
            if (!full.n || !full.radius) break;
            ws.NormalHydraulicRadius = *full.radius;
            return full.n;
        }
    }
    ws.Notes.warn(kStep, "no wetted perimeter at a trial depth");
    return std::nullopt;
}

double composite_n_box(SolverWorkState& ws, double r, double s, double d, double nw, double nb, double S,
                       double q)
{
    constexpr std::string_view kStep = "composite_n_box";
    const double last_trial = r - d - kMarchStep;
    double h = kMarchStep;
    double n = 0;
    double velocity = 0;  // a trial whose velocity cannot be computed keeps the previous one
    // The last trial is one step below the top slab, whatever the rounding of the sum.
    for (int steps = 0; h <= last_trial + kMarchStep / 2; ++steps, h += kMarchStep) {
        if (march_step_cap_reached(ws, kStep, steps)) break;
        const double A = h * s;
        const CompositeSection section = composite_section(A, s, 2 * h, nw, nb);
        ws.NormalDepth = h;
        ws.NormalFlowArea = A;
        if (section.radius) ws.NormalHydraulicRadius = *section.radius;
        if (section.n) n = *section.n;
        if (const auto v = manning_velocity(ws.Units.ManningK, n, S, ws.NormalHydraulicRadius)) velocity = *v;
        if (velocity * A >= q) return n;
    }
    // Full, like a circular barrel: the normal depth is the open height.
    ws.NormalDepth = std::max(r - d, kMarchStep);
    ws.Notes.note(kStep, "no depth below the top slab carries the discharge: the barrel flows full");
    if (const auto full = common::divide((2 * (r - d) + s) * nw + s * nb, 2 * (r - d + s))) n = *full;
    return n;
}

std::optional<double> composite_n_shape(SolverWorkState& ws, std::string_view shape, double r, double s,
                                        double d, double nw, double nb, double S, double q)
{
    const MarchKey key{"composite_n_shape", std::string(shape), {r, s, d, nw, nb, S, q, ws.Units.ManningK}};
    return memo_march(ws, key, [&](MarchOutcome& out, Diagnostics& notes) {
        constexpr std::string_view kStep = "composite_n_shape";
        const bool elliptical = shape == "Elliptical";
        const ShapeRegressions section(shape, r, s);
        const double Af = section.full_area();
        const double Rf = section.full_hydrad();
        out.NormalHydraulicRadius = Rf;

        const auto bed_ratio = common::divide(d, r);
        if (!bed_ratio) {
            notes.warn(kStep, "the rise is 0");
            return;
        }
        double Ad = 0;
        double Pd = 0;
        if (*bed_ratio != 0) {
            Ad = section.area(d);
            const auto p = common::divide(Ad, section.hydrad(d));
            if (!p) {
                notes.warn(kStep, "no perimeter below the bed");
                return;
            }
            Pd = *p;
        }
        double B = s;
        if (elliptical) {
            const auto half_chord =
                common::square_root((s / 2) * (s / 2) * (1 - (d - r / 2) * (d - r / 2) / ((r / 2) * (r / 2))));
            if (!half_chord) {
                notes.warn(kStep, "the bed depression is outside the ellipse");
                return;
            }
            B = 2 * *half_chord;
        }

        double y = d + kMarchStep;
        double n = 0;
        for (int steps = 0; y <= r; ++steps, y += kMarchStep) {
            if (march_step_cap_reached(notes, kStep, steps)) return;
            const double Ay = std::min(std::max(section.area(y), 0.001), Af);
            const double Ry = std::min(std::max(section.hydrad(y), 0.001), Rf);
            const auto walls = common::divide(Ay, Ry);
            const double A = Ay - Ad;
            out.NormalFlowArea = A;
            const CompositeSection wet = walls ? composite_section(A, B, *walls - Pd, nw, nb) : CompositeSection{};
            const auto Q = wet.n && wet.radius ? manning_discharge(ws.Units.ManningK, *wet.n, S, A, *wet.radius)
                                               : std::nullopt;
            if (!Q) {
                notes.warn(kStep, "Manning's equation has no value (negative slope, zero roughness or no perimeter)");
                return;
            }
            n = *wet.n;
            if (*Q >= q) {
                out.NormalHydraulicRadius = *wet.radius;
                out.NormalDepth = y - d;
                out.result = n;
                return;
            }
        }
        out.NormalDepth = y - d;
        notes.note(kStep, "no depth up to the rise carries the discharge: the barrel flows full");
        out.result = n;
    });
}

bool compute_full_flow_capacity(SolverWorkState& ws)
{
    constexpr std::string_view kStep = "compute_full_flow_capacity";
    ws.NormalDepth = 0;
    ws.CapacitySum = 0;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) {
        const std::string culvert = "culvert " + std::to_string(i + 1) + ": ";
        ws.SectionRises[i] = ws.BarrelRises[i];
        ws.WorkingDepression = ws.BedDepressions[i];
        ws.CompositeManningN[i] = 0;
        // LevelDischarge of a single or broken-back culvert is already one barrel's.
        const auto q = ws.CulvertType == "MCC" ? common::divide(ws.LevelDischarge, ws.BarrelCounts[i])
                                               : std::optional<double>(ws.LevelDischarge);
        if (!q) {
            ws.Notes.warn(kStep, culvert + "the barrel count is 0");
            return false;
        }
        const double d = ws.BedDepressions[i];
        const double nw = ws.WallManningN[i];
        const double nb = ws.BedManningN[i];
        const double S = ws.BarrelSlopes[i];
        const std::string& shape = ws.BarrelShapes[i];
        std::optional<double> n;
        if (shape == "Circular")
            n = composite_n_circular(ws, ws.SectionRises[i], d, nw, nb, S, *q);
        else if (is_box_shape(shape))
            n = composite_n_box(ws, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, *q);
        else
            n = composite_n_shape(ws, shape, ws.SectionRises[i], ws.BarrelSpans[i], d, nw, nb, S, *q);
        if (!n) {
            ws.Notes.warn(kStep, culvert + "no composite roughness");
            return false;
        }
        ws.CompositeManningN[i] = *n;
        const auto capacity = manning_discharge(ws.Units.ManningK, *n, S, ws.FullAreas[i], ws.FullHydraulicRadii[i]);
        if (!capacity) {
            ws.Notes.warn(kStep, culvert + "no full-flow capacity (negative slope, zero roughness or radius)");
            return false;
        }
        ws.BarrelDischarges[i] = *capacity;
        ws.CapacitySum += ws.BarrelCounts[i] * *capacity;
    }
    return true;
}

}  // namespace engine
