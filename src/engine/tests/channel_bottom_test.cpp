// A prismatic tailwater channel whose bottom was never typed (Channel Invert
// Elevation empty, not a number, or the placeholder 0) stands its normal depth on
// the culvert's lowest outlet bed, and says so; the tailwater surface is used as
// computed, never re-read from its rounded box, so that moving every elevation of
// a culvert moves only elevations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "engine/core/result_boxes.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/tailwater.h"
#include "engine/core/warning_text.h"
#include "solve_fixture.h"

using namespace engine;
using solve_test::Record;
using solve_test::with;

namespace {

double number(const SolveResult& r, const std::string& key) { return common::parse_number(r.results.at(key)).value_or(NAN); }

// The warning lines the results window shows for a solve.
std::vector<std::string> shown_warnings(const SolveResult& r) { return warning_lines(r.diagnostics.entries(), "1"); }

int channel_bottom_notes(const SolveResult& r)
{
    int count = 0;
    for (const Diagnostic& d : r.diagnostics.entries()) count += d.step == kChannelBottomStep;
    return count;
}

// The 36-in concrete pipe of the fault report: 300 ft from 100.60 to 100.00, n 0.012,
// road at 115.00, into a 6-ft rectangular channel (n 0.035, S 0.002), 60 / 80 / 100 cfs.
Record pipe_into_six_foot_channel(const char* channel_bottom)
{
    return with(solve_test::single_pipe(), {{"IN_ELEV", "100.60"},
                                            {"OUT_ELEV", "100.00"},
                                            {"C_LENGTH", "300.00"},
                                            {"ROADELMIN", "115.00"},
                                            {"BW_RTTR", "6"},
                                            {"SLOPE_RTTR", "0.002"},
                                            {"DESIGNDISCHARGE", "60.0"},
                                            {"MAXQ", "80.0"},
                                            {"CHECKQ", "100.0"},
                                            {"INV_EL_RTTR", channel_bottom}});
}

struct ChannelCase {
    std::string name;
    Record record;      // English, its channel bottom to be set
    const char* bed;    // its lowest outlet bed (ft), where an untyped bottom stands
};

std::vector<ChannelCase> channel_cases()
{
    const Record triangle{{"TWOPTIONVAL", "TRI"}, {"SSL_RTTR", "2"}, {"SSR_RTTR", "3"}};
    const Record trapezoid{{"TWOPTIONVAL", "TRA"}, {"BW_RTTR", "4"}, {"SSL_RTTR", "2"}, {"SSR_RTTR", "2"}};
    // The crossing's lowest bed is culvert 3's outlet (98.20) once culvert 1's bed is
    // depressed 12 in above its outlet invert of 98.00 (99.00).
    const Record crossing = with(solve_test::four_culvert_crossing(), {{"C_DEPRESSION", "12"}, {"C_N_BED", "0.030"}});
    return {
        {"pipe, rectangular channel", pipe_into_six_foot_channel(""), "100.00"},
        {"pipe on a 6-in depressed bed, triangular channel",
         with(with(pipe_into_six_foot_channel(""), triangle), {{"C_DEPRESSION", "6"}, {"C_N_BED", "0.030"}}), "100.5"},
        {"box, trapezoidal channel", solve_test::box_10x6(), "100.00"},
        {"broken-back pipe, rectangular channel", solve_test::broken_back(), "101.00"},
        {"crossing, rectangular channel", crossing, "98.20"},
        {"crossing, trapezoidal channel", with(crossing, trapezoid), "98.20"},
    };
}

}  // namespace

// Fault: a channel whose bottom read "0.0" (never typed) stood its depth on elevation
// 0, so the tailwater vanished under the outlet: the pipe's headwaters came out at
// 106.49 / 109.53 / 113.32, 1.0 to 1.8 ft low, "Solved" with no warning.
TEST(ChannelBottom, PipeIntoAChannelWithoutATypedBottomStandsItOnTheOutlet)
{
    // By hand: the normal depths of 60 / 80 / 100 cfs in the channel are 3.748 / 4.694 /
    // 5.614 ft; a full 36-in barrel has V = Q / 7.0686 and H = (1 + 0.5 + 29 (0.012)^2 300 /
    // 0.75^(4/3)) V^2 / 64.4 = 3.3385 V^2 / 64.4, i.e. 3.735 and 6.640 ft at 60 and 80 cfs:
    // 100.00 + 3.748 + 3.735 = 107.483 and 100.00 + 4.694 + 6.640 = 111.334. At 100 cfs the
    // water stands over the road at 115.00.
    for (const char* bottom : {"100.00", "0.0", "", "0", "not typed"}) {
        SCOPED_TRACE(bottom);
        const SolveResult r = solve_culvert(pipe_into_six_foot_channel(bottom), "ENGLISH");
        ASSERT_NE(r.status, SolveStatus::Refused) << r.message;
        EXPECT_EQ(r.results.at("DCONTROLHWEL"), "107.48");
        EXPECT_EQ(r.results.at("MCONTROLHWEL"), "111.33");
        EXPECT_EQ(r.results.at("CCONTROLHWEL"), "115.04");
        EXPECT_EQ(r.results.at("DHOUTLET"), "3.75");
        EXPECT_EQ(r.results.at("DDEPTHTW1"), "3.75");
        EXPECT_EQ(r.results.at("DELEVTW"), "103.75");
        if (std::string_view(bottom) == "100.00") {
            EXPECT_EQ(r.status, SolveStatus::Solved) << solve_test::warnings(r);
            EXPECT_EQ(channel_bottom_notes(r), 0);
            continue;
        }
        // Said once, in the engineer's words, with the box's name and the elevation taken.
        EXPECT_EQ(r.status, SolveStatus::SolvedWithWarnings);
        EXPECT_EQ(channel_bottom_notes(r), 1);
        const std::vector<std::string> lines = shown_warnings(r);
        ASSERT_EQ(lines.size(), 1u) << solve_test::warnings(r);
        EXPECT_NE(lines[0].find("Channel Invert Elevation"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("outlet bed at elevation 100.00 ft"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("type that bottom's elevation"), std::string::npos) << lines[0];
    }
}

// Fault: the same culvert with its bottom left at the placeholder or emptied gave other
// headwaters, heads and discharges than with the bottom typed at its outlet bed.
TEST(ChannelBottom, AnUntypedBottomSolvesAsOneTypedAtTheLowestOutletBed)
{
    for (const ChannelCase& c : channel_cases()) {
        for (const char* units : {"ENGLISH", "METRIC"}) {
            SCOPED_TRACE(c.name + ", " + units);
            const auto in_units = [&](Record r) {
                return std::string_view(units) == "METRIC" ? solve_test::to_metric(r) : r;
            };
            const SolveResult typed = solve_culvert(in_units(with(c.record, {{"INV_EL_RTTR", c.bed}})), units);
            ASSERT_NE(typed.status, SolveStatus::Refused) << typed.message;
            EXPECT_EQ(channel_bottom_notes(typed), 0);
            for (const char* bottom : {"0.0", "", "0", "0.00"}) {
                SCOPED_TRACE(std::string("bottom \"") + bottom + "\"");
                Record r = in_units(c.record);
                r["INV_EL_RTTR"] = bottom;
                const SolveResult untyped = solve_culvert(r, units);
                ASSERT_NE(untyped.status, SolveStatus::Refused) << untyped.message;
                EXPECT_EQ(channel_bottom_notes(untyped), 1);
                for (int level = 0; level < 3; ++level) {
                    SCOPED_TRACE(level);
                    const LevelFigures& f = untyped.levels[std::size_t(level)];
                    const LevelFigures& was = typed.levels[std::size_t(level)];
                    EXPECT_NEAR(f.ControllingHwElevation, was.ControllingHwElevation, 0.01);
                    EXPECT_NEAR(number(untyped, box_key("houtlet", level)), number(typed, box_key("houtlet", level)),
                                0.01);
                    for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.CulvertDischarges[i], was.CulvertDischarges[i], 0.01);
                    EXPECT_NEAR(f.OvertopDischarge, was.OvertopDischarge, 0.01);
                    EXPECT_EQ(untyped.results.at(box_key("elevtw", level)), typed.results.at(box_key("elevtw", level)));
                }
            }
        }
    }
}

// The bottom the channel's depth stands on, and whether it was typed.
TEST(ChannelBottom, BottomIsTheTypedInvertOrTheLowestOutletBed)
{
    const Record crossing = with(solve_test::four_culvert_crossing(), {{"C_DEPRESSION", "12"}});
    struct Case {
        Record record;
        const char* invert;
        bool typed;
        std::optional<double> elevation;
    };
    const std::vector<Case> cases{
        {solve_test::single_pipe(), "99.50", true, 99.5},
        {solve_test::single_pipe(), "-2", true, -2.0},       // a bottom below the datum is typed
        {solve_test::single_pipe(), "0.0", false, 100.0},
        {solve_test::single_pipe(), "abc", false, 100.0},
        {with(solve_test::single_pipe(), {{"C_DEPRESSION", "6"}}), "", false, 100.5},
        {with(solve_test::single_pipe(), {{"OUT_ELEV", ""}}), "", false, std::nullopt},
        {crossing, "", false, 98.2},                          // culvert 3, below culvert 1's raised bed
        {with(crossing, {{"C_LENGTH3", ""}}), "", false, 98.5},  // culverts 3 and 4 not in use
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invert);
        const ChannelBottom bottom = prismatic_channel_bottom(with(c.record, {{"INV_EL_RTTR", c.invert}}), "ENGLISH");
        EXPECT_EQ(bottom.typed, c.typed);
        ASSERT_EQ(bottom.elevation.has_value(), c.elevation.has_value());
        if (c.elevation) EXPECT_NEAR(*bottom.elevation, *c.elevation, 1e-12);
    }
    // Metric: a 300-mm depression is 0.3 m.
    const ChannelBottom metric = prismatic_channel_bottom(
        {{"CULVERT_TYPE", "SCC"}, {"OUT_ELEV", "30.48"}, {"C_DEPRESSION", "300"}, {"INV_EL_RTTR", ""}}, "METRIC");
    EXPECT_NEAR(metric.elevation.value_or(NAN), 30.78, 1e-12);
}

// Fault: the surface was read back from its box rounded to 0.01, so a tailwater over the
// outlet depended on the digits of the elevations: a trapezoidal channel whose normal depth
// equals the barrel's rise drowned the outlet or not as every elevation moved by 30 m (its
// outlet velocity 5.03 or 3.22 m/s).
TEST(ChannelBottom, MovingEveryElevationMovesOnlyElevations)
{
    // A 1200 x 1800 mm box into a trapezoidal channel (1 m wide, sides 2:1, n 0.035,
    // S 0.005) whose normal depth at the design and maximum discharges is its rise, 1.200 m:
    // the discharge is Manning's at 1.200 m, less a little, so the march stops there.
    const auto manning = [](double y) {
        const double A = 1.0 * y + 2 * y * y, P = 1.0 + 2 * std::sqrt(y * y + 4 * y * y);
        return (1 / 0.035) * A * std::pow(A / P, 0.6667) * std::sqrt(0.005);
    };
    const double q = manning(1.2) - 0.0005;
    ASSERT_LT(manning(1.199), q - 0.001);
    const Record drowned_box{{"CULVERT_NUMBER", "1"}, {"CULVERT_TYPE", "SCC"}, {"C_SHAPE", "Box"},
                             {"C_DIARISE", "1200"}, {"C_SPAN", "1800"}, {"C_MATERIAL", "Concrete"},
                             {"C_MATERIAL_SHAPE", "Wingwall 30deg-75deg flare"}, {"C_LENGTH", "30.00"},
                             {"IN_ELEV", "10.413"}, {"OUT_ELEV", "10.263"}, {"C_NUMBER", "1"},
                             {"C_MANNING", "0.012"}, {"DESIGNDISCHARGE", solve_test::exact_text(q)},
                             {"MAXQ", solve_test::exact_text(q)}, {"CHECKQ", solve_test::exact_text(1.5 * q)},
                             {"RWOPTIONVAL", "CRE"}, {"ROADELMIN", "14.00"}, {"ROAD_L", "60"},
                             {"ROAD_WIDTH", "10"}, {"CMB_SURFACE_TYPE", "PAVED"}, {"RDCD", "0.0"},
                             {"TWOPTIONVAL", "TRA"}, {"BW_RTTR", "1"}, {"SSL_RTTR", "2"}, {"SSR_RTTR", "2"},
                             {"N_RTTR", "0.035"}, {"SLOPE_RTTR", "0.005"}, {"INV_EL_RTTR", "0.0"}};
    struct Case {
        std::string name;
        Record record;
        const char* units;
        double shift;
    };
    const Record rating{{"TWOPTIONVAL", "TRC"}, {"INV_KTR", "99.50"}, {"DESIGNTWEL", "100.40"},
                        {"MAXTWEL", "101.10"}, {"CHECKTWEL", "102.30"}};
    const std::vector<Case> cases{
        {"box at its channel's normal depth, metric", drowned_box, "METRIC", 30},
        {"the same box, its bottom typed", with(drowned_box, {{"INV_EL_RTTR", "10.263"}}), "METRIC", 30},
        {"pipe, untyped bottom", pipe_into_six_foot_channel("0.0"), "ENGLISH", 100},
        {"pipe, untyped bottom, metric", solve_test::to_metric(pipe_into_six_foot_channel("")), "METRIC", 30},
        {"box, trapezoidal channel", solve_test::box_10x6(), "ENGLISH", 100},
        {"broken-back pipe, rating curve", with(solve_test::broken_back(), rating), "ENGLISH", 100},
        {"crossing, profile, overtopped", solve_test::four_culvert_crossing(), "ENGLISH", 100},
        {"crossing, untyped bottom, metric",
         solve_test::to_metric(with(solve_test::four_culvert_crossing(), {{"INV_EL_RTTR", ""}})), "METRIC", 30},
        {"arches, irregular channel", solve_test::long_span_arch_crossing(), "ENGLISH", 100},
        {"pipe, constant tailwater at its crown",
         with(solve_test::single_pipe(), {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "103.00"}}), "ENGLISH", 100},
    };
    // Every column that holds an elevation, and the packed lists of elevations.
    const auto moved = [](Record r, double shift) {
        for (const char* c : {"IN_ELEV", "OUT_ELEV", "IN_ELEV2", "OUT_ELEV2", "IN_ELEV3", "OUT_ELEV3", "IN_ELEV4",
                              "OUT_ELEV4", "IN_ELEV_S2", "IN_ELEV_S3", "ROADELMIN", "INV_EL_RTTR", "TW_ELEVATION",
                              "INV_KTR", "DESIGNTWEL", "MAXTWEL", "CHECKTWEL", "ELSF"})
            if (auto it = r.find(c); it != r.end())
                if (const auto value = common::parse_number(it->second); value && *value != 0)
                    it->second = solve_test::exact_text(*value + shift);
        for (const char* c : {"ROADELBUFSTR", "GRELEVBUFSTR"})
            if (auto it = r.find(c); it != r.end()) {
                std::vector<std::string> fields = common::split_packed(it->second, ',');
                for (std::string& f : fields)
                    if (const auto value = common::parse_number(f)) f = solve_test::exact_text(*value + shift);
                it->second = common::join_packed(fields, ',');
            }
        return r;
    };
    const auto is_elevation = [](const std::string& key) {
        for (const char* part : {"ELEVTW", "HWICEL", "EL_HOUTLET", "CONTROLHWEL", "OVERTOPRDEL", "Overtoprdel",
                                 "MINROADELE"})
            if (key.find(part) != std::string::npos) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult low = solve_culvert(c.record, c.units);
        const SolveResult high = solve_culvert(moved(c.record, c.shift), c.units);
        ASSERT_NE(low.status, SolveStatus::Refused) << low.message;
        EXPECT_EQ(low.status, high.status);
        ASSERT_EQ(low.results.size(), high.results.size());
        for (const auto& [key, text] : low.results) {
            const std::string& now = high.results.at(key);
            // An elevation moves by the shift; "0.00" of a level below the crest stays.
            if (is_elevation(key) && !(text == "0.00" && now == "0.00"))
                EXPECT_NEAR(number(high, key) - number(low, key), c.shift, 1e-6) << key;
            else
                EXPECT_EQ(now, text) << key;
        }
        for (int level = 0; level < 3; ++level) {
            const LevelFigures& a = low.levels[std::size_t(level)];
            const LevelFigures& b = high.levels[std::size_t(level)];
            EXPECT_EQ(a.overtopped, b.overtopped);
            EXPECT_NEAR(a.ControllingHwElevation + c.shift, b.ControllingHwElevation, 1e-6);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.CulvertDischarges[i], b.CulvertDischarges[i], 1e-6);
            EXPECT_EQ(a.crossing_row.culvert, b.crossing_row.culvert);
        }
        EXPECT_EQ(shown_warnings(low).size(), shown_warnings(high).size());
    }
    // The box's outlet velocity and ho do not follow the digits of the datum, its channel
    // bottom typed at the outlet or not: the tailwater over the outlet is the marched depth.
    for (const char* outlet : {"10.263", "10.2108", "3.7", "12.345", "0.9145", "1234.567"}) {
        std::optional<SolveResult> first;
        for (const double shift : {0.0, 30.0, 1000.0}) {
            for (const bool typed : {false, true}) {
                SCOPED_TRACE(std::string(outlet) + " + " + std::to_string(shift) + (typed ? ", typed" : ""));
                const double out = *common::parse_number(outlet) + shift;
                Record r = with(drowned_box, {{"OUT_ELEV", solve_test::exact_text(out)},
                                              {"IN_ELEV", solve_test::exact_text(out + 0.15)},
                                              {"ROADELMIN", solve_test::exact_text(out + 4)}});
                if (typed) r["INV_EL_RTTR"] = r["OUT_ELEV"];
                const SolveResult box = solve_culvert(r, "METRIC");
                if (!first) first = box;
                for (const char* key : {"DOUTLETVEL", "DHOUTLET", "DDEPTHTW1", "DH_OUTLET", "MOUTLETVEL", "COUTLETVEL",
                                        "DAREA", "hwbyd[0]"})
                    EXPECT_EQ(box.results.at(key), first->results.at(key)) << key;
                EXPECT_EQ(box.results.at("DHOUTLET"), box.results.at("DDEPTHTW1"));
            }
        }
    }
}
