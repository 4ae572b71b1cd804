// Save's check of the barrel sizes: positive, and at most twice the largest
// size of the shape's standard table.
#include "culvert/core/new_culvert.h"
#include "input/core/barrel_sizes.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using C = CulvertColumn;
using F = BarrelField;

TEST(BarrelSizes, LargestStandardSizeByShapeAndUnits)
{
    EXPECT_EQ(largest_standard_size("Circular", "ENGLISH"), 96.0);
    EXPECT_EQ(largest_standard_size("Box", "ENGLISH"), 96.0);
    EXPECT_EQ(largest_standard_size("Circular", "METRIC"), 1800.0);
    EXPECT_EQ(largest_standard_size("Elliptical", "ENGLISH"), 106.0);  // 106 x 68 in, either way up
    EXPECT_EQ(largest_standard_size("ArchLCor", "ENGLISH"), 199.0);
    EXPECT_EQ(largest_standard_size("LSHPArch", "ENGLISH"), 456.0);   // 38.00 ft span
    EXPECT_EQ(largest_standard_size("NoSuchShape", "ENGLISH"), 96.0);
}

TEST(BarrelSizes, SaveRefusesSizesOutsideTheRangeNamingRowAndBox)
{
    struct Case {
        const char* name;
        const char* units;
        const char* shape;
        const char* rise;
        const char* span;
        const char* focus;  // empty: accepted
    };
    const Case cases[] = {
        {"a standard pipe", "ENGLISH", "Circular", "36", "", ""},
        {"a non-standard pipe inside the range", "ENGLISH", "Circular", "40", "", ""},
        {"twice the largest standard pipe", "ENGLISH", "Circular", "192", "", ""},
        {"just above twice the largest", "ENGLISH", "Circular", "192.5", "", "C_DiaRise(0)"},
        {"a negative diameter, which the solve refuses", "ENGLISH", "Circular", "-5", "", ""},
        // An empty or zero size is an unfinished culvert, which saves; the solve names it.
        {"a zero diameter", "ENGLISH", "Circular", "0", "", ""},
        {"an astronomic diameter", "ENGLISH", "Circular", "1e300", "", "C_DiaRise(0)"},
        {"an empty diameter", "ENGLISH", "Circular", "", "", ""},
        {"a diameter that is no number", "ENGLISH", "Circular", ".", "", "C_DiaRise(0)"},
        {"a circular pipe needs no span", "ENGLISH", "Circular", "36", "garbage", ""},
        {"a box with a zero span", "ENGLISH", "Box", "48", "0", ""},
        {"a box with a span of 1e300", "ENGLISH", "Box", "48", "1e300", "C_Span(0)"},
        {"a metric pipe", "METRIC", "Circular", "1200", "", ""},
        {"a metric pipe of 4000 mm", "METRIC", "Circular", "4000", "", "C_DiaRise(0)"},
        {"a long-span arch of 40 ft", "ENGLISH", "LSHPArch", "300", "480", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = new_culvert_record("P", c.units);
        r.barrel(F::Shape, 0) = c.shape;
        r.barrel(F::Rise, 0) = c.rise;
        r.barrel(F::Span, 0) = c.span;
        const RuleWarning w = check_barrel_sizes(r, c.units);
        if (std::string(c.focus).empty()) {
            EXPECT_FALSE(w) << w->text;
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->focus, c.focus);
        EXPECT_EQ(w->tab, CulvertTab::CulvertData);
        EXPECT_EQ(w->icon, MessageIcon::Warning);
        const std::string box = std::string(c.focus).starts_with("C_Span") ? "Span" : "Dia./Rise";
        EXPECT_EQ(w->text.rfind("Culvert # 1, " + box + ": ", 0), 0u) << w->text;
    }
}

TEST(BarrelSizes, FlankingCulvertsAreCheckedOnlyWhileInUse)
{
    CulvertRecord r = new_culvert_record("P", "ENGLISH");
    r[C::CULVERT_TYPE] = "MCC";
    r.barrel(F::Shape, 1) = "Circular";
    r.barrel(F::Rise, 1) = "3600";
    r.barrel(F::Length, 1) = "0.0";
    EXPECT_FALSE(check_barrel_sizes(r, "ENGLISH"));  // culvert # 2 is not part of the crossing

    r.barrel(F::Length, 1) = "80";
    const RuleWarning w = check_barrel_sizes(r, "ENGLISH");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->focus, "C_DiaRise(1)");
    EXPECT_EQ(w->text.rfind("Culvert # 2, Dia./Rise: \"3600\"", 0), 0u) << w->text;
    // A size the solve cannot take is named among its needs, not refused.
    r.barrel(F::Rise, 1) = "";
    EXPECT_FALSE(check_barrel_sizes(r, "ENGLISH"));
    EXPECT_EQ(barrel_size_needs(r), std::vector<std::string>{"Culvert # 2, Dia./Rise (empty)"});

    r[C::CULVERT_TYPE] = "SCC";  // a single culvert never reads the flanking rows
    EXPECT_FALSE(check_barrel_sizes(r, "ENGLISH"));
}
