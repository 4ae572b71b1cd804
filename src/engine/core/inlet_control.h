#pragma once

// Inlet-control headwater by the FHWA HDS-5 design equations, with
// X = Ku Q / (A D^0.5) and Hc = dc + Vc^2 / 2g:
//   form 1, unsubmerged:  HW = Hc + D (K X^M + Ks S)
//   form 2, unsubmerged:  HW = D K X^M
//   submerged:            HW = D (c X^2 + Y + Ks S)
// The unsubmerged forms hold up to X = 3.5 and the submerged equation from X = 4,
// the ranges HDS-5 fits them to; in the transition zone between, the headwater
// lies on the straight line from the unsubmerged value at 3.5 to the submerged
// value at 4 (HDS-5, Appendix A), so it is continuous in the discharge.

#include <optional>

#include "engine/core/work_state.h"

namespace engine {

// Headwater depth above the bed of one barrel of culvert row i carrying Q, with
// the level's coefficients, equation form, critical depth and critical velocity.
// In the transition zone the unsubmerged end takes the critical depth and
// velocity of the discharge at X = 3.5 from the barrel's critical-depth march.
// D is the open height for a box, the rise for every other shape. No value for a
// zero area or height, or a negative X under a fractional exponent.
std::optional<double> barrel_inlet_headwater(const SolverWorkState& ws, int i, double Q);

// The same with the critical depth dc and critical velocity Vc of Q given.
std::optional<double> barrel_inlet_headwater(const SolverWorkState& ws, int i, double Q, double dc, double Vc);

// The level's inlet control: KECOEFF, InletHwDepth, InletControlHw (the depth above
// the invert: headwater plus bed depression) and InletControlHwElevation (the bed
// plus the headwater). "MCC" crossings take the largest culvert.
void inlet_control_headwater(SolverWorkState& ws);

// Each culvert of a crossing with its own barrel discharge, critical depth and
// critical velocity; InletControlHw is the largest headwater plus depression, the
// elevation the largest of each culvert's own bed plus its headwater. A culvert
// that carries nothing (its bed above the water) sets no headwater; when none
// carries anything the headwater is 0 on the lowest bed. False when a culvert
// cannot be computed.
bool inlet_control_headwater_multiple(SolverWorkState& ws, int last_index);

}  // namespace engine
