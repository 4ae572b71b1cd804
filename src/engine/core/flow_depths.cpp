#include "engine/core/flow_depths.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "common/checked_math.h"
#include "engine/core/flow_split.h"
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

}  // namespace

CriticalDepthTable::CriticalDepthTable(Shape kind, std::string_view shape, double D_or_R, double B, double d,
                                       const common::UnitConstants& units)
    : kind_(kind), D_(D_or_R), B_(B), d_(d), g_(units.Gravity)
{
    if (kind_ == Shape::Circular) {
        const double D = D_;
        if (D / 2 == d)
            bed_area_ = D * D * kPi / 8;
        else if (const auto level = circle_level(D, d))
            bed_area_ = level->area;
        y_ = d;
    } else if (kind_ == Shape::Box) {
        y_ = 0;
    } else {
        section_.emplace(shape, D_, B_, units);
        // The bed's area is the section's up to the bed: none for a bed of no height,
        // though the regression leaves an area at depth 0.
        bed_area_ = shape_below_bed(*section_, d).area;
        y_ = d + kMarchStep;
    }
}

bool CriticalDepthTable::stops(double Q, double critical) const
{
    // The circular and box marches stop where the critical discharge comes within
    // 0.001 (cfs or cms) of Q, and within a thousandth of Q for a discharge below 1:
    // an absolute 0.001 would stop a tiny discharge at the first sliver of depth,
    // whose velocity (Q over the sliver's area) is far above the critical velocity.
    const double tolerance = 0.001 * std::min(Q, 1.0);
    switch (kind_) {
    case Shape::Circular: return Q - critical <= tolerance;
    case Shape::Box: return Q - critical < tolerance;
    case Shape::Regression: return critical >= Q;
    }
    return false;
}

void CriticalDepthTable::step()
{
    const auto add = [&](double depth) {
        depths_.push_back(depth);
        areas_.push_back(A_);
        greatest_.push_back(greatest_.empty() ? critical_ : std::max(greatest_.back(), critical_));
    };
    const auto end = [&](double depth, std::string_view step, std::string_view what) {
        end_ = {depth, A_, true};
        Diagnostics notes;
        if (!what.empty()) notes.note(step, what);
        end_notes_ = notes.entries();
        done_ = true;
    };
    const auto capped = [&](std::string_view step) {
        if (steps_ < kMarchStepCap) return false;
        Diagnostics notes;
        march_step_cap_reached(notes, step, steps_);
        end_notes_ = notes.entries();
        return true;
    };
    if (kind_ == Shape::Circular) {
        // As the circular march: a level whose segment cannot be computed keeps the last values.
        constexpr std::string_view kStep = "critical_depth_circular";
        if (capped(kStep)) {
            end_ = {y_ - d_, A_, true};
            done_ = true;
            return;
        }
        const double D = D_;
        y_ += kMarchStep;
        if (y_ == D / 2) {
            segment_ = D * D * kPi / 8;
        } else if (const auto level = circle_level(D, y_)) {
            segment_ = level->area;
            top_width_ = level->top_width;
        }
        A_ = segment_ - bed_area_;
        if (const auto qc = critical_discharge(g_, A_, top_width_)) critical_ = *qc;
        if (y_ > 0.999 * D) {
            y_ = D;
            end(y_ - d_, kStep, "the critical depth reaches the crown");
            return;
        }
        add(y_ - d_);
    } else if (kind_ == Shape::Box) {
        constexpr std::string_view kStep = "critical_depth_box";
        if (capped(kStep)) {
            end_ = {y_, A_, true};
            done_ = true;
            return;
        }
        const double open = D_ - d_;
        y_ += kMarchStep;
        if (y_ >= open) {
            A_ = open * B_;
            y_ = open;
            end(y_, kStep, "the critical depth reaches the top slab");
            return;
        }
        A_ = B_ * y_;
        critical_ = A_ * std::sqrt(g_ * y_);
        add(y_);
    } else {
        constexpr std::string_view kStep = "critical_depth_shape";
        const std::string_view what = "no depth up to the rise reaches critical flow";
        if (!(y_ <= D_)) {
            end(y_ - d_, kStep, what);
            return;
        }
        if (capped(kStep)) {
            Diagnostics notes;
            for (const Diagnostic& e : end_notes_) notes.add(e.severity, e.step, e.what);
            notes.note(kStep, what);
            end_ = {y_ - d_, A_, true};
            end_notes_ = notes.entries();
            done_ = true;
            return;
        }
        A_ = section_->area(y_) - bed_area_;
        if (const auto qc = critical_discharge(g_, A_, section_->top_width(y_))) critical_ = *qc;
        add(y_ - d_);
        y_ += kMarchStep;
    }
    ++steps_;
}

CriticalDepthTable::Critical CriticalDepthTable::find(double Q)
{
    while (!done_ && (greatest_.empty() || !stops(Q, greatest_.back()))) step();
    const auto first = std::partition_point(greatest_.begin(), greatest_.end(),
                                            [&](double critical) { return !stops(Q, critical); });
    const auto k = static_cast<std::size_t>(first - greatest_.begin());
    if (k < depths_.size()) return {depths_[k], areas_[k], false};
    return end_;
}

CriticalDepthTable::DepthAndVelocity CriticalDepthTable::at(double Q)
{
    const Critical c = find(Q);
    return {c.depth, common::divide(Q, c.area).value_or(0.0)};
}

namespace {

CriticalDepthTable& table_for(const SolverWorkState& ws, CriticalDepthTable::Shape kind, std::string_view shape, double D,
                              double B, double d)
{
    // The kind is part of the key: a circle and a box of the same numbers are different marches.
    MarchKey key{"critical depth", std::string(shape), {static_cast<double>(kind), D, B, d, ws.Units.Gravity}};
    auto& table = ws.CriticalTables[key];
    if (!table) table = std::make_shared<CriticalDepthTable>(kind, shape, D, B, d, ws.Units);
    return *table;
}

// The critical depth of Q from the kept march, with the march's notes and velocity.
double critical_from(SolverWorkState& ws, CriticalDepthTable& table, double Q)
{
    const CriticalDepthTable::Critical c = table.find(Q);
    if (c.at_end)
        for (const Diagnostic& e : table.end_notes()) ws.Notes.add(e.severity, e.step, e.what);
    set_critical_velocity(ws, Q, c.area);
    return c.depth;
}

}  // namespace

CriticalDepthTable& critical_depth_table(const SolverWorkState& ws, int i)
{
    const std::string& shape = ws.BarrelShapes[i];
    const double d = ws.BedDepressions[i];
    if (shape == "Circular") return table_for(ws, CriticalDepthTable::Shape::Circular, "", ws.BarrelRises[i], 0, d);
    if (is_box_shape(shape))
        return table_for(ws, CriticalDepthTable::Shape::Box, "", ws.SectionRises[i], ws.BarrelSpans[i], d);
    return table_for(ws, CriticalDepthTable::Shape::Regression, shape, ws.SectionRises[i], ws.BarrelSpans[i], d);
}

double critical_depth_circular(SolverWorkState& ws, double Q, double D, double d)
{
    return critical_from(ws, table_for(ws, CriticalDepthTable::Shape::Circular, "", D, 0, d), Q);
}

double critical_depth_box(SolverWorkState& ws, double Q, double B, double R, double d)
{
    return critical_from(ws, table_for(ws, CriticalDepthTable::Shape::Box, "", R, B, d), Q);
}

double critical_depth_shape(SolverWorkState& ws, std::string_view shape, double B, double R, double Q, double d)
{
    return critical_from(ws, table_for(ws, CriticalDepthTable::Shape::Regression, shape, R, B, d), Q);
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

        // The bed's width enters the perimeter only where a depression cuts the barrel.
        double b = 0;
        if (const auto width = shape_bed_width(shape, R, B, d, ws.Units))
            b = *width;
        else
            notes.warn(kStep, "the bed depression is outside the ellipse: no bed width");

        const ShapeRegressions section(shape, R, B, ws.Units);
        const BelowBed below = shape_below_bed(section, d);
        const double bed_area = below.area;
        const double bed_perimeter = below.perimeter;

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

void barrel_flow_state(SolverWorkState& ws, std::string_view /*level*/)
{
    constexpr std::string_view kStep = "barrel_flow_state";
    ws.WorkingDepression = ws.BedDepressions[0];
    ws.CompositeManningN[0] = 0;
    ws.NormalDepth = kMarchStep;
    ws.NormalFlowArea = 0;
    ws.OutletVelocityKnown[0] = false;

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
                                 "): it has no normal depth, and its outlet flow is taken at the larger of its critical depth and the tailwater over its bed");

    if (shape == "Circular") {
        if (has_normal_depth) {
            const auto n = composite_n_circular(ws, ws.BarrelRises[0], d, nw, nb, S, Q);
            if (!n) {
                // The critical depth does not depend on the roughness: it is still shown.
                ws.Notes.warn(kStep, "the normal depth could not be computed");
                ws.CriticalDepths[0] = critical_depth_circular(ws, Q, ws.BarrelRises[0], d);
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

    // Full barrel: the normal depth reaches the open height. Half a step of
    // tolerance, so that a march that ends on the crown by repeated addition counts.
    // The section at the outlet, with its velocity, is the outlet step's
    // (outlet_sections), once the level's control is known.
    const bool part_full = ws.NormalDepths[0] < ws.BarrelRises[0] - ws.WorkingDepression - kMarchStep / 2;
    if (part_full) return;
    if (!compute_full_flow_capacity(ws)) return;
    const auto capacity = common::divide(ws.CapacitySum, ws.BarrelCounts[0]);
    if (!capacity) {
        ws.Notes.warn(kStep, "the barrel count is 0");
        return;
    }
    if (Q > *capacity) pressure_flow_single(ws);
}

}  // namespace engine
