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

// True when a culvert of the crossing does not fall (its slope 0 or adverse):
// Manning's equation gives it no capacity to share the discharge by.
bool crossing_lies_flat(const SolverWorkState& ws);

// The capacities of such a crossing, for pressure_flow_multiple: each barrel's
// full conveyance (k / n) A R^(2/3) over the root of its length, with the
// composite roughness of its full section in CompositeManningN. With a common
// pool and a common tailwater every barrel sees the same fall h, and a full
// barrel carries its conveyance times (h / L)^0.5: shares in proportion to these
// are the limit of the crossing laid at a slight common fall, so the headwater
// does not jump where the fall reaches 0, and a longer barrel carries less.
void flat_crossing_capacity(SolverWorkState& ws);

}  // namespace engine
