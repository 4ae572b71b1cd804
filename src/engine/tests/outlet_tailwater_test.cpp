// The tailwater at a culvert's outlet: the level's tailwater surface over each
// barrel's own outlet bed (outlet invert plus depressed bed), whatever bottom the
// channel's own depth is measured from, and the full barrel at an outlet the
// tailwater drowns.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "engine/core/culvert_record.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;
using solve_test::Record;
using solve_test::with;

namespace {

double number(const SolveResult& r, const std::string& key)
{
    const auto value = common::parse_number(r.results.at(key));
    EXPECT_TRUE(value) << key << " = \"" << r.results.at(key) << "\"";
    return value.value_or(NAN);
}

// Twin 36-in concrete pipes, 100 ft from 100.00 to 99.00, 100 / 120 / 140 cfs, under
// a constant tailwater surface at 103.00: 4 ft over the outlet, a drowned outlet.
Record twin_pipes(const char* channel_bottom)
{
    return with(solve_test::single_pipe(), {{"C_NUMBER", "2"},
                                            {"IN_ELEV", "100.00"},
                                            {"OUT_ELEV", "99.00"},
                                            {"DESIGNDISCHARGE", "100.0"},
                                            {"MAXQ", "120.0"},
                                            {"CHECKQ", "140.0"},
                                            {"TWOPTIONVAL", "TWE"},
                                            {"TW_ELEVATION", "103.00"},
                                            {"INV_EL_RTTR", channel_bottom}});
}

}  // namespace

// Fault: the channel's depth above its own bottom was stood on the outlet bed, so
// typing the channel bottom 1 ft lower raised the design headwater of the twin
// pipes by 1 ft (105.64 / 104.64 / 103.99 for bottoms at 98, 99 and 100) while the
// water stood at 103.00 in each case.
TEST(OutletTailwater, MovingOnlyTheChannelBottomMovesNoHeadwaterOrDischarge)
{
    struct Case {
        const char* name;
        Record record;
        const char* units;
    };
    const Record crossing = with(solve_test::four_culvert_crossing(), {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "102.50"}});
    const std::vector<Case> cases{
        {"twin 36-in pipes", twin_pipes("99.00"), "ENGLISH"},
        {"10 x 6 box", with(solve_test::box_10x6(), {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "104.00"}}), "ENGLISH"},
        {"overtopped 10 x 6 box",
         with(solve_test::box_10x6(), {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "104.00"}, {"ROADELMIN", "107.00"}}),
         "ENGLISH"},
        {"crossing of four culverts", crossing, "ENGLISH"},
        {"crossing of four culverts, metric", crossing, "METRIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SolveResult> first;
        for (const char* bottom : {"97.00", "98.00", "99.00", "100.00", "101.00"}) {
            SCOPED_TRACE(bottom);
            Record r = with(c.record, {{"INV_EL_RTTR", bottom}});
            if (std::string_view(c.units) == "METRIC") r = solve_test::to_metric(r);
            const SolveResult now = solve_culvert(r, c.units);
            ASSERT_NE(now.status, SolveStatus::Refused) << now.message;
            if (!first) {
                first = now;
                if (std::string_view(c.name).rfind("overtopped", 0) == 0) {
                    EXPECT_TRUE(now.levels[2].overtopped);
                }
                continue;
            }
            for (int level = 0; level < 3; ++level) {
                SCOPED_TRACE(level);
                const LevelFigures& f = now.levels[std::size_t(level)];
                const LevelFigures& was = first->levels[std::size_t(level)];
                EXPECT_NEAR(f.ControllingHwElevation, was.ControllingHwElevation, 0.01);
                EXPECT_NEAR(f.OutletControlHwElevation, was.OutletControlHwElevation, 0.01);
                EXPECT_NEAR(number(now, box_key("houtlet", level)), number(*first, box_key("houtlet", level)), 0.01);
                EXPECT_NEAR(f.OvertopDischarge, was.OvertopDischarge, 0.01);
                for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.CulvertDischarges[i], was.CulvertDischarges[i], 0.01);
                // The tailwater boxes keep the channel's own depth.
                EXPECT_EQ(now.results.at(box_key("elevtw", level)), first->results.at(box_key("elevtw", level)));
                // A crossing row's "TW at its Outlet": the surface (as typed, not as its box
                // rounds it) less the row culvert's outlet bed.
                if (const int k = f.crossing_row.culvert; k >= 0) {
                    const double bed = *common::parse_number(r.at(culvert_column("OUT_ELEV", k)));
                    const double surface = *common::parse_number(r.at("TW_ELEVATION"));
                    EXPECT_NEAR(f.crossing_row.tailwater_depth, std::max(surface - bed, 0.0), 1e-9);
                }
            }
        }
    }
    // The twin pipes: ho = 103.00 - 99.00 = 4.00 whatever the bottom, and by hand
    // HW = 99.00 + 4.00 + (1 + 0.5 + 29 n^2 L / R^(4/3)) V^2 / 2g with V = 50 / 7.0686.
    for (const char* bottom : {"98.00", "99.00", "100.00"}) {
        SCOPED_TRACE(bottom);
        const SolveResult r = solve_culvert(twin_pipes(bottom), "ENGLISH");
        EXPECT_EQ(r.results.at("DHOUTLET"), "4.00");
        const double A = 3.141593 * 9 / 4, V = 50 / A;
        const double H = (1 + 0.5 + 29 * 0.012 * 0.012 * 100 / std::pow(0.75, 4.0 / 3.0)) * V * V / (2 * 32.2);
        EXPECT_NEAR(r.levels[0].ControllingHwElevation, 99.00 + 4.00 + H, 1e-6);
        EXPECT_EQ(r.results.at("DCONTROLHWEL"), "104.64");
    }
}

// Fault: a pipe on a depressed bed, its channel bottom typed at its invert, stood
// the channel's depth on the bed 3 or 6 in higher: under a tailwater just over the
// road's crest it carried nothing while the pool stood over its crown.
TEST(OutletTailwater, DepressedPipeUnderATailwaterOverTheCrestCarriesAShare)
{
    for (const char* bed : {"3", "6"}) {
        for (const char* tailwater : {"106.25", "106.50", "106.75", "107.00"}) {
            SCOPED_TRACE(std::string(bed) + "-in bed, tailwater " + tailwater);
            const Record r = with(solve_test::single_pipe(), {{"C_DIARISE", "48"},
                                                              {"C_DEPRESSION", bed},
                                                              {"C_N_BED", "0.030"},
                                                              {"ROADELMIN", "106.00"},
                                                              {"DESIGNDISCHARGE", "200.0"},
                                                              {"MAXQ", "400.0"},
                                                              {"CHECKQ", "300.0"},
                                                              {"TWOPTIONVAL", "TWE"},
                                                              {"TW_ELEVATION", tailwater},
                                                              {"INV_EL_RTTR", "100.00"}});
            const SolveResult result = solve_culvert(r, "ENGLISH");
            ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
            const double surface = *common::parse_number(tailwater);
            for (int level = 0; level < 3; ++level) {
                SCOPED_TRACE(level);
                const LevelFigures& f = result.levels[std::size_t(level)];
                ASSERT_TRUE(f.overtopped);
                EXPECT_GT(f.CulvertDischarge, 0.05);
                EXPECT_NEAR(f.CulvertDischarge + f.OvertopDischarge, *level_discharge(r, level), 0.05);
                EXPECT_GE(f.ControllingHwElevation, surface - 1e-9);
            }
        }
    }
}

// Fault: an outlet 4 ft under water reported the open-channel velocity at normal
// depth (11.03 ft/s) where the full barrel runs at 50 / 7.069 = 7.07 ft/s.
TEST(OutletTailwater, DrownedOutletRunsFullAndAFreeOutletKeepsItsNormalDepth)
{
    const SolveResult drowned = solve_culvert(twin_pipes("99.00"), "ENGLISH");
    ASSERT_NE(drowned.status, SolveStatus::Refused) << drowned.message;
    const double A = 3.141593 * 9 / 4;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const double per_barrel = *level_discharge(twin_pipes("99.00"), level) / 2;
        EXPECT_EQ(drowned.results.at(box_key("outletvel", level)), common::format_fixed(per_barrel / A, 2));
        const SectionKeys keys = section_keys(level);
        EXPECT_EQ(drowned.results.at(keys.depth), "3.00");
        EXPECT_EQ(drowned.results.at(keys.area), common::format_fixed(A, 2));
    }
    EXPECT_EQ(drowned.results.at("DOUTLETVEL"), "7.07");

    // A tailwater below the barrel's normal depth leaves the velocity of the flow at
    // normal depth; one between that depth and the crown sets the depth at the outlet:
    // at 101.95 the outlet runs 2.95 ft deep, over 7.0429 sq ft (by hand: theta =
    // 2 acos(1 - 2 x 2.95 / 3) = 5.7656, A = 9 / 8 (theta - sin theta) = 7.0429).
    const SolveResult low = solve_culvert(with(twin_pipes("99.00"), {{"TW_ELEVATION", "99.50"}}), "ENGLISH");
    const SolveResult high = solve_culvert(with(twin_pipes("99.00"), {{"TW_ELEVATION", "101.95"}}), "ENGLISH");
    const double theta = 2 * std::acos(1 - 2 * 2.95 / 3);
    const double A295 = 9.0 / 8 * (theta - std::sin(theta));
    EXPECT_NEAR(A295, 7.0429, 0.0001);
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const SectionKeys keys = section_keys(level);
        EXPECT_LT(number(low, keys.depth), 3.0);
        EXPECT_GT(number(low, box_key("outletvel", level)), number(drowned, box_key("outletvel", level)));
        const double per_barrel = *level_discharge(twin_pipes("99.00"), level) / 2;
        EXPECT_EQ(high.results.at(box_key("outletvel", level)), common::format_fixed(per_barrel / A295, 2));
    }
    // The surface at the crown drowns it.
    const SolveResult at_crown = solve_culvert(with(twin_pipes("99.00"), {{"TW_ELEVATION", "102.00"}}), "ENGLISH");
    EXPECT_EQ(at_crown.results.at("DOUTLETVEL"), "7.07");
}

// No tailwater computed (an irregular channel without a slope leaves the elevation and
// depth at 0) and a surface below the outlet bed both leave ho at (dc + D) / 2.
TEST(OutletTailwater, NoTailwaterOrOneBelowTheBedLeavesTheMeanOfCriticalDepthAndCrown)
{
    const Record none = with(twin_pipes("99.00"), {{"TWOPTIONVAL", "IRR"}, {"SLOPE_IRR", "0"}});
    const Record below = with(twin_pipes("97.00"), {{"TW_ELEVATION", "98.00"}});
    for (const Record& r : {none, below}) {
        const SolveResult result = solve_culvert(r, "ENGLISH");
        ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            EXPECT_EQ(result.results.at(box_key("houtlet", level)),
                      common::format_fixed(result.levels[std::size_t(level)].CriticalCrownMean, 2));
            EXPECT_NEAR(number(result, box_key("houtlet", level)), (number(result, box_key("crit_depth", level)) + 3) / 2,
                        0.0101);
        }
    }
    EXPECT_EQ(solve_culvert(none, "ENGLISH").results.at("DELEVTW"), "0.0");
}

// Fault: the culverts of an overtopped crossing stand at one pool, and the culvert
// that named a level's row was whichever stood highest by a few thousandths; a bed of
// 0.001 in under culvert 1 handed the row to another culvert and moved its shown
// inlet head, ho and velocity by tenths.
TEST(OutletTailwater, ABedOfAThousandthOfAnInchMovesNoShownFigure)
{
    struct Case {
        const char* name;
        Record record;
        const char* units;
    };
    const std::vector<Case> cases{
        {"36-in pipe", solve_test::single_pipe(), "ENGLISH"},
        {"10 x 6 box", solve_test::box_10x6(), "ENGLISH"},
        {"crossing of four culverts", solve_test::four_culvert_crossing(), "ENGLISH"},
        {"crossing of four culverts, metric", solve_test::to_metric(solve_test::four_culvert_crossing()), "METRIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult flat = solve_culvert(with(c.record, {{"C_DEPRESSION", ""}}), c.units);
        // A bed too thin to be one, and culvert 1's outlet lowered by a ten-thousandth.
        const double outlet = *common::parse_number(c.record.at("OUT_ELEV"));
        const std::string lowered = common::format_fixed(outlet - 0.0001, 4);
        const SolveResult moved[] = {
            solve_culvert(with(c.record, {{"C_DEPRESSION", "0.001"}}), c.units),
            solve_culvert(with(c.record, {{"C_DEPRESSION", ""}, {"OUT_ELEV", lowered}}), c.units),
        };
        for (const SolveResult& bedded : moved) {
            for (const auto& [key, text] : flat.results) {
                const std::string& now = bedded.results.at(key);
                const auto a = common::parse_number(text), b = common::parse_number(now);
                if (a && b) {
                    EXPECT_NEAR(*a, *b, 0.0101) << key;  // one unit of the last shown place
                } else {
                    EXPECT_EQ(text, now) << key;
                }
            }
        }
    }
}

TEST(OutletTailwater, VelocityFollowsTheTailwaterThroughTheCrown)
{
    // Fault: the outlet velocity stepped as the tailwater reached the crown, from the
    // normal depth's velocity below it to the full barrel's at it: a 38 x 60-in
    // ellipse went from 8.43 to 1.61 ft/s for 0.02 ft more tailwater, a steep 48-in
    // pipe from 14.90 to 4.77.
    struct Case {
        const char* name;
        Record record;
        double outlet_bed, rise;
    };
    const Case cases[] = {
        {"steep 48-in pipe", with(solve_test::single_pipe(), {{"C_DIARISE", "48"}, {"IN_ELEV", "104.00"},
                                                            {"OUT_ELEV", "99.00"}, {"DESIGNDISCHARGE", "60.0"}}),
         99.00, 4.0},
        {"38 x 60-in ellipse", with(solve_test::single_pipe(), {{"C_SHAPE", "Elliptical"}, {"C_DIARISE", "38"},
                                                              {"C_SPAN", "60"}, {"OUT_ELEV", "99.00"},
                                                              {"DESIGNDISCHARGE", "30.0"}}),
         99.00, 38.0 / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<double> previous;
        // From half the rise to half a foot above the crown, in steps of 0.02 ft.
        const int steps = static_cast<int>(std::ceil((c.rise / 2 + 0.5) / 0.02));
        for (int k = 0; k <= steps; ++k) {
            const double TW = c.outlet_bed + c.rise / 2 + 0.02 * k;
            SCOPED_TRACE(TW);
            Record r = with(c.record, {{"TWOPTIONVAL", "TWE"}, {"INV_EL_RTTR", "98.00"},
                                       {"TW_ELEVATION", solve_test::exact_text(TW)}});
            const SolveResult result = solve_culvert(r, "ENGLISH");
            ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
            const double V = number(result, "DOUTLETVEL");
            ASSERT_GT(V, 0);
            if (previous) {
                EXPECT_LE(V, *previous + 1e-9);  // a deeper tailwater never speeds the outlet
                EXPECT_GE(V, 0.9 * *previous);
            }
            previous = V;
        }
    }
}

TEST(OutletTailwater, VelocityUnderAChannelsTailwaterRisesWithTheDischarge)
{
    // Fault: under a tailwater deeper than its own flow, the outlet velocity took the
    // area at the channel march's step, which stands still while the discharge rises
    // and then jumps by 0.001 ft: the 10 x 6 ft box's shown velocity fell by 0.01 ft/s
    // 262 times as the discharge rose from 20 to 420 cfs in steps of 0.1.
    struct Case {
        const char* name;
        Record record;
        const char* units;
        double from, to;  // swept in 400 steps
    };
    const Case cases[] = {
        {"10 x 6 ft box, trapezoidal channel", solve_test::box_10x6(), "ENGLISH", 94, 114},
        {"the box, metric", solve_test::to_metric(solve_test::box_10x6()), "METRIC", 3.0, 4.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<double> previous;
        for (int k = 0; k <= 400; ++k) {
            Record r = c.record;
            r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = solve_test::exact_text(c.from + (c.to - c.from) * k / 400);
            const double velocity = number(solve_culvert(r, c.units), "DOUTLETVEL");
            if (previous) {
                EXPECT_GE(velocity, *previous) << "step " << k;
            }
            previous = velocity;
        }
    }
}
