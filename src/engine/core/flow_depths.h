#pragma once

// Normal and critical depth of a barrel, and the open-channel flow state of one
// barrel of a single or broken-back culvert at the level's discharge.
//
// Every depth is found by marching upward in steps of 0.001 (ft or m) until the
// test is met or the barrel's open height is reached; results are exact to the
// step. Each critical-depth march also sets CriticalVelocity and
// CriticalVelocities[0] (the discharge over the flow area at the depth found).

#include <string_view>
#include <vector>

#include "engine/core/work_state.h"

namespace engine {

// Critical depth above the bed of a circular barrel (diameter D, bed depression
// d), by the critical-flow condition Q^2 T = g A^3: the level where the
// critical discharge A (g A / T)^0.5 comes within 0.001 of Q. At the crown
// (above 0.999 D) the result is D - d.
double critical_depth_circular(SolverWorkState& ws, double Q, double D, double d);

// Critical depth above the bed of a box barrel of span B and rise R: where
// A (g y)^0.5 comes within 0.001 of Q; at most the open height R - d.
double critical_depth_box(SolverWorkState& ws, double Q, double B, double R, double d);

// Critical depth above the bed of an elliptical or arch barrel, by Q^2 T = g A^3
// with the area and top width of the part-full regression; at most one step
// above the open height.
double critical_depth_shape(SolverWorkState& ws, std::string_view shape, double B, double R, double Q,
                            double d);

// The critical depth of one barrel of culvert row i at any discharge, for the
// searches that try many discharges on the same barrel. The shape's march is run
// once up to its crown; a look-up gives the depth and velocity at which the march
// for that discharge stops (its stop test is monotone in the critical discharge).
class CriticalDepthTable {
public:
    CriticalDepthTable(const SolverWorkState& ws, int i);

    struct Critical {
        double depth = 0;     // above the bed
        double velocity = 0;  // the discharge over the flow area at that depth; 0 without area
    };
    Critical at(double Q) const;

private:
    enum class StopTest { Circular, Box, Shape };
    StopTest test_ = StopTest::Box;
    std::vector<double> depths_;     // march values, as depths above the bed
    std::vector<double> areas_;      // flow area at each
    std::vector<double> greatest_;   // the largest critical discharge up to each
    double end_depth_ = 0;           // where the march ends when no value meets its test
    double end_area_ = 0;

    bool stops(double Q, double critical) const;
};

// Normal depth of an elliptical or arch barrel with a depressed bed, by Manning's
// equation with the composite roughness of walls and bed. Sets NormalDepth,
// NormalFlowArea, NormalHydraulicRadius and CompositeManningN[0]. When no depth
// up to the open height carries Q, NormalDepth ends one step past it.
void normal_depth_embedded_shape(SolverWorkState& ws, std::string_view shape, double rise, double span,
                                 double depression, double wall_n, double bed_n, double slope,
                                 double discharge);

// The flow state of one barrel of culvert 1 ("SCC", "BBC"): normal depth with its
// composite roughness, critical depth, the level's hidden section texts (DHYDRAD,
// DAREA, DPERI, DN_DES and their Max and Check columns), the outlet velocity, and
// pressure flow when the normal depth fills the barrel and the discharge exceeds
// the full-flow capacity. A flat or adverse barrel has no normal depth: only its
// critical depth is computed, and a warning says so.
void barrel_flow_state(SolverWorkState& ws, std::string_view level);

}  // namespace engine
