/*
 * Checks the composite roughness search and the full-flow capacity against values worked out
 * separately from Manning's equation. The roughness functions return n and leave the depth, area
 * and hydraulic radius they ended with in the SolverWorkState, so the tests read both. The
 * capacity tests first load a culvert record into that state, then let compute_full_flow_capacity
 * fill the per-culvert arrays and their sum.
 */
#include "engine/core/roughness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine_test_support.h"

namespace engine {
namespace {

constexpr double kK = 1.486;  // Manning's constant, English units

// The first 0.001 step at or above the exact depth: the march's answer.
void expect_march_depth(double march, double exact)
{
    // The 1e-6 margins absorb rounding in the march and in the solved root. An exact depth of
    // 1.2344 accepts 1.235 but rejects 1.234, which would carry too little.
    EXPECT_GE(march, exact - 1e-6);
    EXPECT_LT(march, exact + 0.001 + 1e-6);
}

// With the same n on wall and bed, any weighting by perimeter gives that n back at every depth, so
// the marched depth must equal the plain Manning normal depth.
TEST(CompositeRoughness, EqualRoughnessGivesManningsNormalDepthOfACircle)
{
    struct Case {
        double D, n, S, q;
    };
    constexpr std::array<Case, 4> kCases{{{3.0, 0.024, 0.01, 30}, {3.0, 0.012, 0.02, 5}, {1.5, 0.013, 0.005, 2},
                                          {6.0, 0.012, 0.001, 100}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.q);
        SolverWorkState ws;
        const auto n = composite_n_circular(ws, c.D, 0, c.n, c.n, c.S, c.q);
        ASSERT_TRUE(n);
        EXPECT_NEAR(*n, c.n, 1e-12);
        // The root is bracketed where discharge rises with depth. A circle carries its peak flow
        // slightly below the crown, so the bracket stops at 0.9 D; starting at 1e-6 avoids 0/0 in
        // the radius.
        const double exact = engine_test::solve_increasing(
            [&](double y) {
                const double A = engine_test::circle_area(c.D, y);
                const double R = A / engine_test::circle_perimeter(c.D, y);
                return kK / c.n * A * std::pow(R, 2.0 / 3.0) * std::sqrt(c.S) - c.q;
            },
            1e-6, 0.9 * c.D);
        expect_march_depth(ws.NormalDepth, exact);
    }
}

TEST(CompositeRoughness, EqualRoughnessGivesManningsNormalDepthOfABox)
{
    struct Case {
        double r, s, n, S, q;
    };
    constexpr std::array<Case, 3> kCases{{{6, 10, 0.012, 0.005, 300}, {4, 6, 0.013, 0.01, 50}, {2, 2, 0.015, 0.02, 3}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.q);
        SolverWorkState ws;
        EXPECT_NEAR(composite_n_box(ws, c.r, c.s, 0, c.n, c.n, c.S, c.q), c.n, 1e-12);
        // The wetted perimeter s + 2y leaves out the top slab, so discharge rises all the way to
        // the crown and the bracket can reach the full rise.
        const double exact = engine_test::solve_increasing(
            [&](double y) {
                const double A = c.s * y;
                return kK / c.n * A * std::pow(A / (c.s + 2 * y), 2.0 / 3.0) * std::sqrt(c.S) - c.q;
            },
            1e-6, c.r);
        expect_march_depth(ws.NormalDepth, exact);
        EXPECT_NEAR(ws.NormalFlowArea, c.s * ws.NormalDepth, 1e-9);
    }
}

TEST(CompositeRoughness, DepressedCircularBarrel)
{
    SolverWorkState ws;
    auto n = composite_n_circular(ws, 3.0, 0.5, 0.024, 0.035, 0.01, 20);
    ASSERT_TRUE(n);
    EXPECT_NEAR(ws.NormalDepth, 1.581, 1e-9);
    EXPECT_NEAR(*n, 0.028, 5e-4);
    // Depth is measured from the bed: the water stands at 0.5 + 1.581 = 2.081 above the invert,
    // where the circle's area is 5.233. Taking off the 0.774 below the bed leaves 4.458.
    EXPECT_NEAR(ws.NormalFlowArea, 4.458, 5e-4);
    EXPECT_NEAR(ws.NormalHydraulicRadius, 0.794, 5e-4);

    // More than the part-full barrel carries: the full outcome.
    n = composite_n_circular(ws, 3.0, 0.5, 0.024, 0.035, 0.01, 30);
    ASSERT_TRUE(n);
    // The full outcome reports the clear height above the bed, 3.0 - 0.5, not the diameter.
    EXPECT_DOUBLE_EQ(ws.NormalDepth, 2.5);
    EXPECT_NEAR(*n, 0.027, 5e-4);
    EXPECT_NEAR(ws.NormalFlowArea, 9 * 3.141593 / 4 - engine_test::circle_area(3, 0.5), 1e-4);

    n = composite_n_circular(ws, 3.0, 0, 0.024, 0.035, 0.01, 30);
    EXPECT_NEAR(ws.NormalDepth, 2.087, 1e-9);
    EXPECT_DOUBLE_EQ(*n, 0.024);  // no bed width without a depression
}

TEST(CompositeRoughness, DepressedBoxAndEllipse)
{
    SolverWorkState ws;
    const double n_box = composite_n_box(ws, 4, 6, 1, 0.013, 0.035, 0.005, 100);
    EXPECT_NEAR(ws.NormalDepth, 2.939, 1e-9);
    // Two sides of 2.939 at 0.013 and a 6 ft bed at 0.035 give 0.2864 / 11.878 = 0.0241. The depth
    // is just short of the clear rise of 3.
    EXPECT_NEAR(n_box, 0.024, 5e-4);

    const auto n_ellipse = composite_n_shape(ws, "Elliptical", 2, 3, 0.25, 0.013, 0.035, 0.01, 10);
    ASSERT_TRUE(n_ellipse);
    EXPECT_NEAR(ws.NormalDepth, 0.870, 1e-9);
    EXPECT_NEAR(*n_ellipse, 0.022, 5e-4);
}

// The march takes a step before it can stop, so even no flow yields a depth of 0.001 and never
// zero.
TEST(CompositeRoughness, ZeroDischargeStopsAtTheFirstStep)
{
    SolverWorkState ws;
    composite_n_circular(ws, 3, 0, 0.012, 0.012, 0.01, 0);
    EXPECT_NEAR(ws.NormalDepth, 0.001, 1e-12);
    composite_n_box(ws, 3, 3, 0, 0.012, 0.012, 0.01, 0);
    EXPECT_NEAR(ws.NormalDepth, 0.001, 1e-12);
}

TEST(CompositeRoughness, NegativeSlope)
{
    SolverWorkState ws;
    // A box never carries the discharge and ends with the full-barrel n (top slab included).
    EXPECT_NEAR(composite_n_box(ws, 4, 6, 1, 0.013, 0.035, -0.01, 10), (12 * 0.013 + 6 * 0.035) / 18, 1e-12);
    // Must be checked before the circle call, which adds its warning to the same state.
    EXPECT_FALSE(ws.Notes.has_warnings());
    // A circle has no Manning velocity and fails, with a warning.
    EXPECT_FALSE(composite_n_circular(ws, 3, 0, 0.012, 0.012, -0.01, 10));
    EXPECT_TRUE(ws.Notes.contains("composite_n_circular", Severity::Warning));
}

TEST(FullFlowCapacity, OneFullBarrelByManning)
{
    SolverWorkState ws = engine_test::loaded(engine_test::concrete_pipe("36", "50"));
    ASSERT_TRUE(compute_full_flow_capacity(ws));
    // The rounded pi matters: a more exact one would shift the capacity of about 102 by roughly
    // 1e-5, far beyond the 1e-9 tolerance.
    const double A = 9 * 3.141593 / 4;
    // A full circle's hydraulic radius is D / 4, here 0.75.
    const double capacity = kK / 0.012 * A * std::pow(0.75, 2.0 / 3.0) * std::sqrt(0.02);
    EXPECT_NEAR(ws.BarrelDischarges[0], capacity, 1e-9);
    EXPECT_NEAR(ws.CapacitySum, capacity, 1e-9);
    EXPECT_DOUBLE_EQ(ws.CompositeManningN[0], 0.012);
    EXPECT_DOUBLE_EQ(ws.SectionRises[0], 3);
}

TEST(FullFlowCapacity, SingleCulvertRoughnessUsesOneBarrelsDischarge)
{
    // Fault: the discharge of a single culvert was divided by the barrel count twice,
    // so the composite n of a depressed barrel was taken at the depth of half the flow.
    CulvertRecord record = engine_test::concrete_pipe("36", "40");
    record["C_NUMBER"] = "2";
    record["C_DEPRESSION"] = "6";
    record["C_N_BED"] = "0.035";
    SolverWorkState ws = engine_test::loaded(record);
    // Loading has already split the record's 40 between two barrels.
    ASSERT_DOUBLE_EQ(ws.LevelDischarge, 20);
    ASSERT_TRUE(compute_full_flow_capacity(ws));

    // A separate state keeps this reference run from overwriting the results under test.
    SolverWorkState one;
    const auto n_at_20 = composite_n_circular(one, 3, 0.5, 0.012, 0.035, 0.02, 20);
    EXPECT_DOUBLE_EQ(ws.CompositeManningN[0], *n_at_20);
    EXPECT_DOUBLE_EQ(ws.CapacitySum, 2 * ws.BarrelDischarges[0]);
}

TEST(FullFlowCapacity, CrossingSumsItsCulverts)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "90");
    record["CULVERT_TYPE"] = "MCC";
    record["C_SHAPE2"] = "Box";
    record["C_DIARISE2"] = "48";
    record["C_SPAN2"] = "60";
    record["C_NUMBER2"] = "2";
    record["C_LENGTH2"] = "100";
    record["IN_ELEV2"] = "101";
    record["OUT_ELEV2"] = "100";
    record["C_MANNING2"] = "0.013";
    record["C_N_BED2"] = "0.013";
    SolverWorkState ws;
    ws.CulvertType = "MCC";
    // The index counts from 0, so 1 means two culverts. It and the type are set before the inputs
    // are loaded.
    ws.LastCulvertIndex = 1;
    load_barrel_inputs(ws, record, "Design");
    ASSERT_TRUE(compute_full_flow_capacity(ws));
    // The 4 x 5 ft box runs full with area 20 and perimeter 18, top slab included, and falls 1 ft
    // in 100.
    const double box = kK / 0.013 * 20 * std::pow(20.0 / 18, 2.0 / 3.0) * std::sqrt(0.01);
    EXPECT_NEAR(ws.BarrelDischarges[1], box, 1e-9);
    EXPECT_NEAR(ws.CapacitySum, ws.BarrelDischarges[0] + 2 * box, 1e-9);
}

TEST(FullFlowCapacity, ARowThatCannotBeComputedEndsTheSumWithAWarning)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "50");
    record["OUT_ELEV"] = "103";  // adverse
    SolverWorkState ws = engine_test::loaded(record);
    EXPECT_FALSE(compute_full_flow_capacity(ws));
    // The only culvert fails, so nothing has been added to the sum.
    EXPECT_EQ(ws.CapacitySum, 0);
    EXPECT_TRUE(ws.Notes.contains("compute_full_flow_capacity", Severity::Warning));
}

}  // namespace
}  // namespace engine
