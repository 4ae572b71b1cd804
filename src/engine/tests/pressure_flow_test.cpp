#include "engine/core/pressure_flow.h"

#include <gtest/gtest.h>

#include "engine/core/roughness.h"
#include "engine_test_support.h"

namespace engine {
namespace {

TEST(PressureFlow, SingleBarrelCarriesTheLevelsDischarge)
{
    // Fault: pressure flow marched a head upward and reported the first capacity-plus-
    // orifice sum above the discharge, a discharge the barrel does not carry.
    CulvertRecord record = engine_test::concrete_pipe("36", "240");
    record["C_NUMBER"] = "2";
    const SolverWorkState ws = engine_test::solve_single_level(record);
    ASSERT_GT(120, ws.CapacitySum / 2);  // one barrel's share is above its capacity
    EXPECT_DOUBLE_EQ(ws.BarrelDischarges[0], 120);
    EXPECT_DOUBLE_EQ(ws.OutletVelocities[0], 120 / ws.FullAreas[0]);
    EXPECT_FALSE(ws.Notes.has_warnings());
}

TEST(PressureFlow, PartFullPipeAboveItsFullCapacityIsNotPressureFlow)
{
    // A circle carries more just below its crown than full: 5 % over the full
    // capacity still has a free surface.
    SolverWorkState ws = engine_test::loaded(engine_test::concrete_pipe("36", "1"));
    ASSERT_TRUE(compute_full_flow_capacity(ws));
    ws.LevelDischarge = 1.05 * ws.BarrelDischarges[0];
    ws.CapacitySum = 0;
    barrel_flow_state(ws, "Design");
    EXPECT_LT(ws.NormalDepths[0], 3);
    EXPECT_EQ(ws.CapacitySum, 0);
    // Pressure flow did not set the full barrel's velocity: the outlet step takes it.
    EXPECT_FALSE(ws.OutletVelocityKnown[0]);
}

TEST(PressureFlow, SingleBarrelWithoutAreaWarns)
{
    SolverWorkState ws;
    ws.LevelDischarge = 50;
    EXPECT_FALSE(pressure_flow_single(ws));
    EXPECT_EQ(ws.OutletVelocities[0], 0);
    EXPECT_TRUE(ws.Notes.contains("pressure_flow_single", Severity::Warning));
}

}  // namespace
}  // namespace engine
