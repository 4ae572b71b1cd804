// The flow split of a crossing of non-conforming culverts.
#include <gtest/gtest.h>

#include "common/number_text.h"
#include "engine/core/flow_split.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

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
    // The row's inlet-control elevation stands on the bed of the culvert it names.
    const int named = result.levels[0].crossing_row.culvert;
    ASSERT_GE(named, 0);
    const double hwic = *common::parse_number(result.results.at("DHWIC"));
    EXPECT_NEAR(*common::parse_number(result.results.at(box_key("hwicel", 0))), (named == 0 ? 100.00 : 100.50) + hwic, 0.0101);
}
