// The warnings of a solve in an engineer's words: no step name of the solver,
// one line per cause, the culvert and the levels named.
#include "engine/core/warning_text.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WarningText, OneLineNamesCulvertLevelAndInputsToCheck)
{
    const Diagnostic tailwater{Severity::Warning, "Design", "compute_tailwater", "stopped after 100000 steps"};
    EXPECT_EQ(warning_line(tailwater, "1"),
              "Culvert 1, design level: the tailwater depth could not be found; check the channel slope and "
              "roughness.");
    const Diagnostic outside_levels{Severity::Warning, "", "no_such_step", "anything"};
    EXPECT_EQ(warning_line(outside_levels, "C7"),
              "Culvert C7: a value could not be computed; check this culvert's inputs.");
}

TEST(WarningText, StepFamiliesMapToTheirCauseAndNoStepNameIsShown)
{
    const char* steps[] = {"load_barrel_inputs",       "select_inlet_coefficients", "critical_depth_circular",
                           "critical_depth_box",       "normal_depth_embedded_shape", "barrel_flow_state",
                           "composite_n_circular",     "compute_full_flow_capacity", "march_split_headwater",
                           "split_culvert_discharges", "inlet_control_headwater_multiple", "outlet_tailwater_depth",
                           "friction_loss_factor",     "broken_back_bend_losses",   "outlet_control_headwater",
                           "roadway_overtopping",      "pressure_flow_multiple",    "compute_tailwater",
                           "tailwater_irregular_channel", "show_level_results"};
    for (const char* step : steps) {
        const std::string line = warning_line({Severity::Warning, "Max", step, "culvert 2: the full area is 0"}, "4");
        SCOPED_TRACE(step);
        EXPECT_EQ(line.rfind("Culvert 4, maximum level: ", 0), 0u) << line;
        EXPECT_EQ(line.find(step), std::string::npos) << line;
        EXPECT_EQ(line.find('_'), std::string::npos) << line;
        EXPECT_NE(line.find("; check "), std::string::npos) << line;
    }
    EXPECT_NE(warning_line({Severity::Warning, "Check", "critical_depth_box", ""}, "1").find("critical depth"),
              std::string::npos);
    EXPECT_NE(warning_line({Severity::Warning, "Check", "roadway_overtopping", ""}, "1").find("overtopping"),
              std::string::npos);
}

TEST(WarningText, OneLinePerCauseAcrossLevelsAndNotesLeftOut)
{
    std::vector<Diagnostic> entries;
    for (const char* level : {"Design", "Max", "Check"}) {
        entries.push_back({Severity::Warning, level, "load_barrel_inputs", "culvert 1: C_DIARISE is not a number"});
        entries.push_back({Severity::Warning, level, "load_barrel_inputs", "culvert 1: the barrel length is 0"});
        entries.push_back({Severity::Warning, level, "composite_n_circular", "no section below the bed"});
        entries.push_back({Severity::Note, level, "critical_depth_circular", "the critical depth reaches the crown"});
    }
    entries.push_back({Severity::Warning, "Design", "compute_tailwater", "stopped after 100000 steps"});
    const std::vector<std::string> lines = warning_lines(entries, "1");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Culvert 1, design, maximum and check levels: the barrel data are incomplete", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("Culvert 1, design, maximum and check levels: the barrel's roughness", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("Culvert 1, design level: the tailwater depth could not be found", 0), 0u) << lines[2];
    EXPECT_TRUE(warning_lines({{Severity::Note, "Design", "barrel_flow_state", "flows full"}}, "1").empty());
}

TEST(WarningText, TailwaterDepthNoteOnlyWhereTheTwoDepthsDiffer)
{
    std::array<LevelFigures, 3> levels{};
    for (LevelFigures& f : levels) f.solved = true;
    levels[0].TailwaterOverOutlet = 2.144;
    levels[1].TailwaterOverOutlet = 2.5;
    levels[2].solved = false;  // a level not solved gives no figure
    // Shown alike to 0.01 at every solved level: one water, no line.
    EXPECT_EQ(tailwater_depth_note(levels, {"2.14", "2.50", "9.99"}, false, "ENGLISH"), "");
    EXPECT_EQ(tailwater_depth_note(levels, {"3.14", "2.50", ""}, false, "METRIC"),
              "Tailwater Depth: the tailwater above the channel bottom. ho takes the tailwater above the outlet bed: "
              "Design 2.14, Max 2.50 m.");
    EXPECT_NE(tailwater_depth_note(levels, {"3.14", "2.50", ""}, true, "ENGLISH")
                  .find("above the outlet bed of the culvert each row shows: Design 2.14, Max 2.50 ft."),
              std::string::npos);
    // No tailwater surface (none computed): nothing to compare.
    for (LevelFigures& f : levels) f.TailwaterOverOutlet.reset();
    EXPECT_EQ(tailwater_depth_note(levels, {"3.14", "2.50", ""}, false, "ENGLISH"), "");
}
