// How the culvert input window names its boxes, which take a minus sign, and
// which texts count as the same entry for the question on leaving.
#include "culvert/core/new_culvert.h"
#include "input/core/box_texts.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using C = CulvertColumn;

TEST(BoxTexts, CaptionsNameTheRowLevelOrPoint)
{
    // The index in a box name counts from 0 and the caption from 1, so C_DiaRise(2) is culvert #
    // 3. Elevation rows run on past the four culverts, so IN_Elev(4) is segment B, while the skew
    // boxes count segments alone and reach C at 2. A name without a caption comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"C_Length(0)", "Length of culvert # 1"},
        {"C_DiaRise(2)", "Dia./Rise of culvert # 3"},
        {"IN_Elev(4)", "Inlet Elevation of segment #1 B"},
        {"C_Skew(2)", "Skew of segment #1 C"},
        {"twel(1)", "TW Elevation (maximum)"},
        {"roadel(3)", "Roadway profile Elevation, point 4"},
        {"GRDist(11)", "Irregular channel Mannings n, reach 2"},
        {"Elsf", "Streambed Elevation At Culvert Face"},
        {"NoSuchBox", "NoSuchBox"},
    };
    for (const auto& [name, caption] : cases) EXPECT_EQ(box_caption(name), caption) << name;
}

TEST(BoxTexts, OnlyElevationsTakeAMinusSign)
{
    // Boxes with a common prefix can differ, GRElev taking a sign where GRDist does not.
    for (const char* name : {"Elsf", "IN_Elev(0)", "OUT_Elev(3)", "IN_Elev(5)", "roadelmin", "roadel(12)",
                             "Inv_El_RTTR", "TW_Elevation", "twel(2)", "inv_KTR", "GRElev(9)"})
        EXPECT_TRUE(takes_negative_numbers(name)) << name;
    for (const char* name : {"C_Length(0)", "C_DiaRise(0)", "C_NUMBER(0)", "DesignDischarge", "Road_L",
                             "Road_width", "Xroad(0)", "GRDist(0)", "Slope_RTTR", "C_Manning(0)", "BW_RTTR"})
        EXPECT_FALSE(takes_negative_numbers(name)) << name;
}

TEST(BoxTexts, SameEntryIgnoresTheDisplayPatternsOfTheLeaveRules)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Blank counts as zero, so it equals 0.0 but not 5; numbers compare by value and other texts
    // as written.
    const Case cases[] = {
        {"120", "120.00", true}, {"", "0.0", true},   {"", "0", true},   {"-2.5", "-2.50", true},
        {"120", "121", false},   {"", "5", false},    {"Box", "Box", true}, {"Box", "Circular", false},
        {"0.013", "0.0130", true}, {"", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(same_entry(c.a, c.b), c.same) << c.a << " / " << c.b;

    CulvertRecord a = new_culvert_record("P", "ENGLISH");
    a[C::C_LENGTH] = "120";
    CulvertRecord b = a;
    // The length differs as text but not as an entry; the roadway set afterwards is one real
    // difference, enough to make the records unequal.
    b[C::C_LENGTH] = "120.00";
    EXPECT_TRUE(same_entries(a, b));
    b[C::ROADWAY] = "Route 9";
    EXPECT_FALSE(same_entries(a, b));
}
