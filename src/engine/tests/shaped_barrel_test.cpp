// Elliptical and arch barrels without a depressed bed: the section of the
// barrel itself, with nothing taken away below an undepressed bed and no bed
// width added to a perimeter that already runs along the invert.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "common/number_text.h"
#include "engine/core/section_geometry.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/work_state.h"
#include "engine_test_support.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

// A single 102 x 62-in concrete pipe-arch with a square-edged headwall, 200 ft
// at S 0.002, n 0.012, no depressed bed, under a road far above the water.
solve_test::Record pipe_arch_102x62()
{
    solve_test::Record r = solve_test::single_pipe();
    r["C_SHAPE"] = "ArchConc";
    r["C_DIARISE"] = "62";
    r["C_SPAN"] = "102";
    r["C_LENGTH"] = "200.00";
    r["IN_ELEV"] = "100.40";
    r["OUT_ELEV"] = "100.00";
    r["ROADELMIN"] = "130.00";
    r["DESIGNDISCHARGE"] = "400.0";
    r["MAXQ"] = "400.0";
    r["CHECKQ"] = "400.0";
    return r;
}

double number(const SolveResult& r, const std::string& key) { return *common::parse_number(r.results.at(key)); }

}  // namespace

// Fault: the full area of an undepressed pipe-arch was its section less the
// part-full regression's value at depth 0 (0.014 of the full area), and its
// hydraulic radius that area over the whole perimeter: 1.4 % too small each, so
// inlet control, the outlet velocity and the outlet-control head came out high.
TEST(ShapedBarrel, UndepressedPipeArchIsItsWholeSection)
{
    // Hand calculation, HDS-5 with the concrete pipe-arch regression of the section
    // (m = rise x span = 5.1667 x 8.5 = 43.917 sq ft):
    //   A = 0.7851 m^1.00055 = 34.551 sq ft (published 34.6), R = 0.2254 m^0.5205 = 1.614 ft.
    //   Full-flow capacity 1.486/0.012 x 34.551 x 1.614^(2/3) x 0.002^0.5 = 263.3 cfs < 400:
    //   the barrel flows full, V = 400 / 34.551 = 11.58 ft/s.
    //   Outlet control: H = (1 + Ke 0.5 + 29 x 0.012^2 x 200 / 1.614^(4/3)) V^2 / 2g
    //     = (1.5 + 0.4673) x 11.577^2 / 64.4 = 4.04 ft.
    //   Inlet control, submerged (Q / (A D^0.5) = 400 / (34.551 x 2.2730) = 5.093 >= 4):
    //   HW = D (c X^2 + Y - 0.5 S) = 5.1667 (0.0398 x 25.941 + 0.67 - 0.001) = 8.79 ft.
    // (Less the 1.4 %, the figures were HW 8.94, V 11.74 and H 4.17.)
    const SolveResult r = solve_culvert(pipe_arch_102x62(), "ENGLISH");
    ASSERT_NE(r.status, SolveStatus::Refused) << r.message;
    EXPECT_NEAR(number(r, "DHWIC"), 8.79, 0.006);
    EXPECT_NEAR(number(r, "DOUTLETVEL"), 11.58, 0.006);
    EXPECT_NEAR(number(r, "DH_OUTLET"), 4.04, 0.006);
}

// Fault: the part-full section of an undepressed arch added the span as a bed
// width to a wetted perimeter that already runs along the invert (29.85 = 21.35
// + 8.50 ft for this barrel full), so its normal depths and velocities were wrong.
TEST(ShapedBarrel, UndepressedPipeArchNormalDepthByManning)
{
    // Hand calculation: the same 102 x 62 pipe-arch at S = 0.01 with 150 cfs, by
    // Manning with the section's own part-full area and hydraulic radius (the
    // five-decimal regressions: Af = 0.7851 m^1.00055 = 34.551 sq ft,
    // Rf = 0.22535 m^0.52045 = 1.6135 ft). At y = 1.670 ft, q = y / r = 0.3233:
    //   A = Af (0.014 + 0.1913 q + 3.3671 q^2 - 3.634 q^3 + 1.0587 q^4) = 34.551 x 0.31654 = 10.94 sq ft
    //   R = Rf (-0.0336 + 2.7365 q - 1.3292 q^2 + 0.6045 q^3 - 0.9327 q^4) = 1.6135 x 0.72240 = 1.166 ft
    //   P = A / R = 9.38 ft (no span added)
    //   Q = 1.486 / 0.012 x 10.94 x 1.166^(2/3) x 0.01^0.5 = 150.0 cfs, V = 150 / 10.94 = 13.72 ft/s.
    // (With the span in the perimeter: y 2.05 ft, P 18.97 ft, R 0.76 ft, V 10.35 ft/s.)
    solve_test::Record record = pipe_arch_102x62();
    record["IN_ELEV"] = "102.00";
    record["DESIGNDISCHARGE"] = "150.0";
    record["INV_EL_RTTR"] = "96.00";  // the channel 4 ft below: a free outlet at its normal depth
    const SolveResult r = solve_culvert(record, "ENGLISH");
    ASSERT_NE(r.status, SolveStatus::Refused) << r.message;
    EXPECT_NEAR(number(r, "DN_DES"), 1.670, 0.006);  // the march stops at the first 0.001 step past it
    EXPECT_NEAR(number(r, "DAREA"), 10.94, 0.011);
    EXPECT_NEAR(number(r, "DPERI"), 9.38, 0.011);
    EXPECT_NEAR(number(r, "DHYDRAD"), 1.166, 0.006);
    EXPECT_NEAR(number(r, "DOUTLETVEL"), 13.72, 0.02);
}

// Fault: in a metric project the arch regressions, fitted with rise x span in
// square feet, were evaluated with metres: a 43 x 27-in corrugated steel
// pipe-arch had a full area of 0.5506 m2 (5.93 sq ft) for its 6.39 sq ft, its
// hydraulic radii came out about 4 % small, and its depths and headwater with them.
TEST(ShapedBarrel, MetricPipeArchIsTheEnglishOneConverted)
{
    // Hand calculation (English), 43 x 27-in "ArchSCor": m = 3.5833 x 2.25 = 8.0625 sq ft,
    //   A = 0.74185 m^1.0316 = 6.389 sq ft, R = 0.2322 m^0.5183 = 0.6850 ft;
    // in metres (1092.2 x 685.8 mm): A = 6.3890 x 0.3048^2 = 0.59355 m2, R = 0.6850 x 0.3048 = 0.2088 m.
    // Every other figure of the metric barrel is the English one converted: full
    // area and radius within 0.1 %; the marched depths within a step in each unit
    // (0.001 ft + 0.001 m = 0.0043 ft), and what follows from them within 0.5 %.
    solve_test::Record english = solve_test::single_pipe();
    english["C_SHAPE"] = "ArchSCor";
    english["C_DIARISE"] = "27";
    english["C_SPAN"] = "43";
    english["C_MATERIAL"] = "CMPSmCorr";
    english["C_MATERIAL_SHAPE"] = "CMP Mitered to Slope";
    english["C_MANNING"] = "0.024";
    english["DESIGNDISCHARGE"] = "20.0";
    solve_test::Record depressed = english;
    depressed["C_DEPRESSION"] = "4";
    depressed["C_N_BED"] = "0.030";

    constexpr double ft = engine_test::kFeetPerMetre;
    for (const auto& [name, record] : {std::pair{"undepressed", english}, std::pair{"depressed 4 in", depressed}}) {
        SCOPED_TRACE(name);
        const SolverWorkState e = engine_test::solve_single_level(record, "ENGLISH");
        const SolverWorkState m = engine_test::solve_single_level(solve_test::to_metric(record), "METRIC");
        const auto relative = [](double metric, double english_value) { return metric / english_value - 1; };
        EXPECT_NEAR(relative(m.FullAreas[0] * ft * ft, e.FullAreas[0]), 0, 0.001);
        EXPECT_NEAR(relative(m.FullHydraulicRadii[0] * ft, e.FullHydraulicRadii[0]), 0, 0.001);
        EXPECT_NEAR(m.NormalDepth * ft, e.NormalDepth, 0.0043);
        EXPECT_NEAR(m.CriticalDepths[0] * ft, e.CriticalDepths[0], 0.0043);
        EXPECT_NEAR(relative(m.NormalFlowArea * ft * ft, e.NormalFlowArea), 0, 0.005);
        EXPECT_NEAR(relative(m.NormalHydraulicRadius * ft, e.NormalHydraulicRadius), 0, 0.005);
        // The outlet's velocity, solved whole (the outlet step takes the section at its depth).
        const auto e_outlet = solve_culvert(record, "ENGLISH").levels[0].outlets[0];
        const auto m_outlet = solve_culvert(solve_test::to_metric(record), "METRIC").levels[0].outlets[0];
        ASSERT_TRUE(e_outlet && m_outlet);
        EXPECT_NEAR(relative(m_outlet->velocity * ft, e_outlet->velocity), 0, 0.005);
        EXPECT_NEAR(m.InletControlHw * ft, e.InletControlHw, 0.01);
        if (std::string(name) == "undepressed") {
            EXPECT_NEAR(e.FullAreas[0], 6.389, 0.0005);
            EXPECT_NEAR(e.FullHydraulicRadii[0], 0.6850, 0.00005);
            EXPECT_NEAR(m.FullAreas[0], 0.59355, 0.00005);
            EXPECT_NEAR(m.FullHydraulicRadii[0], 0.2088, 0.00005);
        }
    }
}

// Fault: a shallow depressed bed in an arch barrel took away a part below the bed
// whose wetted perimeter grew without bound as the depression went to 0 (265 ft at
// 0.001 ft): a 48 x 72-in concrete arch's outlet velocity fell from 16.01 to 5.39
// ft/s at a depression of 0.001 in, with a warning of no full hydraulic radius, and
// rose to 18.19 at 3 in. A depression changes a barrel by about what it takes away.
TEST(ShapedBarrel, AShallowDepressionChangesAnArchByWhatItTakesAway)
{
    struct Arch {
        const char* shape;
        const char* rise;
        const char* span;
        const char* material;
        const char* n;
    };
    constexpr Arch kArches[] = {
        {"ArchConc", "48", "72", "Concrete", "0.012"},      {"ArchConc", "62", "102", "Concrete", "0.012"},
        {"ArchSCor", "40", "57", "CMPSmCorr", "0.024"},     {"ArchMCor", "55", "73", "CMPMedCorr", "0.027"},
        {"ArchLCor", "81", "112", "CMPLrgCorr", "0.033"},   {"LSLPArch", "90", "240", "CMPLrgCorr", "0.033"},
        {"LSHPArch", "282", "456", "CMPLrgCorr", "0.033"},
    };
    for (const Arch& a : kArches) {
        solve_test::Record record = pipe_arch_102x62();
        record["C_SHAPE"] = a.shape;
        record["C_DIARISE"] = a.rise;
        record["C_SPAN"] = a.span;
        record["C_MATERIAL"] = a.material;
        record["C_MANNING"] = a.n;
        record["C_MATERIAL_SHAPE"] = "CMP Mitered to Slope";
        // A discharge that fills about half of the barrel at the outlet.
        const double r = *common::parse_number(a.rise) / 12, s = *common::parse_number(a.span) / 12;
        const std::string q = common::format_fixed(2.5 * r * s * std::sqrt(32.2 * r / 2) / 2, 1);
        for (const char* level : {"DESIGNDISCHARGE", "MAXQ", "CHECKQ"}) record[level] = q;
        record["ROADELMIN"] = common::format_fixed(100.40 + 4 * r, 2);
        const SolverWorkState plain = engine_test::solve_single_level(record);
        const SolveResult plain_result = solve_culvert(record, "ENGLISH");
        ASSERT_NE(plain_result.status, SolveStatus::Refused) << plain_result.message;
        const double V0 = number(plain_result, "DOUTLETVEL");
        for (const char* inches : {"0.01", "0.1", "1", "3"}) {
            SCOPED_TRACE(std::string(a.shape) + " " + a.rise + " x " + a.span + ", " + inches + " in");
            solve_test::Record depressed = record;
            depressed["C_DEPRESSION"] = inches;
            const SolveResult result = solve_culvert(depressed, "ENGLISH");
            ASSERT_NE(result.status, SolveStatus::Refused) << result.message;
            EXPECT_EQ(solve_test::warnings(result).find("hydraulic radius"), std::string::npos)
                << solve_test::warnings(result);
            const SolverWorkState ws = engine_test::solve_single_level(depressed);
            // The full section loses the area below the bed, a sliver of the invert's width
            // d high, and keeps nearly its hydraulic radius.
            const double d = *common::parse_number(inches) / 12;
            const double taken = plain.FullAreas[0] - ws.FullAreas[0];
            EXPECT_GT(taken, 0);
            EXPECT_LT(taken, d * ShapeRegressions(a.shape, r, s, plain.Units).top_width(d) * 1.001);
            EXPECT_NEAR(ws.FullHydraulicRadii[0] / plain.FullHydraulicRadii[0], 1, 0.01 + d / r);
            // The outlet velocity changes by about the share of the flow area the bed takes,
            // never by the factor of three of a perimeter gone astray.
            const double V = number(result, "DOUTLETVEL");
            const double area = number(plain_result, "DAREA");
            EXPECT_NEAR(V / V0, 1, 0.01 + 2 * d * s / area) << V << " against " << V0;
        }
    }

    // Hand calculation, 48 x 72-in concrete arch with a 3-in bed (r = 4 ft, s = 6 ft, d = 0.25 ft):
    //   full area 0.7851 x 24^1.00055 = 18.8754 sq ft, full radius 0.2254 x 24^0.5205 = 1.1786 ft,
    //   so a perimeter of 16.0151 ft; below the bed (section geometry's hand calculation) 0.4575 sq ft
    //   and 2.7615 ft, the bed 2.6927 ft wide:
    //   A = 18.8754 - 0.4575 = 18.4179 sq ft, R = 18.4179 / (16.0151 - 2.7615 + 2.6927) = 1.1550 ft.
    solve_test::Record arch = pipe_arch_102x62();
    arch["C_DIARISE"] = "48";
    arch["C_SPAN"] = "72";
    arch["C_DEPRESSION"] = "3";
    const SolverWorkState ws = engine_test::solve_single_level(arch);
    EXPECT_NEAR(ws.FullAreas[0], 18.4179, 0.0005);
    EXPECT_NEAR(ws.FullHydraulicRadii[0], 1.1550, 0.0005);
}
