#pragma once

// Normal depth with a composite Manning n, and the full-flow capacity of the barrels.
//
// A barrel with a depressed (embedded) bed has the bed's roughness nb over the bed
// width B and the walls' roughness nw over the wall perimeter Pw above it; the
// composite n = (nb B + nw Pw) / (B + Pw) is the perimeter-weighted mean. Each
// march raises the depth by 0.001 until Manning's equation carries the discharge
// or the barrel is full, and leaves the depth, flow area and hydraulic radius in
// NormalDepth, NormalFlowArea and NormalHydraulicRadius.

#include <optional>
#include <string_view>

#include "engine/core/work_state.h"

namespace engine {

// Manning's velocity, V = K / n x S^0.5 x R^(2/3); no value for a negative
// slope or radius, or a zero n.
std::optional<double> manning_velocity(double K, double n, double S, double R);

// Manning's equation, Q = K / n x S^0.5 x A x R^(2/3); no value for a negative
// slope or radius, or a zero n.
std::optional<double> manning_discharge(double K, double n, double S, double A, double R);

// Circular barrel of diameter D with bed depression d. No value when the march
// cannot evaluate Manning's equation (zero diameter, negative slope, zero n):
// the caller's step ends there.
std::optional<double> composite_n_circular(SolverWorkState& ws, double D, double d, double nw, double nb,
                                           double S, double q);

// Box barrel of rise r and span s. Never fails: a trial that cannot be computed
// keeps the previous trial's values; when no depth below the top carries q, the
// n of the full barrel (top slab included) is returned and NormalDepth is the
// open height, as for a full circular barrel.
double composite_n_box(SolverWorkState& ws, double r, double s, double d, double nw, double nb, double S,
                       double q);

// Elliptical and arch barrels, by the part-full regressions. No value when the
// march cannot evaluate (zero rise, negative slope, zero n).
std::optional<double> composite_n_shape(SolverWorkState& ws, std::string_view shape, double r, double s,
                                        double d, double nw, double nb, double S, double q);

// The composite n of one barrel of culvert row i carrying q, as composite_n_circular
// and composite_n_shape give it (the same kept march), the work state untouched; none
// for a box, or where the march gives none.
std::optional<double> composite_n_at(const SolverWorkState& ws, int i, double q);

// For culvert rows 0..LastCulvertIndex: the composite n at the normal depth of
// one barrel's discharge, the full-flow capacity of one barrel in
// BarrelDischarges, and the crossing's capacity in CapacitySum. False when a row
// cannot be computed (the rows before it stay filled).
bool compute_full_flow_capacity(SolverWorkState& ws);

}  // namespace engine
