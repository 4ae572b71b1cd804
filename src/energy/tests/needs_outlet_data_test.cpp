// Outlet data of a level, the Froude number, the older flanking texts, the
// crossing's flow area and the verdict.
#include "energy/core/needs_evaluation.h"
#include "energy/core/needs_outlet_data.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace energy;

TEST(FroudeNumber, DepthAndVelocityTexts)
{
    struct Case {
        const char* depth;
        const char* velocity;
        const char* froude;
    };
    const Case cases[] = {
        {"2.00", "10.00", "1.25"}, {"0.00", "10.00", "0.0"}, {"0", "10.00", "0.0"},  {"-1", "10.00", "0.0"},
        {"", "10.00", "0.0"},      {"0.0", "", "0.0"},      {"abc", "10.00", ""},    {"2.00", "", ""},
        {"2.00", "fast", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.depth) + " / " + c.velocity);
        EXPECT_EQ(froude_number(c.depth, c.velocity, 32.2), c.froude);
    }
    // Metric: 0.6096 m and 3.048 m/s are the same flow as 2 ft and 10 ft/s.
    EXPECT_EQ(froude_number("0.6096", "3.048", 9.8146), "1.25");
}

TEST(LevelOutletData, EachLevelTakesItsOwnColumns)
{
    std::map<std::string, std::string> culvert{{"DESIGNDISCHARGE", "60.0"}, {"MAXQ", "80.0"}, {"CHECKQ", "100.0"}};
    std::map<std::string, std::string> results;
    for (const LevelColumns& c : kLevelColumns)
        for (std::string_view col : {c.perimeter, c.area, c.hydraulic_radius, c.depth, c.velocity, c.tailwater_depth,
                                     c.tailwater_velocity})
            results[std::string(col)] = "v" + std::string(col);
    const auto levels = level_outlet_data(energy_culvert_data(culvert), results);
    const LevelBoxes& max = levels[static_cast<int>(DischargeLevel::Max)];
    EXPECT_EQ(max.E_Discharge, "80.0");
    EXPECT_EQ(max.E_Peri, "vMPERI");
    EXPECT_EQ(max.E_Area, "vMAREA");
    EXPECT_EQ(max.E_HydRad, "vMHYDRAD");
    EXPECT_EQ(max.dn_C, "vDN_MAX");
    EXPECT_EQ(max.V_C, "vMOUTLETVEL");
    EXPECT_EQ(max.dn_TW, "vMDEPTHTW1");
    EXPECT_EQ(max.V_TW, "vMVELTW");
    EXPECT_EQ(levels[2].dn_C, "vDN_CHK");
    EXPECT_EQ(levels[0].dn_C, "vDN_DES");

    const auto unsolved = level_outlet_data(energy_culvert_data(culvert), std::nullopt);
    EXPECT_EQ(unsolved[0].E_Discharge, "60.0");
    EXPECT_EQ(unsolved[0].V_C, "");
    EXPECT_EQ(discharge_level("Check"), DischargeLevel::Check);
    EXPECT_FALSE(discharge_level("check").has_value());
}

TEST(FlankingCulverts, OlderTextsReplaceTheColumnsOnlyWhenWhole)
{
    EnergyCulvertData d;
    d.length = {"10", "20", "30"};
    d.shape = {"Circular", "Circular", "Circular"};
    d.rise = {"24", "24", "24"};
    d.span = {"", "", ""};
    d.flanking_text = {"90,101,100,Box,60,48,Concrete,0.012", "1,2,3,4,5", "95,1,1,Elliptical,30,40,Steel,0.024,x"};
    const EnergyCulvertData u = unpack_flanking_culvert_geometry(d);
    EXPECT_EQ(u.length[0], "90");
    EXPECT_EQ(u.shape[0], "Box");
    EXPECT_EQ(u.rise[0], "60");
    EXPECT_EQ(u.span[0], "48");
    // Five fields: culvert #3 keeps its columns; culvert #4 is still read.
    EXPECT_EQ(u.length[1], "20");
    EXPECT_EQ(u.shape[1], "Circular");
    EXPECT_EQ(u.length[2], "95");
    EXPECT_EQ(u.span[2], "40");

    // Without CULVERT2_STR none of the texts is read.
    d.flanking_text[0].clear();
    EXPECT_EQ(unpack_flanking_culvert_geometry(d).length[2], "30");
}

TEST(FlankingCulverts, BarrelCount)
{
    for (const char* one : {"", "abc", "0", "1"}) EXPECT_EQ(flanking_barrel_count(one), 1) << one;
    EXPECT_EQ(flanking_barrel_count("2"), 2);
}

namespace {
EnergyCulvertData culvert(const char* shape, const char* rise, const char* span, const char* count)
{
    EnergyCulvertData d;
    d.C_SHAPE = shape;
    d.C_DIARISE = rise;
    d.C_SPAN = span;
    d.C_NUMBER = count;
    d.CULVERT_TYPE = "SCC";
    return d;
}
}  // namespace

TEST(CrossingFlowArea, SingleCulverts)
{
    struct Case {
        const char* what;
        EnergyCulvertData data;
        double su;
        double area;
    };
    const Case cases[] = {
        {"two 48-in pipes", culvert("Circular", "48", "", "2"), 12, 2 * 3.141593 * 16 / 4},
        {"two 48 x 60 in boxes", culvert("Box", "48", "60", "2"), 12, 40.0},
        {"2 x 3 ft concrete arch", culvert("ArchConc", "24", "36", "1"), 12, std::pow(6, 1.0006) * 0.7851},
        {"1200 mm pipe", culvert("Circular", "1200", "", "1"), 1000, 3.141593 * 1.44 / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CrossingArea a = compute_crossing_flow_area(c.data, c.su);
        ASSERT_TRUE(a.area.has_value()) << a.failure;
        EXPECT_NEAR(*a.area, c.area, 5e-4);
    }
    EXPECT_NEAR(*compute_crossing_flow_area(culvert("Circular", "48", "", "2"), 12).area, 25.13, 0.005);
    EXPECT_NEAR(*compute_crossing_flow_area(culvert("ArchConc", "24", "36", "1"), 12).area, 4.72, 0.005);
}

TEST(CrossingFlowArea, BarrelShapes)
{
    // p = 6
    EXPECT_NEAR(*barrel_flow_area("Elliptical", 2, 3), 6 * 3.141593 / 4, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("Rectangular", 2, 3), 6, 1e-12);
    EXPECT_NEAR(*barrel_flow_area("ArchSCor", 2, 3), std::pow(6, 1.0316) * 0.7419, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("ArchMCor", 2, 3), std::pow(6, 1.0083) * 0.8103, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("ArchLCor", 2, 3), std::pow(6, 0.9881) * 0.8202, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("LSLPArch", 2, 3), std::pow(6, 1.008) * 0.8158, 1e-9);
    EXPECT_FALSE(barrel_flow_area("ArchConc", -2, 3).has_value());
}

TEST(CrossingFlowArea, NonConformingCulvertsUpToTheFirstWithoutALength)
{
    EnergyCulvertData d = culvert("Circular", "48", "", "1");
    d.CULVERT_TYPE = "MCC";
    d.length = {"100", "", "100"};
    d.shape = {"Box", "Circular", "Circular"};
    d.rise = {"24", "24", "24"};
    d.span = {"36", "", ""};
    d.barrels = {"2", "", ""};
    const CrossingArea a = compute_crossing_flow_area(d, 12);
    ASSERT_TRUE(a.area) << a.failure;
    EXPECT_NEAR(*a.area, 3.141593 * 4 + 2 * 6, 1e-9);  // #4 is not looked at

    d.length[1] = "0";
    EXPECT_NEAR(*compute_crossing_flow_area(d, 12).area, 3.141593 * 4 + 2 * 6, 1e-9);

    // A single culvert never looks at the flanking columns.
    d.CULVERT_TYPE = "SCC";
    EXPECT_NEAR(*compute_crossing_flow_area(d, 12).area, 3.141593 * 4, 1e-9);
}

TEST(CrossingFlowArea, AValueThatIsNotANumberIsReportedByCulvertAndValue)
{
    EnergyCulvertData d = culvert("Circular", "48", "", "1");
    d.CULVERT_TYPE = "MCC";
    d.length = {"100", "", ""};
    d.shape = {"Circular", "", ""};
    d.rise = {"2 ft", "", ""};
    CrossingArea a = compute_crossing_flow_area(d, 12);
    EXPECT_FALSE(a.area.has_value());
    EXPECT_NE(a.failure.find("culvert #2"), std::string::npos) << a.failure;
    EXPECT_NE(a.failure.find("\"2 ft\""), std::string::npos) << a.failure;

    d.rise[0] = "24";
    d.length[0] = "long";
    a = compute_crossing_flow_area(d, 12);
    EXPECT_FALSE(a.area.has_value());
    EXPECT_NE(a.failure.find("length \"long\""), std::string::npos) << a.failure;

    a = compute_crossing_flow_area(culvert("Box", "48", "", "1"), 12);
    EXPECT_FALSE(a.area.has_value());
    EXPECT_NE(a.failure.find("culvert #1"), std::string::npos) << a.failure;
    EXPECT_FALSE(compute_crossing_flow_area(culvert("Circular", "48", "", ""), 12).area.has_value());
}

TEST(NeedsVerdict, ComparesTheTextsAsShown)
{
    struct Case {
        const char* permissible;
        const char* two_year;
        const char* verdict;
        bool analyze;
    };
    const Case cases[] = {
        {"5.00", "5.00", "NOT REQUIRED!", false},
        {"5.00", "5.01", "REQUIRED!", true},
        {"5.00", "4.99", "NOT REQUIRED!", false},
        {"", "0.5", "REQUIRED!", true},  // no permissible velocity counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.permissible) + " vs " + c.two_year);
        const NeedsVerdict v = compare_velocities(c.permissible, c.two_year);
        EXPECT_EQ(v.verdict, c.verdict);
        EXPECT_EQ(v.analyze_enabled, c.analyze);
        EXPECT_FALSE(v.warning);
    }
    EXPECT_EQ(compare_velocities("5.00", "5.00").message, kNotRequiredMessage);
    EXPECT_EQ(compare_velocities("5.00", "6").message, "Outlet Protection is Required");

    // A missing 2-year velocity is never "no protection needed".
    for (const char* missing : {"", "n/a"}) {
        const NeedsVerdict v = compare_velocities("5.00", missing);
        EXPECT_EQ(v.verdict, "");
        EXPECT_TRUE(v.warning);
        EXPECT_FALSE(v.analyze_enabled);
        EXPECT_EQ(v.message, kMissingVelocityMessage);
    }
}
