// Outlet data of a level, the Froude number, the older flanking texts, the
// crossing's flow area and the verdict.
#include "common/number_text.h"
#include "energy/core/needs_evaluation.h"
#include "energy/core/needs_outlet_data.h"
#include "energy/core/outlet_flow.h"
#include "energy/core/outlet_section.h"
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

TEST(LevelOutletData, EachLevelTakesItsOwnColumns)
{
    std::map<std::string, std::string> culvert{
        {"DESIGNDISCHARGE", "60.0"}, {"MAXQ", "80.0"}, {"CHECKQ", "100.0"}, {"OUT_ELEV", "100.00"}};
    std::map<std::string, std::string> results;
    for (const LevelColumns& c : kLevelColumns)
        for (std::string_view col : {c.perimeter, c.area, c.hydraulic_radius, c.depth, c.velocity, c.tailwater_depth,
                                     c.tailwater_velocity})
            results[std::string(col)] = "v" + std::string(col);
    const auto levels = level_outlet_data(energy_culvert_data(culvert), results, common::kEnglishUnits);
    const LevelBoxes& max = levels[static_cast<int>(DischargeLevel::Max)];
    EXPECT_EQ(max.E_Discharge, "80.0");
    EXPECT_EQ(max.E_Peri, "vMPERI");
    EXPECT_EQ(max.E_Area, "vMAREA");
    EXPECT_EQ(max.E_HydRad, "vMHYDRAD");
    EXPECT_EQ(max.dn_C, "vDN_MAX");
    EXPECT_EQ(max.V_C, "vMOUTLETVEL");
    EXPECT_EQ(max.dn_TW, "");  // no saved tailwater surface: no tailwater over the outlet
    results["MELEVTW"] = "101.80";
    EXPECT_EQ(level_outlet_data(energy_culvert_data(culvert), results, common::kEnglishUnits)[1].dn_TW, "1.80");
    EXPECT_EQ(max.V_TW, "vMVELTW");
    EXPECT_EQ(levels[2].dn_C, "vDN_CHK");
    EXPECT_EQ(levels[0].dn_C, "vDN_DES");

    const auto unsolved = level_outlet_data(energy_culvert_data(culvert), std::nullopt, common::kEnglishUnits);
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
TEST(BarrelsDischarge, TheLevelsDischargeLessTheRoadsFromTheSavedRow)
{
    using Row = std::map<std::string, std::string>;
    const Row culvert{{"CULVERT_TYPE", "SCC"}, {"C_NUMBER", "1"}, {"DESIGNDISCHARGE", "250"},
                      {"MAXQ", "250"},        {"CHECKQ", "300"}};
    // What a saved row holds of a level below the road: its headwater at or under the
    // road, no share in the per-culvert row, no flow over the road.
    const Row below{{"MINROADELE", "110.00"}, {"DCONTROLHWEL", "109.50"}, {"CCONTROLHWEL", "110.00"},
                    {"DQICP1", "0.0"},        {"CQICP1", "0.0"},          {"Q_OVERTOP", "0.0"},
                    {"DOUTLETVEL", "15.60"},  {"COUTLETVEL", "16.10"}};
    const auto with = [](Row row, const Row& fields) {
        for (const auto& [k, v] : fields) row[k] = v;
        return row;
    };
    struct Case {
        const char* name;
        Row culvert;
        std::optional<Row> results;
        DischargeLevel level;
        const char* shown;  // the discharge shown; "" where the row cannot give it
    };
    const Row mcc = with(culvert, {{"CULVERT_TYPE", "MCC"}, {"C_LENGTH2", "80"}});
    const Case cases[] = {
        // Hand calculation: Q barrels = Q level - Q road.
        {"below the road: the whole level", culvert, below, DischargeLevel::Design, "250"},
        {"headwater at the road is not over it", culvert, below, DischargeLevel::Check, "300"},
        {"Design over the road: its kept share, 250 - 54 = 196", culvert,
         with(below, {{"DCONTROLHWEL", "110.62"}, {"DQICP1", "196.0"}}), DischargeLevel::Design, "196.0"},
        {"Check over the road: its kept share", culvert,
         with(below, {{"CCONTROLHWEL", "110.80"}, {"CQICP1", "221.3"}}), DischargeLevel::Check, "221.3"},
        {"Max over the road: 250 - Q_OVERTOP 54.0", culvert, with(below, {{"Q_OVERTOP", "54.0"}}),
         DischargeLevel::Max, "196.0"},
        {"a dry culvert leaves it all to the road", culvert,
         with(below, {{"DCONTROLHWEL", "112.10"}, {"DOUTLETVEL", "0.00"}}), DischargeLevel::Design, "0.0"},
        {"over the road with no share and an outlet velocity the solve did not compute", culvert,
         with(below, {{"DCONTROLHWEL", "110.62"}, {"DOUTLETVEL", ""}}), DischargeLevel::Design, ""},
        {"over the road with a share that is not a number", culvert,
         with(below, {{"DCONTROLHWEL", "110.62"}, {"DQICP1", "1.9.6"}}), DischargeLevel::Design, ""},
        {"more over the road than the level", culvert, with(below, {{"Q_OVERTOP", "260.0"}}), DischargeLevel::Max,
         ""},
        {"broken-back: the same rows", with(culvert, {{"CULVERT_TYPE", "BBC"}}),
         with(below, {{"Q_OVERTOP", "10.5"}}), DischargeLevel::Max, "239.5"},
        {"crossing: culvert 1's discharge", mcc, with(below, {{"DQICP1", "80.4"}}), DischargeLevel::Design, "80.4"},
        {"crossing: no Max share kept", mcc, below, DischargeLevel::Max, ""},
        {"crossing of culvert 1 alone: Max less the road", with(mcc, {{"C_LENGTH2", ""}}),
         with(below, {{"Q_OVERTOP", "20.0"}}), DischargeLevel::Max, "230.0"},
        {"no saved results: the level's own text", culvert, std::nullopt, DischargeLevel::Design, "250"},
        {"a row without overtopping columns", culvert, Row{}, DischargeLevel::Max, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BarrelsDischarge b = barrels_discharge(energy_culvert_data(c.culvert), c.results, c.level);
        EXPECT_EQ(b.text, c.shown);
        EXPECT_EQ(b.unknown.empty(), std::string(c.shown) != "" || !c.results) << b.unknown;
        // The level boxes show it, with the note where it is not known.
        const LevelBoxes boxes = level_outlet_data(energy_culvert_data(c.culvert), c.results, common::kEnglishUnits)[static_cast<int>(c.level)];
        EXPECT_EQ(boxes.E_Discharge, c.shown);
        EXPECT_EQ(boxes.discharge_note, b.unknown);
    }
}

// Fault guarded: a single or broken-back culvert overtopped by 1 cfs (cms) or
// less has no share in its saved row (the solve keeps one only where the road
// carries more), so its discharge was "not known ... solve again" however often
// it was solved. The level's discharge is used, and the note says that the
// little that goes over the road is counted with the barrels.
TEST(BarrelsDischarge, ARoadTakingAtMostOneCfsIsCountedWithTheBarrelsAndSaidSo)
{
    using Row = std::map<std::string, std::string>;
    const Row results{{"MINROADELE", "110.00"}, {"DCONTROLHWEL", "110.01"}, {"CCONTROLHWEL", "110.02"},
                      {"DQICP1", "0.0"},        {"CQICP1", ""},             {"DOUTLETVEL", "15.60"},
                      {"COUTLETVEL", "16.10"}};
    for (const char* type : {"SCC", "BBC"})
        for (const DischargeLevel level : {DischargeLevel::Design, DischargeLevel::Check}) {
            SCOPED_TRACE(std::string(type) + (level == DischargeLevel::Design ? " Design" : " Check"));
            const Row culvert{{"CULVERT_TYPE", type}, {"C_NUMBER", "1"}, {"DESIGNDISCHARGE", "250"},
                              {"MAXQ", "250"},        {"CHECKQ", "300"}};
            const BarrelsDischarge b = barrels_discharge(energy_culvert_data(culvert), results, level);
            EXPECT_EQ(b.text, level == DischargeLevel::Design ? "250" : "300");
            EXPECT_EQ(b.unknown, "");
            EXPECT_NE(b.aside.find("at most 1 cfs (1 cms) goes over it"), std::string::npos) << b.aside;
            EXPECT_NE(b.aside.find("counted with the barrels' discharge"), std::string::npos) << b.aside;
            const LevelBoxes boxes = level_outlet_data(energy_culvert_data(culvert), results, common::kEnglishUnits)[static_cast<int>(level)];
            EXPECT_EQ(boxes.E_Discharge, b.text);
            EXPECT_EQ(boxes.discharge_note, "");
            EXPECT_EQ(boxes.discharge_aside, b.aside);
        }
}

// Fault: the needs window showed an overtopped level's discharge in the barrels (76.8 of a
// design discharge of 250 with 173.2 over the road) with no word; the report names it the
// barrels' and gives the level's beside it. The window's boxes now say the same.
TEST(BarrelsDischarge, ADischargeInTheBarrelsNamesTheLevelsOwnBesideIt)
{
    struct Case {
        const char* level_discharge;
        const char* barrels;
        const char* beside;  // empty: the barrels carry it all
    };
    const Case cases[] = {
        {"250.0", "76.8", "Discharge in the barrels. The Design level's discharge is 250.0, of which 173.2 goes over "
                          "the road."},
        {"250", "250.0", ""},      // the whole level, shown with another number of places
        {"250.04", "250.0", ""},   // the same to one place
        {"", "", ""},              // no discharge
        {"250.0", "", ""},         // not known: the note of the unknown share says so instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level_discharge) + " / " + c.barrels);
        EnergyCulvertData single;
        single.CULVERT_TYPE = "SCC";
        single.DESIGNDISCHARGE = c.level_discharge;
        EXPECT_EQ(level_discharge_beside(single, std::nullopt, DischargeLevel::Design, c.barrels), c.beside);
        EXPECT_EQ(barrels_carry_part(c.level_discharge, c.barrels), *c.beside != '\0');
    }
    // The level boxes carry it for an overtopped level whose share the saved row keeps.
    const std::map<std::string, std::string> culvert{
        {"CULVERT_TYPE", "SCC"}, {"C_NUMBER", "1"}, {"DESIGNDISCHARGE", "250.0"}, {"MAXQ", "250.0"}, {"CHECKQ", "300.0"}};
    const std::map<std::string, std::string> results{{"DQICP1", "76.8"}, {"DCONTROLHWEL", "110.50"},
                                                     {"MINROADELE", "110.00"}, {"DQD", "250.0"}};
    const LevelBoxes design = level_outlet_data(energy_culvert_data(culvert), results, common::kEnglishUnits)[0];
    EXPECT_EQ(design.E_Discharge, "76.8");
    EXPECT_EQ(design.discharge_aside, cases[0].beside);
}

// Fault: in a crossing of several culverts, culvert 1's share was said to leave the rest of the
// level's discharge "over the road", though it goes through the other culverts (a crossing that
// does not overtop at all read "of which 120.0 goes over the road").
TEST(BarrelsDischarge, ACrossingsRestGoesThroughItsOtherCulvertsAndWhatTheyLeaveOverTheRoad)
{
    struct Case {
        const char* what;
        const char* second_length;  // culvert 2's length: none, the crossing is culvert 1 alone
        const char* share2;
        const char* share3;
        const char* beside;
    };
    const Case cases[] = {
        // 200 = 80 + 70 + 50: nothing over the road.
        {"below the road", "80", "70.0", "50.0",
         "Discharge in culvert 1's barrels. The Check level's discharge is 200.0, of which 120.0 goes through the "
         "crossing's other culverts."},
        // 200 - 80 - (50 + 40) = 30 over the road.
        {"over the road", "80", "50.0", "40.0",
         "Discharge in culvert 1's barrels. The Check level's discharge is 200.0, of which 90.0 goes through the "
         "crossing's other culverts and 30.0 over the road."},
        {"culvert 1 alone", "", "", "",
         "Discharge in the barrels. The Check level's discharge is 200.0, of which 120.0 goes over the road."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> culvert{
            {"CULVERT_TYPE", "MCC"}, {"C_NUMBER", "1"},       {"DESIGNDISCHARGE", "150.0"},
            {"MAXQ", "300.0"},       {"CHECKQ", "200.0"},    {"C_LENGTH2", c.second_length}};
        const std::map<std::string, std::string> results{
            {"CQICP1", "80.0"}, {"CQICP2", c.share2}, {"CQICP3", c.share3}, {"CQD", "200.0"}};
        const LevelBoxes check = level_outlet_data(energy_culvert_data(culvert), results, common::kEnglishUnits)[2];
        EXPECT_EQ(check.E_Discharge, "80.0");
        EXPECT_EQ(check.discharge_aside, c.beside);
    }
}

// Fault: the needs window of a crossing took the level row's outlet velocity as culvert 1's,
// but the row shows the culvert the solve names for the level: beside culvert 1's depth and
// area stood the box's 7.07 ft/s, where culvert 1's share of 89.9 cfs over 7.45 sq ft is 12.07;
// the 2-year velocity of the verdict and the dissipators' velocity could be another culvert's.
TEST(OutletVelocity, CulvertOnesOwnInACrossingOfSeveral)
{
    struct Case {
        const char* what;
        const char* type;
        const char* second_length;
        const char* barrels;
        DischargeLevel level;
        const char* share;         // culvert 1's saved discharge at the level
        const char* area;          // culvert 1's saved flow area at the level
        const char* row_velocity;  // the level row's outlet velocity
        const char* shown;
    };
    const Case cases[] = {
        // Hand: 80.0 / (1 x 6.40) = 12.50, not the row's 7.07.
        {"crossing, Check", "MCC", "80", "1", DischargeLevel::Check, "80.0", "6.40", "7.07", "12.50"},
        // Hand: 120.0 / (2 x 6.00) = 10.00 in each barrel of culvert 1.
        {"crossing, Design, twin barrels", "MCC", "80", "2", DischargeLevel::Design, "120.0", "6.00", "7.07", "10.00"},
        // The row is culvert 1's where its velocity agrees within the rounding of the saved
        // share and area: 42.8 / 4.29 = 9.977, and the solve's own 9.97 is shown as saved.
        {"crossing whose row is culvert 1", "MCC", "80", "1", DischargeLevel::Design, "42.8", "4.29", "9.97", "9.97"},
        {"crossing, Max: culvert 1's share is not kept", "MCC", "80", "1", DischargeLevel::Max, "", "7.45", "7.07", ""},
        {"crossing of culvert 1 alone: the row's", "MCC", "", "1", DischargeLevel::Check, "80.0", "6.40", "7.07", "7.07"},
        {"single culvert: the row's", "SCC", "", "1", DischargeLevel::Check, "80.0", "6.40", "7.07", "7.07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> culvert{
            {"CULVERT_TYPE", c.type}, {"C_NUMBER", c.barrels}, {"DESIGNDISCHARGE", "250.0"},
            {"MAXQ", "500.0"},        {"CHECKQ", "200.0"},     {"C_LENGTH2", c.second_length}};
        const std::string p(1, "DMC"[static_cast<int>(c.level)]);
        std::map<std::string, std::string> results{{p + "AREA", c.area}, {p + "OUTLETVEL", c.row_velocity},
                                                   {"DQD", "250.0"}, {"MQD", "500.0"}, {"CQD", "200.0"}};
        if (c.level != DischargeLevel::Max) results[p + "QICP1"] = c.share;
        const LevelBoxes boxes = level_outlet_data(energy_culvert_data(culvert), results, common::kEnglishUnits)[static_cast<int>(c.level)];
        EXPECT_EQ(boxes.V_C, c.shown);
    }
}

// Fault guarded: a crossing's verdict compared culvert 1's own 2-year velocity only, so a crossing
// whose other culvert leaves faster could be judged "NOT REQUIRED!" on the slower outlet.
TEST(OutletVelocity, TheFasterOutletOfACrossingGivesTheTwoYearVelocity)
{
    struct Case {
        const char* what;
        const char* share;        // culvert 1's saved check discharge; area 6.40, one barrel
        const char* row_velocity; // the saved Check row's
        const char* row_invert;   // the row's CHWICEL - CHWIC
        const char* velocity;
        const char* decided;      // the start of the words
        const char* outlet;       // the report's words on whose outlet
    };
    const Case cases[] = {
        // Hand: culvert 1's own 80.0 / 6.40 = 12.50 against the row's 7.07.
        {"culvert 1 faster", "80.0", "7.07", "99.50", "12.50",
         "Culvert #1 decided: its own 2-year outlet velocity 12.50 ft/sec is not below that of culvert #3, 7.07 ft/sec.",
         "culvert #1's own outlet"},
        // Hand: 32.0 / 6.40 = 5.00 against the row's 9.41 of culvert #3 (invert 99.50).
        {"another culvert faster", "32.0", "9.41", "99.50", "9.41",
         "Culvert #3 decided: its 2-year outlet velocity 9.41 ft/sec is above culvert #1's own 5.00 ft/sec.",
         "culvert #3's outlet, the faster"},
        // Culverts #1 and #2 stand on the same invert: the row cannot say which.
        {"the row's culvert not told", "32.0", "9.41", "100.00", "9.41",
         "The culvert of the saved Check row decided: its 2-year outlet velocity "
         "9.41 ft/sec is above culvert #1's own 5.00 ft/sec.",
         "the Check row culvert's outlet"},
        {"no share of culvert 1 kept", "", "9.41", "99.50", "9.41",
         "Culvert #3 decided: its 2-year outlet velocity 9.41 ft/sec (culvert #1's own is not known).",
         "culvert #3's outlet, the faster"},
        {"no row velocity", "80.0", "", "99.50", "12.50",
         "Culvert #1 decided: its own 2-year outlet velocity 12.50 ft/sec (the saved Check row keeps no velocity).",
         "culvert #1's own outlet"},
        {"neither", "", "", "99.50", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> culvert{
            {"CULVERT_TYPE", "MCC"}, {"C_NUMBER", "1"},     {"CHECKQ", "200.0"},   {"C_LENGTH2", "80"},
            {"C_LENGTH3", "80"},     {"IN_ELEV", "100.00"}, {"IN_ELEV2", "100.00"}, {"IN_ELEV3", "99.50"}};
        const double hw = 4.25;
        const std::map<std::string, std::string> results{
            {"CAREA", "6.40"}, {"COUTLETVEL", c.row_velocity}, {"CQD", "200.0"}, {"CQICP1", c.share},
            {"CHWIC", "4.25"}, {"CHWICEL", common::format_fixed(*common::parse_number(c.row_invert) + hw, 2)}};
        const TwoYearVelocity v = two_year_outlet_velocity(energy_culvert_data(culvert), results, "ft/sec");
        EXPECT_EQ(v.text, c.velocity);
        EXPECT_EQ(v.decided, c.decided);
        EXPECT_EQ(v.outlet, c.outlet);
    }
    // One culvert: the check level's velocity, and no words.
    const std::map<std::string, std::string> single{{"CULVERT_TYPE", "SCC"}, {"C_NUMBER", "1"}, {"CHECKQ", "200.0"}};
    const TwoYearVelocity one =
        two_year_outlet_velocity(energy_culvert_data(single), std::map<std::string, std::string>{{"COUTLETVEL", "7.07"}}, "ft/sec");
    EXPECT_EQ(one.text, "7.07");
    EXPECT_EQ(one.decided, "");
    EXPECT_EQ(one.outlet, "");
}

// Fault guarded: the equivalent depth took all barrels' discharge over one
// barrel's velocity, so for twin pipes dE came out 2^0.5 too large and the
// Froude number too small, on the unsafe side of the basins' limits. HEC-14's
// equivalent depth is that of one barrel's flow area, (Q / N) / Vo.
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
TEST(StaleResults, ALevelSolvedForAnotherDischargeShowsNoFigures)
{
    EnergyCulvertData c;
    c.CULVERT_TYPE = "SCC";
    c.DESIGNDISCHARGE = "60";
    c.MAXQ = "80.0";
    c.CHECKQ = "100.04";  // shown as the solve writes it: 100.0
    std::map<std::string, std::string> row{{"DQD", "50.0"},     {"MQD", ""},     {"CQD", "100.0"},
                                           {"DN_DES", "2.00"},  {"DN_MAX", "2.50"}, {"DN_CHK", "1.00"},
                                           {"DOUTLETVEL", "10.00"}};
    auto levels = level_outlet_data(c, row, common::kEnglishUnits);
    const LevelBoxes& design = levels[static_cast<int>(DischargeLevel::Design)];
    EXPECT_TRUE(design.stale);
    EXPECT_EQ(design.E_Discharge + design.dn_C + design.V_C, "");
    EXPECT_NE(design.discharge_note.find("solved for a discharge of 50.0"), std::string::npos) << design.discharge_note;
    EXPECT_NE(design.discharge_note.find("now 60.0"), std::string::npos) << design.discharge_note;
    // An empty MQD cannot tell; a CQD equal at one decimal is current.
    EXPECT_FALSE(levels[static_cast<int>(DischargeLevel::Max)].stale);
    EXPECT_EQ(levels[static_cast<int>(DischargeLevel::Max)].dn_C, "2.50");
    EXPECT_FALSE(levels[static_cast<int>(DischargeLevel::Check)].stale);

    // A row without its solved discharge: culvert 1's share larger than the level tells.
    row["DQD"] = "";
    row["DQICP1"] = "75.0";
    levels = level_outlet_data(c, row, common::kEnglishUnits);
    EXPECT_TRUE(levels[0].stale);
    EXPECT_NE(levels[0].discharge_note.find("DQICP1"), std::string::npos) << levels[0].discharge_note;
    // Fault: a crossing whose culvert 1 carries the whole level keeps a share a little above it
    // (the flow split's march stops at the first headwater whose total reaches the level, 100.1
    // for 100.0); those current results were called out of date and the figures withheld.
    EnergyCulvertData mcc = c;
    mcc.CULVERT_TYPE = "MCC";
    mcc.DESIGNDISCHARGE = "100.0";
    row["DQD"] = "100.0";
    row["DQICP1"] = "100.1";
    levels = level_outlet_data(mcc, row, common::kEnglishUnits);
    EXPECT_FALSE(levels[0].stale) << levels[0].discharge_note;
    EXPECT_EQ(levels[0].E_Discharge, "100.0");  // the barrels carry no more than the level
    row["DQD"] = "";
    EXPECT_FALSE(level_outlet_data(mcc, row, common::kEnglishUnits)[0].stale);
    // Without a results row there is nothing to be out of date.
    EXPECT_EQ(stale_results_note(c, std::nullopt, DischargeLevel::Design), "");
}

// Regression: the needs window and the dissipators took the channel's depth over its own bottom
// as the tailwater depth, so two culverts under one water surface whose typed channel bottoms
// differ got different basins. The tailwater is the surface less each outlet's own bed.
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
TEST(OutletSection, DepthPerimeterAndRadiusOfAFlowArea)
{
    // A 36-in pipe holding 6.67 sq ft: a segment of (9 / 8)(t - sin t) = 6.67 gives t = 4.955 rad,
    // y = 1.5 (1 - cos(t / 2)) = 2.68 ft, P = 1.5 t = 7.43 ft.
    const auto pipe = barrel_section_at_area("Circular", 3, 0, 0, 60.0 / 9.0, common::kEnglishUnits);
    ASSERT_TRUE(pipe);
    EXPECT_NEAR(pipe->depth, 2.681, 0.001);
    EXPECT_NEAR(pipe->perimeter, 7.433, 0.002);
    // A 6 x 4 ft box holding 9 sq ft: 1.5 ft deep, P = 6 + 2 x 1.5.
    const auto box = barrel_section_at_area("Box", 4, 6, 0, 9, common::kEnglishUnits);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->depth, 1.5, 1e-9);
    EXPECT_NEAR(box->perimeter, 9, 1e-9);
    // A full box: the top slab is wall too; more than it holds is the full section.
    const auto full = barrel_section_at_area("Box", 4, 6, 1, 30, common::kEnglishUnits);
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->depth, 3, 1e-9);
    EXPECT_NEAR(full->perimeter, 2 * 3 + 2 * 6, 1e-9);
    // A depressed pipe: the area above the bed, the bed's chord in the perimeter.
    const auto depressed = barrel_section_at_area("Circular", 4, 0, 0.5, 3, common::kEnglishUnits);
    ASSERT_TRUE(depressed);
    EXPECT_NEAR(depressed->area, 3, 1e-6);
    // An elliptical barrel by the part-full regressions: the area comes back.
    const auto ellipse = barrel_section_at_area("Elliptical", 2.5, 4, 0, 4, common::kEnglishUnits);
    ASSERT_TRUE(ellipse);
    EXPECT_NEAR(ellipse->area, 4, 1e-6);
    EXPECT_GT(ellipse->depth, 0);
    EXPECT_LT(ellipse->depth, 2.5);
    for (double area : {0.0, -1.0}) EXPECT_FALSE(barrel_section_at_area("Circular", 3, 0, 0, area, common::kEnglishUnits));
    EXPECT_FALSE(barrel_section_at_area("Circular", 0, 0, 0, 1, common::kEnglishUnits));
}

// Regression: a bed material outside the sixteen got no verdict, with a message that the check
// level had no outlet depth, which was untrue.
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

// Regression: the equivalent depth of a crossing's culvert 1 was worked from its velocity as the
// box shows it, itself worked from the saved flow area (30.7 cfs over 7.10 sq ft = 4.3239, shown
// 4.32): dE = (30.7 / 4.32 / 2)^0.5 = 1.8850 gave 1.89, where the area it came from gives
// (7.10 / 2)^0.5 = 1.8841, 1.88.
TEST(OutletFroudeNumber, ADepthIsNotWorkedFromAVelocityRoundedFromItsArea)
{
    const EnergyCulvertData crossing = energy_culvert_data(
        {{"CULVERT_TYPE", "MCC"}, {"C_NUMBER", "1"}, {"C_SHAPE", "Circular"}, {"CHECKQ", "60.0"}, {"C_LENGTH2", "80"}});
    const std::map<std::string, std::string> row{{"CQD", "60.0"}, {"CQICP1", "30.7"}, {"CAREA", "7.10"},
                                                 {"COUTLETVEL", "9.00"}};
    const LevelBoxes check = level_outlet_data(crossing, row, common::kEnglishUnits)[2];
    ASSERT_EQ(check.V_C, "4.32");
    EXPECT_EQ(check.velocity_area, "7.10");
    const OutletFroudeNumber f =
        outlet_froude_number("Circular", check.dn_C, check.V_C, check.E_Discharge, 1, 32.2, check.velocity_area);
    ASSERT_TRUE(f.dE);
    EXPECT_EQ(common::format_fixed(*f.dE, 2), "1.88");
    // A velocity that is the solve's own keeps Q / N / V: no area is handed on with it.
    const EnergyCulvertData single = energy_culvert_data({{"CULVERT_TYPE", "SCC"}, {"C_NUMBER", "1"}, {"CHECKQ", "30.7"}});
    EXPECT_EQ(level_outlet_data(single, std::map<std::string, std::string>{{"CAREA", "7.10"}, {"COUTLETVEL", "4.32"}},
                                common::kEnglishUnits)[2]
                  .velocity_area,
              "");
}
