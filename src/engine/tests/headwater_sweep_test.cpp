// Sweeps of one input across the ranges where the solver changes its rule (a
// crossing filling up, the inlet-control equations' transition, a culvert just
// starting to carry flow, a crossing laid flat): a larger flood never shows a
// lower pool, and the headwater has no step far larger than its neighbours'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

using Record = solve_test::Record;
using solve_test::add_culvert;
using solve_test::exact_text;

// A 48-in pipe beside two 36-in pipes, all concrete with square-edged headwalls,
// 100 ft from `in` to `out`, under a road at 130 ft, into a 10-ft channel.
Record three_pipes(const char* in, const char* out)
{
    Record r = solve_test::single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = "48";
    r["IN_ELEV"] = in;
    r["OUT_ELEV"] = out;
    add_culvert(r, 2, "Circular", "36", "", "100.00", in, out);
    add_culvert(r, 3, "Circular", "36", "", "100.00", in, out);
    r["ROADELMIN"] = "130.00";
    r["DESIGNDISCHARGE"] = "330.0";
    r["MAXQ"] = "420.0";
    r["CHECKQ"] = "380.0";
    return r;
}

// A metric crossing whose culvert 1 is a concrete pipe of `diameter` mm, `length`
// m from `in` to `out`, under a road at 110 m (60 m long, 10 m wide), over a 20-m
// channel whose invert at 98 m keeps the outlets free.
Record metric_crossing(const char* diameter, const char* length, const char* in, const char* out)
{
    Record r = solve_test::single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = diameter;
    r["C_LENGTH"] = length;
    r["IN_ELEV"] = in;
    r["OUT_ELEV"] = out;
    r["ROADELMIN"] = "110.00";
    r["ROAD_L"] = "60";
    r["ROAD_WIDTH"] = "10";
    r["BW_RTTR"] = "20";
    r["INV_EL_RTTR"] = "98.00";
    return r;
}

// A 1200-mm pipe beside two 1500 x 1200 mm boxes a little higher, 20 m at S 0.01.
Record metric_pipe_and_boxes()
{
    Record r = metric_crossing("1200", "20.00", "100.00", "99.80");
    add_culvert(r, 2, "Box", "1200", "1500", "20.00", "100.30", "100.10");
    add_culvert(r, 3, "Box", "1200", "1500", "20.00", "100.30", "100.10");
    return r;
}

// A 900-mm and a 600-mm pipe, the small one's bed 0.25 m above the large one's: as
// the discharge rises, the water reaches the small pipe's bed and it starts to
// carry a tiny share.
Record metric_pipes_one_higher()
{
    Record r = metric_crossing("900", "30.00", "100.00", "99.70");
    add_culvert(r, 2, "Circular", "600", "", "30.00", "100.25", "99.95");
    return r;
}

// One figure of a level, as a number.
using Figure = std::function<double(const SolveResult&)>;

double controlling(const SolveResult& r) { return r.levels[0].ControllingHwElevation; }
double inlet_control(const SolveResult& r) { return r.levels[0].InletControlHwElevation; }

struct Sweep {
    const char* name;
    Record record;
    const char* units;
    const char* field;  // swept from `from` to `to` in `steps` equal steps
    double from, to;
    int steps;
    Figure figure;
};

std::vector<Sweep> sweeps()
{
    // A 4 x 4 ft box with 30-75 degree wingwalls, steep and free at its outlet, so
    // that inlet control governs: Q / (A D^0.5) = Q / 32 runs from 3.2 to 4.4.
    Record box = solve_test::box_10x6();
    box["C_DIARISE"] = "48";
    box["C_SPAN"] = "48";
    box["OUT_ELEV"] = "96.00";
    box["ROADELMIN"] = "130.00";
    box["TWOPTIONVAL"] = "TWE";
    box["TW_ELEVATION"] = "95.00";
    box["INV_EL_RTTR"] = "95.00";

    // The three pipes under a road at 110 ft, 60 ft long, 30 ft wide.
    Record crest = three_pipes("102.00", "101.00");
    crest["ROADELMIN"] = "110.00";
    crest["ROAD_L"] = "60";

    return {
        {"4 x 4 ft box across Q / (A D^0.5) 3.5 to 4.0", box, "ENGLISH", "DESIGNDISCHARGE", 102.4, 140.8, 48,
         inlet_control},
        {"1200-mm pipe and two boxes, the pipe filling up, metric", metric_pipe_and_boxes(), "METRIC",
         "DESIGNDISCHARGE", 12.0, 18.0, 40, controlling},
        {"three pipes filling up", three_pipes("102.00", "101.00"), "ENGLISH", "DESIGNDISCHARGE", 100, 500, 40,
         controlling},
        {"three pipes reaching the road", crest, "ENGLISH", "DESIGNDISCHARGE", 300, 460, 40, controlling},
        {"a higher pipe starting to carry flow, metric", metric_pipes_one_higher(), "METRIC", "DESIGNDISCHARGE", 0.27,
         0.35, 40, controlling},
    };
}

}  // namespace

TEST(HeadwaterSweep, NeverFallsAndHasNoStepFarAboveItsNeighbours)
{
    // Faults: a crossing's controlling headwater fell as its discharge or length rose
    // (the split counted a full barrel's capacity, below Manning's peak near the
    // crown); inlet control jumped at Q / (A D^0.5) = 4 from the unsubmerged to the
    // submerged equation; a culvert carrying a tiny share took its critical velocity
    // over a sliver of depth, and the headwater climbed in plateaus.
    for (const Sweep& s : sweeps()) {
        SCOPED_TRACE(s.name);
        std::vector<double> figures;
        for (int k = 0; k <= s.steps; ++k) {
            Record r = s.record;
            const double value = s.from + (s.to - s.from) * k / s.steps;
            r[s.field] = exact_text(value);
            if (std::string(s.field) == "C_LENGTH")
                for (const char* other : {"C_LENGTH2", "C_LENGTH3"})
                    if (r.count(other)) r[other] = r[s.field];
            if (std::string(s.field) == "DESIGNDISCHARGE") r["MAXQ"] = r["CHECKQ"] = r[s.field];
            const SolveResult result = solve_culvert(r, s.units);
            ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
            ASSERT_TRUE(result.levels[0].solved);
            figures.push_back(s.figure(result));
        }
        std::vector<double> steps;
        for (std::size_t k = 1; k < figures.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_GE(figures[k], figures[k - 1] - 1e-9) << figures[k - 1] << " -> " << figures[k];
            steps.push_back(figures[k] - figures[k - 1]);
        }
        // A jump is a step far above both of its neighbours.
        for (std::size_t k = 1; k + 1 < steps.size(); ++k)
            EXPECT_LE(steps[k], 3 * std::max(steps[k - 1], steps[k + 1]) + 0.005)
                << "step " << k + 1 << ": " << steps[k - 1] << ", " << steps[k] << ", " << steps[k + 1];
    }
}

TEST(HeadwaterSweep, CrossingReachingTheRoadShowsOneStateAtTheCrest)
{
    // Fault: past the discharge whose flow split reaches the crest, the three pipes'
    // level showed the controlling headwater at the crest, "overtopped" with 0.0 over
    // the road, beside inlet- and outlet-control headwaters up to 0.5 ft lower and
    // culvert discharges swapped about: those of the culverts each carrying what it
    // carries with the water at the crest, scaled down to the discharge, which is
    // not the state whose headwater was shown. A level at the crest shows one state,
    // its shares continuing those of the levels below and above it.
    Record r = three_pipes("102.00", "101.00");
    r["ROADELMIN"] = "110.00";
    r["ROAD_L"] = "60";
    std::optional<SolveResult> previous;
    int below_the_road = 0, overtopped = 0;
    for (double Q = 298; Q <= 330; Q += 0.5) {
        SCOPED_TRACE(Q);
        r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = exact_text(Q);
        const SolveResult now = solve_culvert(r, "ENGLISH");
        ASSERT_NE(now.status, SolveStatus::Refused);
        const LevelFigures& f = now.levels[0];
        const auto shown = [](const SolveResult& result, int i) {
            return *common::parse_number(result.results.at(culvert_discharge_key(0, i)));
        };
        EXPECT_NEAR(shown(now, 0) + shown(now, 1) + shown(now, 2) + f.OvertopDischarge, Q, 0.15);
        EXPECT_NEAR(f.ControllingHwElevation, std::max(f.InletControlHwElevation, f.OutletControlHwElevation), 0.001);
        if (f.overtopped) {
            ++overtopped;
            EXPECT_NE(now.results.at("Q_Overtop[0]"), "0.0");
        } else {
            EXPECT_EQ(now.results.at("Overtoprdel[0]"), "0.00");
            EXPECT_LE(f.ControllingHwElevation, 110.005);
            ++below_the_road;
        }
        if (previous) {
            const LevelFigures& p = previous->levels[0];
            EXPECT_GE(f.ControllingHwElevation, p.ControllingHwElevation - 1e-9);
            EXPECT_GE(f.InletControlHwElevation, p.InletControlHwElevation - 1e-9);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(shown(now, i), shown(*previous, i), 0.65) << "culvert " << i + 1;
        }
        previous = now;
    }
    // The sweep passes levels below the road and levels over it.
    EXPECT_GT(below_the_road, 5);
    EXPECT_GT(overtopped, 5);
}

TEST(FlatCrossing, MeetsTheSlightlySlopedCrossing)
{
    // Fault: a crossing laid flat (or adverse) has no Manning capacity, so the
    // proportional share divided by 0: every level showed the inlet bed as its
    // controlling headwater, culvert discharges of 0.0 and warnings, 8 to 12.6 ft below
    // the same crossing at a slope of 0.00001.
    const SolveResult slight = solve_culvert(three_pipes("102.00", "101.999"), "ENGLISH");
    ASSERT_NE(slight.status, SolveStatus::Refused);
    struct Case {
        const char* name;
        const char* outlet;
    };
    for (const Case& c : {Case{"flat", "102.00"}, Case{"adverse", "102.001"}}) {
        SCOPED_TRACE(c.name);
        const SolveResult flat = solve_culvert(three_pipes("102.00", c.outlet), "ENGLISH");
        EXPECT_EQ(flat.status, slight.status) << solve_test::warnings(flat);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(*common::parse_number(flat.results.at(culvert_discharge_key(0, i))),
                        *common::parse_number(slight.results.at(culvert_discharge_key(0, i))), 0.15);
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            EXPECT_NEAR(flat.levels[level].ControllingHwElevation, slight.levels[level].ControllingHwElevation, 0.02);
            EXPECT_GT(flat.levels[level].ControllingHwElevation, 108.0);
        }
    }

    // A pipe and two boxes: flat, and falling 0.0002 m over 20 m.
    Record pipe_and_boxes = metric_pipe_and_boxes();
    pipe_and_boxes["DESIGNDISCHARGE"] = pipe_and_boxes["MAXQ"] = pipe_and_boxes["CHECKQ"] = "12.0";
    Record slightly = pipe_and_boxes;
    pipe_and_boxes["OUT_ELEV"] = "100.00";
    pipe_and_boxes["OUT_ELEV2"] = pipe_and_boxes["OUT_ELEV3"] = "100.30";
    slightly["OUT_ELEV"] = "99.9998";
    slightly["OUT_ELEV2"] = slightly["OUT_ELEV3"] = "100.2998";
    const SolveResult flat = solve_culvert(pipe_and_boxes, "METRIC");
    const SolveResult sloped = solve_culvert(slightly, "METRIC");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(flat.results.at(culvert_discharge_key(0, i)), sloped.results.at(culvert_discharge_key(0, i)));
    EXPECT_NEAR(flat.levels[0].ControllingHwElevation, sloped.levels[0].ControllingHwElevation, 0.01);
}

namespace {

// A 1200-mm concrete pipe laid flat, 40 m at 99.80, its inlet raised by `raise` m,
// beside a 450-mm pipe falling 2 m over 40 m (S 0.05), under a road at 110 m, into
// a channel whose tailwater stands at 98.5 m.
Record large_flat_and_small_steep(double raise)
{
    Record r = metric_crossing("1200", "40.00", "99.80", "99.80");
    r["IN_ELEV"] = exact_text(99.80 + raise);
    add_culvert(r, 2, "Circular", "450", "", "40.00", "100.00", "98.00");
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "98.50";
    r["DESIGNDISCHARGE"] = "1.5";
    r["MAXQ"] = "2.5";
    r["CHECKQ"] = "4.0";
    return r;
}

// The crossings of these sweeps, each barrel of every culvert scaled in length or in
// Manning's n by `factor` (inverts fixed).
Record scaled(Record r, const char* field, double factor)
{
    for (const char* suffix : {"", "2", "3", "4"}) {
        const std::string column = std::string(field) + suffix;
        const auto it = r.find(column);
        if (it == r.end() || it->second.empty()) continue;
        if (const auto value = common::parse_number(it->second)) it->second = exact_text(*value * factor);
    }
    return r;
}

}  // namespace

TEST(CrossingPool, ALargePipeLaidFlatOrRaisedKeepsItsShareOfThePool)
{
    // Fault: the split followed each barrel's bed slope, not the head it works under:
    // with the large pipe raised 2 mm off flat, the 0.45-m pipe was handed 1.047 of
    // 1.5 cms and the design headwater rose from 100.89 to 107.65 m.
    const SolveResult flat = solve_culvert(large_flat_and_small_steep(0), "METRIC");
    ASSERT_NE(flat.status, SolveStatus::Refused) << flat.message;
    for (const double raise : {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.15, 0.2}) {
        SCOPED_TRACE(raise);
        const SolveResult raised = solve_culvert(large_flat_and_small_steep(raise), "METRIC");
        ASSERT_NE(raised.status, SolveStatus::Refused) << raised.message;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const double before = flat.levels[level].ControllingHwElevation;
            const double after = raised.levels[level].ControllingHwElevation;
            EXPECT_LE(std::fabs(after - before), raise + 0.02);
            if (raise == 0.002 && level == 0) {
                EXPECT_NEAR(after, before, 0.02);
            }
        }
    }
}

TEST(CrossingPool, NoLevelFallsAsEveryBarrelGetsLongerOrRougher)
{
    // Fault: a crossing of a 1.0-m pipe and two 1.2 x 0.8-m boxes showed its Check
    // headwater falling from 110.77 to 102.45 m as every barrel was made longer, and
    // from 105.41 to 102.47 m as n rose: the split followed the root of each slope.
    struct Case {
        const char* name;
        Record record;
        const char* units;
    };
    Record boxes = metric_pipe_and_boxes();
    boxes["DESIGNDISCHARGE"] = "6.0";
    boxes["MAXQ"] = "12.0";
    boxes["CHECKQ"] = "16.0";
    // The crossing of the fault: a 1.0-m pipe and a culvert of two 1.2 x 0.8-m boxes
    // 0.6 m higher, 30 m long.
    Record pipe_two_boxes = metric_crossing("1000", "30.00", "100.00", "99.40");
    add_culvert(pipe_two_boxes, 2, "Box", "800", "1200", "30.00", "100.60", "100.00", "2");
    pipe_two_boxes["TWOPTIONVAL"] = "TWE";
    pipe_two_boxes["TW_ELEVATION"] = "98.50";
    pipe_two_boxes["DESIGNDISCHARGE"] = "6.0";
    pipe_two_boxes["MAXQ"] = "9.0";
    pipe_two_boxes["CHECKQ"] = "12.0";
    const Case cases[] = {
        {"1.0-m pipe and two 1.2 x 0.8-m boxes", pipe_two_boxes, "METRIC"},
        {"1200-mm pipe and two boxes", boxes, "METRIC"},
        {"three pipes", three_pipes("102.00", "101.00"), "ENGLISH"},
        {"a higher pipe", metric_pipes_one_higher(), "METRIC"},
        {"large pipe flat, small pipe steep", large_flat_and_small_steep(0.002), "METRIC"},
    };
    struct Input {
        const char* field;
        double from, to;
    };
    for (const Case& c : cases) {
        for (const Input& input : {Input{"C_LENGTH", 0.3, 1.7}, Input{"C_MANNING", 0.8, 1.35}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + input.field);
            std::optional<SolveResult> previous;
            constexpr int kSteps = 14;
            for (int k = 0; k <= kSteps; ++k) {
                const double factor = input.from + (input.to - input.from) * k / kSteps;
                SCOPED_TRACE(factor);
                const SolveResult now = solve_culvert(scaled(c.record, input.field, factor), c.units);
                ASSERT_NE(now.status, SolveStatus::Refused) << now.message;
                if (previous) {
                    for (int level = 0; level < 3; ++level) {
                        EXPECT_GE(now.levels[level].ControllingHwElevation,
                                  previous->levels[level].ControllingHwElevation - 0.001)
                            << "level " << level;
                    }
                }
                previous = now;
            }
        }
    }
}

TEST(HeadwaterSweep, APoolReachingTheRoadNeverFalls)
{
    // Fault: with the culverts' headwater less than the rounding of its box above the
    // crest, or with the road carrying less than the results show, the level was not
    // overtopped and its culverts carried the whole discharge, their headwater up to
    // 0.057 m above the crest of a metric 36-in pipe; one 0.001 cms later the road took
    // its share and the controlling headwater fell by 0.052 m (0.0044 ft in feet).
    struct Case {
        const char* name;
        Record record;
        const char* units;
        double from, to;  // discharge swept across the road's crest, in 100 steps
    };
    const Case cases[] = {
        {"36-in pipe", solve_test::single_pipe(), "ENGLISH", 86.8, 87.2},
        {"36-in pipe, metric", solve_test::to_metric(solve_test::single_pipe()), "METRIC", 2.44, 2.54},
        {"broken-back pipe, metric", solve_test::to_metric(solve_test::broken_back()), "METRIC", 4.84, 4.94},
        {"10 x 6 ft box, metric", solve_test::to_metric(solve_test::box_10x6()), "METRIC", 22.6, 22.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<double> previous;
        bool below = false, over = false;
        for (int k = 0; k <= 100; ++k) {
            Record r = c.record;
            r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = exact_text(c.from + (c.to - c.from) * k / 100);
            const SolveResult result = solve_culvert(r, c.units);
            ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
            const LevelFigures& f = result.levels[0];
            const double crest = *common::parse_number(r["ROADELMIN"]);
            if (previous) {
                EXPECT_GE(f.ControllingHwElevation, *previous - 1e-9) << "step " << k;
            }
            previous = f.ControllingHwElevation;
            // A level that is not overtopped shows its water at the crest at most.
            if (!f.overtopped) {
                EXPECT_LT(f.ControllingHwElevation, crest + 0.005) << "step " << k;
            }
            (f.ControllingHwElevation < crest ? below : over) = true;
        }
        EXPECT_TRUE(below && over);
    }
}

TEST(CrossingPool, AnEmbeddedEllipseNearTheCrestNeverLowersThePoolAsTheTailwaterRises)
{
    // Fault: the road's pool was struck with each depressed culvert's friction at the
    // n of its share, the culverts' own pool with the n of the capacity step; where the
    // water reached the crest the culverts took other shares, and a tailwater rising
    // from 106.391 to 106.393 ft dropped the controlling headwater from 106.999 to
    // 106.915 ft.
    // Culvert 2 a 38 x 60-in ellipse on a 4-in bed, the box of culvert 3 on a 6-in bed.
    Record r = solve_test::with(solve_test::four_culvert_crossing(),
                                {{"C_SHAPE2", "Elliptical"}, {"C_DIARISE2", "38"}, {"C_SPAN2", "60"},
                                 {"C_DEPRESSION2", "4"}, {"C_N_BED2", "0.030"}, {"C_DEPRESSION3", "6"},
                                 {"C_N_BED3", "0.030"}, {"TWOPTIONVAL", "TWE"}});
    std::optional<double> previous;
    for (int k = 0; k <= 40; ++k) {
        r["TW_ELEVATION"] = exact_text(106.36 + 0.002 * k);
        const SolveResult result = solve_culvert(r, "ENGLISH");
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        const double controlling = result.levels[0].ControllingHwElevation;
        if (previous) {
            EXPECT_GE(controlling, *previous - 1e-9) << "tailwater " << r["TW_ELEVATION"];
        }
        previous = controlling;
    }
}
