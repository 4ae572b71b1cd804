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

}  // namespace engine
