#pragma once

// The flow section at each culvert's outlet, from which the outlet velocity and
// everything downstream of the outlet (the outlet protection, the scour hole, the
// dissipators) are taken. HDS-5 takes the depth at the outlet from the culvert's
// control at its discharge:
// - inlet control: the barrel runs part full at its normal depth, or deeper where
//   the tailwater over its outlet bed stands higher;
// - outlet control (pressure flow included): the flow leaves at critical depth, or
//   at the tailwater over the outlet bed where that stands higher;
// at most the barrel's open height, which the flow fills where the tailwater reaches
// the crown (or, under inlet control, the normal depth fills the barrel). A broken-back
// culvert's outlet is that of its last segment, on that segment's slope. A barrel that
// does not fall has no normal depth: under inlet control its flow, supercritical past
// the inlet, rises toward critical depth along the barrel, and is taken to leave at
// the larger of its critical depth and the tailwater, as under outlet control. A full
// outlet takes the full barrel's area and radius, those of the friction loss. The
// velocity is the barrel's discharge over the area at that depth, so that V x A is Q.

#include <array>
#include <optional>

#include "engine/core/solve_context.h"

namespace engine {

// The slope of culvert row i at its outlet: a broken-back culvert's last given
// segment (C, else B, else its whole fall over its length); every other barrel's own.
double outlet_slope(const SolveContext& ctx, int i);

// The critical depth above the bed of one barrel of culvert row i carrying q, between
// the steps of the solve's march: the march stops at the first 0.001 step whose
// critical discharge reaches q, and the depth is taken where q lies within that
// step, so that a figure worked from it does not step back each time a rising
// discharge passes a step. The march's own depth where that step cannot be narrowed
// (the crown, the top slab).
double outlet_critical_depth(const SolverWorkState& ws, int i, double q, double march_depth);

// The section at the outlet of one barrel of culvert row i carrying q at the level,
// under outlet control or inlet control as given; none where q is not above 0 or
// the section has no value.
std::optional<OutletFlow> outlet_flow_section(const SolveContext& ctx, int level, int i, double q,
                                              bool outlet_control);

// Every culvert's outlet section at the level, each under its own control
// (`outlet_control` by culvert row): the level's figures, the outlet velocities of the
// work state, culvert 1's section boxes (xHYDRAD, xAREA, xPERI and its depth DN_DES,
// DN_MAX or DN_CHK) and, for a crossing, each culvert's flow-depth box.
void outlet_sections(SolveContext& ctx, int level, const std::array<bool, kCulvertRows>& outlet_control);

}  // namespace engine
