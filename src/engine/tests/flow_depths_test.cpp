#include "engine/core/flow_depths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "engine/core/section_geometry.h"
#include "engine_test_support.h"

namespace engine {
namespace {

// Lengths in feet: the arch regressions take them as they stand.
constexpr const common::UnitConstants& kFeet = common::kEnglishUnits;

constexpr double kG = 32.2;

TEST(CriticalDepth, CircularSatisfiesTheCriticalFlowCondition)
{
    struct Case {
        double Q, D, d;
    };
    constexpr std::array<Case, 6> kCases{{{60, 4, 0}, {150, 4, 0}, {10, 3, 0}, {2, 1.5, 0}, {30, 3, 0.5}, {100, 6, 1}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.Q) + " cfs in " + std::to_string(c.D) + " ft");
        SolverWorkState ws;
        const double dc = critical_depth_circular(ws, c.Q, c.D, c.d);
        // Q^2 T = g A^3 with the exact circle, the area above the bed.
        const double exact = engine_test::solve_increasing(
            [&](double y) {
                const double A = engine_test::circle_area(c.D, c.d + y) - engine_test::circle_area(c.D, c.d);
                return kG * A * A * A - c.Q * c.Q * engine_test::circle_top_width(c.D, c.d + y);
            },
            1e-6, c.D - c.d - 1e-6);
        EXPECT_NEAR(dc, exact, 0.0011);
        const double A = engine_test::circle_area(c.D, c.d + dc) - engine_test::circle_area(c.D, c.d);
        EXPECT_NEAR(ws.CriticalVelocity, c.Q / A, 1e-3 * c.Q / A);
        EXPECT_EQ(ws.CriticalVelocities[0], ws.CriticalVelocity);
    }
}

TEST(CriticalDepth, BoxSatisfiesTheCriticalFlowCondition)
{
    struct Case {
        double Q, B, R, d;
    };
    constexpr std::array<Case, 4> kCases{{{300, 10, 6, 0}, {50, 6, 4, 1}, {1000, 10, 6, 0}, {5, 2, 2, 0}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Q);
        SolverWorkState ws;
        const double dc = critical_depth_box(ws, c.Q, c.B, c.R, c.d);
        // Rectangle: yc = (q^2 / g)^(1/3), q the discharge per unit width.
        const double exact = std::cbrt(c.Q * c.Q / (c.B * c.B * kG));
        EXPECT_NEAR(dc, std::min(exact, c.R - c.d), 0.0011);
        EXPECT_NEAR(ws.CriticalVelocity, c.Q / (c.B * dc), 1e-9);
    }
}

TEST(CriticalDepth, ZeroDischargeGivesTheFirstStep)
{
    SolverWorkState ws;
    EXPECT_NEAR(critical_depth_circular(ws, 0, 3, 0), 0.001, 1e-12);
    EXPECT_EQ(ws.CriticalVelocity, 0);
    EXPECT_NEAR(critical_depth_box(ws, 0, 3, 3, 0), 0.001, 1e-12);
    EXPECT_NEAR(critical_depth_shape(ws, "ArchConc", 3, 2, 0, 0), 0.001, 1e-12);
    EXPECT_EQ(ws.CriticalVelocity, 0);
}

TEST(CriticalDepth, TinyDischargesKeepTheirVelocityHeadSmall)
{
    // Fault: the circular and box marches stopped within an absolute 0.001 of the
    // discharge, so a discharge of 0.001 or less stopped at the first sliver of depth
    // and took Q over the sliver's area as its critical velocity: in a 600-mm pipe
    // carrying 0.0005 cms, a velocity head of meters. At critical flow V^2 / g equals
    // the hydraulic depth A / T, so the velocity head is half of it, a few
    // millimetres here.
    struct Case {
        const char* name;
        bool circular;
        double Q, D_or_span;
    };
    constexpr std::array<Case, 6> kCases{{
        {"600-mm pipe, 0.0001 cms", true, 0.0001, 0.6},
        {"600-mm pipe, 0.0005 cms", true, 0.0005, 0.6},
        {"600-mm pipe, 0.003 cms", true, 0.003, 0.6},
        {"600-mm pipe, 0.5 cms", true, 0.5, 0.6},
        {"1.5-m box, 0.0008 cms", false, 0.0008, 1.5},
        {"1.5-m box, 0.02 cms", false, 0.02, 1.5},
    }};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SolverWorkState ws{"METRIC"};
        const double g = ws.Units.Gravity;
        const double dc = c.circular ? critical_depth_circular(ws, c.Q, c.D_or_span, 0)
                                     : critical_depth_box(ws, c.Q, c.D_or_span, 1.2, 0);
        const double A = c.circular ? engine_test::circle_area(c.D_or_span, dc) : c.D_or_span * dc;
        const double T = c.circular ? engine_test::circle_top_width(c.D_or_span, dc) : c.D_or_span;
        const double head = ws.CriticalVelocity * ws.CriticalVelocity / (2 * g);
        EXPECT_LE(head, 0.51 * A / T);
        EXPECT_NEAR(ws.CriticalVelocity, c.Q / A, 1e-3 * c.Q / A);
        // The depth found is the critical depth, to the march's step of 0.001.
        const double exact =
            c.circular ? engine_test::solve_increasing(
                             [&](double y) {
                                 const double a = engine_test::circle_area(c.D_or_span, y);
                                 return g * a * a * a - c.Q * c.Q * engine_test::circle_top_width(c.D_or_span, y);
                             },
                             1e-9, c.D_or_span - 1e-6)
                       : std::cbrt(c.Q * c.Q / (c.D_or_span * c.D_or_span * g));
        EXPECT_NEAR(dc, std::max(exact, 0.001), 0.0011);
    }
}

TEST(CriticalDepth, CircularWithTheBedAtMidHeight)
{
    SolverWorkState ws;
    const double dc = critical_depth_circular(ws, 20, 4, 2);
    const double exact = engine_test::solve_increasing(
        [&](double y) {
            const double A = engine_test::circle_area(4, 2 + y) - engine_test::circle_area(4, 2);
            return kG * A * A * A - 400 * engine_test::circle_top_width(4, 2 + y);
        },
        1e-6, 2 - 1e-6);
    EXPECT_NEAR(dc, exact, 0.0011);
}

TEST(CriticalDepth, EllipseAndArchUseTheTopWidth)
{
    // Fault: the critical discharge of elliptical and arch barrels used the depth above
    // the bed in place of the hydraulic depth A / T, which overstates it for these shapes.
    struct Case {
        const char* shape;
        double Q, B, R, d;
    };
    constexpr std::array<Case, 4> kCases{{{"Elliptical", 20, 3, 2, 0},
                                          {"ArchConc", 40, 4, 3, 0},
                                          {"ArchMCor", 60, 6, 4, 0.5},
                                          {"LSLPArch", 200, 12, 8, 1}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shape);
        SolverWorkState ws;
        const double dc = critical_depth_shape(ws, c.shape, c.B, c.R, c.Q, c.d);
        const auto area = [&](double y) {
            // Without a depression the whole regression area counts; a bed takes the
            // section's area up to its height, from the regression's value at depth 0.
            const double below = c.d == 0 ? 0
                                          : part_area_shape(c.shape, c.R, c.B, c.d, kFeet) -
                                                part_area_shape(c.shape, c.R, c.B, 0, kFeet);
            return part_area_shape(c.shape, c.R, c.B, c.d + y, kFeet) - below;
        };
        // Q^2 T = g A^3 with T the rate of change of the regression area, by finite differences.
        const double exact = engine_test::solve_increasing(
            [&](double y) {
                const double T = (area(y + 1e-6) - area(y - 1e-6)) / 2e-6;
                return kG * std::pow(area(y), 3) - c.Q * c.Q * T;
            },
            1e-3, c.R - c.d - 1e-3);
        EXPECT_NEAR(dc, exact, 0.0011);
        // The depth above the bed in place of the hydraulic depth A / T stops elsewhere,
        // farther than the march's own step and tolerance.
        double by_depth = 0;
        for (double y = 0.001; y < c.R - c.d; y += 0.001)
            if (area(y) * std::sqrt(kG * y) >= c.Q) {
                by_depth = y;
                break;
            }
        EXPECT_GT(std::abs(dc - by_depth), 0.003);
    }
}

TEST(NormalDepthEmbeddedShape, EqualRoughnessGivesManningsDepth)
{
    SolverWorkState ws;
    normal_depth_embedded_shape(ws, "ArchConc", 3, 4.5, 0, 0.024, 0.024, 0.01, 30);
    EXPECT_NEAR(ws.CompositeManningN[0], 0.024, 1e-12);
    const double y = ws.NormalDepth;
    const auto discharge = [&](double depth) {
        const double A = part_area_shape("ArchConc", 3, 4.5, depth, kFeet);
        // The section's own perimeter: without a depression no bed width is added to it.
        const double P = A / part_hydrad_shape("ArchConc", 3, 4.5, depth, kFeet);
        return 1.486 / 0.024 * A * std::pow(A / P, 2.0 / 3.0) * 0.1;
    };
    EXPECT_GE(discharge(y), 30);
    EXPECT_LT(discharge(y - 0.001), 30);
}

TEST(NormalDepthEmbeddedShape, ZeroDischargeAndNoOpenHeight)
{
    SolverWorkState ws;
    normal_depth_embedded_shape(ws, "Elliptical", 2, 3, 1, 0.013, 0.035, 0.01, 0);
    EXPECT_NEAR(ws.NormalDepth, 0.001, 1e-12);
    ws.NormalFlowArea = 7;
    normal_depth_embedded_shape(ws, "Elliptical", 2, 3, 2, 0.013, 0.035, 0.01, 10);
    EXPECT_NEAR(ws.NormalDepth, 0.001, 1e-12);
    EXPECT_EQ(ws.NormalFlowArea, 7);
    EXPECT_TRUE(ws.Notes.contains("normal_depth_embedded_shape", Severity::Warning));
}

TEST(BarrelFlowState, BoxRegistersAsFullAtItsOpenHeight)
{
    // Fault: the full-barrel test of a box compared the loop counter's sum with the
    // open height exactly, so a box at its top slab almost never counted as full.
    const SolverWorkState ws = engine_test::solve_single_level(engine_test::concrete_box("72", "120", "2000"));
    EXPECT_DOUBLE_EQ(ws.NormalDepths[0], 6);
    EXPECT_GT(ws.CapacitySum, 0);                         // the full-flow capacity was computed
    EXPECT_DOUBLE_EQ(ws.BarrelDischarges[0], 2000);       // and pressure flow took over
    EXPECT_DOUBLE_EQ(ws.OutletVelocities[0], 2000.0 / 60);
    EXPECT_TRUE(ws.Notes.contains("composite_n_box", Severity::Note));
}

TEST(BarrelFlowState, FlatAndAdverseBarrelsHaveNoNormalDepth)
{
    // Fault: a flat or adverse barrel kept a stale normal depth (or none was computed
    // and the critical depth was skipped with it); now the critical depth is computed
    // and the normal depth is reported as not defined.
    for (const char* outlet : {"102", "102.5"}) {
        SCOPED_TRACE(outlet);
        for (const char* shape : {"Circular", "Box", "ArchConc"}) {
            SCOPED_TRACE(shape);
            CulvertRecord record = engine_test::concrete_pipe("48", "60");
            record["C_SHAPE"] = shape;
            record["C_SPAN"] = "60";
            record["OUT_ELEV"] = outlet;
            const SolverWorkState ws = engine_test::solve_single_level(record);
            EXPECT_GT(ws.CriticalDepths[0], 1.0);
            EXPECT_GT(ws.CriticalVelocities[0], 0);
            EXPECT_EQ(ws.NormalDepths[0], 0);
            EXPECT_EQ(ws.OutletVelocities[0], 0);
            EXPECT_EQ(ws.ResultTexts.count("DN_DES"), 0u);
            EXPECT_TRUE(ws.Notes.contains("barrel_flow_state", Severity::Warning));
            EXPECT_GT(ws.InletControlHw, 1.0);  // inlet control still has its critical depth
        }
    }
}

TEST(BarrelFlowState, ShapedBarrelAtItsRiseFlowsFull)
{
    CulvertRecord record = engine_test::concrete_pipe("48", "600");
    record["C_SHAPE"] = "ArchSCor";
    record["C_SPAN"] = "72";
    const SolverWorkState ws = engine_test::solve_single_level(record);
    EXPECT_GE(ws.NormalDepths[0], 4 - 0.0005);
    EXPECT_GT(ws.CapacitySum, 0);
    EXPECT_DOUBLE_EQ(ws.BarrelDischarges[0], 600);
    EXPECT_DOUBLE_EQ(ws.OutletVelocities[0], 600 / ws.FullAreas[0]);
}

}  // namespace
}  // namespace engine
