// The flow split of a crossing of non-conforming culverts.
#include <gtest/gtest.h>

#include "common/number_text.h"
#include "engine/core/flow_split.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

// A context whose culvert rows are set directly: boxes of the given span and
// rise (ft), inlet inverts, n 0.012, slope 0.01, one barrel each.
struct Crossing {
    SolveContext ctx{{}, "ENGLISH"};

    Crossing(std::initializer_list<std::array<double, 3>> culverts, double road, double discharge)
    {
        SolverWorkState& ws = ctx.ws;
        ws.CulvertType = "MCC";
        int i = 0;
        for (const auto& [span, rise, invert] : culverts) {
            ws.BarrelShapes[i] = "Box";
            ws.BarrelSpans[i] = span;
            ws.SectionRises[i] = ws.BarrelRises[i] = rise;
            ws.InletInverts[i] = invert;
            ws.WallManningN[i] = ws.BedManningN[i] = 0.012;
            ws.BarrelSlopes[i] = 0.01;
            ws.BarrelCounts[i] = 1;
            ++i;
        }
        ws.LastCulvertIndex = i - 1;
        find_lowest_beds(ws);
        ctx.road.MinRoadElevation = road;
        ws.LevelDischarge = discharge;
        clear_results(ctx.boxes);
    }

    void split()
    {
        march_split_headwater(ctx);
        split_culvert_discharges(ctx, 0);
    }
    double total() const
    {
        double t = 0;
        for (int i = 0; i <= ctx.ws.LastCulvertIndex; ++i) t += ctx.ws.BarrelCounts[i] * ctx.ws.BarrelDischarges[i];
        return t;
    }
};

}  // namespace

TEST(FlowSplit, SectionDischargesOfBoxAndCircle)
{
    SolverWorkState ws;
    ws.BarrelShapes[0] = "Box";
    ws.SectionRises[0] = ws.BarrelRises[0] = 3;
    ws.BarrelSpans[0] = 4;
    ws.WallManningN[0] = ws.BedManningN[0] = 0.012;
    ws.BarrelSlopes[0] = 0.01;
    auto flow = culvert_section_flow(ws, 0, 1.0, true);
    ASSERT_TRUE(flow);
    EXPECT_NEAR(flow->discharge, 37.801, 0.001);
    EXPECT_NEAR(flow->radius, 2.0 / 3.0, 1e-12);
    flow = culvert_section_flow(ws, 0, 3.5, true);  // full: the top slab is wall too
    EXPECT_NEAR(flow->discharge, 134.087, 0.001);
    EXPECT_EQ(flow->depth, 3);
    EXPECT_EQ(flow->perimeter, 14);

    ws.BarrelShapes[0] = "Circular";
    flow = culvert_section_flow(ws, 0, 1.5, true);
    EXPECT_NEAR(flow->area, 3.534, 0.001);
    EXPECT_NEAR(flow->radius, 0.75, 1e-6);
    EXPECT_NEAR(flow->discharge, 36.128, 0.001);
    EXPECT_NEAR(culvert_section_flow(ws, 0, 4, true)->discharge, 72.257, 0.001);
}

TEST(FlowSplit, HeadwaterBalancesTheDischargeBelowTheRoad)
{
    // Two unequal boxes whose beds differ by 0.5 ft.
    Crossing c({{{6, 4, 100.0}}, {{4, 3, 100.5}}}, 110, 150);
    c.split();
    const SolverWorkState& ws = c.ctx.ws;
    EXPECT_GE(c.total(), 150);
    EXPECT_LT(c.total(), 150.2);  // one step of headwater at most
    EXPECT_NEAR(ws.NormalDepths[0] - ws.NormalDepths[1], 0.5, 1e-9);
    // Culvert 1's section in the Design level's hidden boxes.
    EXPECT_EQ(c.ctx.boxes.at("DN_DES"), common::format_fixed(ws.NormalDepths[0], 2));
    EXPECT_EQ(c.ctx.boxes.at("DAREA"), common::format_fixed(6 * ws.NormalDepths[0], 2));

    // A discharge small enough to stay below the higher bed: it adds nothing.
    Crossing low({{{6, 4, 100.0}}, {{4, 3, 100.5}}}, 110, 5);
    low.split();
    EXPECT_EQ(low.ctx.ws.BarrelDischarges[1], 0);
    EXPECT_EQ(low.ctx.ws.NormalDepths[1], 0);
    EXPECT_EQ(low.ctx.ws.OutletVelocities[1], 0);
}

TEST(FlowSplit, RoadReachedFirstScalesTheDischargesUp)
{
    Crossing c({{{6, 4, 100.0}}, {{4, 3, 100.0}}}, 101, 1000);
    c.split();
    const SolverWorkState& ws = c.ctx.ws;
    EXPECT_NEAR(ws.SplitHeadwaterResult, 1.001, 1e-9);  // first step above the road
    EXPECT_NEAR(c.total(), 1000, 1e-9);
    // In proportion to what each carries at that headwater (same depth: 6 : 4 by area and radius).
    const double q1 = culvert_section_flow(ws, 0, ws.NormalDepths[0], false)->discharge;
    const double q2 = culvert_section_flow(ws, 1, ws.NormalDepths[1], false)->discharge;
    EXPECT_NEAR(ws.BarrelDischarges[0] / ws.BarrelDischarges[1], q1 / q2, 1e-9);

    // A road at or below the lowest bed: one step.
    Crossing flooded({{{6, 4, 100.0}}}, 100, 50);
    flooded.split();
    EXPECT_NEAR(flooded.ctx.ws.SplitHeadwaterResult, 0.001, 1e-12);
}

TEST(FlowSplit, CulvertThatCannotBeComputedCarriesNothing)
{
    // Fault: such a culvert kept its full-flow capacity as if it carried it.
    Crossing c({{{6, 4, 100.0}}, {{4, 3, 100.0}}}, 110, 150);
    c.ctx.ws.WallManningN[1] = c.ctx.ws.BedManningN[1] = 0;
    c.ctx.ws.BarrelDischarges[1] = 999;  // the capacity step's value
    c.split();
    EXPECT_EQ(c.ctx.ws.BarrelDischarges[1], 0);
    EXPECT_TRUE(c.ctx.ws.Notes.contains("split_culvert_discharges", Severity::Warning));
    EXPECT_GE(c.ctx.ws.BarrelDischarges[0], 150);
}

TEST(FlowSplit, MarchIsBoundedWhenTheRoadIsFarAway)
{
    // Fault: with nothing to carry the flow, the march ran until the road, however high.
    Crossing c({{{6, 4, 100.0}}}, 1e9, 50);
    c.ctx.ws.BarrelSlopes[0] = -0.01;  // no Manning discharge at any depth
    c.split();
    EXPECT_TRUE(c.ctx.ws.Notes.contains("march_split_headwater", Severity::Warning));
}

TEST(FlowSplit, CrossingInPressureFlowShowsCulvert1sOpenFullSection)
{
    // Fault: with a depressed culvert 1 the hidden section boxes stayed 0.
    solve_test::Record r = solve_test::four_culvert_crossing();
    r["C_DEPRESSION"] = "6";
    r["C_N_BED"] = "0.03";
    r["RWOPTIONVAL"] = "CRE";
    r["ROADELMIN"] = "140.00";  // high enough that nothing overtops
    r["CHECKQ"] = "1500.0";     // above the crossing's full-flow capacity
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_NE(result.status, SolveStatus::Refused);
    EXPECT_EQ(result.results.at("fCicp[0]"), "3.50");  // open height: 4 ft less 0.5 ft
    EXPECT_EQ(result.results.at("DN_CHK"), "3.50");
    EXPECT_NE(result.results.at("CAREA"), "0.0");
    EXPECT_NE(result.results.at("CPERI"), "0.0");
    EXPECT_NE(result.results.at("CHYDRAD"), "0.0");
}

TEST(FlowSplit, InletControlElevationStandsOnTheGoverningCulvertsOwnBed)
{
    // Fault: the largest headwater depth of a crossing was stood on its lowest bed,
    // not on the bed of the culvert that needs it.
    solve_test::Record r = solve_test::four_culvert_crossing();
    r["C_LENGTH3"] = "";  // two culverts: a flat 48-in pipe and a steep 24-in pipe perched 0.5 ft higher
    r["OUT_ELEV"] = "99.90";
    r["C_DIARISE2"] = "24";
    r["OUT_ELEV2"] = "95.50";
    r["RWOPTIONVAL"] = "CRE";
    r["ROADELMIN"] = "130.00";
    r["DESIGNDISCHARGE"] = "100.0";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_EQ(result.status, SolveStatus::Solved) << solve_test::warnings(result);
    // The steep small pipe takes most of the flow and governs the depth.
    EXPECT_GT(*common::parse_number(result.results.at("DQICP2")), *common::parse_number(result.results.at("DQICP1")));
    const double hwic = *common::parse_number(result.results.at("DHWIC"));
    EXPECT_NEAR(result.levels[0].InletControlHwElevation, 100.50 + hwic, 0.006);
}
