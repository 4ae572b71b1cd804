// Roadway overtopping: the weir coefficient, the profile's wetted length, the
// culverts' submerged flow, and the level's balance of culverts and road.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cmath>
#include <optional>
#include <vector>

#include "common/number_text.h"
#include "engine/core/headwater_ratio.h"
#include "engine/core/overtopping.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

double number(const SolveResult& r, const std::string& key) { return common::parse_number(r.results.at(key)).value_or(NAN); }

}  // namespace

TEST(Overtopping, WeirCoefficientOfPavedAndGravelRoads)
{
    struct Case {
        const char* name;
        double W, TW;
        const char* surface;
        double expected, tolerance;
    };
    const Case cases[] = {
        {"paved, head 0.5", 100.5, 95, "PAVED", 3.015, 0.0005},
        {"paved, head 1", 101, 95, "PAVED", 3.0405, 0.0005},
        {"paved, r = 0.2", 106, 95, "PAVED", 3.065, 0.001},
        {"gravel, r = 0.2", 106, 95, "GRAVEL", 3.003, 0.001},
        {"paved, first step", 100.001, 95, "PAVED", 2.900, 0.001},
        {"gravel, first step", 100.001, 95, "GRAVEL", 2.504, 0.001},
        {"any other surface text is paved", 100.5, 95, "", 3.015, 0.0005},
        // Tailwater 0.3 above the crest, head 0.301: ht/H = 0.99668, past the fit's end
        // at 0.99 (0.38355) on the straight line to 0 at 1: ks = 0.38355 x 0.00332 / 0.01
        // = 0.12743, times Cf = 0.286 x 0.301 + 2.9 = 2.98609: 0.3805.
        {"submerged", 100.301, 100.3, "PAVED", 0.3805, 0.0005},
        // ht/H = 0.5: the weir still flows free (the curve starts at 0.8).
        {"tailwater above the crest, free flow", 102, 101, "PAVED", 3.03 + 0.03 * (2 - 0.65), 1e-9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(weir_coefficient(c.W, 30, c.surface, c.TW, 100, 1.0), c.expected, c.tolerance) << c.name;
    // Metric lengths are converted to feet first.
    EXPECT_NEAR(weir_coefficient(100.5 * 0.3048, 30 * 0.3048, "PAVED", 95 * 0.3048, 100 * 0.3048, 1 / 0.3048), 3.015,
                0.0005);
}

TEST(Overtopping, SubmergenceFactorIsTakenAtTailwaterOverHead)
{
    // Fault: the factor was evaluated at (W - TW) / H, where its curve does not apply.
    const double free = weir_coefficient(100.5, 30, "PAVED", 95, 100, 1.0);
    // TW 0.45 above the crest under a head of 0.5: ht/H = 0.9.
    const double s = 0.9;
    const double ks = -1883 * std::pow(s, 4) + 6490.4 * std::pow(s, 3) - 8387.9 * s * s + 4816.2 * s - 1035.5;
    EXPECT_NEAR(weir_coefficient(100.5, 30, "PAVED", 100.45, 100, 1.0), free * ks, 1e-9);
}

TEST(Overtopping, ProfileWettedLengthAndMeanDepth)
{
    RoadwayValues road;
    road.RoadProfileStations = {0, 50, 100};
    road.RoadProfileElevations = {101, 100, 101};
    road.RoadProfileLastIndex = 2;
    // Two partly wet intervals, each 25 ft wet with 0.5 ft at its low end: mean depth 0.25.
    const ProfileOvertop wet = profile_overtop_length(road, 100.5);
    EXPECT_NEAR(wet.length, 50, 1e-12);
    EXPECT_NEAR(wet.mean_depth, 0.25, 1e-12);
    ASSERT_EQ(wet.segments.size(), 2u);
    for (const ProfileSegment& segment : wet.segments) {
        EXPECT_NEAR(segment.length, 25, 1e-12);
        EXPECT_NEAR(segment.mean_depth, 0.25, 1e-12);
    }

    road.RoadProfileLastIndex = 0;  // one point: no length
    EXPECT_EQ(profile_overtop_length(road, 100.5).length, 0);
}


TEST(Overtopping, NotOvertoppedLevelStillGetsItsHeadwaterRatio)
{
    const SolveResult result = solve_culvert(solve_test::single_pipe(), "ENGLISH");
    ASSERT_FALSE(result.levels[0].overtopped);
    EXPECT_EQ(result.results.at("Overtoprdel[0]"), "0.00");
    EXPECT_EQ(result.results.at("Q_Overtop[0]"), "0.0");
    EXPECT_EQ(result.results.at("hwbyd[0]"),
              common::format_fixed((result.levels[0].ControllingHwElevation - 102) / 3, 2));
}

TEST(Overtopping, HeadwaterRatioFollowsTheHeadwaterNotItsRoundedBox)
{
    // Fault: HW/D was taken from the controlling headwater's box, rounded to 0.01
    // first: the 10 x 6 ft box showed 0.99 ((106.91 - 101) / 6 = 0.985) and, with every
    // elevation raised by 12.345 ft, 0.98; a metric 36-in pipe's ratio stepped by 0.02
    // as the discharge rose by 0.001 cms.
    const auto raised = [](solve_test::Record r, double by) {
        for (const char* column : {"IN_ELEV", "OUT_ELEV", "ROADELMIN", "INV_EL_RTTR"})
            r[column] = solve_test::exact_text(*common::parse_number(r[column]) + by);
        return r;
    };
    const SolveResult box = solve_culvert(solve_test::box_10x6(), "ENGLISH");
    for (const double by : {0.001, 12.345, -50.0}) {
        SCOPED_TRACE(by);
        const SolveResult moved = solve_culvert(raised(solve_test::box_10x6(), by), "ENGLISH");
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(moved.results.at(box_key("hwbyd", level)), box.results.at(box_key("hwbyd", level)));
    }
    EXPECT_EQ(box.results.at("hwbyd[0]"), "0.98");  // (106.909 - 101) / 6 = 0.9849

    const solve_test::Record pipe = solve_test::to_metric(solve_test::single_pipe());
    std::optional<double> previous;
    for (int k = 0; k <= 360; ++k) {
        solve_test::Record r = pipe;
        r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = solve_test::exact_text(0.04 + 0.001 * k);
        const double ratio = number(solve_culvert(r, "METRIC"), "hwbyd[0]");
        if (previous) {
            EXPECT_LE(std::fabs(ratio - *previous), 0.01 + 1e-9) << "step " << k;
        }
        previous = ratio;
    }
}

TEST(Overtopping, OvertoppedLevelRewritesItsHeadwater)
{
    solve_test::Record r = solve_test::single_pipe();
    r["CHECKQ"] = "400.0";
    r["RDCD"] = "";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_TRUE(result.levels[2].overtopped) << solve_test::warnings(result);
    EXPECT_EQ(result.writebacks.at("RDCD"), "0.0");
    const std::string elevation = result.results.at("Overtoprdel[2]");
    EXPECT_GT(number(result, "Overtoprdel[2]"), 110.0);
    EXPECT_EQ(result.results.at("CCONTROLHWEL"), elevation);
    // The inlet control shown is the barrel's at its share, which brings the water to
    // the overtopping level (the barrel is inlet-controlled here).
    EXPECT_NEAR(number(result, "CHWICEL"), number(result, "Overtoprdel[2]"), 0.0101);
    EXPECT_LE(number(result, "CHWICEL"), number(result, "CCONTROLHWEL"));
    EXPECT_EQ(result.results.at("CHWIC"), common::format_fixed(number(result, "CHWICEL") - 102, 2));
    // The culvert and the road together carry the level's discharge.
    const double culverts = result.levels[2].CulvertDischarge, road = result.levels[2].OvertopDischarge;
    EXPECT_NEAR(culverts + road, 400, 400 * 0.001);
    EXPECT_EQ(result.results.at("Q_Overtop[2]"), common::format_fixed(road, 1));
    // The outlet velocity is the share over the flow area of the level's section.
    EXPECT_NEAR(number(result, "COUTLETVEL"), culverts / number(result, "CAREA"), 0.05);
    EXPECT_EQ(result.results.at("hwbyd[2]"), common::format_fixed((number(result, "CCONTROLHWEL") - 102) / 3, 2));
}

TEST(Overtopping, TheOutletVelocityIsNeverNegative)
{
    // Fault: the road's last step could carry more than the level's discharge, and the barrel's
    // share (discharge less road) went negative: a 36-mm pipe under 100 cms showed -109 m/s.
    const SolveResult result = solve_culvert(solve_test::single_pipe(), "METRIC");
    for (const char* level : {"D", "M", "C"}) {
        SCOPED_TRACE(level);
        EXPECT_GE(number(result, std::string(level) + "OUTLETVEL"), 0.0);
    }
}

TEST(Overtopping, ComputedCoefficientFollowsTheHead)
{
    // Fault: a computed coefficient was frozen at the first head (2.90 for a paved road).
    solve_test::Record r = solve_test::single_pipe();
    r["CHECKQ"] = "2000.0";
    const SolveResult computed = solve_culvert(r, "ENGLISH");
    r["RDCD"] = "2.9";
    const SolveResult frozen = solve_culvert(r, "ENGLISH");
    ASSERT_TRUE(computed.levels[2].overtopped);
    // A larger coefficient at the real head passes the flow at a lower water level.
    EXPECT_LT(computed.levels[2].ControllingHwElevation, frozen.levels[2].ControllingHwElevation - 0.005);
}

TEST(Overtopping, SkippedTailwaterDoesNotZeroTheLevelsDischarge)
{
    // Fault: the overtopping balance read the level's discharge from a box that a
    // skipped tailwater step left at "0.0", so nothing had to pass.
    solve_test::Record r = solve_test::single_pipe();
    r["TWOPTIONVAL"] = "";
    r["CHECKQ"] = "400.0";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_TRUE(result.levels[2].overtopped);
    EXPECT_NEAR(result.levels[2].CulvertDischarge + result.levels[2].OvertopDischarge, 400, 0.4);
}

TEST(Overtopping, NoWeirLengthIsReportedAndTheMarchEnds)
{
    // Fault: without a weir length and without culvert flow the march never ended.
    for (const char* road_length : {"0", ""}) {
        SCOPED_TRACE(road_length);
        solve_test::Record r = solve_test::single_pipe();
        r["ROAD_L"] = road_length;
        r["C_MATERIAL_SHAPE"] = "no such inlet";  // no coefficients: the culvert passes nothing either
        r["CHECKQ"] = "400.0";
        const auto start = std::chrono::steady_clock::now();
        const SolveResult result = solve_culvert(r, "ENGLISH");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(result.status, SolveStatus::SolvedWithWarnings);
        EXPECT_TRUE(result.diagnostics.contains("roadway_overtopping", Severity::Warning));
    }
}

TEST(Overtopping, ARoadAtOrBelowTheInletsIsRefusedNamingItsBoxAndTheInvert)
{
    // Fault: a roadway elevation left at 0.0 under culverts at 100 was solved: a metric
    // crossing read "stopped after 100000 steps" beside levels shown as solved, and the
    // four-culvert crossing sent 192.96 of its 200 cfs over the road without a word.
    const solve_test::Record crossing = solve_test::four_culvert_crossing();  // lowest inlet 100.00 ft
    const solve_test::Record constant =
        solve_test::with(crossing, {{"RWOPTIONVAL", "CRE"}, {"ROADELMIN", "0.0"}, {"ROAD_L", "200"}});
    const solve_test::Record profile =
        solve_test::with(crossing, {{"ROADELBUFSTR", "108.5,0.0,107.20,108.50,,,,,,,,,"}});
    struct Case {
        const char* name;
        solve_test::Record record;
        const char* units;
        const char* box;
        const char* invert;
    };
    const Case cases[] = {
        {"constant", constant, "ENGLISH", "Top Of Road Elevation, 0.00 ft", "100.00 ft (Culvert # 1)"},
        {"profile", profile, "ENGLISH", "the lowest point of the Roadway Profile, 0.00 ft", "100.00 ft (Culvert # 1)"},
        {"constant, metric", solve_test::to_metric(constant), "METRIC", "Top Of Road Elevation, 0.00 m",
         "30.48 m (Culvert # 1)"},
        {"profile, metric", solve_test::to_metric(profile), "METRIC", "the lowest point of the Roadway Profile, 0.00 m",
         "30.48 m (Culvert # 1)"},
        {"at the invert", solve_test::with(constant, {{"ROADELMIN", "100.00"}}), "ENGLISH",
         "Top Of Road Elevation, 100.00 ft", "100.00 ft (Culvert # 1)"},
        {"single pipe at its invert", solve_test::with(solve_test::single_pipe(), {{"ROADELMIN", "102.00"}}),
         "ENGLISH", "Top Of Road Elevation, 102.00 ft", "lowest Inlet Elevation of the culverts, 102.00 ft."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = solve_culvert(c.record, c.units);
        EXPECT_EQ(result.status, SolveStatus::Refused);
        EXPECT_NE(result.message.find(c.box), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.invert), std::string::npos) << result.message;
        EXPECT_EQ(result.results.at("DCONTROLHWEL"), "0.0");
    }
    // A road a hundredth above the inlet is solved.
    const SolveResult above =
        solve_culvert(solve_test::with(solve_test::single_pipe(), {{"ROADELMIN", "102.01"}}), "ENGLISH");
    EXPECT_NE(above.status, SolveStatus::Refused) << above.message;
    EXPECT_EQ(solve_test::warnings(above).find("stopped after"), std::string::npos);
}

TEST(Overtopping, APoolFarAboveTheRoadIsFound)
{
    // Fault: the pool search doubled its rise up to 100 ft and stopped there ("stopped
    // after 100000 steps") beside levels shown as solved. A 12-in pipe under a road
    // with no overtopping length carries 400 cfs alone, its headwater thousands of feet
    // above the road: the pool is the pipe's own controlling headwater.
    solve_test::Record r =
        solve_test::with(solve_test::single_pipe(), {{"C_DIARISE", "12"}, {"ROAD_L", "0"}, {"CHECKQ", "400.0"}});
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
    EXPECT_EQ(solve_test::warnings(result).find("stopped after"), std::string::npos) << solve_test::warnings(result);
    EXPECT_EQ(solve_test::warnings(result).find("no water level"), std::string::npos);
    const LevelFigures& check = result.levels[2];
    EXPECT_GT(check.ControllingHwElevation, 110.00 + 100);
    EXPECT_NEAR(check.OvertopDischarge, 0, 1e-9);
    EXPECT_NEAR(check.CulvertDischarge, 400, 1e-6);
}

TEST(Overtopping, CrossingConservesTheDischarge)
{
    // Two unequal culverts under a roadway profile: at every overtopped level the
    // culverts' flows shown plus the road's equal the level's discharge.
    solve_test::Record r = solve_test::four_culvert_crossing();
    r["C_LENGTH3"] = "";  // culverts 1 and 2 only
    r["MAXQ"] = "500.0";
    r["CHECKQ"] = "700.0";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_NE(result.status, SolveStatus::Refused);
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(result.levels[level].overtopped) << solve_test::warnings(result);
        const char* row = level == 1 ? "MQicp" : "CQicp";
        const double q = number(result, level == 1 ? "MQD" : "CQD");
        const double culverts = number(result, level == 1 ? "MQicp[0]" : "CQICP1") +
                                number(result, level == 1 ? "MQicp[1]" : "CQICP2");
        EXPECT_NEAR(culverts + number(result, level == 1 ? "Q_OVERTOP" : "Q_Overtop[2]"), q, q * 0.001) << row;
        EXPECT_EQ(result.results.at(level == 1 ? "MQicp[2]" : "CQICP3"), "0.0");
    }
    // Below the road the split itself conserves it.
    const double design = number(result, "DQICP1") + number(result, "DQICP2");
    EXPECT_NEAR(design, 200, 0.2);
}

namespace {

// Item of the fault below: a 48-in corrugated metal pipe (n 0.024), square edge with
// headwall (Ke 0.5), 300 ft from 100.0 to 99.7, constant tailwater 104.0 over a
// channel invert at 99.7, a constant road at 110.0 ft, 200 ft long, 30 ft wide.
solve_test::Record outlet_controlled_cmp()
{
    solve_test::Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "48";
    r["C_MATERIAL"] = "CMPSmCorr";
    r["C_MANNING"] = "0.024";
    r["C_LENGTH"] = "300.00";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "99.70";
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "104.00";
    r["INV_EL_RTTR"] = "99.70";
    r["DESIGNDISCHARGE"] = "150.0";
    r["MAXQ"] = "200.0";
    r["CHECKQ"] = "250.0";
    return r;
}

}  // namespace

TEST(Overtopping, OutletControlledCulvertCarriesWhatItsHeadAllows)
{
    // Fault: the balance credited the barrel with the flow of the submerged inlet
    // equation alone and cut H at the road: at 150 cfs it showed H 10.00, EL ho
    // 114.00, a controlling headwater of 110.00 and nothing over the road.
    //
    // By hand: R = D/4 = 1 ft, A = 12.566 sq ft; friction k n^2 L / R^1.33 =
    // 29 x 0.024^2 x 300 = 5.011; 1 + Ke + friction = 6.511. The tailwater depth 4.3 ft
    // is above (dc + D)/2 <= 4 ft, so ho = 4.3 and the outlet-control headwater at a
    // barrel discharge q is 99.7 + 4.3 + 6.511 (q / 12.566)^2 / 64.4. At 150 cfs that
    // is 104.0 + 14.4 = 118.4: the barrel cannot pass 150 cfs with the water at the
    // crest. With the water at the crest, H = 110 - 104 = 6.0 ft: V = (6.0 x 64.4 /
    // 6.511)^0.5 = 7.70 ft/s, q = 96.8 cfs; the road carries the rest at a head of a
    // few tenths.
    const solve_test::Record r = outlet_controlled_cmp();
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_EQ(result.status, SolveStatus::Solved) << solve_test::warnings(result);
    const double A = 3.141593 * 4, K = 1 + 0.5 + 29 * 0.024 * 0.024 * 300;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const LevelFigures& f = result.levels[level];
        const double Q = 150.0 + 50 * level;
        ASSERT_TRUE(f.overtopped);
        const double share = f.CulvertDischarge;
        EXPECT_NEAR(share + f.OvertopDischarge, Q, 0.01);
        EXPECT_GT(share, 96.0);  // the water is above the crest
        EXPECT_LT(share, 110.0);
        const double W = f.ControllingHwElevation;
        const double by_hand = 99.7 + 4.3 + K * std::pow(share / A, 2) / (2 * 32.2);
        EXPECT_NEAR(by_hand, W, 0.01);
        // The road's weir at that head: C L h^1.5 with the paved coefficient.
        const double C = weir_coefficient(W, 30, "PAVED", 104.0, 110.0, 1.0);
        EXPECT_NEAR(f.OvertopDischarge, C * 200 * std::pow(W - 110.0, 1.5), 0.01);
        // Under inlet control alone (HDS-5 submerged, c 0.0379, Y 0.69, Ks -0.5 for a
        // corrugated pipe with a headwall) the barrel would pass more at this level.
        const double X = std::sqrt(((W - 100.0) / 4 - 0.69 + 0.5 * 0.001) / 0.0379);
        EXPECT_LT(share, X * A * 2.0);
        // Every headwater figure of the level is the barrel's at its share.
        const std::string p(1, "DMC"[level]);
        EXPECT_EQ(result.results.at(p + "HOUTLET"), "4.30");
        EXPECT_EQ(result.results.at(p + "H_OUTLET"), common::format_fixed(K * std::pow(share / A, 2) / 64.4, 2));
        EXPECT_NEAR(number(result, p + "EL_HOUTLET"), W, 0.0101);
        EXPECT_LT(number(result, p + "HWICEL"), W);
        EXPECT_GE(number(result, p + "CONTROLHWEL"), number(result, p + "EL_HOUTLET"));
        EXPECT_GE(number(result, p + "CONTROLHWEL"), number(result, p + "HWICEL"));
        EXPECT_EQ(result.results.at(p + "CONTROLHWEL"), result.results.at(box_key("Overtoprdel", level)));
    }
}

namespace {

// Flow area of a circle of diameter D filled to depth y.
double circle_area(double D, double y)
{
    const double theta = 2 * std::acos(1 - 2 * y / D);
    return D * D / 8 * (theta - std::sin(theta));
}

}  // namespace

TEST(Overtopping, OutletVelocityRisesWithTheDischargeOverTheRoadToo)
{
    // Fault: an overtopped level divided the barrel's share by the full area while the
    // others used the flow area at the normal depth: 17.68, 13.70 and 13.80 ft/s at
    // 150, 200 and 250 cfs.
    //
    // A 48-in concrete pipe, n 0.012, 100 ft at S 0.02, road at 110.0, its outlet free
    // (the channel bottom 2 ft below the outlet invert keeps the tailwater under the
    // crown at every discharge of the sweep). Independently:
    // the normal depth of the share is the lowest depth at which Manning's equation
    // 1.486 / n A R^(2/3) S^0.5 carries it (scanned in steps of 0.0001 ft); the
    // velocity is the share over the flow area there, or over the full area when no
    // depth below the crown carries it (pressure flow).
    solve_test::Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "98.00";
    r["INV_EL_RTTR"] = "96.00";
    const double D = 4, S = 0.02, n = 0.012;
    const auto manning = [&](double y) {
        const double A = circle_area(D, y), P = D * std::acos(1 - 2 * y / D);
        return 1.486 / n * A * std::pow(A / P, 2.0 / 3.0) * std::sqrt(S);
    };
    double previous = 0;
    bool some_overtopped = false;
    for (double Q = 50; Q <= 400; Q += 25) {
        SCOPED_TRACE(Q);
        r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = common::format_fixed(Q, 1);
        const SolveResult result = solve_culvert(r, "ENGLISH");
        ASSERT_NE(result.status, SolveStatus::Refused);
        const LevelFigures& f = result.levels[0];
        some_overtopped |= f.overtopped;
        const double share = f.overtopped ? f.CulvertDischarge : Q;
        double area = 3.141593 * D * D / 4;
        for (double y = 0.0001; y < D; y += 0.0001)
            if (manning(y) >= share) {
                area = circle_area(D, y);
                break;
            }
        // The tailwater over the outlet bed, where it stands deeper than that.
        const double tailwater = result.tailwater_surfaces[0].value_or(0.0) - 98.00;
        if (tailwater > 0 && tailwater < D) area = std::max(area, circle_area(D, tailwater));
        const double velocity = number(result, "DOUTLETVEL");
        EXPECT_NEAR(velocity, share / area, 0.02);
        // Below the road the velocity rises with the discharge; over it the barrel's
        // share grows slowly while the tailwater of the whole discharge deepens.
        if (!f.overtopped) {
            EXPECT_GE(velocity, previous);
        }
        previous = velocity;
    }
    EXPECT_TRUE(some_overtopped);
}

// Fault: a culvert whose inlet stands above the water carries nothing and the
// road everything, yet the level showed the inlet invert as its controlling
// headwater (and as the inlet-control elevation): a headwater above the water.
TEST(Overtopping, NoCulvertFlowingLeavesTheWeirsWaterLevel)
{
    // Hand calculation (roadway weir, typed coefficient C = 3.0, crest 12.0 m,
    // overtopping length 20 m, tailwater below the crest): the road carries the
    // whole discharge, Q = 0.55208 C L h^1.5 in metric units, so
    // h = (Q / (0.55208 x 3.0 x 20))^(2/3) = (Q / 33.125)^(2/3):
    //   1 m3/s: h = 0.0969 m, water at 12.10 m; 10 m3/s: h = 0.4500 m, 12.45 m;
    //   20 m3/s: h = 0.7143 m, 12.71 m.
    // English, crest 40.00 ft, L = 65 ft, Q = C L h^1.5, h = (Q / 195)^(2/3):
    //   40 cfs: h = 0.3478 ft, 40.35 ft; 350 cfs: 1.4769 ft, 41.48 ft; 700 cfs: 2.3445 ft, 42.34 ft.
    // The inverts stand below the crest, the depressed beds above every water level
    // (metric: invert 11.9 m, a 900-mm bed at 12.8 m; English: invert 39.00 ft, a
    // 42-in bed at 42.50 ft), so no culvert carries flow. HW/D is the water's depth
    // over the invert, never below 0: (12.10 - 11.9) / 1.2 = 0.16 at the design level.
    struct Case {
        const char* units;
        solve_test::Record fields;
        std::array<double, 3> discharge, water;
    };
    const Case cases[] = {
        {"METRIC",
         {{"C_DIARISE", "1200"}, {"C_LENGTH", "60.0"}, {"IN_ELEV", "11.9"}, {"C_DEPRESSION", "900"}, {"C_N_BED", "0.030"}, {"OUT_ELEV", "9.7"},
          {"ROADELMIN", "12.0"}, {"ROAD_L", "20"}, {"ROAD_WIDTH", "20"}, {"TW_ELEVATION", "10.0"},
          {"INV_EL_RTTR", "9.7"}, {"DESIGNDISCHARGE", "1.0"}, {"MAXQ", "10.0"}, {"CHECKQ", "20.0"}},
         {1, 10, 20},
         {12.0969, 12.4500, 12.7143}},
        {"ENGLISH",
         {{"C_DIARISE", "48"}, {"C_LENGTH", "200.00"}, {"IN_ELEV", "39.00"}, {"C_DEPRESSION", "42"}, {"C_N_BED", "0.030"}, {"OUT_ELEV", "32.00"},
          {"ROADELMIN", "40.00"}, {"ROAD_L", "65"}, {"ROAD_WIDTH", "65"}, {"TW_ELEVATION", "33.00"},
          {"INV_EL_RTTR", "32.00"}, {"DESIGNDISCHARGE", "40.0"}, {"MAXQ", "350.0"}, {"CHECKQ", "700.0"}},
         {40, 350, 700},
         {40.3478, 41.4769, 42.3445}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        solve_test::Record r = solve_test::single_pipe();
        r["TWOPTIONVAL"] = "TWE";
        r["RDCD"] = "3.0";
        for (const auto& [column, text] : c.fields) r[column] = text;
        const SolveResult result = solve_culvert(r, c.units);
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const std::string p(1, "DMC"[level]);
            ASSERT_TRUE(result.levels[level].overtopped);
            EXPECT_NEAR(number(result, p + "CONTROLHWEL"), c.water[level], 0.01);
            EXPECT_NEAR(number(result, box_key("Q_Overtop", level)), c.discharge[level], 0.05);
            // No inlet works: its headwater is the water level, with no depth over the inlet.
            EXPECT_EQ(result.results.at(p + "HWICEL"), result.results.at(p + "CONTROLHWEL"));
            EXPECT_EQ(result.results.at(p + "HWIC"), "0.00");
            const double invert = *common::parse_number(r["IN_ELEV"]);
            const double rise = *common::parse_number(r["C_DIARISE"]) / (std::string(c.units) == "METRIC" ? 1000 : 12);
            EXPECT_EQ(result.results.at(box_key("hwbyd", level)),
                      common::format_fixed((result.levels[level].ControllingHwElevation - invert) / rise, 2));
            EXPECT_EQ(result.results.at(culvert_discharge_key(level, 0)), "0.0");
            // No velocity through a dry barrel (a barrel whose opening above its bed
            // cannot carry the level's discharge shows none).
            EXPECT_THAT(result.results.at(p + "OUTLETVEL"), ::testing::AnyOf("", "0.00"));
        }
    }
}

// Fault: a culvert whose inlet stood above the water got a negative HW/D, the
// water level less its invert, beside an inlet depth of 0.00.
TEST(Overtopping, HeadwaterRatioIsTheDepthOverTheInlet)
{
    struct Case {
        const char* name;
        double headwater, invert, rise;
        std::optional<double> ratio;
    };
    // HW/D = (headwater - invert) / D, the depth taken as 0 at or below the invert.
    const Case cases[] = {
        {"48-in pipe, water 6 ft over its invert", 106.0, 100.0, 4.0, 1.5},
        {"water at the invert", 100.0, 100.0, 4.0, 0.0},
        {"1.2-m pipe, water 2.9 m below its invert", 12.10, 15.0, 1.2, 0.0},  // not -2.42
        {"no rise", 106.0, 100.0, 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(headwater_ratio(c.headwater, c.invert, c.rise), c.ratio);
    }
}

// Fault: the per-culvert discharge row of an overtopped single or broken-back
// culvert stayed 0.0, so the stored DQICP1 / CQICP1 and the culvert report did
// not hold the culvert's share of the level.
TEST(Overtopping, OvertoppedLevelKeepsEachCulvertsShare)
{
    // Hand calculation: what the road does not carry goes through the culvert,
    // Q culvert = Q level - Q road, e.g. the 36-in pipe at its check level:
    // 100.0 cfs, 12.5 over the road, 87.5 through the pipe (to the 0.1 shown).
    solve_test::Record pipe = solve_test::single_pipe();
    solve_test::Record pipe_400 = pipe;
    pipe_400["CHECKQ"] = "400.0";
    const std::pair<const char*, solve_test::Record> culverts[] = {
        {"single pipe", pipe}, {"single pipe at 400 cfs", pipe_400}, {"broken-back", solve_test::broken_back()}};
    for (const auto& [name, record] : culverts) {
        SCOPED_TRACE(name);
        const SolveResult result = solve_culvert(record, "ENGLISH");
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        int overtopped = 0;
        for (int level = 0; level < 3; ++level) {
            const std::string p(1, "DMC"[level]);
            const double road = number(result, box_key("Q_Overtop", level));
            if (!(road > 1)) continue;
            ++overtopped;
            EXPECT_NEAR(number(result, culvert_discharge_key(level, 0)), number(result, p + "QD") - road, 0.1)
                << "level " << level;
        }
        EXPECT_GT(overtopped, 0);
        // The stored columns: the check level's share, the Max level's Q_OVERTOP.
        EXPECT_NE(result.results.at("CQICP1"), "0.0");
    }
}

TEST(Overtopping, TailwaterAboveTheCrestIsCountedOnce)
{
    // Faults: with the tailwater above the crest the weir's head was taken above the
    // tailwater and the submergence factor applied on top, so a lower crest (a deeper
    // flow over the road) carried less: 1.84 cfs less in a pipe-arch case. HDS-5:
    // Q = kt Cf L H^1.5, H above the crest, the tailwater in kt alone; the road never
    // carries more than the level's discharge.
    double previous = -1;
    for (const char* crest : {"109.70", "109.40", "109.00", "108.50", "107.00", "105.00"}) {
        SCOPED_TRACE(crest);
        solve_test::Record r = outlet_controlled_cmp();
        r["TW_ELEVATION"] = "110.00";
        r["ROADELMIN"] = crest;
        const SolveResult result = solve_culvert(r, "ENGLISH");
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        const LevelFigures& f = result.levels[2];
        ASSERT_TRUE(f.overtopped);
        const double Z = *common::parse_number(crest);
        const double W = f.ControllingHwElevation;
        EXPECT_NEAR(f.OvertopDischarge + f.CulvertDischarge, 250, 0.01);
        EXPECT_GE(W, 110.0);
        EXPECT_GE(f.CulvertDischarge, 0);
        EXPECT_LE(f.OvertopDischarge, 250 + 0.01);
        if (f.OvertopDischarge < 250 - 0.05) {  // the weir's own discharge where it does not take the whole
            EXPECT_NEAR(f.OvertopDischarge, weir_coefficient(W, 30, "PAVED", 110.0, Z, 1.0) * 200 * std::pow(W - Z, 1.5),
                        0.05);
        }
        EXPECT_GE(f.OvertopDischarge, previous - 0.01);
        previous = f.OvertopDischarge;
    }
    // A typed coefficient carries no submergence factor: the tailwater counts through
    // the head, taken above it.
    solve_test::Record r = outlet_controlled_cmp();
    r["TW_ELEVATION"] = "110.00";
    r["ROADELMIN"] = "109.00";
    r["RDCD"] = "3.0";
    const LevelFigures f = solve_culvert(r, "ENGLISH").levels[2];
    ASSERT_TRUE(f.overtopped);
    EXPECT_NEAR(f.OvertopDischarge, 3.0 * 200 * std::pow(f.ControllingHwElevation - 110, 1.5), 0.05);
    EXPECT_NEAR(f.OvertopDischarge + f.CulvertDischarge, 250, 0.01);
}

TEST(Overtopping, ProfileWeirSumsItsWetSegments)
{
    // Fault: the profile's weir took the mean of the depths at its wet points, so a
    // point the pool just reached joined the mean with a depth near 0 and the road
    // carried less as the water rose: 1518 to 827 cfs for 0.0002 ft more water on a
    // road 108.5 / 107.0 / 107.2 / 108.5.
    RoadwayValues road;
    road.RoadProfileStations = {0, 100, 200, 300};
    road.RoadProfileElevations = {108.5, 107.0, 107.2, 108.5};
    road.RoadProfileLastIndex = 3;
    // The paved coefficient of a head d (r = d / 30 <= 0.15), free.
    const auto paved = [](double d) { return weir_coefficient(100 + d, 30, "PAVED", 90, 100, 1.0); };
    // By hand at W = 107.1: 0-100 wet 100 x 0.1 / 1.5 = 6.667 ft at a mean 0.05; 100-200
    // wet 100 x 0.1 / 0.2 = 50 ft at a mean 0.05; C = 0.286 x 0.05 + 2.9 = 2.9143:
    // 2.9143 x 56.667 x 0.05^1.5 = 1.8464 cfs.
    EXPECT_NEAR(profile_weir_discharge(profile_overtop_length(road, 107.1), paved), 1.8464, 0.0005);
    // At W = 107.5: 33.333 ft at 0.25 (C 2.9715), 100 ft at (0.5 + 0.3) / 2 = 0.4 (C 3.005)
    // and 100 x 0.3 / 1.3 = 23.077 ft at 0.15 (C 2.9429): 2.9715 x 33.333 x 0.125
    // + 3.005 x 100 x 0.25298 + 2.9429 x 23.077 x 0.058095 = 12.381 + 76.020 + 3.945 = 92.35.
    EXPECT_NEAR(profile_weir_discharge(profile_overtop_length(road, 107.5), paved), 92.35, 0.01);
    // Across each profile point in steps of 0.0001 ft the road never carries less.
    double previous = 0;
    for (int k = 0; k <= 2000; ++k) {
        const double W = 107.0 + 0.0001 * k;
        const double q = profile_weir_discharge(profile_overtop_length(road, W), paved);
        EXPECT_GE(q, previous) << W;
        previous = q;
    }
}

namespace {

// A 48-in pipe under a roadway profile 108.5 / 106.0 / 106.2 / 108.5 ft.
solve_test::Record pipe_under_profile()
{
    solve_test::Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "48";
    r["RWOPTIONVAL"] = "RWP";
    r["XROADBUFSTR"] = "0,100,200,300,,,,,,,,,";
    r["ROADELBUFSTR"] = "108.5,106.0,106.2,108.5,,,,,,,,,";
    return r;
}

// The fine steps of `input` over which the Design pool passes from below `low` to
// above `high`: a scan in steps twenty times as large brackets them.
std::vector<double> fine_steps_across(const std::function<SolveResult(double)>& solve, double from, double step,
                                      double low, double high)
{
    const auto pool = [&](double x) { return solve(x).levels[0].ControllingHwElevation; };
    double start = from, end = from;
    for (int k = 0; k < 400; ++k) {
        end = from + 20 * step * k;
        const double p = pool(end);
        if (p < low) start = end;
        if (p > high) break;
    }
    std::vector<double> xs;
    for (int k = 0; start + k * step <= end + 1e-9; ++k) xs.push_back(start + k * step);
    return xs;
}

}  // namespace

TEST(Overtopping, PoolAndRoadRiseWithTheDischargeAndTheTailwaterAcrossEachProfilePoint)
{
    // Fault: as the pool passed a profile point the road's weir lost discharge, and
    // the balance found one of two pools: a four-culvert crossing's pool rose 0.33 ft
    // for 0.01 ft more tailwater and fell 0.33 ft for the next 0.01; a 48-in pipe's
    // rose 0.62 ft for 0.5 cfs more discharge.
    struct Case {
        const char* name;
        solve_test::Record record;
        double crest, second_point;
        double q_from;
    };
    const Case cases[] = {
        {"48-in pipe", pipe_under_profile(), 106.0, 106.2, 60},
        {"four culverts", solve_test::four_culvert_crossing(), 107.0, 107.2, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at_discharge = [&](double Q) {
            solve_test::Record r = c.record;
            r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = solve_test::exact_text(Q);
            return solve_culvert(r, "ENGLISH");
        };
        const auto check = [&](const std::function<SolveResult(double)>& solve, const std::vector<double>& xs) {
            ASSERT_GT(xs.size(), 20u);
            std::optional<LevelFigures> previous;
            bool passed_point = false;
            for (const double x : xs) {
                SCOPED_TRACE(x);
                const SolveResult now = solve(x);
                ASSERT_NE(now.status, SolveStatus::Refused) << now.message;
                const LevelFigures& f = now.levels[0];
                if (previous) {
                    EXPECT_GE(f.ControllingHwElevation, previous->ControllingHwElevation - 1e-6);
                    EXPECT_GE(f.OvertopDischarge, previous->OvertopDischarge - 1e-6);
                    EXPECT_LE(f.ControllingHwElevation - previous->ControllingHwElevation, 0.05);
                }
                passed_point = passed_point || f.ControllingHwElevation > c.second_point;
                previous = f;
            }
            EXPECT_TRUE(passed_point);
        };
        // The discharge in steps of 0.5 cfs across the crest and the next point.
        check(at_discharge, fine_steps_across(at_discharge, c.q_from, 0.5, c.crest - 0.05, c.second_point + 0.1));

        // The tailwater in steps of 0.01 ft, at the discharge whose pool, with the
        // outlets free, stands just below the crest.
        const std::vector<double> qs = fine_steps_across(at_discharge, c.q_from, 0.5, c.crest - 0.3, c.crest - 0.2);
        const double Q = qs.back();
        const auto at_tailwater = [&](double TW) {
            solve_test::Record r = c.record;
            r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = solve_test::exact_text(Q);
            r["TWOPTIONVAL"] = "TWE";
            r["INV_EL_RTTR"] = "98.00";
            r["TW_ELEVATION"] = solve_test::exact_text(TW);
            return solve_culvert(r, "ENGLISH");
        };
        check(at_tailwater, fine_steps_across(at_tailwater, 100.0, 0.01, c.crest - 0.05, c.second_point + 0.1));
    }
}
