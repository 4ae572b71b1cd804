// The whole solve as one call: refusals, the single-barrel road end to end,
// and English and metric descriptions of the same culvert.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "common/number_text.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/warning_text.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

// Every result box but the culvert number holds a finite number.
// Every box a finite number; with `blank_allowed`, a box may also be empty (a value
// the solve could not compute, which a warning names).
bool all_texts_finite(const SolveResult& r, bool blank_allowed = false)
{
    for (const auto& [key, text] : r.results) {
        if (key == "CULVERT_NUMBER" || (blank_allowed && text.empty())) continue;
        const auto value = common::parse_number(text);
        if (!value || !std::isfinite(*value)) {
            ADD_FAILURE() << key << " = \"" << text << "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(SolveCulvert, RefusesDischargesAndRoadwaysItCannotUse)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> fields;
        const char* message;
    };
    const Case cases[] = {
        {"design 0", {{"DESIGNDISCHARGE", "0.0"}}, kNoDischargeMessage},
        {"design empty", {{"DESIGNDISCHARGE", ""}}, kNoDischargeMessage},
        {"design not a number", {{"DESIGNDISCHARGE", "."}}, kNoDischargeMessage},
        {"design above max", {{"DESIGNDISCHARGE", "90.0"}}, kMaxBelowDesignMessage},
        {"max empty", {{"MAXQ", ""}}, "No results computed.  Check your input for maximum discharge."},
        {"no lowest road elevation", {{"ROADELMIN", ""}},
         "No results computed.  Check your input for the minimum roadway elevation."},
        {"no road width", {{"ROAD_WIDTH", "x"}}, "No results computed.  Check your input for the roadway width."},
        // Fault: a profile without a complete point left the crest undefined, and the
        // crossing's headwater march, bounded only by the road, without an end.
        {"profile without a point",
         {{"RWOPTIONVAL", "RWP"}, {"XROADBUFSTR", ",,,,,,,,,,,,"}, {"ROADELBUFSTR", ",,,,,,,,,,,,"}},
         "No results computed.  The roadway profile has no complete point: enter a station and an elevation for the "
         "first point."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solve_test::Record r = solve_test::single_pipe();
        for (const auto& [k, v] : c.fields) r[k] = v;
        const SolveResult result = solve_culvert(r, "ENGLISH");
        EXPECT_EQ(result.status, SolveStatus::Refused);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.results.at("DQD"), "0.0");
        EXPECT_EQ(result.results.at("OVERTOPRDEL"), "0.00");
    }
}

TEST(SolveCulvert, RefusesBarrelsWithoutAPositiveSizeLengthOrCount)
{
    // Fault: a zero, negative or non-numeric size, length or count was solved, and
    // showed heads of billions of feet, negative HW/D or more flow over the road
    // than the level's discharge.
    struct Case {
        const char* name;
        solve_test::Record (*base)();
        std::map<std::string, std::string> fields;
        const char* box;  // "<heading> of Culvert # <row>"
    };
    const Case cases[] = {
        {"zero diameter", solve_test::single_pipe, {{"C_DIARISE", "0"}}, "Dia./Rise of Culvert # 1"},
        {"negative diameter", solve_test::single_pipe, {{"C_DIARISE", "-5"}}, "Dia./Rise of Culvert # 1"},
        {"empty rise", solve_test::box_10x6, {{"C_DIARISE", ""}}, "Dia./Rise of Culvert # 1"},
        {"box without span", solve_test::box_10x6, {{"C_SPAN", ""}}, "Span of Culvert # 1"},
        {"zero length", solve_test::single_pipe, {{"C_LENGTH", "0"}}, "Length of Culvert # 1"},
        {"no barrels", solve_test::box_10x6, {{"C_NUMBER", "0"}}, "Num. Of Barrels of Culvert # 1"},
        {"count not a number", solve_test::single_pipe, {{"C_NUMBER", "two"}}, "Num. Of Barrels of Culvert # 1"},
        {"negative length of culvert 3", solve_test::four_culvert_crossing, {{"C_LENGTH3", "-100"}},
         "Length of Culvert # 3"},
        {"span of culvert 3", solve_test::four_culvert_crossing, {{"C_SPAN3", "-72"}}, "Span of Culvert # 3"},
        {"rise of culvert 4", solve_test::four_culvert_crossing, {{"C_DIARISE4", "x"}}, "Dia./Rise of Culvert # 4"},
        {"segment B length", solve_test::broken_back, {{"C_LENGTH_S2", "0"}}, "Length of Culvert # 1 B"},
        {"segment C length", solve_test::broken_back, {{"C_LENGTH_S3", "-1"}}, "Length of Culvert # 1 C"},
        // A Manning n of 0 solved on with no normal depth and an outlet velocity shown as 0.00.
        {"zero Manning n", solve_test::single_pipe, {{"C_MANNING", "0"}}, "Mannings - n of Culvert # 1"},
        {"negative Manning n", solve_test::box_10x6, {{"C_MANNING", "-0.012"}}, "Mannings - n of Culvert # 1"},
        {"empty Manning n of culvert 2", solve_test::four_culvert_crossing, {{"C_MANNING2", ""}},
         "Mannings - n of Culvert # 2"},
        {"zero bed n under a depressed bed", solve_test::single_pipe, {{"C_DEPRESSION", "6"}, {"C_N_BED", "0"}},
         "n-Bed of Culvert # 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solve_test::Record r = c.base();
        for (const auto& [k, v] : c.fields) r[k] = v;
        const SolveResult result = solve_culvert(r, "ENGLISH");
        EXPECT_EQ(result.status, SolveStatus::Refused);
        EXPECT_EQ(result.message,
                  "No results computed.  Check your input for " + std::string(c.box) + ": it must be a positive number.");
        EXPECT_EQ(result.results.at("DHWIC"), "0.0");
        EXPECT_EQ(result.results.at("MINROADELE"), "0.0");  // refused before the roadway
    }
    // What stays solvable: an empty count is one barrel; a culvert row of a crossing
    // whose length is empty or 0 is not in use, whatever its size; an empty segment C.
    solve_test::Record one_barrel = solve_test::single_pipe();
    one_barrel["C_NUMBER"] = "";
    solve_test::Record unused_row = solve_test::four_culvert_crossing();
    unused_row["C_LENGTH4"] = "0";
    unused_row["C_DIARISE4"] = "-36";
    solve_test::Record two_segments = solve_test::broken_back();
    two_segments["C_LENGTH_S3"] = "";
    for (const auto& r : {one_barrel, unused_row, two_segments})
        EXPECT_NE(solve_culvert(r, "ENGLISH").status, SolveStatus::Refused);
}

TEST(SolveCulvert, SinglePipeEndToEnd)
{
    solve_test::Record r = solve_test::single_pipe();
    r["C_DIARISE"] = "48";
    r["MAXQ"] = "60.0";  // equal to the design discharge: accepted
    r["CHECKQ"] = "1.0";
    r["ROADELMIN"] = "110.125";
    const SolveResult result = solve_culvert(r, "ENGLISH");
    ASSERT_EQ(result.status, SolveStatus::Solved) << solve_test::warnings(result);
    EXPECT_TRUE(all_texts_finite(result));
    EXPECT_EQ(result.results.size(), std::size_t(kResultColumnCount) + 3 /*hwbyd*/ + 12 /*MQicp, fMicp, fCicp*/ + 4);
    EXPECT_EQ(result.results.at("MINROADELE"), "110.13");
    // HDS-5: a 48-in square-edged concrete pipe with a headwall at S 0.02 needs 3.48 ft at 60 cfs.
    EXPECT_EQ(result.results.at("DHWIC"), "3.48");
    EXPECT_EQ(result.results.at("DHWICEL"), "105.48");
    EXPECT_EQ(result.results.at("CQD"), "1.0");
    EXPECT_EQ(result.results.at("CULVERT_NUMBER"), "1");
    EXPECT_EQ(result.results.at("Q_OVERTOP"), "0.0");
    // Not overtopped: the ratio of the controlling headwater over the rise.
    const double control = *common::parse_number(result.results.at("DCONTROLHWEL"));
    EXPECT_EQ(result.results.at("hwbyd[0]"), common::format_fixed((control - 102) / 4, 2));

    // A second solve of the same record gives the same texts.
    EXPECT_EQ(solve_culvert(r, "ENGLISH").results, result.results);
}

TEST(SolveCulvert, ALevelWithoutADischargeIsNotSolvedAsZero)
{
    // Regression: an empty or non-numeric discharge (the check discharge the Rational
    // Method and TR-55 leave empty) was solved as 0: a controlling headwater at the
    // inlet invert, velocities of 0.00, with only a warning about the column. A check
    // discharge of 0.0 (what the flow-data tab writes where the 2-year storm has no
    // rainfall and nothing is typed) solved to a headwater half a barrel above the
    // outlet with nothing flowing.
    const solve_test::Record constant_tailwater{{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "100.50"}};
    const solve_test::Record rating_curve{{"TWOPTIONVAL", "TRC"},   {"INV_KTR", "99.50"},  {"DESIGNTWEL", "100.40"},
                                          {"MAXTWEL", "101.10"},    {"CHECKTWEL", "102.30"}};
    struct Case {
        const char* name;
        solve_test::Record record;
        solve_test::Record without_check;  // further fields of the record without a check discharge
    };
    std::vector<Case> cases{{"single pipe", solve_test::single_pipe(), {}},
                            {"broken-back", solve_test::broken_back(), {}},
                            {"four culverts", solve_test::four_culvert_crossing(), {}},
                            {"box, constant tailwater", solve_test::box_10x6(), {}},
                            {"box, rating curve", solve_test::box_10x6(), {{"CHECKTWEL", ""}}}};
    for (const auto& [k, v] : constant_tailwater) cases[3].record[k] = v;
    for (const auto& [k, v] : rating_curve) cases[4].record[k] = v;

    const std::set<std::string> check_boxes = [] {
        const std::vector<std::string> keys = level_box_keys(2);
        return std::set<std::string>(keys.begin(), keys.end());
    }();
    for (const Case& c : cases) {
        for (const char* missing : {"", "abc", "0.0", "0"}) {
            SCOPED_TRACE(std::string(c.name) + ", CHECKQ \"" + missing + "\"");
            solve_test::Record r = c.record;
            r["CHECKQ"] = missing;
            for (const auto& [k, v] : c.without_check) r[k] = v;  // a level not solved reads no tailwater
            const SolveResult solved = solve_culvert(c.record, "ENGLISH");
            const SolveResult unsolved = solve_culvert(r, "ENGLISH");
            ASSERT_EQ(unsolved.status, SolveStatus::SolvedWithWarnings);
            EXPECT_FALSE(unsolved.levels[2].solved);
            // Every box of the check level is empty, none reads 0.
            for (const std::string& key : check_boxes) EXPECT_EQ(unsolved.results.at(key), "") << key;
            // The design and maximum levels solve as before.
            EXPECT_TRUE(unsolved.levels[0].solved && unsolved.levels[1].solved);
            for (const auto& [key, text] : solved.results) {
                if (!check_boxes.count(key)) {
                    EXPECT_EQ(unsolved.results.at(key), text) << key;
                }
            }
            // One warning more than with a check discharge, in the engineer's words.
            const std::vector<std::string> before = warning_lines(solved.diagnostics.entries(), "1");
            std::vector<std::string> lines = warning_lines(unsolved.diagnostics.entries(), "1");
            const std::string expected =
                "Culvert 1, check level: no discharge is given (empty, 0 or not a number), so the level is not "
                "solved; check the discharges on the culvert window's FLOW DATA tab, where the level's discharge can be "
                "typed under any discharge method; save the culvert, then solve.";
            ASSERT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << testing::PrintToString(lines);
            lines.erase(std::find(lines.begin(), lines.end(), expected));
            EXPECT_EQ(lines, before);
        }
    }
}

TEST(SolveCulvert, ConformingBarrelsShareTheDischarge)
{
    solve_test::Record one = solve_test::single_pipe();
    one["TWOPTIONVAL"] = "TWE";  // the tailwater channel would carry three times the flow
    one["TW_ELEVATION"] = "100.50";
    one["INV_EL_RTTR"] = "99.50";
    solve_test::Record three = one;
    three["C_NUMBER"] = "3";
    for (const char* q : {"DESIGNDISCHARGE", "MAXQ", "CHECKQ"})
        three[q] = common::format_fixed(*common::parse_number(one[q]) * 3, 1);
    const SolveResult a = solve_culvert(one, "ENGLISH");
    const SolveResult b = solve_culvert(three, "ENGLISH");
    // Levels below the road only: over the road the weir is the same for one barrel and
    // for three, so the barrels' shares differ.
    ASSERT_FALSE(a.levels[0].overtopped);
    ASSERT_FALSE(a.levels[1].overtopped);
    for (const char* key : {"DHWIC", "MHWICEL", "DEL_HOUTLET", "MEL_HOUTLET", "DOUTLETVEL", "MCRIT_DEPTH"})
        EXPECT_EQ(a.results.at(key), b.results.at(key)) << key;
}

TEST(SolveCulvert, EnglishAndMetricGiveTheSameHeadwater)
{
    solve_test::Record plain = solve_test::single_pipe();
    plain["TWOPTIONVAL"] = "TWE";
    plain["TW_ELEVATION"] = "99.60";
    plain["INV_EL_RTTR"] = "99.50";
    plain["ROADELMIN"] = "107.00";
    plain["CHECKQ"] = "250.0";  // overtops the road
    solve_test::Record crossing = solve_test::four_culvert_crossing();
    crossing["TWOPTIONVAL"] = "TWE";
    crossing["TW_ELEVATION"] = "98.10";
    crossing["INV_EL_RTTR"] = "98.00";
    for (const auto& [name, record] : {std::pair{"single pipe", plain}, std::pair{"crossing", crossing}}) {
        SCOPED_TRACE(name);
        const SolveResult english = solve_culvert(record, "ENGLISH");
        const SolveResult metric = solve_culvert(solve_test::to_metric(record), "METRIC");
        ASSERT_NE(english.status, SolveStatus::Refused);
        ASSERT_NE(metric.status, SolveStatus::Refused);
        SCOPED_TRACE(solve_test::warnings(english) + "metric:\n" + solve_test::warnings(metric));
        bool some_overtopped = false;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const LevelFigures& e = english.levels[level];
            const LevelFigures& m = metric.levels[level];
            EXPECT_NEAR(m.ControllingHwElevation / 0.3048, e.ControllingHwElevation, 0.01);
            if (!e.overtopped) {
                // Far above the road the constants' own rounding (Ku 1.811, k 19.59) shows;
                // below it inlet and outlet control agree too.
                EXPECT_NEAR(m.InletControlHwElevation / 0.3048, e.InletControlHwElevation, 0.01);
                EXPECT_NEAR(m.OutletControlHwElevation / 0.3048, e.OutletControlHwElevation, 0.01);
            }
            EXPECT_EQ(m.overtopped, e.overtopped);
            some_overtopped |= e.overtopped;
        }
        EXPECT_TRUE(some_overtopped);
        EXPECT_FALSE(english.levels[0].overtopped);
    }
}


TEST(SolveCulvert, HostileRecordsEndWithFiniteTextsAndInTime)
{
    struct Case {
        const char* name;
        solve_test::Record (*base)();
        std::map<std::string, std::string> fields;
    };
    const Case cases[] = {
        {"zero diameter", solve_test::single_pipe, {{"C_DIARISE", "0"}}},
        {"zero length", solve_test::single_pipe, {{"C_LENGTH", "0"}}},
        {"no barrels", solve_test::box_10x6, {{"C_NUMBER", "0"}}},
        {"astronomical roughness", solve_test::box_10x6, {{"C_MANNING", "1e300"}}},
        {"depression above the crown", solve_test::single_pipe, {{"C_DEPRESSION", "48"}}},
        {"adverse broken-back", solve_test::broken_back, {{"OUT_ELEV", "130.00"}}},
        {"crossing without coefficients or weir", solve_test::four_culvert_crossing,
         {{"C_MATERIAL_SHAPE", "none"}, {"XROADBUFSTR", "0,,,,,,,,,,,,"}, {"ROADELBUFSTR", "107,,,,,,,,,,,,"}}},
        {"huge discharges", solve_test::single_pipe,
         {{"DESIGNDISCHARGE", "1e6"}, {"MAXQ", "1e6"}, {"CHECKQ", "1e6"}, {"ROAD_L", "0"}}},
        {"culvert type unknown", solve_test::single_pipe, {{"CULVERT_TYPE", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        solve_test::Record r = c.base();
        for (const auto& [k, v] : c.fields) r[k] = v;
        for (const char* units : {"ENGLISH", "METRIC"}) {
            const auto start = std::chrono::steady_clock::now();
            const SolveResult result = solve_culvert(r, units);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_TRUE(all_texts_finite(result, true));
            for (const LevelFigures& level : result.levels) EXPECT_TRUE(std::isfinite(level.ControllingHwElevation));
        }
    }
}

TEST(ResultBoxes, BoxesMapToTheirColumnsOrStayShownOnly)
{
    const auto& columns = result_columns();
    EXPECT_EQ(std::set<std::string_view>(columns.begin(), columns.end()).size(), std::size_t(kResultColumnCount));
    const std::pair<std::string, std::string> cases[] = {
        {box_key("QD", 0), "DQD"},
        {box_key("depthtw", 1), "MDEPTHTW1"},
        {box_key("depthtw", 5), "CDEPTHTW2"},
        {box_key("controlhwel", 2), "CCONTROLHWEL"},
        {box_key("hwbyd", 1), "hwbyd[1]"},
        {box_key("DQicp", 3), "DQICP4"},
        {box_key("MQicp", 0), "MQicp[0]"},
        {box_key("fdicp", 1), "FDICP2"},
        {box_key("fCicp", 2), "fCicp[2]"},
        {box_key("Q_Overtop", 1), "Q_OVERTOP"},
        {box_key("Overtoprdel", 0), "Overtoprdel[0]"},
        {box_key("minRoadEle"), "MINROADELE"},
        {culvert_discharge_key(2, 0), "CQICP1"},
        {culvert_depth_key(1, 3), "fMicp[3]"},
        {section_keys(1).depth, "DN_MAX"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(key, expected);

    ResultTexts boxes{{"KECOEFF", "0.5"}, {"CULVERT_NUMBER", "7"}};
    clear_results(boxes);
    EXPECT_EQ(boxes.at("KECOEFF"), "0.5");
    EXPECT_EQ(boxes.at("CULVERT_NUMBER"), "7");
    EXPECT_EQ(boxes.at("OVERTOPRDEL"), "0.00");
    EXPECT_EQ(boxes.at("Overtoprdel[2]"), "0.00");
    EXPECT_EQ(boxes.at("CDEPTHTW2"), "0.0");
    EXPECT_EQ(boxes.at("hwbyd[0]"), "0.0");
    // Every stored column is a box, and the boxes add the 19 that are shown only.
    for (std::string_view column : columns) EXPECT_TRUE(boxes.count(std::string(column))) << column;
    EXPECT_EQ(boxes.size(), std::size_t(kResultColumnCount) + 19);
}

// Fault: a barrel whose crown stood above the road was solved without a word
// ("Solved", a controlling headwater of 108.22 below its outlet-control headwater
// of 140.63): the road cannot pass over it as built.
TEST(SolveCulvert, ACrownAboveTheRoadIsNamedWithBothElevationsAndStillSolved)
{
    // A 36-in pipe whose inlet invert is 102.00: its crown at 105.00.
    solve_test::Record pipe = solve_test::single_pipe();
    pipe["ROADELMIN"] = "104.50";
    // The four-culvert crossing's culvert 3, a 48-in box at 100.20: its crown at 104.20.
    solve_test::Record crossing = solve_test::four_culvert_crossing();
    crossing["RWOPTIONVAL"] = "CRE";
    crossing["ROADELMIN"] = "104.10";
    crossing["C_DIARISE"] = "36";  // culvert 1's crown at 103.00, below the road
    crossing["C_DIARISE2"] = crossing["C_DIARISE4"] = "24";
    struct Case {
        const char* name;
        solve_test::Record record;
        const char* line;
    };
    const Case cases[] = {
        {"pipe", pipe,
         "Culvert 1: the crown of culvert # 1 at its inlet, 105.00, stands above the lowest roadway elevation, "
         "104.50; check the barrel's rise and inlet elevation and the roadway elevations."},
        {"crossing", crossing,
         "Culvert 1: the crown of culvert # 3 at its inlet, 104.20, stands above the lowest roadway elevation, "
         "104.10; check the barrel's rise and inlet elevation and the roadway elevations."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = solve_culvert(c.record, "ENGLISH");
        ASSERT_EQ(result.status, SolveStatus::SolvedWithWarnings) << result.message;
        const std::vector<std::string> lines = warning_lines(result.diagnostics.entries(), "1");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.line)), 1) << solve_test::warnings(result);
        int crowns = 0;
        for (const std::string& line : lines) crowns += line.find("crown") != std::string::npos;
        EXPECT_EQ(crowns, 1);
        EXPECT_TRUE(result.levels[0].solved);
        EXPECT_NE(result.results.at("DCONTROLHWEL"), "0.0");
    }
    // A crown at the road, or below it, is no warning.
    solve_test::Record at_road = solve_test::single_pipe();
    at_road["ROADELMIN"] = "105.00";
    const SolveResult quiet = solve_culvert(at_road, "ENGLISH");
    EXPECT_EQ(solve_test::warnings(quiet).find("crown"), std::string::npos) << solve_test::warnings(quiet);
}
