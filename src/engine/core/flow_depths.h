#pragma once

// Normal and critical depth of a barrel, and the open-channel flow state of one
// barrel of a single or broken-back culvert at the level's discharge.
//
// Every depth is found by marching upward in steps of 0.001 (ft or m) until the
// test is met or the barrel's open height is reached; results are exact to the
// step. Each critical-depth march also sets CriticalVelocity and
// CriticalVelocities[0] (the discharge over the flow area at the depth found).

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/section_geometry.h"
#include "engine/core/work_state.h"

namespace engine {

// Critical depth above the bed of a circular barrel (diameter D, bed depression
// d), by the critical-flow condition Q^2 T = g A^3: the level where the
// critical discharge A (g A / T)^0.5 comes within 0.001 of Q (within a
// thousandth of Q for a discharge below 1). At the crown
// (above 0.999 D) the result is D - d.
double critical_depth_circular(SolverWorkState& ws, double Q, double D, double d);

// Critical depth above the bed of a box barrel of span B and rise R: where
// A (g y)^0.5 comes within 0.001 of Q (a thousandth of Q below 1); at most the
// open height R - d.
double critical_depth_box(SolverWorkState& ws, double Q, double B, double R, double d);

// Critical depth above the bed of an elliptical or arch barrel, by Q^2 T = g A^3
// with the area and top width of the part-full regression; at most one step
// above the open height.
double critical_depth_shape(SolverWorkState& ws, std::string_view shape, double B, double R, double Q,
                            double d);

// The critical-depth march of one barrel, kept for every discharge asked of it:
// the march is run once, as far up as the largest discharge asked needs, and each
// look-up gives the depth and flow area at which the march for that discharge
// stops (its stop test is monotone in the critical discharge, so the first march
// value that meets it is the first whose running greatest critical discharge
// does), and whether it stopped at its end (crown, top slab, rise or step bound).
class CriticalDepthTable {
public:
    enum class Shape { Circular, Box, Regression };
    // Circular: D the diameter; box: B the span, R the rise; regression: the
    // elliptical or arch `shape` of span B and rise R. d the bed depression;
    // `units` the project's (gravity, and the feet of the arch regressions).
    CriticalDepthTable(Shape kind, std::string_view shape, double D_or_R, double B, double d,
                       const common::UnitConstants& units);

    struct Critical {
        double depth = 0;     // above the bed
        double area = 0;      // flow area at the last level evaluated
        bool at_end = false;  // the march ended at its crown or bound: `end_notes` apply
    };
    Critical find(double Q);
    const std::vector<Diagnostic>& end_notes() const { return end_notes_; }

    // Depth and velocity (Q over the area; 0 without area), for searches.
    struct DepthAndVelocity {
        double depth = 0;
        double velocity = 0;
    };
    DepthAndVelocity at(double Q);

private:
    bool stops(double Q, double critical) const;
    void step();  // one more march value, or the end

    Shape kind_;
    std::optional<ShapeRegressions> section_;
    double D_, B_, d_, g_;
    double bed_area_ = 0;
    // March state, carried from step to step as the march carries it.
    double y_ = 0, segment_ = 0, top_width_ = 0, A_ = 0, critical_ = 0;
    int steps_ = 0;
    bool done_ = false;
    std::vector<double> depths_, areas_, greatest_;
    Critical end_;
    std::vector<Diagnostic> end_notes_;
};

// The critical-depth march of culvert row i's barrel, kept for the solve.
CriticalDepthTable& critical_depth_table(const SolverWorkState& ws, int i);

// Normal depth of an elliptical or arch barrel with a depressed bed, by Manning's
// equation with the composite roughness of walls and bed. Sets NormalDepth,
// NormalFlowArea, NormalHydraulicRadius and CompositeManningN[0]. When no depth
// up to the open height carries Q, NormalDepth ends one step past it.
void normal_depth_embedded_shape(SolverWorkState& ws, std::string_view shape, double rise, double span,
                                 double depression, double wall_n, double bed_n, double slope,
                                 double discharge);

// The flow state of one barrel of culvert 1 ("SCC", "BBC"): normal depth with its
// composite roughness, critical depth, and pressure flow when the normal depth fills
// the barrel and the discharge exceeds the full-flow capacity. A flat or adverse
// barrel has no normal depth: only its critical depth is computed, and a warning
// says so. The section at the outlet is the outlet step's (outlet_sections).
void barrel_flow_state(SolverWorkState& ws, std::string_view level);

}  // namespace engine
