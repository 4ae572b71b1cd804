// Outlet data of a level, the Froude number, the older flanking texts, the
// crossing's flow area and the verdict.
#include "common/number_text.h"
#include "energy/core/needs_evaluation.h"
#include "energy/core/needs_outlet_data.h"
#include "energy/core/outlet_flow.h"
#include "energy/core/bed_material.h"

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
        {"", "10.00", ""},         {"0.0", "", "0.0"},      {"abc", "10.00", ""},    {"2.00", "", ""},
        {"2.00", "fast", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.depth) + " / " + c.velocity);
        EXPECT_EQ(froude_number(c.depth, c.velocity, 32.2), c.froude);
    }
    // Metric: 0.6096 m and 3.048 m/s are the same flow as 2 ft and 10 ft/s.
    EXPECT_EQ(froude_number("0.6096", "3.048", 9.8146), "1.25");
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
        const common::UnitConstants& units;
        double area;
    };
    const Case cases[] = {
        {"two 48-in pipes", culvert("Circular", "48", "", "2"), common::kEnglishUnits, 2 * 3.141593 * 16 / 4},
        {"two 48 x 60 in boxes", culvert("Box", "48", "60", "2"), common::kEnglishUnits, 40.0},
        {"2 x 3 ft concrete arch", culvert("ArchConc", "24", "36", "1"), common::kEnglishUnits, std::pow(6, 1.0006) * 0.7851},
        {"1200 mm pipe", culvert("Circular", "1200", "", "1"), common::kMetricUnits, 3.141593 * 1.44 / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CrossingArea a = compute_crossing_flow_area(c.data, c.units);
        ASSERT_TRUE(a.area.has_value()) << a.failure;
        EXPECT_NEAR(*a.area, c.area, 5e-4);
    }
    EXPECT_NEAR(*compute_crossing_flow_area(culvert("Circular", "48", "", "2"), common::kEnglishUnits).area, 25.13, 0.005);
    EXPECT_NEAR(*compute_crossing_flow_area(culvert("ArchConc", "24", "36", "1"), common::kEnglishUnits).area, 4.72, 0.005);
}

TEST(CrossingFlowArea, BarrelShapes)
{
    // p = 6
    EXPECT_NEAR(*barrel_flow_area("Elliptical", 2, 3, common::kEnglishUnits), 6 * 3.141593 / 4, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("Rectangular", 2, 3, common::kEnglishUnits), 6, 1e-12);
    EXPECT_NEAR(*barrel_flow_area("ArchSCor", 2, 3, common::kEnglishUnits), std::pow(6, 1.0316) * 0.7419, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("ArchMCor", 2, 3, common::kEnglishUnits), std::pow(6, 1.0083) * 0.8103, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("ArchLCor", 2, 3, common::kEnglishUnits), std::pow(6, 0.9881) * 0.8202, 1e-9);
    EXPECT_NEAR(*barrel_flow_area("LSLPArch", 2, 3, common::kEnglishUnits), std::pow(6, 1.008) * 0.8158, 1e-9);
    EXPECT_FALSE(barrel_flow_area("ArchConc", -2, 3, common::kEnglishUnits).has_value());
}

// Fault: the arch fits take rise x span in square feet, but a metric project
// gave them metres: a 43 x 27-in corrugated steel pipe-arch had 0.5507 m2
// (5.93 sq ft) for its 6.39 sq ft, 7 % small, and the riprap apron sized from it.
TEST(CrossingFlowArea, AMetricArchIsTheEnglishOneConverted)
{
    // Hand calculation, "ArchSCor" 43 x 27 in: m = 3.5833 x 2.25 = 8.0625 sq ft,
    // A = 0.7419 x 8.0625^1.0316 = 6.3894 sq ft; in metres (1092.2 x 685.8 mm)
    // 6.3894 x 0.3048^2 = 0.5936 m2. (With metres in the fit, m = 0.7490 m2:
    // 0.7419 x 0.7490^1.0316 = 0.5507 m2.)
    const auto english = compute_crossing_flow_area(culvert("ArchSCor", "27", "43", "1"), common::kEnglishUnits);
    const auto metric = compute_crossing_flow_area(culvert("ArchSCor", "685.8", "1092.2", "1"), common::kMetricUnits);
    ASSERT_TRUE(english.area && metric.area);
    EXPECT_NEAR(*english.area, 6.3894, 0.0005);
    EXPECT_NEAR(*metric.area, 0.5936, 0.00005);
    // Every shape: the metric barrel is the English one converted, within 0.1 %.
    for (const char* shape : {"Elliptical", "Box", "ArchConc", "ArchSCor", "ArchMCor", "ArchLCor", "LSLPArch"}) {
        SCOPED_TRACE(shape);
        const double ft = *barrel_flow_area(shape, 5.1667, 8.5, common::kEnglishUnits);
        const double m = *barrel_flow_area(shape, 5.1667 * 0.3048, 8.5 * 0.3048, common::kMetricUnits);
        EXPECT_NEAR(m / (ft * 0.3048 * 0.3048), 1, 0.001);
    }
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
    const CrossingArea a = compute_crossing_flow_area(d, common::kEnglishUnits);
    ASSERT_TRUE(a.area) << a.failure;
    EXPECT_NEAR(*a.area, 3.141593 * 4 + 2 * 6, 1e-9);  // #4 is not looked at

    d.length[1] = "0";
    EXPECT_NEAR(*compute_crossing_flow_area(d, common::kEnglishUnits).area, 3.141593 * 4 + 2 * 6, 1e-9);

    // A single culvert never looks at the flanking columns.
    d.CULVERT_TYPE = "SCC";
    EXPECT_NEAR(*compute_crossing_flow_area(d, common::kEnglishUnits).area, 3.141593 * 4, 1e-9);
}

TEST(CrossingFlowArea, AValueThatIsNotANumberIsReportedByCulvertAndValue)
{
    EnergyCulvertData d = culvert("Circular", "48", "", "1");
    d.CULVERT_TYPE = "MCC";
    d.length = {"100", "", ""};
    d.shape = {"Circular", "", ""};
    d.rise = {"2 ft", "", ""};
    CrossingArea a = compute_crossing_flow_area(d, common::kEnglishUnits);
    EXPECT_FALSE(a.area.has_value());
    EXPECT_NE(a.failure.find("culvert #2"), std::string::npos) << a.failure;
    EXPECT_NE(a.failure.find("\"2 ft\""), std::string::npos) << a.failure;

    d.rise[0] = "24";
    d.length[0] = "long";
    a = compute_crossing_flow_area(d, common::kEnglishUnits);
    EXPECT_FALSE(a.area.has_value());
    EXPECT_NE(a.failure.find("length \"long\""), std::string::npos) << a.failure;

    a = compute_crossing_flow_area(culvert("Box", "48", "", "1"), common::kEnglishUnits);
    EXPECT_FALSE(a.area.has_value());
    EXPECT_NE(a.failure.find("culvert #1"), std::string::npos) << a.failure;
    EXPECT_FALSE(compute_crossing_flow_area(culvert("Circular", "48", "", ""), common::kEnglishUnits).area.has_value());
}

TEST(NeedsVerdict, ComparesTheTextsAsShown)
{
    struct Case {
        const char* permissible;
        const char* two_year;
        const char* verdict;
        bool analyze;
        bool warning = false;
    };
    const Case cases[] = {
        {"5.00", "5.00", "NOT REQUIRED!", false},
        {"5.00", "5.01", "REQUIRED!", true},
        {"5.00", "4.99", "NOT REQUIRED!", false},
        {"", "0.5", "", false, true},  // no 2-year outlet depth, no permissible velocity: no verdict
        {"5.00", "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.permissible) + " vs " + c.two_year);
        const NeedsVerdict v = compare_velocities(c.permissible, c.two_year);
        EXPECT_EQ(v.verdict, c.verdict);
        EXPECT_EQ(v.analyze_enabled, c.analyze);
        EXPECT_EQ(v.warning, c.warning);
    }
    EXPECT_EQ(compare_velocities("", "0.5").message, kMissingPermissibleMessage);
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

// Fault: the outlet data took the level's whole discharge even where the saved
// results put part of it over the road; the barrels carry the level's discharge
// less the road's flow, and where the saved row cannot give that share it is said
// so, not replaced by the level's total.
TEST(OutletFroude, TheEquivalentDepthOfOneBarrelsFlow)
{
    struct Case {
        const char* name;
        const char* shape;
        const char* yo;
        const char* Vo;
        const char* Q;
        const char* barrels;
        double dE;        // hand calculation
        const char* FRo;  // the basins' txtFRo
    };
    const Case cases[] = {
        // A box's equivalent depth is its outlet depth, whatever the count: FR = 10 / (32.2 x 2)^0.5 = 1.25.
        {"box", "Box", "2.00", "10.00", "120", "1", 2.0, "1.25"},
        {"twin boxes", "Box", "2.00", "10.00", "240", "2", 2.0, "1.25"},
        // One 48-in pipe, 196 cfs at 15.60 ft/s: dE = (196 / 15.6 / 2)^0.5 = 2.506 ft,
        // FR = 15.6 / (32.2 x 2.506)^0.5 = 1.74 (not 15.6 / (32.2 x 4.00)^0.5 = 1.37 of the full depth).
        {"one 48-in pipe", "Circular", "4.00", "15.60", "196.0", "1", 2.506402, "1.74"},
        // Twin 48-in pipes, 392 cfs in all at 15.60 ft/s: each carries 196, so dE = (392 / 2 / 15.6 / 2)^0.5
        // = 2.506 ft and FR = 1.74 as for one pipe; all the discharge over one barrel's velocity gave
        // dE = (392 / 15.6 / 2)^0.5 = 3.545 ft and FR = 1.46.
        {"twin 48-in pipes", "Circular", "4.00", "15.60", "392.0", "2", 2.506402, "1.74"},
        // A count of 2.5 barrels is read as 2 (halves to even); 0 as 1.
        {"a count of 2.5", "Circular", "4.00", "15.60", "392.0", "2.5", 2.506402, "1.74"},
        {"a count of 0", "Circular", "4.00", "15.60", "196.0", "0", 2.506402, "1.74"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutletFroudeNumber f = outlet_froude_number(c.shape, c.yo, c.Vo, c.Q, *barrel_count(c.barrels), 32.2);
        ASSERT_TRUE(f.dE && f.FRo) << f.failure;
        EXPECT_NEAR(*f.dE, c.dE, 5e-7);
        EXPECT_EQ(common::format_fixed(*f.FRo, 2), c.FRo);
    }
}

// Fault: results saved for other discharges than the culvert's were taken as the
// culvert's own outlet figures.
TEST(TailwaterOverOutlet, TheSurfaceLessTheOutletsOwnBed)
{
    struct Case {
        const char* what;
        const char* surface;        // CELEVTW
        const char* channel_depth;  // CDEPTHTW1
        const char* invert;         // the outlet's OUT_ELEV
        const char* depression;     // C_DEPRESSION, in
        const char* tailwater;
    };
    const Case cases[] = {
        {"channel bottom typed at the outlet", "101.75", "1.75", "100.00", "", "1.75"},
        {"same surface, channel bottom typed 0.65 ft lower", "101.75", "2.40", "100.00", "", "1.75"},
        {"a depressed bed of 6 in", "101.75", "1.75", "100.00", "6", "1.25"},
        {"surface below the bed", "99.50", "3.75", "100.00", "", "0.00"},
        {"no tailwater computed (both cleared)", "0.0", "0.0", "100.00", "", ""},
        {"a surface at elevation 0 with a depth", "0.00", "1.20", "-2.00", "", "2.00"},
        {"no outlet invert", "101.75", "1.75", "", "", ""},
        {"a depression that is not a number", "101.75", "1.75", "100.00", "x", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EnergyCulvertData culvert = energy_culvert_data({{"OUT_ELEV", c.invert}, {"C_DEPRESSION", c.depression}});
        const std::map<std::string, std::string> row{{"CELEVTW", c.surface}, {"CDEPTHTW1", c.channel_depth}};
        EXPECT_EQ(tailwater_over_outlet(culvert, row, DischargeLevel::Check, 0, common::kEnglishUnits), c.tailwater);
    }
    // Metric: a 150-mm depression under a surface 1.00 m above the invert.
    const EnergyCulvertData metric = energy_culvert_data({{"OUT_ELEV", "30.00"}, {"C_DEPRESSION", "150"}});
    EXPECT_EQ(tailwater_over_outlet(metric, {{"DELEVTW", "31.00"}, {"DDEPTHTW1", "1.00"}}, DischargeLevel::Design, 0,
                                    common::kMetricUnits),
              "0.85");
    // Culvert #2 of a crossing stands on its own bed.
    const EnergyCulvertData crossing = energy_culvert_data({{"OUT_ELEV", "100.00"}, {"OUT_ELEV2", "99.00"}});
    EXPECT_EQ(tailwater_over_outlet(crossing, {{"MELEVTW", "101.00"}, {"MDEPTHTW1", "1.00"}}, DischargeLevel::Max, 1,
                                    common::kEnglishUnits),
              "2.00");
}

// Regression: a constant tailwater elevation or a rating curve showed a tailwater velocity of 0.0
// that the solve never computed.
TEST(TailwaterOverOutlet, AChannelVelocityOnlyWhereTheSolveComputedOne)
{
    const std::map<std::string, std::string> row{{"DELEVTW", "101.50"}, {"DDEPTHTW1", "1.50"}, {"DVELTW", "0.0"}};
    for (const char* option : {"TWE", "TRC"})
        EXPECT_EQ(tailwater_velocity(energy_culvert_data({{"TWOPTIONVAL", option}}), row, DischargeLevel::Design), "")
            << option;
    for (const char* option : {"REC", "TRI", "TRA", "IRR"})
        EXPECT_EQ(tailwater_velocity(energy_culvert_data({{"TWOPTIONVAL", option}}), row, DischargeLevel::Design), "0.0")
            << option;  // a channel's computed 0 stays
    const std::map<std::string, std::string> none{{"DELEVTW", "0.0"}, {"DDEPTHTW1", "0.0"}, {"DVELTW", "0.0"}};
    EXPECT_EQ(tailwater_velocity(energy_culvert_data({{"TWOPTIONVAL", "REC"}}), none, DischargeLevel::Design), "");
}

// The section of a crossing's other culvert at its outlet, from its flow area.
TEST(NeedsVerdict, ABedMaterialTheMethodDoesNotKnowRequiresProtection)
{
    const auto v = unknown_bed_verdict("Gravel Mix");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->verdict, "REQUIRED!");
    EXPECT_TRUE(v->analyze_enabled);
    EXPECT_EQ(v->message.rfind("\"Gravel Mix\" is not one of the bed materials the method knows", 0), 0u) << v->message;
    for (const BedMaterial& bed : kBedMaterials) EXPECT_FALSE(unknown_bed_verdict(bed.name)) << bed.name;
    EXPECT_TRUE(unknown_bed_verdict("boulders"));  // the names are exact, case included
}

