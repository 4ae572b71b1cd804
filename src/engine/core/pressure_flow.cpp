/*
 * Sets the discharge of barrels that run full, reading from and writing to the shared work state.
 * A single culvert takes the level's discharge as given. A crossing with a barrel that does not
 * fall gets full conveyances as weights instead. A zero divisor ends as a warning in the notes.
 */
#include "engine/core/pressure_flow.h"

#include <algorithm>
#include <string>

#include "common/checked_math.h"
#include "engine/core/flow_split.h"
#include "engine/core/roughness.h"

namespace engine {

bool pressure_flow_single(SolverWorkState& ws)
{
    ws.WorkingDepression = ws.BedDepressions[0];
    ws.BarrelDischarges[0] = ws.LevelDischarge;
    const auto velocity = common::divide(ws.LevelDischarge, ws.FullAreas[0]);
    if (!velocity) {
        ws.Notes.warn("pressure_flow_single", "the full area is 0: no outlet velocity");
        return false;
    }
    ws.OutletVelocities[0] = *velocity;
    ws.OutletVelocityKnown[0] = true;
    return true;
}

bool crossing_lies_flat(const SolverWorkState& ws)
{
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    // Written as not greater than 0, so a slope that is not a number also counts as flat.
    for (int i = 0; i <= last; ++i)
        if (!(ws.BarrelSlopes[i] > 0)) return true;
    return false;
}

void flat_crossing_capacity(SolverWorkState& ws)
{
    constexpr std::string_view kStep = "flat_crossing_capacity";
    ws.NormalDepth = 0;
    ws.CapacitySum = 0;
    const int last = std::clamp(ws.LastCulvertIndex, 0, kCulvertRows - 1);
    for (int i = 0; i <= last; ++i) ws.SectionRises[i] = ws.BarrelRises[i];
    for (int i = 0; i <= last; ++i) {
        ws.BarrelDischarges[i] = 0;
        const std::string culvert = "culvert " + std::to_string(i + 1) + ": ";
        // The composite roughness of the full section, walls, top and bed.
        const auto full = CulvertSection(ws, i).flow_at_slope(open_height(ws, i), false, 1);
        // Manning's equation takes a fall of 1 over the barrel's length as its slope, so a shorter
        // barrel weighs more: of two equal barrels 100 and 400 long, the roots are 0.1 and 0.05,
        // and the first gets twice the second.
        const auto unit_fall = common::divide(1.0, ws.BarrelLengths[i]);
        const auto capacity = full && unit_fall ? manning_discharge(ws.Units.ManningK, full->roughness, *unit_fall,
                                                                    ws.FullAreas[i], ws.FullHydraulicRadii[i])
                                                : std::nullopt;
        if (!capacity) {
            ws.Notes.warn(kStep, culvert + "no full-barrel conveyance (zero roughness, perimeter or length); it carries nothing");
            // The discharge stays 0 and the other culverts still count; CapacitySum is 0 if none
            // has a conveyance.
            continue;
        }
        ws.CompositeManningN[i] = full->roughness;
        ws.BarrelDischarges[i] = *capacity;
        ws.CapacitySum += ws.BarrelCounts[i] * *capacity;
    }
}

}  // namespace engine
