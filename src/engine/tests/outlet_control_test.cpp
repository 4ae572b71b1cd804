// Outlet control: the full-barrel energy equation, the outlet depth ho, the
// bend losses of a broken-back barrel, and the controlling headwater.
#include <gtest/gtest.h>

#include <cmath>

#include "common/number_text.h"
#include "engine/core/outlet_control.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

double number(const SolveResult& r, const std::string& key)
{
    const auto value = common::parse_number(r.results.at(key));
    EXPECT_TRUE(value) << key << " = \"" << r.results.at(key) << "\"";
    return value.value_or(NAN);
}

}  // namespace

TEST(OutletControl, FullFlowHeadOfAMetricConcretePipe)
{
    // 1.2 m concrete pipe, L 30 m, n 0.012, Ke 0.5, Q 2 cms, tailwater above the crown:
    // H = (1 + Ke + k n^2 L / R^(4/3)) V^2 / 2g with k = 19.59, R = D/4.
    solve_test::Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "1200";
    r["C_LENGTH"] = "30.00";
    r["IN_ELEV"] = "100.30";
    r["OUT_ELEV"] = "100.00";
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = "2.0";
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "101.50";
    r["INV_EL_RTTR"] = "100.00";
    const SolveResult result = solve_culvert(r, "METRIC");
    ASSERT_EQ(result.status, SolveStatus::Solved);

    const double D = 1.2, A = 3.141593 * D * D / 4, R = D / 4, V = 2 / A;
    const double H = (1 + 0.5 + 19.59 * 0.012 * 0.012 * 30 / std::pow(R, 4.0 / 3.0)) * V * V / (2 * 9.8146);
    EXPECT_NEAR(result.levels[0].OutletControlHwElevation, 100.0 + 1.5 + H, 1e-9);
    EXPECT_EQ(result.results.at("DHOUTLET"), "1.50");
    EXPECT_EQ(result.results.at("DH_OUTLET"), common::format_fixed(H, 2));
    EXPECT_EQ(result.results.at("KECOEFF"), "0.5");
}

TEST(OutletControl, OutletDepthIsTheMeanOfCriticalDepthAndCrownAboveALowTailwater)
{
    solve_test::Record r = solve_test::single_pipe();
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "99.60";  // 0.10 ft of tailwater
    r["INV_EL_RTTR"] = "99.50";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_EQ(result.status, SolveStatus::Solved);
    const double dc = number(result, "DCRIT_DEPTH");
    EXPECT_NEAR(number(result, "DHOUTLET"), (dc + 3.0) / 2, 0.006);
}

TEST(OutletControl, DepressedBedIsCountedOnceInBothHeadwaterElevations)
{
    // Fault: the depression was added to elevations that already stand on the depressed bed.
    solve_test::Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "48";
    r["C_DEPRESSION"] = "12";
    r["C_N_BED"] = "0.03";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_NE(result.status, SolveStatus::Refused);
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const std::string p(1, "DMC"[level]);
        // Inlet: the invert + hwic, where hwic already holds HW + depression.
        EXPECT_NEAR(number(result, p + "HWICEL"), 102.00 + number(result, p + "HWIC"), 0.0101);
        // Outlet: the depressed bed (invert + 1 ft) + ho + H.
        EXPECT_NEAR(number(result, p + "EL_HOUTLET"),
                    100.00 + 1.0 + number(result, p + "HOUTLET") + number(result, p + "H_OUTLET"), 0.0151);
    }
}

TEST(OutletControl, FlatBarrelStillLosesHeadToFriction)
{
    // A flat barrel has no normal depth, so its roughness march does not run; the
    // friction term takes the full barrel's own roughness instead of none.
    solve_test::Record r = solve_test::single_pipe();
    r["OUT_ELEV"] = "102.00";
    r["ROADELMIN"] = "130.00";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    const double A = 3.141593 * 9 / 4, V = 60 / A;
    const double H = (1 + 0.5 + 29 * 0.012 * 0.012 * 100 / std::pow(0.75, 4.0 / 3.0)) * V * V / (2 * 32.2);
    EXPECT_EQ(result.results.at("DH_OUTLET"), common::format_fixed(H, 2));
    EXPECT_EQ(result.status, SolveStatus::SolvedWithWarnings);  // no normal depth: named
}

TEST(OutletControl, HeadIsNotCutAtTheRoad)
{
    // Fault: H was cut to the road's height above the inlet bed (1.00 here), a head
    // of no discharge at all, and the outlet-control elevation beside it was low.
    solve_test::Record r = solve_test::single_pipe();
    r["ROADELMIN"] = "103.00";  // 1 ft above the inlet bed
    r["RDCD"] = "3.0";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_TRUE(result.levels[2].overtopped);
    // The head of the barrel's share: its outlet depth and head add up to the elevation shown.
    EXPECT_NEAR(number(result, "CEL_HOUTLET"), 100.00 + number(result, "CHOUTLET") + number(result, "CH_OUTLET"),
                0.0151);
    EXPECT_LE(number(result, "CEL_HOUTLET"), number(result, "CCONTROLHWEL"));
    EXPECT_EQ(result.results.at("CCONTROLHWEL"), result.results.at("Overtoprdel[2]"));

    // Below the road a head larger than the road's height above the bed stands as it is:
    // a long rough 48-in pipe at 80 cfs, road 5 ft above the inlet bed.
    r["C_DIARISE"] = "48";
    r["C_LENGTH"] = "400.00";
    r["C_MANNING"] = "0.024";
    r["OUT_ELEV"] = "98.00";
    r["ROADELMIN"] = "107.00";
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "99.50";
    r["INV_EL_RTTR"] = "98.00";
    r["CHECKQ"] = "80.0";
    const SolveResult rough = solve_culvert(r, "ENGLISH");
    ASSERT_FALSE(rough.levels[2].overtopped) << solve_test::warnings(rough);
    // H = (1 + Ke + k n^2 L / R^(4/3)) V^2 / 2g, R = D/4 = 1 ft.
    const double A = 3.141593 * 4, V = 80 / A;
    const double H = (1 + 0.5 + 29 * 0.024 * 0.024 * 400) * V * V / (2 * 32.2);
    ASSERT_GT(H, 5.0);
    EXPECT_EQ(rough.results.at("CH_OUTLET"), common::format_fixed(H, 2));
}

TEST(OutletControl, BendLossCoefficientFollowsTheDeflectionAngle)
{
    const std::pair<double, double> cases[] = {{0, 0},      {5, 0.065}, {10, 0.13}, {15, 0.19},   {20, 0.25},
                                               {30, 0.35},  {45, 0.47}, {65, 0.59}, {90, 0.70},   {120, 0.7},
                                               {NAN, 0.0}};
    for (const auto& [angle, k] : cases) EXPECT_NEAR(bend_loss_coefficient(angle), k, 1e-12) << angle;
}

TEST(OutletControl, BrokenBackBendLosses)
{
    const auto losses = [](solve_test::Record r) {
        SolveContext ctx(r, "ENGLISH");
        broken_back_bend_losses(ctx);
        return ctx.ws.BendLossSum;
    };
    solve_test::Record straight = solve_test::broken_back();
    straight["C_SKEW"] = "";
    straight["IN_ELEV"] = "104.00";  // A, B and C all at 1 in 30... A: 2 in 60
    straight["IN_ELEV_S2"] = "102.00";
    straight["IN_ELEV_S3"] = "100.00";
    straight["C_LENGTH_S3"] = "60.00";
    straight["OUT_ELEV"] = "98.00";
    EXPECT_NEAR(losses(straight), 0, 1e-12);

    // Segment A falls 6 in 60, B 2 in 60, C 1 in 80; a 15-degree skew on A.
    const double s1 = 6 / std::sqrt(3600 + 36.0), s2 = 2 / std::sqrt(3600 + 4.0), s3 = 1 / std::sqrt(6400 + 1.0);
    const double theta1 = 180 / 3.141593 * std::fabs(s1 - s2), theta2 = 180 / 3.141593 * std::fabs(s2 - s3);
    EXPECT_NEAR(losses(solve_test::broken_back()),
                bend_loss_coefficient(15) + bend_loss_coefficient(theta1) + bend_loss_coefficient(theta2), 1e-12);

    solve_test::Record two_segments = solve_test::broken_back();
    two_segments["C_LENGTH_S3"] = "";
    const double s2_to_outlet = 3 / std::sqrt(3600 + 9.0);
    EXPECT_NEAR(losses(two_segments),
                bend_loss_coefficient(15) + bend_loss_coefficient(180 / 3.141593 * std::fabs(s1 - s2_to_outlet)), 1e-12);
}

TEST(OutletControl, ControllingHeadwaterTakesOutletControlOnATie)
{
    SolverWorkState ws;
    ws.InletControlHwElevation = 105;
    ws.OutletControlHwElevation = 105;
    controlling_headwater(ws);
    EXPECT_EQ(ws.ControllingHwElevation, 105);
    ws.InletControlHwElevation = 106;
    controlling_headwater(ws);
    EXPECT_EQ(ws.ControllingHwElevation, 106);
}

TEST(OutletControl, BrokenBackCulvertCarriesItsBendLossesIntoTheHead)
{
    const solve_test::Record r = solve_test::broken_back();
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_NE(result.status, SolveStatus::Refused);

    SolveContext ctx(r, "ENGLISH");
    broken_back_bend_losses(ctx);
    const double bends = ctx.ws.BendLossSum;
    ASSERT_GT(bends, 0.1);
    // 48-in concrete pipe, n 0.012 over the whole 200 ft, R = 1 ft, Ke 0.5.
    const double A = 3.141593 * 4, V = 120 / A;
    const double H = (1 + 0.5 + 29 * 0.012 * 0.012 * 200 + bends) * V * V / (2 * 32.2);
    EXPECT_EQ(result.results.at("DH_OUTLET"), common::format_fixed(H, 2));
    // The solve hands its barrel length (60 + 60 + 80 ft) to the culvert report.
    EXPECT_DOUBLE_EQ(result.BrokenBackLength, 200);
    EXPECT_EQ(solve_culvert(solve_test::single_pipe(), "ENGLISH").BrokenBackLength, 0);
}
