#include "engine/core/section_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine_test_support.h"

namespace engine {
namespace {

// Lengths in feet: the arch regressions take them as they stand.
constexpr const common::UnitConstants& kFeet = common::kEnglishUnits;
// Lengths in metres: the arch regressions turn them into feet and back.
constexpr const common::UnitConstants& kMetres = common::kMetricUnits;
constexpr double kMetresPerFoot = 0.3048;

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
    EXPECT_NEAR(*full_area_shape("Elliptical", 2, 3, kFeet), 1.5 * 3.141593, 1e-9);
    EXPECT_NEAR(*full_hydrad_shape("Elliptical", 2, 3, kFeet), 0.6, 1e-12);
    EXPECT_NEAR(*full_area_shape("ArchConc", 2, 3, kFeet), 4.715, 5e-4);
    EXPECT_NEAR(*full_hydrad_shape("ArchConc", 2, 3, kFeet), 0.573, 5e-4);
    // "LSLPArch" has no full row of its own, but a part-full one.
    EXPECT_DOUBLE_EQ(*full_area_shape("LSLPArch", 2, 3, kFeet), 0.8158 * std::pow(6.0, 1.008));
    EXPECT_DOUBLE_EQ(part_full_area_shape("LSLPArch", 2, 3, kFeet), 0.7812 * std::pow(6.0, 1.0049));
    EXPECT_NEAR(part_area_shape("LSLPArch", 2, 3, 2, kFeet), 0.9996 * 0.7812 * std::pow(6.0, 1.0049), 1e-12);
    // Shape keys are case-sensitive: "elliptical" is the default row.
    EXPECT_DOUBLE_EQ(*full_area_shape("elliptical", 2, 3, kFeet), *full_area_shape("LSHPArch", 2, 3, kFeet));
    EXPECT_FALSE(full_area_shape("ArchConc", -2, 3, kFeet));
}

TEST(ShapeRegressions, PartFullValuesAreLimited)
{
    const double af_ellipse = part_full_area_shape("Elliptical", 2, 3, kFeet);
    const double af_arch = part_full_area_shape("ArchConc", 2, 3, kFeet);
    EXPECT_EQ(part_area_shape("Elliptical", 2, 3, 0, kFeet), 0);  // -0.006 Af is cut to 0
    EXPECT_NEAR(part_area_shape("ArchConc", 2, 3, 0, kFeet), 0.014 * af_arch, 1e-12);
    EXPECT_EQ(part_area_shape("Elliptical", 2, 3, 2.5, kFeet), af_ellipse);  // the sum exceeds 1 at the crown
    EXPECT_DOUBLE_EQ(part_hydrad_shape("Elliptical", 2, 3, 0.002, kFeet), 0.002);  // a negative radius gives y
    // A zero rise leaves the depth ratio 0.
    EXPECT_NEAR(part_area_shape("ArchConc", 0, 3, 1, kFeet), 0, 1e-12);
}

TEST(ShapeRegressions, TopWidthIsTheRateOfChangeOfTheArea)
{
    for (const char* shape : {"Elliptical", "ArchConc", "ArchMCor", "LSLPArch", "LSHPArch"}) {
        for (double y : {0.3, 1.0, 1.6}) {
            SCOPED_TRACE(std::string(shape) + " at " + std::to_string(y));
            const double h = 1e-6;
            const double slope =
                (part_area_shape(shape, 2, 3, y + h, kFeet) - part_area_shape(shape, 2, 3, y - h, kFeet)) / (2 * h);
            EXPECT_NEAR(part_top_width_shape(shape, 2, 3, y, kFeet), slope, 1e-4);
        }
    }
    EXPECT_EQ(part_top_width_shape("ArchConc", 2, 3, 2.0, kFeet), 0);
}

TEST(CircularSection, BedWidthIsTheChordAtTheBed)
{
    const struct {
        const char* where;
        double d;
        std::optional<double> width;
    } cases[] = {
        {"at the invert", 0, 0.0},
        {"at mid-height: the diameter", 1.5, 3.0},
        {"a quarter up", 0.75, 2 * std::sqrt(1.5 * 1.5 - 0.75 * 0.75)},
        {"at the crown", 3, 0.0},
        {"below the invert", -0.1, std::nullopt},
        {"above the crown", 3.1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto width = circular_bed_width(3, c.d);
        ASSERT_EQ(width.has_value(), c.width.has_value());
        if (width) {
            EXPECT_NEAR(*width, *c.width, 1e-12);
        }
    }
}

TEST(ShapeRegressions, BelowABedAndItsWidth)
{
    // Nothing lies below an undepressed bed, and no bed width enters the perimeter:
    // the barrel's own invert is already part of it.
    for (const char* shape : {"Elliptical", "ArchConc", "ArchSCor", "ArchMCor", "ArchLCor", "LSLPArch", "LSHPArch"}) {
        SCOPED_TRACE(shape);
        const BelowBed none = shape_below_bed(ShapeRegressions(shape, 2, 3, kFeet), 0);
        EXPECT_EQ(none.area, 0);
        EXPECT_EQ(none.perimeter, 0);
        EXPECT_EQ(shape_bed_width(shape, 2, 3, 0, kFeet), 0.0);
    }
    // A depressed elliptical bed: the regressions' area and perimeter at the bed.
    const BelowBed below = shape_below_bed(ShapeRegressions("Elliptical", 2, 3, kFeet), 0.3);
    EXPECT_DOUBLE_EQ(below.area, part_area_shape("Elliptical", 2, 3, 0.3, kFeet));
    EXPECT_DOUBLE_EQ(below.perimeter, part_area_shape("Elliptical", 2, 3, 0.3, kFeet) /
                                          part_hydrad_shape("Elliptical", 2, 3, 0.3, kFeet));
    // The width of the cut: the chord of the ellipse (the span at mid-height) ...
    EXPECT_NEAR(*shape_bed_width("Elliptical", 2, 3, 1, kFeet), 3, 1e-12);
    EXPECT_NEAR(*shape_bed_width("Elliptical", 2, 3, 0.5, kFeet), 2 * std::sqrt(1.5 * 1.5 * (1 - 0.25)), 1e-12);
    EXPECT_FALSE(shape_bed_width("Elliptical", 2, 3, 2.5, kFeet));  // above the crown: no chord
    // ... the arches' water-surface width at the bed, never wider than the span.
    EXPECT_DOUBLE_EQ(*shape_bed_width("ArchConc", 2, 3, 0.3, kFeet),
                     part_top_width_shape("ArchConc", 2, 3, 0.3, kFeet));
    EXPECT_LT(*shape_bed_width("ArchConc", 2, 3, 0.3, kFeet), 3);
    EXPECT_DOUBLE_EQ(*shape_bed_width("ArchConc", 2, 3, 0.8, kFeet), 3);  // the regression's width passes the span here
}

// Fault: below a shallow depression of an arch barrel the part-full regressions'
// area (0.014 of the full area at depth 0) over their radius (below 0 near the
// invert, taken as the depth) gave a wetted perimeter of 265 ft at 0.001 ft, and
// the outlet velocity of a depressed arch fell to a third. The part below the bed
// goes to nothing with the depression and grows smoothly with it, every arch row.
TEST(ShapeRegressions, BelowAShallowArchBedTheSectionGoesToNothing)
{
    // Hand calculation, 48 x 72-in concrete arch ("ArchConc"), r = 4 ft, s = 6 ft:
    //   Af = 0.7851 x 24^1.00055 = 18.8754 sq ft; the area regression's width at the
    //   invert dA/dy = Af / r x 0.1913 = 0.9027 ft.
    //   A 3-in bed, d = 0.25 ft, q = d / r = 0.0625:
    //   area below = Af (0.1913 q + 3.3671 q^2 - 3.634 q^3 + 1.0587 q^4) = 18.8754 x 0.024238 = 0.4575 sq ft;
    //   width at the bed = Af / r (0.1913 + 2 x 3.3671 q - 3 x 3.634 q^2 + 4 x 1.0587 q^3) = 2.6927 ft;
    //   perimeter below, as a trapezoid of those widths 0.25 ft high:
    //   0.9027 + 2 ((0.25)^2 + ((2.6927 - 0.9027) / 2)^2)^0.5 = 2.7613 ft (the sides bow a little: 2.7615).
    const ShapeRegressions arch("ArchConc", 4, 6, kFeet);
    const BelowBed three_inches = shape_below_bed(arch, 0.25);
    EXPECT_NEAR(three_inches.area, 0.4575, 0.0005);
    EXPECT_NEAR(three_inches.perimeter, 2.7613, 0.001);
    EXPECT_NEAR(*shape_bed_width("ArchConc", 4, 6, 0.25, kFeet), 2.6927, 0.0005);

    struct Arch {
        const char* shape;
        double rise, span;  // in
    };
    // Sizes of each row's published range.
    constexpr Arch kArches[] = {{"ArchConc", 48, 72},  {"ArchSCor", 40, 57},  {"ArchMCor", 55, 73},
                                {"ArchLCor", 81, 112}, {"LSLPArch", 90, 240}, {"LSHPArch", 282, 456}};
    for (const Arch& a : kArches) {
        const char* shape = a.shape;
        SCOPED_TRACE(shape);
        const double r = a.rise / 12, s = a.span / 12;
        const ShapeRegressions section(shape, r, s, kFeet);
        // The invert's width as the bed's: the area regression's, no wider than the span.
        const double invert_width = std::min(section.top_width(0), s);
        ASSERT_GT(invert_width, 0);
        BelowBed previous;
        for (const double inches : {0.001, 0.1, 1.0, 3.0}) {
            SCOPED_TRACE(inches);
            const double d = inches / 12;
            const BelowBed below = shape_below_bed(section, d);
            // Nothing but a sliver of the invert's width d high ...
            EXPECT_GT(below.area, 0);
            EXPECT_LT(below.area, d * section.top_width(d) * 1.001);
            // ... its perimeter the invert's width and two sides no longer than the
            // widening and the height allow, and the bed's width replaces it as d goes to 0.
            const double bed = *shape_bed_width(shape, r, s, d, kFeet);
            EXPECT_GE(below.perimeter, invert_width);
            EXPECT_LE(below.perimeter, invert_width + (bed - invert_width) + 2 * d + 1e-12);
            EXPECT_GT(below.area, previous.area);
            EXPECT_GT(below.perimeter, previous.perimeter);
            previous = below;
        }
        EXPECT_NEAR(shape_below_bed(section, 0.001 / 12).perimeter, invert_width, 0.001);
        EXPECT_NEAR(*shape_bed_width(shape, r, s, 0.001 / 12, kFeet), invert_width, 0.001);
    }
}

// Fault: the arch regressions, fitted to the published sections with rise x span
// in square feet, were evaluated with metres in a metric project: a 43 x 27-in
// corrugated steel pipe-arch came out 7 % small in area and 4 % in radius.
TEST(ShapeRegressions, PipeArch43x27InFeetAndInMetres)
{
    // Hand calculation, 2-2/3 x 1/2-in corrugated steel pipe-arch 43 x 27 in
    // ("ArchSCor"): r = 2.25 ft, s = 3.5833 ft, m = r s = 8.0625 sq ft;
    //   A = 0.74185 x 8.0625^1.0316 = 6.389 sq ft (HDS-5 publishes about 6.4),
    //   R = 0.2322 x 8.0625^0.5183 = 0.6850 ft.
    // In metres (r = 0.6858 m, s = 1.0922 m): A = 6.3890 x 0.3048^2 = 0.59355 m2,
    // R = 0.6850 x 0.3048 = 0.2088 m. (With metres in the regression, m = 0.7490:
    // A = 0.74185 x 0.7490^1.0316 = 0.5506 m2 = 5.93 sq ft, R = 0.1999 m = 0.656 ft.)
    EXPECT_NEAR(*full_area_shape("ArchSCor", 27.0 / 12, 43.0 / 12, kFeet), 6.389, 0.0005);
    EXPECT_NEAR(*full_hydrad_shape("ArchSCor", 27.0 / 12, 43.0 / 12, kFeet), 0.6850, 0.00005);
    EXPECT_NEAR(*full_area_shape("ArchSCor", 0.6858, 1.0922, kMetres), 0.59355, 0.00005);
    EXPECT_NEAR(*full_hydrad_shape("ArchSCor", 0.6858, 1.0922, kMetres), 0.2088, 0.00005);
}

// Fault: as above, for every elliptical and arch function: a metric section must
// be the English one converted, whatever the shape, the size or the depth.
TEST(ShapeRegressions, AMetricSectionIsTheEnglishOneConverted)
{
    constexpr double kM = kMetresPerFoot;
    struct Size {
        double rise, span;  // ft
    };
    constexpr std::array<Size, 3> kSizes{{{27.0 / 12, 43.0 / 12}, {62.0 / 12, 102.0 / 12}, {23.5, 38.0}}};
    // Within 0.1 %: the program's 3.2808 ft per metre is 0.3048's inverse to 1.2e-5.
    const auto expect_converted = [](const char* what, double metric, double english, double factor) {
        SCOPED_TRACE(what);
        ASSERT_GT(english, 0);
        EXPECT_NEAR(metric / (english * factor), 1, 0.001);
    };
    for (const char* shape : {"Elliptical", "ArchConc", "ArchSCor", "ArchMCor", "ArchLCor", "LSLPArch", "LSHPArch"}) {
        for (const Size& z : kSizes) {
            SCOPED_TRACE(std::string(shape) + " " + std::to_string(z.rise) + " x " + std::to_string(z.span) + " ft");
            const double r = z.rise, s = z.span;
            const double rm = r * kM, sm = s * kM;
            expect_converted("full area", *full_area_shape(shape, rm, sm, kMetres),
                             *full_area_shape(shape, r, s, kFeet), kM * kM);
            expect_converted("full radius", *full_hydrad_shape(shape, rm, sm, kMetres),
                             *full_hydrad_shape(shape, r, s, kFeet), kM);
            const ShapeRegressions english(shape, r, s, kFeet);
            const ShapeRegressions metric(shape, rm, sm, kMetres);
            expect_converted("part-full set's full area", metric.full_area(), english.full_area(), kM * kM);
            expect_converted("part-full set's full radius", metric.full_hydrad(), english.full_hydrad(), kM);
            for (double ratio : {0.1, 0.4, 0.8}) {
                SCOPED_TRACE(ratio);
                const double y = ratio * r;
                expect_converted("area", part_area_shape(shape, rm, sm, y * kM, kMetres),
                                 part_area_shape(shape, r, s, y, kFeet), kM * kM);
                expect_converted("radius", part_hydrad_shape(shape, rm, sm, y * kM, kMetres),
                                 part_hydrad_shape(shape, r, s, y, kFeet), kM);
                expect_converted("top width", part_top_width_shape(shape, rm, sm, y * kM, kMetres),
                                 part_top_width_shape(shape, r, s, y, kFeet), kM);
                expect_converted("bed width", *shape_bed_width(shape, rm, sm, y * kM, kMetres),
                                 *shape_bed_width(shape, r, s, y, kFeet), kM);
                const BelowBed below_m = shape_below_bed(metric, y * kM);
                const BelowBed below_ft = shape_below_bed(english, y);
                expect_converted("area below the bed", below_m.area, below_ft.area, kM * kM);
                expect_converted("perimeter below the bed", below_m.perimeter, below_ft.perimeter, kM);
            }
        }
    }
}

}  // namespace
}  // namespace engine
