#include "engine/core/section_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine_test_support.h"

namespace engine {
namespace {

TEST(CircularSegment, MatchesClosedFormsOfTheSegment)
{
    struct Case {
        const char* name;
        double D, y, area, perimeter;
    };
    // A = D^2/4 (theta - sin theta cos theta), P = D theta, theta = acos(1 - 2y/D).
    constexpr std::array<Case, 5> kCases{{
        {"half full", 1.5, 0.75, 0.8836, 2.3562},
        {"one third", 1.5, 0.5, 0.5156, 1.8464},
        {"shallow", 1.5, 0.1, 0.0506, 0.7835},
        {"at the crown", 1.5, 1.5, 1.7671, 4.7124},
        {"above the crown", 1.5, 2.0, 1.7671, 4.7124},
    }};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto s = circular_segment(c.D, c.y);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->area, c.area, 5e-5);
        EXPECT_NEAR(s->perimeter, c.perimeter, 5e-5);
    }
    EXPECT_EQ(circular_segment(1.5, 0)->area, 0);
}

TEST(CircularSegment, HasNoValueForZeroDiameterOrNegativeDepth)
{
    EXPECT_FALSE(circular_segment(0, 0.5));
    EXPECT_FALSE(circular_segment(1.5, -0.1));
}

TEST(CircleLevel, TopWidthIsTheChordAtTheLevel)
{
    for (double y : {0.05, 0.3, 0.74, 0.76, 1.2, 1.49}) {
        SCOPED_TRACE(y);
        const auto level = circle_level(1.5, y);
        ASSERT_TRUE(level);
        EXPECT_NEAR(level->top_width, engine_test::circle_top_width(1.5, y), 1e-5);
        EXPECT_NEAR(level->area, engine_test::circle_area(1.5, y), 1e-5);
    }
    EXPECT_FALSE(circle_level(1.5, 0.75));  // mid-height: the arctangent form has no value
    EXPECT_FALSE(circle_level(1.5, 1.6));
}

TEST(ShapeRegressions, FullValues)
{
    EXPECT_NEAR(*full_area_shape("Elliptical", 2, 3), 1.5 * 3.141593, 1e-9);
    EXPECT_NEAR(*full_hydrad_shape("Elliptical", 2, 3), 0.6, 1e-12);
    EXPECT_NEAR(*full_area_shape("ArchConc", 2, 3), 4.715, 5e-4);
    EXPECT_NEAR(*full_hydrad_shape("ArchConc", 2, 3), 0.573, 5e-4);
    // "LSLPArch" has no full row of its own, but a part-full one.
    EXPECT_DOUBLE_EQ(*full_area_shape("LSLPArch", 2, 3), 0.8158 * std::pow(6.0, 1.008));
    EXPECT_DOUBLE_EQ(part_full_area_shape("LSLPArch", 2, 3), 0.7812 * std::pow(6.0, 1.0049));
    EXPECT_NEAR(part_area_shape("LSLPArch", 2, 3, 2), 0.9996 * 0.7812 * std::pow(6.0, 1.0049), 1e-12);
    // Shape keys are case-sensitive: "elliptical" is the default row.
    EXPECT_DOUBLE_EQ(*full_area_shape("elliptical", 2, 3), *full_area_shape("LSHPArch", 2, 3));
    EXPECT_FALSE(full_area_shape("ArchConc", -2, 3));
}

TEST(ShapeRegressions, PartFullValuesAreLimited)
{
    const double af_ellipse = part_full_area_shape("Elliptical", 2, 3);
    const double af_arch = part_full_area_shape("ArchConc", 2, 3);
    EXPECT_EQ(part_area_shape("Elliptical", 2, 3, 0), 0);  // -0.006 Af is cut to 0
    EXPECT_NEAR(part_area_shape("ArchConc", 2, 3, 0), 0.014 * af_arch, 1e-12);
    EXPECT_EQ(part_area_shape("Elliptical", 2, 3, 2.5), af_ellipse);  // the sum exceeds 1 at the crown
    EXPECT_DOUBLE_EQ(part_hydrad_shape("Elliptical", 2, 3, 0.002), 0.002);  // a negative radius gives y
    // A zero rise leaves the depth ratio 0.
    EXPECT_NEAR(part_area_shape("ArchConc", 0, 3, 1), 0, 1e-12);
}

TEST(ShapeRegressions, TopWidthIsTheRateOfChangeOfTheArea)
{
    for (const char* shape : {"Elliptical", "ArchConc", "ArchMCor", "LSLPArch", "LSHPArch"}) {
        for (double y : {0.3, 1.0, 1.6}) {
            SCOPED_TRACE(std::string(shape) + " at " + std::to_string(y));
            const double h = 1e-6;
            const double slope = (part_area_shape(shape, 2, 3, y + h) - part_area_shape(shape, 2, 3, y - h)) / (2 * h);
            EXPECT_NEAR(part_top_width_shape(shape, 2, 3, y), slope, 1e-4);
        }
    }
    EXPECT_EQ(part_top_width_shape("ArchConc", 2, 3, 2.0), 0);
}

TEST(ShapeRegressions, BelowABedAndItsWidth)
{
    // Nothing lies below an undepressed bed, and no bed width enters the perimeter:
    // the barrel's own invert is already part of it.
    for (const char* shape : {"Elliptical", "ArchConc", "ArchSCor", "ArchMCor", "ArchLCor", "LSLPArch", "LSHPArch"}) {
        SCOPED_TRACE(shape);
        const BelowBed none = shape_below_bed(ShapeRegressions(shape, 2, 3), 0);
        EXPECT_EQ(none.area, 0);
        EXPECT_EQ(none.perimeter, 0);
        EXPECT_EQ(shape_bed_width(shape, 2, 3, 0), 0.0);
        // A depressed bed: the regressions' area and perimeter at the bed.
        const BelowBed below = shape_below_bed(ShapeRegressions(shape, 2, 3), 0.3);
        EXPECT_DOUBLE_EQ(below.area, part_area_shape(shape, 2, 3, 0.3));
        EXPECT_DOUBLE_EQ(below.perimeter, part_area_shape(shape, 2, 3, 0.3) / part_hydrad_shape(shape, 2, 3, 0.3));
    }
    // The width of the cut: the chord of the ellipse (the span at mid-height) ...
    EXPECT_NEAR(*shape_bed_width("Elliptical", 2, 3, 1), 3, 1e-12);
    EXPECT_NEAR(*shape_bed_width("Elliptical", 2, 3, 0.5), 2 * std::sqrt(1.5 * 1.5 * (1 - 0.25)), 1e-12);
    EXPECT_FALSE(shape_bed_width("Elliptical", 2, 3, 2.5));  // above the crown: no chord
    // ... the arches' water-surface width at the bed, never wider than the span.
    EXPECT_DOUBLE_EQ(*shape_bed_width("ArchConc", 2, 3, 0.3), part_top_width_shape("ArchConc", 2, 3, 0.3));
    EXPECT_LT(*shape_bed_width("ArchConc", 2, 3, 0.3), 3);
    EXPECT_DOUBLE_EQ(*shape_bed_width("ArchConc", 2, 3, 0.8), 3);  // the regression's width passes the span here
}

}  // namespace
}  // namespace engine
