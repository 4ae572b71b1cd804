// The needs window's outlet figures from the solve of a culvert's saved inputs: each culvert's
// outlet section, the barrels' discharge, the saved row that is out of date, and the fastest
// outlet of a crossing that decides the outlet protection.
#include "common/number_text.h"
#include "energy/core/needs_outlet_data.h"
#include "energy/core/outlet_flow.h"
#include "engine/core/result_boxes.h"
#include "engine/tests/solve_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace energy;

namespace {

// A culvert saved as the results window saves it: the solve's boxes are the row.
CulvertSolve saved_as_solved(const std::map<std::string, std::string>& culvert, const char* units = "ENGLISH")
{
    engine::SolveResult solved = engine::solve_culvert(culvert, units);
    return {solved.results, std::move(solved)};
}

double number(const std::string& text) { return common::parse_number(text).value_or(NAN); }

}  // namespace

// Fault: the needs window showed the outlet depth 1.65 and area 3.99 of the normal depth beside
// the velocity 10.37 of the tailwater's depth (60 / 3.99 = 15.04), and a Froude number of 1.42.
// Every figure is now the one section: 2.29 ft, 5.79 sq ft, 10.36 ft/s, Froude 1.21.
TEST(SolvedOutlet, EveryFigureIsTheOneSectionOfTheSolve)
{
    const auto pipe = solve_test::with(solve_test::single_pipe(), {{"TWOPTIONVAL", "TWE"}, {"TW_ELEVATION", "102.29"}});
    const auto levels = level_outlet_data(energy_culvert_data(pipe), saved_as_solved(pipe), common::kEnglishUnits);
    const LevelBoxes& design = levels[0];
    EXPECT_EQ(design.E_Discharge, "60.0");
    EXPECT_EQ(design.dn_C, "2.29");
    EXPECT_EQ(design.E_Area, "5.79");
    EXPECT_EQ(design.E_HydRad, "0.91");
    EXPECT_EQ(design.V_C, "10.36");
    EXPECT_EQ(design.dn_TW, "2.29");
    EXPECT_EQ(froude_number(design.dn_C, design.V_C, 32.2), "1.21");
    // Every level the results window shows is shown, each V x A the discharge.
    for (const LevelBoxes& b : levels) {
        ASSERT_FALSE(b.V_C.empty());
        EXPECT_NEAR(number(b.V_C) * number(b.E_Area), number(b.E_Discharge),
                    0.005 * number(b.E_Area) + 0.005 * number(b.V_C) + 0.05);
    }
    // No saved results: the level's discharge alone.
    const auto unsolved = level_outlet_data(energy_culvert_data(pipe), std::nullopt, common::kEnglishUnits);
    EXPECT_EQ(unsolved[0].E_Discharge, "60.0");
    EXPECT_EQ(unsolved[0].V_C, "");
}

// A saved row that the solve of the saved inputs does not give is out of date: no figure of it
// is shown or used, and the window says how to bring it up to date.
TEST(SolvedOutlet, AnOutOfDateRowShowsNothingAndSaysHowToUpdateIt)
{
    const auto pipe = solve_test::single_pipe();
    CulvertSolve solve = saved_as_solved(pipe);
    solve.saved["COUTLETVEL"] = "9.99";
    const auto data = energy_culvert_data(pipe);
    const auto levels = level_outlet_data(data, solve, common::kEnglishUnits);
    EXPECT_FALSE(levels[0].stale);
    EXPECT_TRUE(levels[2].stale);
    EXPECT_EQ(levels[2].V_C, "");
    EXPECT_NE(levels[2].discharge_note.find("out of date"), std::string::npos) << levels[2].discharge_note;
    EXPECT_NE(levels[2].discharge_note.find("File > Save Results"), std::string::npos) << levels[2].discharge_note;
    // The verdict takes no velocity from it.
    EXPECT_EQ(two_year_outlet_velocity(data, solve, "ft/sec").text, "");
    // The discharge typed since the save.
    auto changed = pipe;
    changed["DESIGNDISCHARGE"] = "65.0";
    CulvertSolve now{solve_test::with(saved_as_solved(pipe).saved, {}), engine::solve_culvert(changed, "ENGLISH")};
    EXPECT_TRUE(level_outlet_data(energy_culvert_data(changed), now, common::kEnglishUnits)[0].stale);
}

// An overtopped single culvert shows the discharge through its barrels, and the road's share
// beside it as the results window shows it.
TEST(SolvedOutlet, AnOvertoppedLevelShowsTheBarrelsDischargeAndTheRoadsBesideIt)
{
    const auto pipe = solve_test::with(solve_test::single_pipe(), {{"ROADELMIN", "106.00"}});
    const CulvertSolve solve = saved_as_solved(pipe);
    ASSERT_TRUE(solve.solved.levels[2].overtopped);
    const LevelBoxes check = level_outlet_data(energy_culvert_data(pipe), solve, common::kEnglishUnits)[2];
    const std::string road = solve.solved.results.at(engine::box_key("Q_Overtop", 2));
    EXPECT_EQ(check.E_Discharge, common::format_fixed(solve.solved.levels[2].CulvertDischarges[0], 1));
    EXPECT_NE(check.discharge_aside.find(road + " goes over the road"), std::string::npos) << check.discharge_aside;
    EXPECT_NEAR(number(check.V_C) * number(check.E_Area), number(check.E_Discharge), 0.05 + 0.005 * number(check.V_C));
}

// Faults: the saved row's culvert was told by its inlet invert, which twin pipes on one invert
// share, so the four-culvert crossing's protection was designed from culvert #1's figures beside
// culvert #2's velocity, and a crossing of two culverts on one invert compared culvert #1 with
// itself. The fastest outlet of all the culverts decides, is named, and its own figures follow.
TEST(SolvedOutlet, TheFastestOutletOfTheCrossingDecidesAndItsFiguresFollow)
{
    const auto crossing = solve_test::four_culvert_crossing();
    const CulvertSolve solve = saved_as_solved(crossing);
    const auto data = energy_culvert_data(crossing);
    const TwoYearVelocity v = two_year_outlet_velocity(data, solve, "ft/sec");
    const engine::LevelFigures& check = solve.solved.levels[2];
    int fastest = 0;
    for (int i = 1; i < 4; ++i)
        if (check.outlets[std::size_t(i)] &&
            common::format_fixed(check.outlets[std::size_t(i)]->velocity, 2) >
                common::format_fixed(check.outlets[std::size_t(fastest)]->velocity, 2))
            fastest = i;
    EXPECT_EQ(v.culvert, fastest);
    EXPECT_EQ(v.text, common::format_fixed(check.outlets[std::size_t(fastest)]->velocity, 2));
    EXPECT_EQ(v.decided.rfind("Culvert #" + std::to_string(fastest + 1) + " decided", 0), 0u) << v.decided;
    // Each other culvert is named once beside it, never the deciding one.
    EXPECT_EQ(v.decided.find("culvert #" + std::to_string(fastest + 1)), std::string::npos) << v.decided;
    EXPECT_EQ(designed_outlet_words(data, v.culvert), culvert_name(v.culvert) + "'s outlet");
    // Its outlet's figures at every level, Max included.
    const auto levels = level_outlet_data(data, solve, common::kEnglishUnits, v.culvert);
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const LevelBoxes& b = levels[std::size_t(level)];
        EXPECT_EQ(b.E_Discharge, solve.solved.results.at(engine::culvert_discharge_key(level, v.culvert)));
        ASSERT_FALSE(b.V_C.empty());
        const auto& outlet = solve.solved.levels[std::size_t(level)].outlets[std::size_t(v.culvert)];
        EXPECT_EQ(b.V_C, common::format_fixed(outlet->velocity, 2));
        EXPECT_EQ(b.dn_C, common::format_fixed(outlet->depth, 2));
        EXPECT_EQ(b.velocity_area, b.E_Area);
    }
    // Two culverts on one invert with the same barrels: the first of the equal outlets decides,
    // and it is never compared with itself.
    auto twins = solve_test::with(crossing, {{"C_LENGTH3", ""}, {"C_DIARISE", "36"}, {"IN_ELEV", "100.50"},
                                             {"OUT_ELEV", "98.50"}});
    const TwoYearVelocity t = two_year_outlet_velocity(energy_culvert_data(twins), saved_as_solved(twins), "ft/sec");
    EXPECT_EQ(t.culvert, 0);
    EXPECT_NE(t.decided.find("culvert #2 " + t.text), std::string::npos) << t.decided;
}

// The equivalent depth of a barrel's flow is worked from the area the velocity was worked from
// (7.10 sq ft: (7.10 / 2)^0.5 = 1.88), not from the velocity rounded from it (30.7 / 4.32: 1.89).
TEST(OutletFroudeNumber, ADepthIsNotWorkedFromAVelocityRoundedFromItsArea)
{
    const OutletFroudeNumber f = outlet_froude_number("Circular", "1.90", "4.32", "30.7", 1, 32.2, "7.10");
    ASSERT_TRUE(f.dE);
    EXPECT_EQ(common::format_fixed(*f.dE, 2), "1.88");
}
