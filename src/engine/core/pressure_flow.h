#pragma once

// Barrels that run full at or above their full-flow capacity.

#include "engine/core/work_state.h"

namespace engine {

// One barrel of a single or broken-back culvert carries the level's discharge
// (LevelDischarge, per barrel) under pressure: BarrelDischarges[0] is that
// discharge and OutletVelocities[0] that discharge over the full area. False
// when the full area is 0.
bool pressure_flow_single(SolverWorkState& ws);

// True when a culvert of the crossing does not fall (its slope 0 or adverse):
// Manning's equation gives it no capacity to share the discharge by.
bool crossing_lies_flat(const SolverWorkState& ws);

// The full barrels of such a crossing: each barrel's full conveyance (k / n) A
// R^(2/3) over the root of its length in BarrelDischarges (CapacitySum their
// total), with the composite roughness of its full section in CompositeManningN,
// which outlet control's friction takes.
void flat_crossing_capacity(SolverWorkState& ws);

}  // namespace engine
