// The flow section at each culvert's outlet: its depth by the culvert's control (HDS-5's
// outlet velocity), its area, perimeter and radius at that depth, and V = Q / A; and the
// crossing's row, which always describes its governing culvert.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

namespace engine {
namespace {

using solve_test::Record;
using solve_test::with;

double number(const SolveResult& r, const std::string& key)
{
    return common::parse_number(r.results.at(key)).value_or(NAN);
}

// Exact circle geometry, apart from the solver's.
struct Wet {
    double area, perimeter, top_width;
};
Wet circle_at(double D, double y)
{
    const double theta = 2 * std::acos(1 - 2 * std::min(y, D) / D);
    return {D * D / 8 * (theta - std::sin(theta)), D * theta / 2, 2 * std::sqrt(y * (D - y))};
}
double circle_normal_depth(double n, double D, double S, double q)
{
    const auto manning = [&](double y) {
        const Wet w = circle_at(D, y);
        return 1.486 / n * w.area * std::pow(w.area / w.perimeter, 2.0 / 3.0) * std::sqrt(S);
    };
    double low = 0, high = D * 0.938;  // below the part-full peak
    for (int k = 0; k < 100; ++k) (manning((low + high) / 2) < q ? low : high) = (low + high) / 2;
    return high;
}

// The 36-in pipe (S 0.02) into a constant tailwater `surface` (its outlet bed at 100.00).
Record pipe_into(const char* surface)
{
    return with(solve_test::single_pipe(), {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", surface}});
}

TEST(OutletSection, HandWorkedOutlets)
{
    // A 36-in pipe at 60 cfs under inlet control, the tailwater 2.29 ft over its outlet bed
    // (its normal depth 1.65 ft): the flow leaves at 2.29 ft, A = 5.7896 sq ft, R = 0.91,
    // V = 60 / 5.7896 = 10.36 ft/s, Froude number V / (g y)^0.5 = 10.363 / 8.587 = 1.21.
    {
        const SolveResult r = solve_culvert(pipe_into("102.29"), "ENGLISH");
        ASSERT_NE(r.status, SolveStatus::Refused) << r.message;
        const auto& outlet = r.levels[0].outlets[0];
        ASSERT_TRUE(outlet);
        EXPECT_FALSE(outlet->outlet_control);
        const Wet hand = circle_at(3, 2.29);
        EXPECT_NEAR(outlet->depth, 2.29, 1e-9);
        EXPECT_NEAR(outlet->area, hand.area, 0.002);
        EXPECT_EQ(r.results.at("DN_DES"), "2.29");
        EXPECT_EQ(r.results.at("DAREA"), "5.79");
        EXPECT_EQ(r.results.at("DHYDRAD"), "0.91");
        EXPECT_EQ(r.results.at("DOUTLETVEL"), "10.36");
        EXPECT_EQ(common::format_fixed(outlet->velocity / std::sqrt(32.2 * outlet->depth), 2), "1.21");
        // Its own normal depth, below the tailwater.
        EXPECT_NEAR(circle_normal_depth(0.012, 3, 0.02, 60), 1.65, 0.005);
    }
    // A 1.2-m concrete pipe, 100 m at S 0.001, into a free outfall at 2.8 / 3.4 / 3.0 m3/s:
    // outlet control, the flow leaves at critical depth (0.92 / 1.01 / 0.95 m), Q over the area
    // there 3.01 / 3.35 / 3.12 m/s by hand (another program's published runs 3.00 / 3.36 / 3.12).
    {
        const Record pipe = with(solve_test::single_pipe(),
                                 {{"C_DIARISE", "1200"}, {"C_LENGTH", "100"}, {"IN_ELEV", "100.10"},
                                  {"OUT_ELEV", "100.00"}, {"DESIGNDISCHARGE", "2.8"}, {"MAXQ", "3.4"},
                                  {"CHECKQ", "3.0"}, {"ROADELMIN", "110.00"}, {"ROAD_L", "60"}, {"ROAD_WIDTH", "10"},
                                  {"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "99.00"}});
        const SolveResult r = solve_culvert(pipe, "METRIC");
        ASSERT_NE(r.status, SolveStatus::Refused) << r.message;
        constexpr double kByHand[] = {3.01, 3.35, 3.12};
        constexpr double kQ[] = {2.8, 3.4, 3.0};
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const auto& outlet = r.levels[level].outlets[0];
            ASSERT_TRUE(outlet);
            EXPECT_TRUE(outlet->outlet_control);
            EXPECT_NEAR(number(r, box_key("outletvel", level)), kByHand[level], 0.02);
            // The depth is the critical depth: Q^2 T = g A^3 there, to the march's tolerance.
            const Wet w = circle_at(1.2, outlet->depth);
            EXPECT_NEAR(w.area * std::sqrt(9.81 * w.area / w.top_width), kQ[level], 0.002);
            EXPECT_EQ(r.results.at(section_keys(level).depth), r.results.at(box_key("crit_depth", level)));
        }
    }
}

TEST(OutletSection, DepthFollowsTheControlAndTheTailwater)
{
    // Inlet control into a free outfall: the normal depth of 60 cfs, 1.65 ft.
    {
        const SolveResult r = solve_culvert(pipe_into("95.00"), "ENGLISH");
        const auto& outlet = r.levels[0].outlets[0];
        ASSERT_TRUE(outlet);
        EXPECT_FALSE(outlet->outlet_control);
        EXPECT_NEAR(outlet->depth, circle_normal_depth(0.012, 3, 0.02, 60), 0.0015);
        EXPECT_NEAR(outlet->velocity * outlet->area, 60, 1e-9);
    }
    // A tailwater over the crown drowns the outlet: the full barrel (pi 3^2 / 4 = 7.07).
    {
        const SolveResult r = solve_culvert(pipe_into("103.50"), "ENGLISH");
        for (int level = 0; level < 3; ++level) {
            const auto& outlet = r.levels[level].outlets[0];
            ASSERT_TRUE(outlet);
            EXPECT_TRUE(outlet->full);
            EXPECT_EQ(outlet->top_width, 0);
            EXPECT_EQ(r.results.at(section_keys(level).depth), "3.00");
            EXPECT_EQ(r.results.at(section_keys(level).area), "7.07");
        }
    }
    // A broken-back culvert leaves by its last segment: C falls 1.00 ft over 80 ft (S 0.0125),
    // not the barrel's 9 ft over 200 ft, and carries 120 cfs at its normal depth there.
    {
        const SolveResult r = solve_culvert(with(solve_test::broken_back(), {{"TWOPTIONVAL", "TWE"},
                                                                              {"TW_ELEVATION", "95.00"}}),
                                            "ENGLISH");
        const auto& outlet = r.levels[0].outlets[0];
        ASSERT_TRUE(outlet);
        ASSERT_FALSE(outlet->outlet_control);
        EXPECT_NEAR(outlet->depth, circle_normal_depth(0.012, 4, 0.0125, 120), 0.0015);
        EXPECT_GT(outlet->depth, circle_normal_depth(0.012, 4, 0.045, 120) + 0.3);
    }
    // A flat barrel has no normal depth: its flow leaves at the larger of its critical depth
    // and the tailwater, and a warning says so.
    {
        const SolveResult r = solve_culvert(with(pipe_into("95.00"), {{"OUT_ELEV", "102.00"}}), "ENGLISH");
        EXPECT_NE(solve_test::warnings(r).find("it has no normal depth"), std::string::npos);
        const auto& outlet = r.levels[0].outlets[0];
        ASSERT_TRUE(outlet);
        EXPECT_EQ(r.results.at("DN_DES"), r.results.at("DCRIT_DEPTH"));
        EXPECT_EQ(r.results.at("DOUTLETVEL"), common::format_fixed(60 / outlet->area, 2));
    }
}

// Every culvert of every sample, single or in a crossing, overtopped or not: its velocity
// times its area times its barrels is its discharge, and culvert 1's boxes show that section.
TEST(OutletSection, VelocityTimesAreaIsTheDischarge)
{
    const std::pair<const char*, Record> samples[] = {
        {"36-in pipe", solve_test::single_pipe()},
        {"10 x 6 box", solve_test::box_10x6()},
        {"broken-back", solve_test::broken_back()},
        {"four culverts", solve_test::four_culvert_crossing()},
        {"long-span arches", solve_test::long_span_arch_crossing()},
    };
    for (const auto& [name, record] : samples)
        for (const char* units : {"ENGLISH", "METRIC"}) {
            SCOPED_TRACE(std::string(name) + " " + units);
            const Record r = std::string(units) == "METRIC" ? solve_test::to_metric(record) : record;
            const SolveResult result = solve_culvert(r, units);
            ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
            for (int level = 0; level < 3; ++level) {
                const LevelFigures& f = result.levels[level];
                for (int i = 0; i < 4; ++i) {
                    if (!(f.CulvertDischarges[i] > 0)) continue;
                    SCOPED_TRACE("level " + std::to_string(level) + " culvert " + std::to_string(i + 1));
                    const auto& outlet = f.outlets[i];
                    ASSERT_TRUE(outlet);
                    const std::string count = r.count(culvert_column("C_NUMBER", i))
                                                  ? r.at(culvert_column("C_NUMBER", i))
                                                  : std::string("1");
                    const double barrels = common::parse_number(count).value_or(1);
                    EXPECT_NEAR(outlet->velocity * outlet->area * barrels, f.CulvertDischarges[i],
                                0.001 * f.CulvertDischarges[i]);
                    EXPECT_NEAR(outlet->radius * outlet->perimeter, outlet->area, 1e-9 * outlet->area);
                }
                // Culvert 1's saved section is its outlet's, shown once.
                ASSERT_TRUE(f.outlets[0]);
                const SectionKeys keys = section_keys(level);
                EXPECT_EQ(result.results.at(keys.depth), common::format_fixed(f.outlets[0]->depth, 2));
                EXPECT_EQ(result.results.at(keys.area), common::format_fixed(f.outlets[0]->area, 2));
                if (std::string(r.at("CULVERT_TYPE")) != "MCC") {
                    EXPECT_EQ(result.results.at(box_key("outletvel", level)),
                              common::format_fixed(f.outlets[0]->velocity, 2));
                }
            }
        }
}

// Fault guarded: the outlet velocity of a part-full barrel stepped back each time a rising
// discharge passed a step of a depth march (5.69 -> 5.68 ft/s in a 36-in pipe at 2 cfs).
// Under inlet control (the normal depth) and under outlet control (the critical depth) the
// velocity follows the discharge; only the change of control is a step of the method's own.
TEST(OutletSection, VelocityRisesWithTheDischarge)
{
    struct Barrel {
        const char* name;
        const char* shape;
        const char* rise;
        const char* span;
        const char* slope_outlet;  // the outlet invert: 100.00 falls 2 ft, 101.95 nearly flat
        double from, to;
    };
    constexpr Barrel kBarrels[] = {
        {"36-in pipe, steep", "Circular", "36", "", "100.00", 2, 4},
        {"36-in pipe, flat", "Circular", "36", "", "101.95", 20, 24},
        {"48 x 72-in box, steep", "Box", "48", "72", "100.00", 5, 8},
        {"48 x 72-in box, flat", "Box", "48", "72", "101.95", 40, 44},
        {"38 x 60-in ellipse", "Elliptical", "38", "60", "100.00", 5, 8},
        {"48 x 72-in concrete arch", "ArchConc", "48", "72", "101.95", 40, 44},
    };
    for (const Barrel& b : kBarrels) {
        SCOPED_TRACE(b.name);
        std::optional<OutletFlow> previous;
        for (int k = 0; k <= 200; ++k) {
            const double Q = b.from + (b.to - b.from) * k / 200;
            const Record r = with(pipe_into("90.00"), {{"C_SHAPE", b.shape}, {"C_DIARISE", b.rise}, {"C_SPAN", b.span},
                                                        {"OUT_ELEV", b.slope_outlet},
                                                        {"DESIGNDISCHARGE", common::shortest_text(Q)},
                                                        {"MAXQ", common::shortest_text(Q)}, {"ROADELMIN", "150.00"}});
            const SolveResult result = solve_culvert(r, "ENGLISH");
            const auto& outlet = result.levels[0].outlets[0];
            ASSERT_TRUE(outlet) << "step " << k;
            if (previous && previous->outlet_control == outlet->outlet_control) {
                EXPECT_GE(outlet->velocity, previous->velocity - 1e-9) << "step " << k;
                EXPECT_GE(outlet->depth, previous->depth - 1e-9) << "step " << k;
            }
            previous = outlet;
        }
    }
}

// A crossing of a 36-in pipe (inlet 100.00) and a 48-in pipe (inlet 101.00): its row is the
// 48-in pipe's (the largest rise) at every discharge and tailwater, carrying flow or not, so
// HW/D moves no more than the pool over the 48-in pipe's rise.
TEST(CrossingRow, TheGoverningCulvertNamesTheRowWhateverTheWater)
{
    Record r = solve_test::four_culvert_crossing();
    for (const char* column : {"C_LENGTH3", "C_LENGTH4"}) r[column] = "";
    r = with(r, {{"C_DIARISE", "36"}, {"IN_ELEV", "100.00"}, {"OUT_ELEV", "98.00"}, {"C_DIARISE2", "48"},
                 {"IN_ELEV2", "101.00"}, {"OUT_ELEV2", "99.00"}, {"RWOPTIONVAL", "CRE"}, {"ROADELMIN", "115.00"},
                 {"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "95.00"}});
    const auto check = [](const SolveResult& now, const std::optional<SolveResult>& before, const std::string& what) {
        SCOPED_TRACE(what);
        const LevelFigures& f = now.levels[0];
        ASSERT_EQ(f.crossing_row.culvert, 1);
        const double pool = f.ControllingHwElevation;
        const double ratio = number(now, "hwbyd[0]");
        EXPECT_NEAR(ratio, std::max(pool - 101.0, 0.0) / 4, 0.0051);
        if (!f.crossing_row.flowing) {
            // No flow figures for a culvert that carries none.
            for (const char* key : {"DHWIC", "DCRIT_DEPTH", "DH_OUTLET", "DOUTLETVEL"}) EXPECT_EQ(now.results.at(key), "");
        }
        if (before) {
            EXPECT_LE(std::fabs(ratio - number(*before, "hwbyd[0]")),
                      std::fabs(pool - before->levels[0].ControllingHwElevation) / 4 + 0.0101);
        }
    };
    std::optional<SolveResult> before;
    bool dry = false, wet = false;
    for (int k = 0; k <= 300; ++k) {
        const std::string q = common::format_fixed(1 + 0.1 * k, 1);
        SolveResult now = solve_culvert(with(r, {{"DESIGNDISCHARGE", q}}), "ENGLISH");
        check(now, before, "Q " + q);
        dry = dry || !now.levels[0].crossing_row.flowing;
        wet = wet || now.levels[0].crossing_row.flowing;
        before = std::move(now);
    }
    EXPECT_TRUE(dry && wet) << "the sweep passes the 48-in pipe's inlet";
    before.reset();
    for (int k = 0; k <= 400; ++k) {
        const std::string tw = common::format_fixed(100.5 + 0.001 * k, 3);
        SolveResult now = solve_culvert(with(r, {{"DESIGNDISCHARGE", "60.0"}, {"TW_ELEVATION", tw}}), "ENGLISH");
        check(now, before, "TW " + tw);
        before = std::move(now);
    }
}

}  // namespace
}  // namespace engine
