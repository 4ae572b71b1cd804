#include "engine/core/inlet_control.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine_test_support.h"

namespace engine {
namespace {

// A 48-in square-edged concrete pipe with a headwall at slope 0.02 (HDS-5 constants
// K 0.0098, M 2.0, c 0.0398, Y 0.67).
struct HeadwaterCase {
    const char* name;
    double discharge_cfs;
    double headwater_ft;
};
constexpr std::array<HeadwaterCase, 3> kPipe48{{
    {"unsubmerged", 60, 3.48},
    {"submerged", 150, 8.31},
    {"submerged, high", 200, 12.72},
}};

TEST(InletControl, Hds5PipeInEnglishUnits)
{
    for (const HeadwaterCase& c : kPipe48) {
        SCOPED_TRACE(c.name);
        const SolverWorkState ws =
            engine_test::solve_single_level(engine_test::concrete_pipe("48", common::shortest_text(c.discharge_cfs)));
        EXPECT_NEAR(ws.InletControlHw, c.headwater_ft, 0.01);
        EXPECT_NEAR(ws.InletControlHwElevation, 102 + c.headwater_ft, 0.01);
        EXPECT_EQ(ws.ResultTexts.at("KECOEFF"), "0.5");
        EXPECT_FALSE(ws.Notes.has_warnings());
    }
}

// The same culvert described in metric units: 1219.2 mm, 30.48 m long, falling 0.6096 m.
CulvertRecord metric_pipe(double discharge_cfs)
{
    CulvertRecord record = engine_test::concrete_pipe("1219.2", common::shortest_text(discharge_cfs * std::pow(0.3048, 3)));
    record["C_LENGTH"] = "30.48";
    record["IN_ELEV"] = "31.0896";
    record["OUT_ELEV"] = "30.48";
    return record;
}

TEST(InletControl, Hds5PipeInMetricUnitsGivesTheSameHeadwater)
{
    for (const HeadwaterCase& c : kPipe48) {
        SCOPED_TRACE(c.name);
        const SolverWorkState ws = engine_test::solve_single_level(metric_pipe(c.discharge_cfs), "METRIC");
        EXPECT_NEAR(ws.InletControlHw * engine_test::kFeetPerMetre, c.headwater_ft, 0.01);
    }
}

TEST(InletControl, SubmergedSwitchUsesKuInBothUnitSystems)
{
    // Fault: the switch to the submerged equation tested Q / (A D^0.5) >= 4 without Ku,
    // so a metric project stayed unsubmerged up to 1.811 times the English discharge.
    for (double cfs : {130.0, 150.0}) {  // Q / (A D^0.5) below 4 in metric units, Ku Q / (A D^0.5) above
        SCOPED_TRACE(cfs);
        const SolverWorkState english =
            engine_test::solve_single_level(engine_test::concrete_pipe("48", common::shortest_text(cfs)));
        const SolverWorkState metric = engine_test::solve_single_level(metric_pipe(cfs), "METRIC");
        EXPECT_NEAR(metric.InletControlHw * engine_test::kFeetPerMetre, english.InletControlHw, 0.01);
    }
}

// A barrel set up directly: D = 4, A = 10, so Q = 80 gives Q / (A D^0.5) = 4.
SolverWorkState direct_barrel(double Q)
{
    SolverWorkState ws{"ENGLISH"};
    ws.CulvertType = "SCC";
    ws.BarrelShapes[0] = "Circular";
    ws.BarrelRises[0] = 4;
    ws.FullAreas[0] = 10;
    ws.BarrelSlopes[0] = 0.01;
    ws.CriticalDepths[0] = 2;
    ws.CriticalVelocities[0] = 8;
    ws.Coefficients = {0.0098, 2.0, -0.5, 0.0398, 0.67, 0.5};
    ws.LevelDischarge = Q;
    return ws;
}

TEST(InletControl, EquationChoice)
{
    const double Hc = 2 + 64 / 64.4;
    // From 4 the submerged equation; up to 3.5, form 1.
    EXPECT_NEAR(*barrel_inlet_headwater(direct_barrel(80), 0, 80), 4 * (0.0398 * 16 + 0.67 - 0.005), 1e-12);
    const double X = 70.0 / 20;
    EXPECT_NEAR(*barrel_inlet_headwater(direct_barrel(70), 0, 70), Hc + 4 * (0.0098 * X * X - 0.005), 1e-12);

    SolverWorkState ws = direct_barrel(60);
    ws.InletEquationForm = 2;
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 60), 4 * 0.0098 * 9, 1e-12);
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 100), 4 * (0.0398 * 25 + 0.67 - 0.005), 1e-12);  // submerged wins

    ws.Coefficients = {};  // no coefficient row: form 1 is Hc, form 2 and submerged are 0
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 60), 0, 1e-12);
    ws.InletEquationForm = 1;
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 60), Hc, 1e-12);
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 100), 0, 1e-12);
}

TEST(InletControl, TransitionZoneJoinsTheTwoEquations)
{
    // Fault: inlet control switched from the unsubmerged to the submerged equation at
    // exactly Q / (A D^0.5) = 4, a jump of 0.3 ft for a 4 x 4 ft box between 127.965
    // and 128 cfs. HDS-5 fits the unsubmerged forms up to 3.5 and the submerged from
    // 4, and joins them by a straight line.
    //
    // By hand, a 4 x 4 ft box with 30-75 degree wingwalls (K 0.026, M 1, c 0.0347,
    // Y 0.81, Ks -0.5) at S 0.01, A D^0.5 = 32:
    //   at 3.5 (112 cfs, 28 cfs/ft): dc = (28^2 / 32.2)^(1/3) = 2.8985 ft, Hc = 1.5 dc
    //   = 4.3478; HW = 4.3478 + 4 (0.026 x 3.5 - 0.005) = 4.6918 ft;
    //   at 4 (128 cfs): HW = 4 (0.0347 x 16 + 0.81 - 0.005) = 5.4408 ft;
    //   at 3.75 (120 cfs), halfway: 5.0663 ft.
    struct Case {
        const char* name;
        double Q, headwater;
    };
    constexpr std::array<Case, 4> kCases{{
        {"top of the unsubmerged range", 112, 4.6918},
        {"halfway through the transition", 120, 5.0663},
        {"a quarter of the way", 116, 4.6918 + 0.25 * (5.4408 - 4.6918)},
        {"start of the submerged range", 128, 5.4408},
    }};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SolverWorkState ws =
            engine_test::solve_single_level(engine_test::concrete_box("48", "48", common::shortest_text(c.Q)));
        EXPECT_NEAR(ws.InletHwDepth, c.headwater, 0.003);
    }
}

TEST(InletControl, BoxHeightIsItsOpenHeight)
{
    SolverWorkState ws = direct_barrel(60);
    ws.BarrelShapes[0] = "Box";
    ws.BarrelRises[0] = 5;
    ws.BedDepressions[0] = 1;
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 100), 4 * (0.0398 * 25 + 0.67 - 0.005), 1e-12);
    ws.BarrelShapes[0] = "Circular";  // a circle's height is its diameter
    EXPECT_NEAR(*barrel_inlet_headwater(ws, 0, 100 * std::sqrt(5.0) / 2),
                5 * (0.0398 * 25 + 0.67 - 0.005), 1e-9);
}

TEST(InletControl, NegativeHeadwaterIsCutToTheBed)
{
    SolverWorkState ws = direct_barrel(0.5);
    ws.CriticalDepths[0] = 0.01;
    ws.CriticalVelocities[0] = 0.1;
    ws.BarrelSlopes[0] = 0.5;
    ws.BedDepressions[0] = 0.5;
    ws.InletInverts[0] = 100;
    find_lowest_beds(ws);
    inlet_control_headwater(ws);
    EXPECT_EQ(ws.InletHwDepth, 0);
    EXPECT_DOUBLE_EQ(ws.InletControlHw, 0.5);
    EXPECT_DOUBLE_EQ(ws.InletControlHwElevation, 100.5);
}

TEST(InletControl, DepressedBedIsCountedOnce)
{
    // Fault: the elevation added the bed depression twice (headwater plus depression,
    // on top of the lowest bed, which already includes it).
    CulvertRecord record = engine_test::concrete_pipe("48", "150");
    record["C_DEPRESSION"] = "6";
    const SolverWorkState ws = engine_test::solve_single_level(record);
    EXPECT_DOUBLE_EQ(ws.InletControlHw, ws.InletHwDepth + 0.5);
    EXPECT_DOUBLE_EQ(ws.InletControlHwElevation, 102.5 + ws.InletHwDepth);
}

TEST(InletControl, ZeroAreaLeavesTheBedElevationWithAWarning)
{
    SolverWorkState ws = direct_barrel(60);
    ws.FullAreas[0] = 0;
    ws.InletInverts[0] = 100;
    inlet_control_headwater(ws);
    EXPECT_EQ(ws.InletControlHw, 0);
    EXPECT_EQ(ws.InletControlHwElevation, 100);
    EXPECT_TRUE(ws.Notes.contains("inlet_control_headwater", Severity::Warning));
}

SolverWorkState three_culverts()
{
    SolverWorkState ws{"ENGLISH"};
    ws.CulvertType = "MCC";
    ws.LastCulvertIndex = 2;
    ws.Coefficients = {0.0098, 2.0, -0.5, 0.0398, 0.67, 0.5};
    const std::array<double, 3> rises{3, 4, 3};
    const std::array<double, 3> inverts{100, 99.5, 100.2};
    for (int i = 0; i < 3; ++i) {
        ws.BarrelShapes[i] = "Circular";
        ws.BarrelRises[i] = rises[i];
        ws.FullAreas[i] = rises[i] * rises[i] * 3.141593 / 4;
        ws.InletInverts[i] = inverts[i];
        ws.BarrelSlopes[i] = 0.01;
        ws.BarrelDischarges[i] = 20 * rises[i];
        ws.CriticalDepths[i] = 1;
        ws.CriticalVelocities[i] = 5;
    }
    find_lowest_beds(ws);
    return ws;
}

TEST(InletControl, CrossingTakesTheLargestCulvert)
{
    SolverWorkState ws = three_culverts();
    inlet_control_headwater(ws);
    double largest_depth = 0;
    double largest_elevation = 0;
    for (int i = 0; i < 3; ++i) {
        const double hw = *barrel_inlet_headwater(ws, i, ws.BarrelDischarges[i]);
        largest_depth = std::max(largest_depth, hw);
        largest_elevation = std::max(largest_elevation, ws.InletInverts[i] + hw);
    }
    EXPECT_DOUBLE_EQ(ws.InletControlHw, largest_depth);
    EXPECT_DOUBLE_EQ(ws.InletHwDepth, *barrel_inlet_headwater(ws, 2, ws.BarrelDischarges[2]));
    // Fault: the crossing's elevation was the largest depth on the lowest bed; each
    // culvert's headwater stands on its own bed.
    EXPECT_DOUBLE_EQ(ws.InletControlHwElevation, largest_elevation);
    EXPECT_GT(ws.InletControlHwElevation, ws.LowestInletBed + largest_depth);
}

TEST(InletControl, CrossingCulvertThatCannotBeComputedEndsTheStep)
{
    SolverWorkState ws = three_culverts();
    ws.FullAreas[2] = 0;
    inlet_control_headwater(ws);
    EXPECT_GT(ws.InletControlHw, 0);  // the largest found before the failure
    EXPECT_EQ(ws.InletControlHwElevation, 100);  // culvert 1's bed, the start value
    EXPECT_TRUE(ws.Notes.contains("inlet_control_headwater_multiple", Severity::Warning));
}

}  // namespace
}  // namespace engine
