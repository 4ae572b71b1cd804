// The tailwater channel below the outlet: prismatic and irregular normal depth,
// rating curve, constant elevation, and the channels that cannot carry a flow.
#include <gtest/gtest.h>

#include <chrono>

#include "common/number_text.h"
#include "engine/core/tailwater.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

SolveContext tailwater_of(const solve_test::Record& record, std::string_view units = "ENGLISH")
{
    SolveContext ctx(record, units);
    clear_results(ctx.boxes);
    compute_tailwater(ctx);
    return ctx;
}

solve_test::Record channel(std::map<std::string, std::string> fields)
{
    solve_test::Record r = solve_test::single_pipe();
    for (auto& [k, v] : fields) r[k] = v;
    return r;
}

}  // namespace

TEST(Tailwater, PrismaticNormalDepthMatchesManning)
{
    SolverWorkState ws;
    // 10-ft rectangle, n 0.035, S 0.01, 100 cfs: Manning gives 1.902 ft.
    const auto rect = prismatic_normal_depth(ws, 100, 10, 0, 0, 0.035, 0.01);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->depth, 1.902, 0.0015);
    // 2:1 triangle at 50 cfs: 2.378 ft.
    const auto tri = prismatic_normal_depth(ws, 50, 0, 2, 2, 0.035, 0.01);
    ASSERT_TRUE(tri);
    EXPECT_NEAR(tri->depth, 2.378, 0.0015);
    EXPECT_FALSE(ws.Notes.has_warnings());
}

TEST(Tailwater, WritesEachLevelsBoxesAsRoundedText)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> fields;
        const char* depth;
        const char* velocity;
        const char* shear;
        const char* elevation;
    };
    const Case cases[] = {
        // The velocity is the march's own discharge over its area (100.07 / 19.03).
        {"rectangle", {{"TWOPTIONVAL", "REC"}, {"DESIGNDISCHARGE", "100.0"}}, "1.90", "5.26", "1.19", "101.40"},
        {"triangle",
         {{"TWOPTIONVAL", "TRI"}, {"SSL_RTTR", "2.0"}, {"SSR_RTTR", "2.0"}, {"DESIGNDISCHARGE", "50.0"}},
         "2.38", "4.42", "1.48", "101.88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveContext ctx = tailwater_of(channel(c.fields));
        EXPECT_EQ(ctx.boxes.at("DDEPTHTW1"), c.depth);
        EXPECT_EQ(ctx.boxes.at("DDEPTHTW2"), c.depth);
        EXPECT_EQ(ctx.boxes.at("DVELTW"), c.velocity);
        EXPECT_EQ(ctx.boxes.at("DSFTW"), c.shear);
        EXPECT_EQ(ctx.boxes.at("DELEVTW"), c.elevation);
        EXPECT_EQ(ctx.boxes.at("DQTAILWATER"), ctx.boxes.at("DQD"));
        EXPECT_FALSE(ctx.ws.Notes.has_warnings());
    }
}

TEST(Tailwater, IrregularVChannelAgreesWithTheTriangle)
{
    // Ground points 0/104, 8/100, 16/104: a 2:1 triangle below 104.
    const SolveContext ctx = tailwater_of(channel({{"TWOPTIONVAL", "IRR"},
                                                   {"SLOPE_IRR", "0.01"},
                                                   {"DESIGNDISCHARGE", "50.0"},
                                                   {"GRDISTBUFSTR", "0,8,16,,,,,,,,0.035,0.035,,,,,,,"},
                                                   {"GRELEVBUFSTR", "104,100,104,,,,,,,"}}));
    EXPECT_EQ(ctx.boxes.at("DDEPTHTW1"), "2.38");
    EXPECT_EQ(ctx.boxes.at("DELEVTW"), "102.38");
    EXPECT_EQ(ctx.boxes.at("DVELTW"), "4.42");
    // Narrow (top width < 10 depths): the shear takes the hydraulic radius.
    EXPECT_EQ(ctx.boxes.at("DSFTW"), "0.66");
    EXPECT_FALSE(ctx.ws.Notes.has_warnings());
}

TEST(Tailwater, RatingCurveAndConstantElevation)
{
    const SolveContext trc = tailwater_of(channel({{"TWOPTIONVAL", "TRC"},
                                                   {"INV_KTR", "99.00"},
                                                   {"DESIGNTWEL", "100.50"},
                                                   {"MAXTWEL", "98.50"},
                                                   {"CHECKTWEL", "101.25"}}));
    EXPECT_EQ(trc.boxes.at("DDEPTHTW1"), "1.50");
    EXPECT_EQ(trc.boxes.at("MDEPTHTW1"), "-0.50");  // below the invert: shown as it is
    EXPECT_EQ(trc.boxes.at("CELEVTW"), "101.25");
    EXPECT_EQ(trc.boxes.at("DVELTW"), "0.0");

    const SolveContext twe = tailwater_of(channel({{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "101.00"}}));
    for (const char* key : {"DDEPTHTW1", "MDEPTHTW1", "CDEPTHTW1", "DDEPTHTW2", "MDEPTHTW2", "CDEPTHTW2"})
        EXPECT_EQ(twe.boxes.at(key), "1.50") << key;
    EXPECT_EQ(twe.boxes.at("CELEVTW"), "101.00");
    EXPECT_EQ(twe.boxes.at("MSFTW"), "0.0");
    EXPECT_EQ(twe.boxes.at("MQTAILWATER"), "80.0");
}

TEST(Tailwater, ShearIsInPascalForEveryUnitTextButEnglish)
{
    // Fault: the metric shear tested for "METRIC" while the constants tested for
    // "ENGLISH"; one test everywhere: any text other than "ENGLISH" is metric.
    const auto record = channel({{"DESIGNDISCHARGE", "3.0"}, {"BW_RTTR", "3"}});
    for (const char* units : {"METRIC", "Metric", ""}) {
        SCOPED_TRACE(units);
        const SolveContext ctx = tailwater_of(record, units);
        const double depth = *common::parse_number(ctx.boxes.at("DDEPTHTW1"));
        const double shear = *common::parse_number(ctx.boxes.at("DSFTW"));
        EXPECT_NEAR(shear, 9.81 * depth * 0.01 * 1000, 0.6);
    }
}

TEST(Tailwater, ChannelsThatCannotCarryTheFlowAreReportedNotMarchedForever)
{
    // Fault: the channel marches had no end for a flat, frictionless or
    // widthless channel, an irregular section without a reach, or an unknown option.
    const std::map<std::string, std::string> irregular{{"TWOPTIONVAL", "IRR"}, {"SLOPE_IRR", "0.01"}};
    const auto with = [](std::map<std::string, std::string> base, std::map<std::string, std::string> more) {
        for (auto& [k, v] : more) base[k] = v;
        return base;
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> fields;
    };
    const Case cases[] = {
        {"zero slope", {{"SLOPE_RTTR", "0"}}},
        {"zero n", {{"N_RTTR", "0"}}},
        {"n not a number", {{"N_RTTR", "."}}},
        {"zero width", {{"BW_RTTR", "0"}}},
        {"triangle without side slopes", {{"TWOPTIONVAL", "TRI"}, {"SSL_RTTR", "0"}, {"SSR_RTTR", "0"}}},
        {"one ground point", with(irregular, {{"GRDISTBUFSTR", "0,,,,,,,,,,0.03,,,,,,,,"}, {"GRELEVBUFSTR", "100,,,,,,,,,"}})},
        {"stations out of order",
         with(irregular, {{"GRDISTBUFSTR", "0,20,10,,,,,,,,0.03,0.03,,,,,,,"}, {"GRELEVBUFSTR", "104,100,104,,,,,,,"}})},
        {"a reach of n 0",
         with(irregular, {{"GRDISTBUFSTR", "0,8,16,,,,,,,,0.03,0,,,,,,,"}, {"GRELEVBUFSTR", "104,100,104,,,,,,,"}})},
        {"an empty reach n",
         with(irregular, {{"GRDISTBUFSTR", "0,8,16,,,,,,,,0.03,,,,,,,,"}, {"GRELEVBUFSTR", "104,100,104,,,,,,,"}})},
        {"unknown option", {{"TWOPTIONVAL", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const SolveContext ctx = tailwater_of(channel(c.fields));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(ctx.ws.Notes.has_warnings());
        EXPECT_EQ(ctx.boxes.at("DDEPTHTW1"), "0.0");
        EXPECT_EQ(ctx.boxes.at("DELEVTW"), "0.0");
        EXPECT_EQ(ctx.boxes.at("DQD"), "60.0");  // the level's discharge is still known
    }
}

TEST(Tailwater, IrregularChannelWithoutSlopeAsksForItAndWritesNothing)
{
    const SolveContext ctx = tailwater_of(channel({{"TWOPTIONVAL", "IRR"}, {"SLOPE_IRR", ""}}));
    EXPECT_EQ(ctx.writebacks.at("SLOPE_IRR"), "0.0");
    EXPECT_EQ(ctx.messages, std::vector<std::string>{"Enter Channel Slope for this reach!."});
    EXPECT_TRUE(ctx.ws.Notes.contains("tailwater_irregular_channel", Severity::Warning));
    EXPECT_EQ(ctx.boxes.at("DQTAILWATER"), "0.0");
}

TEST(Tailwater, MarchCapEndsAHugeDischargeWithAWarning)
{
    SolverWorkState ws;
    const auto flow = prismatic_normal_depth(ws, 1e12, 10, 0, 0, 0.035, 0.01);
    EXPECT_FALSE(flow);
    EXPECT_TRUE(ws.Notes.contains("compute_tailwater", Severity::Warning));
}

TEST(Tailwater, IrregularChannelDepthIsTheSameOnAnyDatum)
{
    // Fault: the irregular channel's water level was marched at its elevation, the
    // steps' rounding following the datum's digits: a metric channel raised by 12.345 m
    // showed a design tailwater of 0.40 m for 0.41 (a depth of 0.405 m read either side
    // of its half).
    const solve_test::Record english = channel({{"TWOPTIONVAL", "IRR"},
                                                {"SLOPE_IRR", "0.01"},
                                                {"GRDISTBUFSTR", "0,10,20,25,30,40,50,,,,0.04,0.035,0.03,0.03,0.035,0.04,,,"},
                                                {"GRELEVBUFSTR", "104,101,100,99.5,100,101,104,,,"}});
    const solve_test::Record metric = solve_test::to_metric(english);
    const auto raised = [&](double by) {
        solve_test::Record r = metric;
        std::vector<std::string> points = common::split_packed(r["GRELEVBUFSTR"], ',');
        for (std::string& z : points)
            if (const auto value = common::parse_number(z)) z = solve_test::exact_text(*value + by);
        r["GRELEVBUFSTR"] = common::join_packed(points, ',');
        return r;
    };
    const SolveContext base = tailwater_of(metric, "METRIC");
    for (const double by : {0.001, 0.37, 12.345, 250.0, -20.0}) {
        SCOPED_TRACE(by);
        const SolveContext moved = tailwater_of(raised(by), "METRIC");
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(moved.boxes.at(box_key("depthtw", level)), base.boxes.at(box_key("depthtw", level)));
            ASSERT_TRUE(moved.tailwater[level] && base.tailwater[level]);
            EXPECT_EQ(moved.tailwater[level]->depth, base.tailwater[level]->depth);
        }
    }
}
