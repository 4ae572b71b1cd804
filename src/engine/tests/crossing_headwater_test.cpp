// The inlet- and outlet-control headwaters of a crossing of non-conforming
// culverts: at every level each is the highest over the flowing culverts of what
// the culvert alone gives at its own share (inlet control: its bed plus its HDS-5
// headwater; outlet control: its outlet bed plus its ho and H). A culvert whose
// bed stands above the water carries nothing and sets no headwater.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

#include "common/number_text.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

using Record = solve_test::Record;

double number(const SolveResult& r, const std::string& key)
{
    const auto value = common::parse_number(r.results.at(key));
    EXPECT_TRUE(value) << key << " = \"" << r.results.at(key) << "\"";
    return value.value_or(NAN);
}

std::string exact_text(double value)
{
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

// Culvert row i (0 = culvert 1) of a crossing as a culvert of its own, carrying q
// in each of its barrels at every level, under a road high enough never to overtop.
Record culvert_alone(const Record& crossing, int i, double q)
{
    Record r = crossing;
    r["CULVERT_TYPE"] = "SCC";
    const std::string s = i == 0 ? "" : std::to_string(i + 1);
    for (const char* field : {"C_SHAPE", "C_DIARISE", "C_SPAN", "C_LENGTH", "IN_ELEV", "OUT_ELEV", "C_MANNING",
                              "C_N_BED", "C_DEPRESSION"}) {
        const auto it = crossing.find(field + s);
        r[field] = it == crossing.end() ? "" : it->second;
    }
    r["C_NUMBER"] = "1";
    for (int k = 2; k <= 4; ++k) r["C_LENGTH" + std::to_string(k)] = "";
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = exact_text(q);
    r["RWOPTIONVAL"] = "CRE";
    r["ROADELMIN"] = "10000";
    return r;
}

// The outlet bed of culvert row i: its outlet invert plus its bed depression
// (typed in inches or millimetres).
double outlet_bed(const Record& r, int i, const char* units)
{
    const double per_length = std::string(units) == "ENGLISH" ? 12 : 1000;
    return column_number(r, culvert_column("OUT_ELEV", i)).value_or(NAN) +
           column_number(r, culvert_column("C_DEPRESSION", i)).value_or(0) / per_length;
}

Record metric_pipes(const char* d1, const char* in1, const char* out1, const char* d2, const char* in2,
                    const char* out2)
{
    Record r = solve_test::single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = d1;
    r["C_LENGTH"] = "40";
    r["IN_ELEV"] = in1;
    r["OUT_ELEV"] = out1;
    r["C_MANNING"] = "0.013";
    r["C_SHAPE2"] = "Circular";
    r["C_DIARISE2"] = d2;
    r["C_LENGTH2"] = "40";
    r["IN_ELEV2"] = in2;
    r["OUT_ELEV2"] = out2;
    r["C_NUMBER2"] = "1";
    r["C_MANNING2"] = "0.013";
    r["C_MATERIAL2"] = "Concrete";
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "98.5";
    r["INV_EL_RTTR"] = "98.0";
    r["ROADELMIN"] = "110.00";
    r["ROAD_L"] = "60";
    r["ROAD_WIDTH"] = "10";
    return r;
}

struct CrossingCase {
    const char* name;
    Record record;
    const char* units;
};

std::vector<CrossingCase> crossings()
{
    std::vector<CrossingCase> cases;

    // A 1500-mm and a 600-mm concrete pipe, the small one 0.6 m higher and steep. At
    // 2.5 cms the split leaves the large pipe about 2.4 cms: its headwater by HDS-5
    // form 1 is Hc + D (K X^M + Ks S) with X = 1.811 x 2.4 / (1.767 x 1.5^0.5) = 2.01,
    // K 0.0098, M 2: 0.80 + 0.26 ... about 1.18 m, on its bed at 100.00 (the crossing
    // showed 100.94: the critical velocity head of the large pipe was missing). At 5
    // cms the higher, smaller pipe governs.
    Record two = metric_pipes("1500", "100.00", "99.80", "600", "100.60", "98.50");
    two["DESIGNDISCHARGE"] = "2.5";
    two["MAXQ"] = "3.5";
    two["CHECKQ"] = "5.0";
    cases.push_back({"1500 and 600 mm pipes, metric", two, "METRIC"});

    // Beds 4 ft apart, more than the lower pipe's headwater at the design discharge:
    // at 30 cfs the 36-in pipe stands dry; at 300 cfs both carry flow.
    Record apart = solve_test::four_culvert_crossing();
    apart["C_LENGTH3"] = "";
    apart["IN_ELEV2"] = "104.00";
    apart["OUT_ELEV2"] = "102.00";
    apart["RWOPTIONVAL"] = "CRE";
    apart["ROADELMIN"] = "120.00";
    apart["DESIGNDISCHARGE"] = "30.0";
    apart["MAXQ"] = "150.0";
    apart["CHECKQ"] = "300.0";
    cases.push_back({"beds 4 ft apart, English", apart, "ENGLISH"});

    // A flat 48-in pipe and a steep 24-in pipe perched 0.5 ft higher: the small pipe
    // takes most of the flow and its headwater, on its higher bed, governs.
    Record perched = solve_test::four_culvert_crossing();
    perched["C_LENGTH3"] = "";
    perched["OUT_ELEV"] = "99.90";
    perched["C_DIARISE2"] = "24";
    perched["OUT_ELEV2"] = "95.50";
    perched["RWOPTIONVAL"] = "CRE";
    perched["ROADELMIN"] = "130.00";
    perched["DESIGNDISCHARGE"] = "100.0";
    perched["MAXQ"] = "120.0";
    perched["CHECKQ"] = "140.0";
    cases.push_back({"higher culvert governs, English", perched, "ENGLISH"});

    // Three pipes under a low roadway profile: the larger levels overtop, and the
    // culverts' shares come from the overtopping balance.
    Record overtopped = solve_test::four_culvert_crossing();
    overtopped["C_SHAPE3"] = "Circular";
    overtopped["C_SPAN3"] = "";
    overtopped["C_LENGTH4"] = "";
    cases.push_back({"three pipes overtopped, English", overtopped, "ENGLISH"});

    // Four pipes, culvert 1 with a depressed bed, the last level above the crossing's
    // full-flow capacity. (Pipes only: every culvert of a crossing takes culvert 1's
    // entrance loss, which a box alone with a pipe's inlet edge would not have.)
    Record pressure = solve_test::four_culvert_crossing();
    pressure["C_SHAPE3"] = "Circular";
    pressure["C_SPAN3"] = "";
    pressure["C_DEPRESSION"] = "6";
    pressure["C_N_BED"] = "0.030";
    pressure["RWOPTIONVAL"] = "CRE";
    pressure["ROADELMIN"] = "140.00";
    pressure["CHECKQ"] = "1500.0";
    cases.push_back({"pressure flow, culvert 1 depressed, English", pressure, "ENGLISH"});

    // The same four pipes, each on a 6-in bed of n 0.030, at 200, 600 and 900 cfs.
    Record beds = solve_test::four_culvert_crossing_on_beds();
    for (const char* field : {"C_SHAPE3", "C_SPAN3", "RWOPTIONVAL", "ROADELMIN", "CHECKQ"}) beds[field] = pressure[field];
    beds["MAXQ"] = "600.0";
    beds["CHECKQ"] = "900.0";
    cases.push_back({"four pipes on 6-in beds", beds, "ENGLISH"});
    cases.push_back({"four pipes on 6-in beds, metric", solve_test::to_metric(beds), "METRIC"});
    return cases;
}

}  // namespace

TEST(CrossingHeadwater, InletControlIsTheHighestFlowingCulvertAtItsOwnShare)
{
    for (const CrossingCase& c : crossings()) {
        SCOPED_TRACE(c.name);
        const SolveResult crossing = solve_culvert(c.record, c.units);
        ASSERT_EQ(crossing.status, SolveStatus::Solved) << solve_test::warnings(crossing);
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const LevelFigures& f = crossing.levels[level];
            const double Q = *level_discharge(c.record, level);
            // Continuity: the culverts (and the road) carry the level's discharge; the
            // split's headwater march stops at most one step above the balance.
            double carried = f.overtopped ? f.OvertopDischarge : 0;
            for (double q : f.CulvertDischarges) carried += q;
            EXPECT_NEAR(carried, Q, Q * 0.003);

            std::optional<double> highest;
            for (int i = 0; i < 4; ++i) {
                if (f.CulvertDischarges[i] <= 0) continue;  // dry: no headwater
                const SolveResult alone = solve_culvert(culvert_alone(c.record, i, f.CulvertDischarges[i]), c.units);
                ASSERT_NE(alone.status, SolveStatus::Refused) << alone.message;
                const double own = alone.levels[0].InletControlHwElevation;
                highest = highest ? std::max(*highest, own) : own;
            }
            ASSERT_TRUE(highest);
            EXPECT_NEAR(f.InletControlHwElevation, *highest, 0.001);
            // The controlling headwater is never below either control elevation.
            EXPECT_GE(f.ControllingHwElevation + 1e-9, f.InletControlHwElevation);
            EXPECT_GE(f.ControllingHwElevation + 1e-9, f.OutletControlHwElevation);
        }
    }
}

TEST(CrossingHeadwater, OutletControlIsTheHighestFlowingCulvertOnItsOwnOutletBed)
{
    // Fault: a crossing's outlet control put the largest ho of one culvert and the
    // largest H of another (with the largest friction term of a third) on the lowest
    // outlet bed, an elevation that described no culvert of the crossing. Each culvert
    // that carries flow stands as it would alone: its outlet bed + its ho + its H at its
    // own share; the crossing's elevation is the highest of them, with its ho and H.
    for (const CrossingCase& c : crossings()) {
        SCOPED_TRACE(c.name);
        const SolveResult crossing = solve_culvert(c.record, c.units);
        ASSERT_NE(crossing.status, SolveStatus::Refused) << crossing.message;
        double lowest = outlet_bed(c.record, 0, c.units);
        for (int i = 1; i <= find_culverts_in_use(c.record); ++i)
            lowest = std::min(lowest, outlet_bed(c.record, i, c.units));
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const LevelFigures& f = crossing.levels[level];
            std::optional<SolveResult> highest;
            std::array<std::optional<SolveResult>, 4> alone_at{};
            for (int i = 0; i < 4; ++i) {
                if (f.CulvertDischarges[i] <= 0) continue;  // dry: no outlet control
                // Alone, under the crossing's tailwater surface, the level's tailwater
                // elevation (its channel bottom typed at the culvert's own outlet bed).
                Record r = culvert_alone(c.record, i, f.CulvertDischarges[i]);
                r["TWOPTIONVAL"] = "TWE";
                r["INV_EL_RTTR"] = exact_text(outlet_bed(c.record, i, c.units));
                r["TW_ELEVATION"] = exact_text(*crossing.tailwater_surfaces[std::size_t(level)]);
                SolveResult alone = solve_culvert(r, c.units);
                ASSERT_EQ(alone.status, SolveStatus::Solved) << solve_test::warnings(alone);
                alone_at[std::size_t(i)] = alone;
                if (!highest || alone.levels[0].OutletControlHwElevation > highest->levels[0].OutletControlHwElevation)
                    highest = std::move(alone);
            }
            ASSERT_TRUE(highest);
            EXPECT_NEAR(f.OutletControlHwElevation, highest->levels[0].OutletControlHwElevation, 0.001);
            // ho, H and EL ho shown in the level's row are those of the culvert the row
            // names (the one whose own controlling headwater stands highest), as alone.
            const int named = f.crossing_row.culvert;
            ASSERT_TRUE(named >= 0 && alone_at[std::size_t(named)]);
            // Alone, the surface is a typed elevation; in the crossing, the channel's bottom
            // plus its depth as marched (3.445 is 3.44499999999973 after 3445 steps): a figure
            // at a half-hundredth can round apart by 0.01, never more.
            for (const char* box : {"houtlet", "H_Outlet", "El_houtlet"})
                EXPECT_NEAR(*common::parse_number(crossing.results.at(box_key(box, level))),
                            *common::parse_number(alone_at[std::size_t(named)]->results.at(box_key(box, 0))), 0.0100001)
                    << box;
        }
    }
}

TEST(CrossingHeadwater, WhatEachCaseShows)
{
    const std::vector<CrossingCase> cases = crossings();
    // 1500 and 600 mm: the large pipe's own headwater on its bed, not its critical
    // depth plus the K term (100.94 before).
    const SolveResult two = solve_culvert(cases[0].record, "METRIC");
    EXPECT_GT(two.levels[0].CulvertDischarges[0], 2.2);
    EXPECT_NEAR(two.levels[0].InletControlHwElevation, 101.11, 0.02);
    // At 5 cms the higher, smaller pipe governs.
    const SolveResult alone600 = solve_culvert(culvert_alone(cases[0].record, 1, two.levels[2].CulvertDischarges[1]), "METRIC");
    EXPECT_NEAR(two.levels[2].InletControlHwElevation, alone600.levels[0].InletControlHwElevation, 0.001);
    EXPECT_GT(alone600.levels[0].InletControlHwElevation, 100.00 + number(two, "CHWIC") - 0.001);

    // Beds 4 ft apart: at 30 cfs the upper pipe carries nothing and the crossing is the
    // lower pipe alone; at 300 cfs both carry flow.
    const SolveResult apart = solve_culvert(cases[1].record, "ENGLISH");
    EXPECT_EQ(apart.levels[0].CulvertDischarges[1], 0);
    EXPECT_EQ(apart.results.at("DQICP2"), "0.0");
    EXPECT_LT(apart.levels[0].InletControlHwElevation, 104.00);
    EXPECT_GT(apart.levels[2].CulvertDischarges[1], 0);

    // Perched steep pipe: its headwater on its own (higher) bed governs.
    const SolveResult perched = solve_culvert(cases[2].record, "ENGLISH");
    const int named = perched.levels[0].crossing_row.culvert;
    ASSERT_GE(named, 0);
    EXPECT_NEAR(number(perched, box_key("hwicel", 0)), (named == 0 ? 100.00 : 100.50) + number(perched, "DHWIC"), 0.0101);

    // Overtopped: the larger levels overtop and the culverts carry what their
    // controlling headwater allows at the water level shown.
    const SolveResult over = solve_culvert(cases[3].record, "ENGLISH");
    EXPECT_FALSE(over.levels[0].overtopped);
    EXPECT_TRUE(over.levels[1].overtopped);
    EXPECT_TRUE(over.levels[2].overtopped);
}

TEST(CrossingHeadwater, CulvertAboveTheWaterSetsNoHeadwaterOrRatio)
{
    // Fault: a 1000-mm pipe at 100.0 beside two 1200 x 800 mm boxes at 101.0 carried
    // 0.5 cms alone, yet the crossing showed the boxes' invert, 101.00, and HW/D 1.00.
    Record r = solve_test::single_pipe();
    r["CULVERT_TYPE"] = "MCC";
    r["C_DIARISE"] = "1000";
    r["C_LENGTH"] = "30";
    r["IN_ELEV"] = "100.0";
    r["OUT_ELEV"] = "99.7";
    r["C_SHAPE2"] = "Box";
    r["C_DIARISE2"] = "800";
    r["C_SPAN2"] = "1200";
    r["C_LENGTH2"] = "30";
    r["IN_ELEV2"] = "101.0";
    r["OUT_ELEV2"] = "100.7";
    r["C_NUMBER2"] = "2";
    r["C_MANNING2"] = "0.012";
    r["C_MATERIAL2"] = "Concrete";
    r["TWOPTIONVAL"] = "TWE";
    r["TW_ELEVATION"] = "99.8";
    r["INV_EL_RTTR"] = "99.5";
    r["ROADELMIN"] = "105";
    r["ROAD_L"] = "60";
    r["ROAD_WIDTH"] = "10";
    r["DESIGNDISCHARGE"] = r["MAXQ"] = r["CHECKQ"] = "0.5";
    const SolveResult crossing = solve_culvert(r, "METRIC");
    ASSERT_EQ(crossing.status, SolveStatus::Solved) << solve_test::warnings(crossing);
    const SolveResult pipe = solve_culvert(culvert_alone(r, 0, 0.5), "METRIC");
    EXPECT_EQ(crossing.levels[0].CulvertDischarges[1], 0);
    EXPECT_EQ(crossing.results.at("DHWICEL"), pipe.results.at("DHWICEL"));  // 100.55 or so, not 101.00
    EXPECT_LT(crossing.levels[0].InletControlHwElevation, 101.0);
    EXPECT_EQ(crossing.results.at("DHWIC"), pipe.results.at("DHWIC"));
    // HW/D of the pipe, the largest culvert that carries flow, over its 1.0 m rise.
    EXPECT_EQ(crossing.results.at("hwbyd[0]"), common::format_fixed(number(crossing, "DCONTROLHWEL") - 100.0, 2));
    EXPECT_LT(number(crossing, "hwbyd[0]"), 0.9);
}

TEST(CrossingHeadwater, FrictionTakesEachCulvertsRoughnessAtItsOwnDischarge)
{
    // Fault: a depressed bed's composite roughness was taken at the depth of the
    // crossing's whole discharge through one culvert, not at the culvert's share.
    // Two identical 48-in pipes with a rough bed 12 in deep share 100 cfs; each
    // carries 50 cfs, and its friction head is the pipe's alone at 50 cfs.
    Record r = solve_test::four_culvert_crossing();
    r["C_LENGTH3"] = "";
    for (const char* s : {"", "2"}) {
        r[std::string("C_DIARISE") + s] = "48";
        r[std::string("C_DEPRESSION") + s] = "12";
        r[std::string("C_N_BED") + s] = "0.035";
        r[std::string("IN_ELEV") + s] = "100.00";
        r[std::string("OUT_ELEV") + s] = "98.00";
    }
    r["RWOPTIONVAL"] = "CRE";
    r["ROADELMIN"] = "130.00";
    r["DESIGNDISCHARGE"] = "100.0";
    const SolveResult crossing = solve_culvert(r, "ENGLISH");
    ASSERT_EQ(crossing.status, SolveStatus::Solved) << solve_test::warnings(crossing);
    const double share = crossing.levels[0].CulvertDischarges[0];
    EXPECT_NEAR(share, 50, 0.1);
    const SolveResult alone = solve_culvert(culvert_alone(r, 0, share), "ENGLISH");
    EXPECT_EQ(crossing.results.at("DH_OUTLET"), alone.results.at("DH_OUTLET"));
}

TEST(CrossingHeadwater, EveryFlowingCulvertAloneAtItsShareStandsAtThePool)
{
    // Fault: the crossing's culverts were handed shares by their Manning capacities,
    // so one culvert could stand metres under water while another, carrying the
    // rest, needed far less: no one pool. Each culvert that carries flow, alone at its
    // share under the same tailwater surface, needs the pool's level: the higher of
    // its inlet and outlet control is the crossing's controlling headwater.
    for (const CrossingCase& c : crossings()) {
        SCOPED_TRACE(c.name);
        const SolveResult crossing = solve_culvert(c.record, c.units);
        ASSERT_NE(crossing.status, SolveStatus::Refused) << crossing.message;
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(level);
            const LevelFigures& f = crossing.levels[level];
            const double pool = f.ControllingHwElevation;
            for (int i = 0; i < 4; ++i) {
                if (f.CulvertDischarges[i] <= 0) continue;
                SCOPED_TRACE(i);
                Record r = culvert_alone(c.record, i, f.CulvertDischarges[i]);
                r["TWOPTIONVAL"] = "TWE";
                r["INV_EL_RTTR"] = exact_text(outlet_bed(c.record, i, c.units));
                r["TW_ELEVATION"] = crossing.results.at(box_key("elevtw", level));
                const SolveResult alone = solve_culvert(r, c.units);
                ASSERT_NE(alone.status, SolveStatus::Refused) << alone.message;
                // A depressed bed's friction takes its roughness at the share, in the
                // crossing's balance as alone.
                EXPECT_NEAR(alone.levels[0].ControllingHwElevation, pool, 0.006);
            }
        }
    }
}
