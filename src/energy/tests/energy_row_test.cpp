// The ENERGY row's defaults, the basin width of a new row, the rules of the
// typed boxes, the riprap class and the standard pipe diameter.
#include "energy/core/energy_row.h"

#include <gtest/gtest.h>

using namespace energy;

TEST(EnergyRow, NewRowDefaults)
{
    const EnergyRow english = new_energy_row("C1", "ENGLISH", "4");
    EXPECT_EQ(english, (EnergyRow{"C1", "4", "Boulders", "", "5.0", "Class A1", "3.5", "", "0.01", "0.1"}));
    const EnergyRow metric = new_energy_row("C1", "METRIC", "1.2");
    EXPECT_EQ(metric.TXT_D, "0.001");
    EXPECT_EQ(metric.TXT_W, "0.01");
}

TEST(EnergyRow, BasinWidthOfANewRow)
{
    EXPECT_EQ(new_row_basin_width("Circular", "48", "", 12), "4");
    EXPECT_EQ(new_row_basin_width("Circular", "30", "99", 12), "2.5");
    EXPECT_EQ(new_row_basin_width("Box", "48", "72", 12), "6");
    EXPECT_EQ(new_row_basin_width("Circular", "1200", "", 1000), "1.2");
    EXPECT_EQ(new_row_basin_width("Box", "48", "", 12), "");
}

TEST(EnergyRow, LeaveRules)
{
    struct Case {
        const char* typed;
        const char* plindex;
        const char* width;
    };
    const Case cases[] = {
        {"3", "5.0", "3.000"},  {"20", "16.0", "20.000"}, {"16", "16", "16.000"}, {"5", "5", "5.000"},
        {"", "5.0", "0.000"},   {".", "5.0", "0.000"},    {"2.5", "5.0", "2.500"}, {"12", "12", "12.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(leave_plindex(c.typed), c.plindex);
        EXPECT_EQ(leave_W_culvert(c.typed), c.width);
    }
    EXPECT_EQ(leave_D16("", "ENGLISH"), "0.1");
    EXPECT_EQ(leave_D84("", "ENGLISH"), "0.2");
    EXPECT_EQ(leave_D16("", "METRIC"), "0.01");
    EXPECT_EQ(leave_D84("", "METRIC"), "0.02");
    EXPECT_EQ(leave_D16("0.3", "ENGLISH"), "0.3");
}

TEST(EnergyRow, RiprapClass)
{
    EXPECT_EQ(normalised_riprap_class("Class II"), "Class II");
    EXPECT_EQ(normalised_riprap_class("Type I"), "Type I");
    // A stored text outside the list is kept as it is; only an empty one shows the first class.
    EXPECT_EQ(normalised_riprap_class("Class 9"), "Class 9");
    EXPECT_EQ(normalised_riprap_class(""), "Class A1");
    EXPECT_EQ(normalised_riprap_class("class ii"), "class ii");
}

TEST(StandardDiameter, PicksTheStandardSizeAtOrBelow)
{
    struct Case {
        const char* size;
        const char* units;
        const char* standard;
    };
    const Case cases[] = {
        {"11", "ENGLISH", "12"},  {"12", "ENGLISH", "12"},  {"25", "ENGLISH", "24"},   {"30", "ENGLISH", "30"},
        {"31", "ENGLISH", "30"},  {"35.9", "ENGLISH", "30"}, {"95.9", "ENGLISH", "90"}, {"96", "ENGLISH", "96"},
        {"120", "ENGLISH", "96"}, {"600", "METRIC", "21"},   {"1200", "METRIC", "42"},  {"0.0", "ENGLISH", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const StandardDiameterPick pick = pick_standard_diameter(c.size, c.units);
        EXPECT_EQ(pick.StandardDiameter, c.standard);
        EXPECT_EQ(pick.eDiaRise, c.size);
    }
    const StandardDiameterPick empty = pick_standard_diameter("", "ENGLISH");
    EXPECT_EQ(empty.eDiaRise, "0.0");
    EXPECT_EQ(empty.StandardDiameter, "12");
    // A size that is not a number leaves the standard diameter unknown.
    EXPECT_EQ(pick_standard_diameter("48in", "ENGLISH").StandardDiameter, "");
}
