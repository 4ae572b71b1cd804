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

// Fault guarded: Save refused a size above twice the largest standard size of
// its shape, so a 20-ft box span or a 4000-mm metric box could not be kept.
// Such a size now saves and is named in a warning; only a text that is no
// number is refused.
TEST(BarrelSizes, SaveRefusesNoNumberAndNamesASizeBeyondTheTable)
{
    struct Case {
        const char* name;
        const char* units;
        const char* shape;
        const char* rise;
        const char* span;
        const char* refused;   // the box focused by the refusal; empty: saved
        const char* oversize;  // the size named in the warning; empty: none
    };
    const Case cases[] = {
        {"a standard pipe", "ENGLISH", "Circular", "36", "", "", ""},
        {"a non-standard pipe inside the range", "ENGLISH", "Circular", "40", "", "", ""},
        {"twice the largest standard pipe", "ENGLISH", "Circular", "192", "", "", ""},
        {"just above twice the largest", "ENGLISH", "Circular", "192.5", "", "",
         "Culvert # 1, Dia./Rise 192.5 in (twice the largest standard Circular size is 192 in)"},
        {"a negative diameter, which the solve refuses", "ENGLISH", "Circular", "-5", "", "", ""},
        // An empty or zero size is an unfinished culvert, which saves; the solve names it.
        {"a zero diameter", "ENGLISH", "Circular", "0", "", "", ""},
        {"an empty diameter", "ENGLISH", "Circular", "", "", "", ""},
        {"a diameter that is no number", "ENGLISH", "Circular", ".", "", "C_DiaRise(0)", ""},
        {"a circular pipe needs no span", "ENGLISH", "Circular", "36", "garbage", "", ""},
        {"a box with a zero span", "ENGLISH", "Box", "48", "0", "", ""},
        {"a box span of 20 ft", "ENGLISH", "Box", "96", "240", "",
         "Culvert # 1, Span 240 in (twice the largest standard Box size is 192 in)"},
        {"a box span that is no number", "ENGLISH", "Box", "48", "12a", "C_Span(0)", ""},
        {"a metric pipe", "METRIC", "Circular", "1200", "", "", ""},
        {"a metric box of 4000 mm", "METRIC", "Box", "4000", "3000", "",
         "Culvert # 1, Dia./Rise 4000 mm (twice the largest standard Box size is 3600 mm)"},
        {"a long-span arch of 40 ft", "ENGLISH", "LSHPArch", "300", "480", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = new_culvert_record("P", c.units);
        r.barrel(F::Shape, 0) = c.shape;
        r.barrel(F::Rise, 0) = c.rise;
        r.barrel(F::Span, 0) = c.span;
        const RuleWarning w = check_barrel_sizes(r, c.units);
        if (std::string(c.refused).empty()) {
            EXPECT_FALSE(w) << w->text;
        } else {
            ASSERT_TRUE(w);
            EXPECT_EQ(w->focus, c.refused);
            EXPECT_EQ(w->tab, CulvertTab::CulvertData);
            EXPECT_EQ(w->icon, MessageIcon::Warning);
            const std::string box = std::string(c.refused).starts_with("C_Span") ? "Span" : "Dia./Rise";
            EXPECT_EQ(w->text.rfind("Culvert # 1, " + box + ": ", 0), 0u) << w->text;
        }
        const std::vector<std::string> oversize = oversize_barrel_sizes(r, c.units);
        if (std::string(c.oversize).empty())
            EXPECT_TRUE(oversize.empty());
        else
            EXPECT_EQ(oversize, std::vector<std::string>{c.oversize});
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

    EXPECT_TRUE(oversize_barrel_sizes(r, "ENGLISH").empty());

    r.barrel(F::Length, 1) = "80";
    EXPECT_FALSE(check_barrel_sizes(r, "ENGLISH"));
    EXPECT_EQ(oversize_barrel_sizes(r, "ENGLISH"),
              std::vector<std::string>{
                  "Culvert # 2, Dia./Rise 3600 in (twice the largest standard Circular size is 192 in)"});
    r.barrel(F::Rise, 1) = "36x";
    const RuleWarning w = check_barrel_sizes(r, "ENGLISH");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->focus, "C_DiaRise(1)");
    EXPECT_EQ(w->text.rfind("Culvert # 2, Dia./Rise: \"36x\"", 0), 0u) << w->text;
    // A size the solve cannot take is named among its needs, not refused.
    r.barrel(F::Rise, 1) = "";
    EXPECT_FALSE(check_barrel_sizes(r, "ENGLISH"));
    EXPECT_EQ(barrel_size_needs(r), std::vector<std::string>{"Culvert # 2, Dia./Rise (empty)"});

    r[C::CULVERT_TYPE] = "SCC";  // a single culvert never reads the flanking rows
    EXPECT_FALSE(check_barrel_sizes(r, "ENGLISH"));
}
