#pragma once

// Contra Costa basin below the culvert outlet (HEC-14, Contra Costa basin): a
// floor twice the outlet width, a small and a large baffle, an end sill, and
// the depth and velocity of the flow leaving the basin.

#include "energy/core/dissipator_method.h"

namespace energy {

// The deepest exit depth searched for, in length units: past it the method fails.
inline constexpr double kContraCostaLargestExitDepth = 1000;

// The largest Froude number FRo at dE the basin is designed for.
inline constexpr double kContraCostaFroudeLimit = 3;

struct ContraCostaExit {
    double depth = 0;     // y, the critical depth of the exit section at Q
    double velocity = 0;  // Q / (y (WB + y))
};

// The exit depth and velocity of a trapezoidal section of bottom width WB and
// side slopes 1:1: its critical depth at Q, solved exactly, and Q over the area
// at that depth; none for WB <= 0, Q <= 0 or a depth past the largest.
std::optional<ContraCostaExit> contra_costa_exit(double WB, double Q, double g);

// The whole method: dE and FRo (txtdE[1], txtFRo[1]); refused above FRo 3 (no
// basin figure written); then the basin. An empty L2byh2 becomes "3.5" and
// an empty txth3 receives the computed end sill; both are written into the result.
MethodResult design_contra_costa_basin(const DissipatorInputs& in);

}  // namespace energy
