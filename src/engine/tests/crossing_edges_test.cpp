// A crossing of non-conforming culverts at the edges of its method: overtopped,
// filled to its barrels' full-flow capacity, laid flat, and under a road that
// the tailwater drowns. Each figure is checked against Manning's equation or the
// weir's curve worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "common/number_text.h"
#include "engine/core/flow_split.h"
#include "engine/core/outlet_sections.h"
#include "engine/core/overtopping.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

using Record = solve_test::Record;
using solve_test::add_culvert;
using solve_test::exact_text;

double number(const SolveResult& r, const std::string& key)
{
    const auto value = common::parse_number(r.results.at(key));
    EXPECT_TRUE(value) << key << " = \"" << r.results.at(key) << "\"";
    return value.value_or(NAN);
}

// Textbook Manning for a part-full circle of diameter D at depth y (K 1.486 or 1).
struct Wet {
    double area, perimeter;
};
Wet circle_at(double D, double y)
{
    const double theta = 2 * std::acos(1 - 2 * std::min(y, D) / D);
    return {D * D / 8 * (theta - std::sin(theta)), D * theta / 2};
}
double manning(double K, double n, double S, Wet w)
{
    return K / n * w.area * std::pow(w.area / w.perimeter, 2.0 / 3.0) * std::sqrt(S);
}
// The first depth in steps of 0.001 whose discharge reaches q: the normal depth.
double circle_normal_depth(double K, double D, double n, double S, double q)
{
    for (int k = 1; k * 0.001 < D; ++k)
        if (manning(K, n, S, circle_at(D, k * 0.001)) >= q) return k * 0.001;
    return D;
}

// A 48-in pipe (n 0.012, 100 ft at S 0.01) beside a 36-in pipe and a 6 x 4 ft box,
// free at their outlets, under a paved road 60 ft long at `road`.
Record pipe_crossing(const char* road)
{
    Record r = solve_test::single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "99.00";
    add_culvert(r, 2, "Circular", "36", "", "100.00", "100.50", "99.50");
    add_culvert(r, 3, "Box", "48", "72", "100.00", "100.20", "99.20");
    r["ROADELMIN"] = road;
    r["ROAD_L"] = "60";
    r["BW_RTTR"] = "40";
    r["INV_EL_RTTR"] = "96.00";
    r["DESIGNDISCHARGE"] = "300.0";
    r["MAXQ"] = "400.0";
    r["CHECKQ"] = "500.0";
    return r;
}

// A 1.0-m concrete pipe, 30 m from 100.00 to 99.40 (S 0.02), beside two
// 1.2 x 0.8-m boxes (one culvert of two barrels) 30 m from `box_in` to `box_out`,
// metric, free at their outlets under a road at 110.
Record metric_pipe_and_two_boxes(const char* box_in, const char* box_out)
{
    Record r = solve_test::single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = "1000";
    r["C_LENGTH"] = "30";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "99.40";
    add_culvert(r, 2, "Box", "800", "1200", "30", box_in, box_out, "2");
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "98.50";
    r["INV_EL_RTTR"] = "98.00";
    r["ROADELMIN"] = "110.00";
    r["ROAD_L"] = "60";
    r["ROAD_WIDTH"] = "10";
    return r;
}

}  // namespace

TEST(OvertoppedCrossing, ACulvertsShareFlowsAtItsNormalDepth)
{
    // Fault: each culvert of an overtopped crossing took its headwater, capped at the
    // rise, as its flow depth, and its share over that area as its velocity: a 48-in
    // pipe carrying 76.6 cfs showed 6.10 ft/s at 4.00 ft, half its velocity.
    //
    // By hand (Manning, K 1.486, n 0.012, S 0.01): the 48-in pipe carries 76.6 cfs at
    // a normal depth of 1.98 ft, over 6.21 sq ft: 12.33 ft/s.
    SolveContext ctx{{}, "ENGLISH"};
    SolverWorkState& ws = ctx.ws;
    ws.CulvertType = "MCC";
    ws.BarrelShapes[0] = "Circular";
    ws.BarrelRises[0] = ws.SectionRises[0] = 4;
    ws.WallManningN[0] = ws.BedManningN[0] = 0.012;
    ws.BarrelSlopes[0] = 0.01;
    ws.BarrelCounts[0] = 1;
    ws.FullAreas[0] = engine::kPi * 4;
    ws.FullHydraulicRadii[0] = 1;
    // Its full-flow capacity: 1.486 / 0.012 x pi 4 x 1^(2/3) x 0.1 = 155.6 cfs.
    clear_results(ctx.boxes);
    culvert_flows_at_shares(ctx, 0, {76.6});
    const double y = circle_normal_depth(1.486, 4, 0.012, 0.01, 76.6);
    EXPECT_NEAR(y, 1.98, 0.005);
    EXPECT_NEAR(ws.NormalDepths[0], y, 0.0015);
    // Under inlet control with no tailwater its outlet flows at that depth.
    const auto outlet = outlet_flow_section(ctx, 0, 0, 76.6, false);
    ASSERT_TRUE(outlet);
    EXPECT_NEAR(outlet->depth, y, 0.0015);
    EXPECT_NEAR(outlet->velocity, 76.6 / circle_at(4, y).area, 0.02);
    EXPECT_EQ(common::format_fixed(outlet->velocity, 2), "12.33");
    // A share above the full-flow capacity but below the part-full peak (1.076 times
    // it for a circle, 167.4 cfs) flows part full at the lower of its two depths; a
    // share above the peak flows full.
    culvert_flows_at_shares(ctx, 0, {160.0});
    const double y160 = circle_normal_depth(1.486, 4, 0.012, 0.01, 160.0);
    EXPECT_NEAR(ws.NormalDepths[0], y160, 0.0015);
    EXPECT_GT(ws.NormalDepths[0], 3.0);
    EXPECT_LT(ws.NormalDepths[0], 3.9);
    culvert_flows_at_shares(ctx, 0, {170.0});
    EXPECT_EQ(ws.NormalDepths[0], 4);
    EXPECT_NEAR(outlet_flow_section(ctx, 0, 0, 170.0, false)->velocity, 170 / (engine::kPi * 4), 1e-9);

    // Solved whole, overtopped or not (the road a foot higher), each culvert's flow
    // depth is the normal depth of the share it carries, and the level's velocity
    // that of its row's culvert at that depth.
    struct Case {
        const char* name;
        const char* road;
    };
    for (const Case& c : {Case{"road at 106", "106.00"}, Case{"road at 107", "107.00"}, Case{"road at 110", "110.00"}}) {
        SCOPED_TRACE(c.name);
        const SolveResult r = solve_culvert(pipe_crossing(c.road), "ENGLISH");
        ASSERT_NE(r.status, SolveStatus::Refused) << r.message;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const LevelFigures& f = r.levels[level];
            if (std::string(c.road) == "106.00" && level > 0) {
                EXPECT_TRUE(f.overtopped);
            }
            if (std::string(c.road) == "110.00") {
                EXPECT_FALSE(f.overtopped);
            }
            for (int i : {0, 1}) {  // the two pipes
                const double D = i == 0 ? 4 : 3;
                const double q = f.CulvertDischarges[i];
                ASSERT_GT(q, 0);
                // Its normal depth, the lower of the two near the crown; full only above
                // the part-full peak (about 1.076 times the full-flow capacity).
                const double depth = circle_normal_depth(1.486, D, 0.012, 0.01, q);
                EXPECT_NEAR(number(r, culvert_depth_key(level, i)), depth, 0.0055) << "culvert " << i + 1;
            }
            const CrossingRow& row = f.crossing_row;
            ASSERT_GE(row.culvert, 0);
            ASSERT_TRUE(row.velocity);
            if (row.culvert < 2) {
                const double D = row.culvert == 0 ? 4 : 3;
                const double y = number(r, culvert_depth_key(level, row.culvert));
                const double area = y >= D ? engine::kPi * D * D / 4 : circle_at(D, y).area;
                EXPECT_NEAR(*row.velocity, row.discharge / area, 0.02 * *row.velocity);
            }
        }
    }
}

TEST(FlatCrossing, MeetsTheSlightlyFallingCrossing)
{
    // Fault: a crossing laid flat shared by each barrel's conveyance alone: a 40-m
    // pipe beside 30-m boxes took as much as it would at 30 m, and the headwater
    // stood up to 0.22 m below the same crossing whose outlets stand 0.001 m lower.
    struct Case {
        const char* name;
        const char* pipe_out;
        const char* box_out;
    };
    const Case laid[] = {{"flat", "100.00", "100.30"}, {"adverse", "100.01", "100.31"}};
    for (const Case& c : laid) {
        SCOPED_TRACE(c.name);
        Record flat = metric_pipe_and_two_boxes("100.30", c.box_out);
        flat["C_LENGTH"] = "40";
        flat["OUT_ELEV"] = c.pipe_out;
        flat["DESIGNDISCHARGE"] = "6.0";
        flat["MAXQ"] = "9.0";
        flat["CHECKQ"] = "12.0";
        Record falling = flat;
        falling["OUT_ELEV"] = "99.999";
        falling["OUT_ELEV2"] = "100.299";
        const SolveResult a = solve_culvert(flat, "METRIC");
        const SolveResult b = solve_culvert(falling, "METRIC");
        ASSERT_NE(a.status, SolveStatus::Refused) << a.message;
        ASSERT_NE(b.status, SolveStatus::Refused) << b.message;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            EXPECT_NEAR(a.levels[level].CulvertDischarges[0], b.levels[level].CulvertDischarges[0], 0.01);
            EXPECT_NEAR(a.levels[level].ControllingHwElevation, b.levels[level].ControllingHwElevation, 0.03);
        }
    }
}

TEST(DrownedRoad, TheCulvertCarriesAShareAndThePoolStandsAboveTheTailwater)
{
    // Fault: with the tailwater above the crest the submergence factor held at its
    // floor of 0.5, so a drowned road passed half a free weir's flow with no fall:
    // a 48-in pipe at 60 cfs under a crest at 106.00 showed the road 60.0 cfs and
    // the culvert 0.0 from a tailwater of 106.55 up, the pool at the tailwater.
    Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = "100.00";
    r["OUT_ELEV"] = "99.00";
    r["ROADELMIN"] = "106.00";
    r["ROAD_L"] = "100";
    r["TWOPTIONVAL"] = "TWE";
    r["INV_EL_RTTR"] = "99.00";  // the channel's bed at the outlet's
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = "60.0";
    double previous = 0;
    for (int k = 0; k <= 20; ++k) {
        const double TW = 106.0 + 0.1 * k;
        SCOPED_TRACE(TW);
        r["TW_ELEVATION"] = exact_text(TW);
        const SolveResult s = solve_culvert(r, "ENGLISH");
        ASSERT_NE(s.status, SolveStatus::Refused) << s.message;
        const LevelFigures& f = s.levels[0];
        EXPECT_GT(f.CulvertDischarges[0], 0.5);
        EXPECT_GE(f.ControllingHwElevation, TW);
        EXPECT_GE(f.ControllingHwElevation, previous - 1e-9);
        if (f.overtopped) {
            EXPECT_NEAR(f.OvertopDischarge + f.CulvertDischarges[0], 60, 0.01);
        }
        previous = f.ControllingHwElevation;
    }
}

TEST(DrownedRoad, SubmergenceFactorFollowsTheCurveToNoFlowAtTheTailwater)
{
    // Paved, crest 100, width 30, head H = W - 100 and ht = TW - 100.
    const auto factor = [](double W, double TW) {
        return weir_coefficient(W, 30, "PAVED", TW, 100, 1.0) / weir_coefficient(W, 30, "PAVED", 95, 100, 1.0);
    };
    const auto fitted = [](double s) {
        return -1883 * std::pow(s, 4) + 6490.4 * std::pow(s, 3) - 8387.9 * s * s + 4816.2 * s - 1035.5;
    };
    struct Case {
        const char* name;
        double W, TW, ks;
    };
    const Case cases[] = {
        {"ht/H 0.5: free", 101.0, 100.5, 1.0},
        {"ht/H 0.9: on the curve", 101.0, 100.9, fitted(0.9)},
        {"ht/H 0.98: on the curve", 101.0, 100.98, fitted(0.98)},
        // Past the fit's end at 0.99 (0.3836) a straight line to 0 at ht/H = 1.
        {"ht/H 0.995: half way down", 101.0, 100.995, fitted(0.99) / 2},
        {"ht/H 1: no flow", 101.0, 101.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(factor(c.W, c.TW), c.ks, 1e-6);
    }
    // The curve falls as ht/H rises, down to 0 at 1.
    double last = 1;
    for (int k = 0; k <= 100; ++k) {
        const double ks = factor(101.0, 100.0 + k * 0.01);
        EXPECT_LE(ks, last + 1e-12) << k;
        last = ks;
    }
    EXPECT_EQ(last, 0);
}
