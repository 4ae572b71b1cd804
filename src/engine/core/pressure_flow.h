#pragma once

// Barrels that run full at or above their full-flow capacity.

#include "engine/core/work_state.h"

namespace engine {

// One barrel of a single or broken-back culvert carries the level's discharge
// (LevelDischarge, per barrel) under pressure: BarrelDischarges[0] is that
// discharge and OutletVelocities[0] that discharge over the full area. False
// when the full area is 0.
bool pressure_flow_single(SolverWorkState& ws);

// A crossing of non-conforming culverts at or above its full-flow capacity: every
// barrel is full (NormalDepths is the open height) and the level's discharge is
// shared in proportion to the culverts' capacities.
void pressure_flow_multiple(SolverWorkState& ws);

// True when no culvert of the crossing falls (every slope 0 or adverse): Manning's
// equation then gives no capacity to share the discharge by.
bool crossing_lies_flat(const SolverWorkState& ws);

// The capacities of a crossing that lies flat, for pressure_flow_multiple: each
// barrel's greatest conveyance (k / n) A R^(2/3), its greatest capacity in the
// flow split (split_capacity) at a slope of 1, with the composite roughness of its
// full section in CompositeManningN. Shares in proportion to these are the limit
// of a crossing laid at a slight common slope, whose capacities are these times
// the root of that slope, so the headwater does not jump where the slope reaches 0.
void flat_crossing_capacity(SolverWorkState& ws);

}  // namespace engine
