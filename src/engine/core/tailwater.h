#pragma once

// The tailwater below the culvert outlet for the three discharge levels, by
// the channel option of the culvert record (TWOPTIONVAL):
//   "REC", "TRI", "TRA"  normal depth of a rectangular, triangular or trapezoidal
//                        channel, marching the depth up by 0.001 until Manning's
//                        equation carries the discharge
//   "IRR"                normal depth of an irregular section of up to 10 ground
//                        points with a Manning n per reach, marching the water level
//   "TRC"                a rating curve: the tailwater elevation of each level
//   "TWE"                one constant tailwater elevation
// The results go into the tailwater boxes as rounded text; outlet control and
// roadway overtopping read them back from there.

#include <optional>
#include <vector>

#include "engine/core/solve_context.h"

namespace engine {

// Normal flow found by a channel march.
struct ChannelFlow {
    double depth = 0;      // depth above the channel invert (lowest ground point)
    double discharge = 0;  // Manning discharge at that depth (not the target)
    double area = 0;
    double perimeter = 0;
    double top_width = 0;
};

// Normal depth of a prismatic channel of bottom width B and side slopes zL, zR
// (horizontal per unit vertical): the first depth, in steps of 0.001 from 0,
// whose Manning discharge (K / n) A (A / P)^0.6667 S^0.5 comes within 0.001 of Q.
// No value when the march reaches its step cap (a warning says so).
std::optional<ChannelFlow> prismatic_normal_depth(SolverWorkState& ws, double Q, double B, double zL, double zR,
                                                  double n, double S);

// An irregular channel: ground points from the left bank and the Manning n of
// each reach between two neighbouring points.
struct IrregularSection {
    std::vector<double> stations;
    std::vector<double> elevations;
    std::vector<double> reach_n;  // one fewer than the points
};

// The lowest ground elevation: point 0, or any later point whose station is not 0.
double lowest_ground(const IrregularSection& section);

// Normal depth of an irregular channel: the water level marches up from the
// lowest ground point + 0.002 until the section carries Q. The section is closed
// by vertical frictionless walls at its end points. `depth` is above the lowest
// ground point. No value when the march reaches its step cap.
std::optional<ChannelFlow> irregular_normal_depth(SolverWorkState& ws, const IrregularSection& section, double Q,
                                                  double S);

// Fills the tailwater boxes of the three levels, and QD with each level's discharge.
// A channel that cannot carry a discharge (no slope, no roughness, no width, too few
// or disordered ground points, an unknown option) is reported, and its tailwater
// boxes keep their cleared texts.
void compute_tailwater(SolveContext& ctx);

}  // namespace engine
