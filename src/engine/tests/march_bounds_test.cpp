// Every depth search has a bound: the barrel's open height, and a cap on the number
// of steps for any barrel. Each test here drives one search to its bound and
// checks that the notes say so.

#include <gtest/gtest.h>

#include "engine/core/flow_depths.h"
#include "engine/core/roughness.h"
#include "engine_test_support.h"

namespace engine {
namespace {

// Overloads each depth search with a discharge its barrel cannot pass, then reads the depth it
// stopped at and the severity of the note it left. Reaching the crown leaves a Note and running
// out of steps leaves a Warning. Within a test the searches share one SolverWorkState and its
// notes accumulate, so each check looks for the search's own name.
TEST(MarchBounds, NormalDepthSearchesStopAtTheCrown)
{
    SolverWorkState ws;
    ASSERT_TRUE(composite_n_circular(ws, 3, 0, 0.012, 0.012, 0.01, 1000));
    EXPECT_DOUBLE_EQ(ws.NormalDepth, 3);
    EXPECT_TRUE(ws.Notes.contains("composite_n_circular", Severity::Note));

    composite_n_box(ws, 4, 6, 0, 0.012, 0.012, 0.01, 1000);
    EXPECT_NEAR(ws.NormalDepth, 4, 0.0005);
    EXPECT_TRUE(ws.Notes.contains("composite_n_box", Severity::Note));

    ASSERT_TRUE(composite_n_shape(ws, "ArchConc", 3, 4.5, 0, 0.012, 0.012, 0.01, 1000));
    EXPECT_NEAR(ws.NormalDepth, 3, 0.0015);
    EXPECT_TRUE(ws.Notes.contains("composite_n_shape", Severity::Note));

    // The embedment takes 0.25 off the rise of 2, leaving an open height of 1.75. The bounds let
    // the final step pass the crown by at most 0.0015.
    normal_depth_embedded_shape(ws, "Elliptical", 2, 3, 0.25, 0.013, 0.035, 0.01, 1000);
    EXPECT_GT(ws.NormalDepth, 1.75);
    EXPECT_LE(ws.NormalDepth, 1.7515);
    EXPECT_TRUE(ws.Notes.contains("normal_depth_embedded_shape", Severity::Note));
    // The notes of all four searches are still held here, so one check covers them all.
    EXPECT_FALSE(ws.Notes.has_warnings());
}

TEST(MarchBounds, CriticalDepthSearchesStopAtTheCrown)
{
    SolverWorkState ws;
    EXPECT_DOUBLE_EQ(critical_depth_circular(ws, 1000, 3, 0), 3);
    EXPECT_TRUE(ws.Notes.contains("critical_depth_circular", Severity::Note));

    // The critical depth searches take span before rise, the reverse of the normal depth calls.
    // Here the rise of 4 less a depression of 1 leaves 3 open, and 6 x 3 = 18 is the area behind
    // the velocity below.
    EXPECT_DOUBLE_EQ(critical_depth_box(ws, 5000, 6, 4, 1), 3);
    EXPECT_DOUBLE_EQ(ws.CriticalVelocity, 5000.0 / 18);
    EXPECT_TRUE(ws.Notes.contains("critical_depth_box", Severity::Note));

    // Span 4.5 and rise 3 with 0.5 of depression, so the crown stands 2.5 above the bed.
    const double dc = critical_depth_shape(ws, "ArchConc", 4.5, 3, 5000, 0.5);
    EXPECT_GT(dc, 2.5);
    EXPECT_LE(dc, 2.5011);
    EXPECT_TRUE(ws.Notes.contains("critical_depth_shape", Severity::Note));
    EXPECT_FALSE(ws.Notes.has_warnings());
}

TEST(MarchBounds, NoBarrelIsSearchedBeyondTheStepCap)
{
    // A barrel 200 ft high: every search stops at its step cap with a warning.
    const double huge = 200;
    SolverWorkState ws;
    // A capped search returns false, while one that ends at the crown returns true.
    EXPECT_FALSE(composite_n_circular(ws, huge, 0, 0.012, 0.012, 0.01, 1e12));
    EXPECT_TRUE(ws.Notes.contains("composite_n_circular", Severity::Warning));

    composite_n_box(ws, huge, 10, 0, 0.012, 0.012, 0.01, 1e12);
    EXPECT_TRUE(ws.Notes.contains("composite_n_box", Severity::Warning));

    EXPECT_FALSE(composite_n_shape(ws, "ArchConc", huge, 10, 0, 0.012, 0.012, 0.01, 1e12));
    EXPECT_TRUE(ws.Notes.contains("composite_n_shape", Severity::Warning));

    normal_depth_embedded_shape(ws, "ArchConc", huge, 10, 0, 0.012, 0.012, 0.01, 1e12);
    EXPECT_TRUE(ws.Notes.contains("normal_depth_embedded_shape", Severity::Warning));

    // The greatest depth a capped march can reach, which lies below the 200 ft crown.
    const double steps = kMarchStepCap * kMarchStep;
    EXPECT_NEAR(critical_depth_circular(ws, 1e12, huge, 0), steps, 0.01);
    EXPECT_TRUE(ws.Notes.contains("critical_depth_circular", Severity::Warning));
    EXPECT_NEAR(critical_depth_box(ws, 1e12, 10, huge, 0), steps, 0.01);
    EXPECT_TRUE(ws.Notes.contains("critical_depth_box", Severity::Warning));
    critical_depth_shape(ws, "ArchConc", 10, huge, 1e12, 0);
    EXPECT_TRUE(ws.Notes.contains("critical_depth_shape", Severity::Warning));
}

TEST(MarchBounds, NotesCarryTheLevel)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "1000");
    const SolverWorkState ws = engine_test::solve_single_level(record, "ENGLISH", "Design");
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(ws.Notes.empty());
    for (const Diagnostic& d : ws.Notes.entries()) EXPECT_EQ(d.level, "Design");
    EXPECT_FALSE(ws.Notes.has_warnings());  // a full barrel is an ordinary outcome
}

}  // namespace
}  // namespace engine
