#include "engine/core/flow_depths.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/pressure_flow.h"
#include "engine/core/roughness.h"
#include "engine/core/section_geometry.h"

namespace engine {
namespace {

// Critical discharge of a flow section: A (g A / T)^0.5. No value without a top width.
std::optional<double> critical_discharge(double g, double A, double T)
{
    const auto hydraulic_depth = common::divide(g * A, T);
    const auto root = hydraulic_depth ? common::square_root(*hydraulic_depth) : std::nullopt;
    if (!root) return std::nullopt;
    return common::finite(A * *root);
}

void set_critical_velocity(SolverWorkState& ws, double Q, double A)
{
    if (const auto v = common::divide(Q, A)) ws.CriticalVelocity = *v;
    ws.CriticalVelocities[0] = ws.CriticalVelocity;
}

// The hidden section columns of a level: hydraulic radius, area, perimeter, normal depth.
struct SectionColumns {
    const char* hydrad;
    const char* area;
    const char* perimeter;
    const char* depth;
};

std::optional<SectionColumns> section_columns(std::string_view level)
{
    if (level == "Design") return SectionColumns{"DHYDRAD", "DAREA", "DPERI", "DN_DES"};
    if (level == "Max") return SectionColumns{"MHYDRAD", "MAREA", "MPERI", "DN_MAX"};
    if (level == "Check") return SectionColumns{"CHYDRAD", "CAREA", "CPERI", "DN_CHK"};
    return std::nullopt;
}

}  // namespace

double critical_depth_circular(SolverWorkState& ws, double Q, double D, double d)
{
    constexpr std::string_view kStep = "critical_depth_circular";
    const double g = ws.Units.Gravity;
    double bed_area = 0;
    if (D / 2 == d)
        bed_area = D * D * kPi / 8;
    else if (const auto level = circle_level(D, d))
        bed_area = level->area;

    double y = d;
    double segment = 0;
    double top_width = 0;
    double A = 0;
    double critical = 0;
    for (int steps = 0;; ++steps) {
        if (march_step_cap_reached(ws, kStep, steps)) break;
        y += kMarchStep;
        if (y == D / 2) {
            segment = D * D * kPi / 8;
        } else if (const auto level = circle_level(D, y)) {
            segment = level->area;
            top_width = level->top_width;
        }
        A = segment - bed_area;
        if (const auto qc = critical_discharge(g, A, top_width)) critical = *qc;
        if (y > 0.999 * D) {
            ws.Notes.note(kStep, "the critical depth reaches the crown");
            y = D;
            break;
        }
        if (Q - critical <= 0.001) break;
    }
    set_critical_velocity(ws, Q, A);
    return y - d;
}

double critical_depth_box(SolverWorkState& ws, double Q, double B, double R, double d)
{
    constexpr std::string_view kStep = "critical_depth_box";
    const double g = ws.Units.Gravity;
    double y = 0;
    double A = 0;
    for (int steps = 0;; ++steps) {
        if (march_step_cap_reached(ws, kStep, steps)) break;
        y += kMarchStep;
        if (y >= R - d) {
            ws.Notes.note(kStep, "the critical depth reaches the top slab");
            A = (R - d) * B;
            y = R - d;
            break;
        }
        A = B * y;
        const double critical = A * std::sqrt(g * y);
        if (Q - critical < 0.001) break;
    }
    set_critical_velocity(ws, Q, A);
    return y;
}

double critical_depth_shape(SolverWorkState& ws, std::string_view shape, double B, double R, double Q, double d)
{
    const MarchKey key{"critical_depth_shape", std::string(shape), {B, R, Q, d, ws.Units.Gravity}};
    const auto depth = memo_march(ws, key, [&](MarchOutcome& out, Diagnostics& notes) {
        constexpr std::string_view kStep = "critical_depth_shape";
        const double g = ws.Units.Gravity;
        const ShapeRegressions section(shape, R, B);
        const double bed_area = d == 0 ? 0 : section.area(d);
        double y = d + kMarchStep;
        double A = 0;
        double critical = 0;
        for (int steps = 0; y <= R; ++steps, y += kMarchStep) {
            if (march_step_cap_reached(notes, kStep, steps)) break;
            A = section.area(y) - bed_area;
            if (const auto qc = critical_discharge(g, A, section.top_width(y))) critical = *qc;
            if (critical >= Q) {
                out.CriticalVelocity = common::divide(Q, A);
                out.result = y - d;
                return;
            }
        }
        notes.note(kStep, "no depth up to the rise reaches critical flow");
        out.CriticalVelocity = common::divide(Q, A);
        out.result = y - d;
    });
    ws.CriticalVelocities[0] = ws.CriticalVelocity;
    return *depth;
}

CriticalDepthTable::CriticalDepthTable(const SolverWorkState& ws, int i)
{
    const double g = ws.Units.Gravity;
    const std::string& shape = ws.BarrelShapes[i];
    const double d = ws.BedDepressions[i];
    double critical = 0;
    const auto add = [&](double depth, double area) {
        depths_.push_back(depth);
        areas_.push_back(area);
        greatest_.push_back(greatest_.empty() ? critical : std::max(greatest_.back(), critical));
    };
    if (shape == "Circular") {
        // As critical_depth_circular: values that cannot be computed keep the last ones.
        test_ = StopTest::Circular;
        const double D = ws.BarrelRises[i];
        double bed_area = 0;
        if (D / 2 == d)
            bed_area = D * D * kPi / 8;
        else if (const auto level = circle_level(D, d))
            bed_area = level->area;
        double y = d, segment = 0, top_width = 0, A = 0;
        for (int steps = 0; steps < kMarchStepCap; ++steps) {
            y += kMarchStep;
            if (y == D / 2) {
                segment = D * D * kPi / 8;
            } else if (const auto level = circle_level(D, y)) {
                segment = level->area;
                top_width = level->top_width;
            }
            A = segment - bed_area;
            if (const auto qc = critical_discharge(g, A, top_width)) critical = *qc;
            if (y > 0.999 * D) {
                y = D;
                break;
            }
            add(y - d, A);
        }
        end_depth_ = y - d;
        end_area_ = A;
    } else if (is_box_shape(shape)) {
        const double B = ws.BarrelSpans[i];
        const double open = ws.SectionRises[i] - d;
        double y = 0;
        for (int steps = 0; steps < kMarchStepCap; ++steps) {
            y += kMarchStep;
            if (y >= open) break;
            critical = B * y * std::sqrt(g * y);
            add(y, B * y);
        }
        end_depth_ = std::min(y, open);
        end_area_ = end_depth_ * B;
    } else {
        test_ = StopTest::Shape;
        const double R = ws.SectionRises[i];
        const double B = ws.BarrelSpans[i];
        const ShapeRegressions section(shape, R, B);
        const double bed_area = d == 0 ? 0 : section.area(d);
        double y = d + kMarchStep;
        double A = 0;
        for (int steps = 0; y <= R && steps < kMarchStepCap; ++steps, y += kMarchStep) {
            A = section.area(y) - bed_area;
            if (const auto qc = critical_discharge(g, A, section.top_width(y))) critical = *qc;
            add(y - d, A);
        }
        end_depth_ = y - d;
        end_area_ = A;
    }
}

bool CriticalDepthTable::stops(double Q, double critical) const
{
    switch (test_) {
    case StopTest::Circular: return Q - critical <= 0.001;
    case StopTest::Box: return Q - critical < 0.001;
    case StopTest::Shape: return critical >= Q;
    }
    return false;
}

CriticalDepthTable::Critical CriticalDepthTable::at(double Q) const
{
    // The test is monotone in the critical discharge, so the first march value
    // that meets it is the first whose running greatest critical discharge does.
    const auto first = std::partition_point(greatest_.begin(), greatest_.end(),
                                            [&](double critical) { return !stops(Q, critical); });
    const auto k = static_cast<std::size_t>(first - greatest_.begin());
    const double depth = k < depths_.size() ? depths_[k] : end_depth_;
    const double area = k < areas_.size() ? areas_[k] : end_area_;
    return {depth, common::divide(Q, area).value_or(0.0)};
}

void normal_depth_embedded_shape(SolverWorkState& ws, std::string_view shape, double rise, double span,
                                 double depression, double wall_n, double bed_n, double slope,
                                 double discharge)
{
    // The march carries the radius and roughness of the last step that had them, so
    // the values it starts from are inputs too.
    const double start_radius = ws.NormalHydraulicRadius;
    const double start_n = ws.CompositeManningN[0];
    const MarchKey key{"normal_depth_embedded_shape", std::string(shape),
                       {rise, span, depression, wall_n, bed_n, slope, discharge, ws.Units.ManningK, start_radius,
                        start_n}};
    memo_march(ws, key, [&](MarchOutcome& out, Diagnostics& notes) {
        constexpr std::string_view kStep = "normal_depth_embedded_shape";
        const double R = rise;
        const double B = span;
        const double d = depression;

        double b = 0;
        if (shape == "Elliptical") {
            const auto ratio = common::divide(d - R / 2, R / 2);
            const auto half_chord =
                ratio ? common::square_root((B / 2) * (B / 2) * (1 - *ratio * *ratio)) : std::nullopt;
            if (half_chord)
                b = 2 * *half_chord;
            else
                notes.warn(kStep, "the bed depression is outside the ellipse: no bed width");
        } else {
            b = B;
        }

        const ShapeRegressions section(shape, R, B);
        double bed_area = 0;
        double bed_perimeter = 0;
        if (d != 0) {
            bed_area = section.area(d);
            const double bed_radius = section.hydrad(d);
            bed_perimeter = bed_radius == 0 ? 2 * d : bed_area / bed_radius;
        }

        out.NormalDepth = kMarchStep;
        if (R - d < kMarchStep) {
            notes.warn(kStep, "the barrel has no open height above its bed");
            return;
        }
        double radius = start_radius;
        double n = start_n;
        double y = kMarchStep;
        double section_perimeter = 0;
        double Qn = 0;
        for (int steps = 0; y <= R - d; ++steps, y += kMarchStep) {
            if (march_step_cap_reached(notes, kStep, steps)) return;
            const double h = y + d >= R ? R : y + d;
            const double Ah = section.area(h);
            if (const auto p = common::divide(Ah, section.hydrad(h))) section_perimeter = *p;
            const double A = Ah - bed_area;
            const double walls = section_perimeter - bed_perimeter;
            out.NormalFlowArea = A;
            if (const auto r = common::divide(A, b + walls)) out.NormalHydraulicRadius = radius = *r;
            if (const auto composite = common::divide(wall_n * walls + bed_n * b, walls + b))
                out.CompositeManningN0 = n = *composite;
            out.NormalDepth = y;
            if (const auto q = manning_discharge(ws.Units.ManningK, n, slope, A, radius)) Qn = *q;
            if (Qn >= discharge) return;
        }
        out.NormalDepth = y;
        notes.note(kStep, "no depth up to the rise carries the discharge: the barrel flows full");
    });
}

void barrel_flow_state(SolverWorkState& ws, std::string_view level)
{
    constexpr std::string_view kStep = "barrel_flow_state";
    ws.WorkingDepression = ws.BedDepressions[0];
    ws.CompositeManningN[0] = 0;
    ws.NormalDepth = kMarchStep;
    ws.NormalFlowArea = 0;

    const std::string& shape = ws.BarrelShapes[0];
    const double Q = ws.LevelDischarge;
    const double d = ws.BedDepressions[0];
    const double nw = ws.WallManningN[0];
    const double nb = ws.BedManningN[0];
    const double S = ws.BarrelSlopes[0];
    // Uniform flow needs a falling barrel; a flat or adverse one has no normal depth.
    const bool has_normal_depth = S > 0;
    if (!has_normal_depth)
        ws.Notes.warn(kStep, "the barrel is flat or adverse (slope " + common::shortest_text(S) +
                                 "): normal depth, section values and outlet velocity are not defined");

    if (shape == "Circular") {
        if (has_normal_depth) {
            const auto n = composite_n_circular(ws, ws.BarrelRises[0], d, nw, nb, S, Q);
            if (!n) {
                ws.Notes.warn(kStep, "the normal depth could not be computed");
                return;
            }
            ws.CompositeManningN[0] = *n;
        }
        ws.CriticalDepths[0] = critical_depth_circular(ws, Q, ws.BarrelRises[0], d);
    } else if (is_box_shape(shape)) {
        if (has_normal_depth)
            ws.CompositeManningN[0] = composite_n_box(ws, ws.SectionRises[0], ws.BarrelSpans[0], d, nw, nb, S, Q);
        ws.CriticalDepths[0] = critical_depth_box(ws, Q, ws.BarrelSpans[0], ws.SectionRises[0], d);
    } else {
        if (has_normal_depth)
            normal_depth_embedded_shape(ws, shape, ws.SectionRises[0], ws.BarrelSpans[0], d, nw, nb, S, Q);
        ws.CriticalDepths[0] = critical_depth_shape(ws, shape, ws.BarrelSpans[0], ws.SectionRises[0], Q, d);
    }
    ws.BarrelDischarges[0] = Q;
    if (!has_normal_depth) return;
    ws.NormalDepths[0] = ws.NormalDepth;

    if (const auto columns = section_columns(level)) {
        ws.ResultTexts[columns->hydrad] = common::format_fixed(ws.NormalHydraulicRadius, 2);
        ws.ResultTexts[columns->area] = common::format_fixed(ws.NormalFlowArea, 2);
        const auto perimeter = common::divide(ws.NormalFlowArea, ws.NormalHydraulicRadius);
        if (!perimeter) {
            ws.Notes.warn(kStep, "the hydraulic radius is 0: no wetted perimeter, normal depth or velocity");
            return;
        }
        ws.ResultTexts[columns->perimeter] = common::format_fixed(*perimeter, 2);
        ws.ResultTexts[columns->depth] = common::format_fixed(ws.NormalDepths[0], 2);
    }
    const auto velocity = common::divide(Q, ws.NormalFlowArea);
    if (!velocity) {
        ws.Notes.warn(kStep, "the flow area is 0: no outlet velocity");
        return;
    }
    ws.OutletVelocities[0] = *velocity;

    // Full barrel: the normal depth reaches the open height. Half a step of
    // tolerance, so that a march that ends on the crown by repeated addition counts.
    if (ws.NormalDepths[0] < ws.BarrelRises[0] - ws.WorkingDepression - kMarchStep / 2) return;
    if (!compute_full_flow_capacity(ws)) return;
    const auto capacity = common::divide(ws.CapacitySum, ws.BarrelCounts[0]);
    if (!capacity) {
        ws.Notes.warn(kStep, "the barrel count is 0");
        return;
    }
    if (Q > *capacity) pressure_flow_single(ws);
}

}  // namespace engine
