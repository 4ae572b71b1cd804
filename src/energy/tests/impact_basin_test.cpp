// USBR Type VI impact basin: the worked examples, the limits, the width and
// its row in both unit systems, and the exit depth and velocity at their bounds.
#include "energy/core/impact_basin.h"

#include "common/number_text.h"
#include "dissipator_test_inputs.h"

#include <cmath>

using namespace energy;
using namespace dissipator_testing;

namespace {

DissipatorInputs outlet(const char* shape, const char* Q, const char* V, const char* yo = "1")
{
    DissipatorInputs in = english_outlet();
    in.needs.C_shape = shape;
    in.needs.E_Discharge = Q;
    in.needs.V_C = V;
    in.needs.dn_C = yo;
    return in;
}

}  // namespace

TEST(ImpactBasin, CircularBarrelWorkedExample)
{
    const MethodResult r = design_impact_basin(outlet("Circular", "100", "15"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"txtdE[0]", "1.83"}, {"txtFRo[0]", "1.96"}, {"txtHo", "5.32"}, {"txtHL", "2.10"},
                     {"txtHe", "3.22"},    {"txtdB", "0.72"},     {"txtVB", "12.69"}});
    // W 11 and the 11-ft row, h1 to t5.
    const char* row[] = {"11.00", "8.42", "4.17", "1.83", "4.58", "14.58", "6.33", "8.42",
                         "0.83",  "3.00", "0.67", "0.75", "0.75", "0.67",  "0.33"};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(box(r, indexed("USBRsize", i)), row[i]) << i;
}

TEST(ImpactBasin, ThirteenFootRowHasL2EqualToH1)
{
    // Guards a typing fault in the 13-ft row: its L2 is h1, 10.17, not 10.00.
    const MethodResult r = design_impact_basin(outlet("Circular", "110", "10"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    EXPECT_EQ(box(r, "USBRsize[0]"), "13.00");
    EXPECT_EQ(box(r, "USBRsize[1]"), "10.17");
    EXPECT_EQ(box(r, "USBRsize[7]"), "10.17");
}

TEST(ImpactBasin, WideBasinTakesTheTwentyFootRowAndKeepsItsWidth)
{
    const MethodResult r = design_impact_basin(outlet("Box", "300", "10", "5"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"USBRsize[0]", "29.00"}, {"USBRsize[1]", "15.33"}, {"USBRsize[14]", "0.67"},
                     {"txtHL", "1.52"},        {"txtdB", "0.61"},        {"txtVB", "16.88"}});
}

TEST(ImpactBasin, LimitsOfDischargeAndVelocity)
{
    EXPECT_EQ(design_impact_basin(outlet("Circular", "400", "50")).status, MethodStatus::Done);
    for (auto [Q, V] : {std::pair{"400.01", "50"}, std::pair{"400", "50.01"}}) {
        SCOPED_TRACE(std::string(Q) + " " + V);
        const MethodResult r = design_impact_basin(outlet("Circular", Q, V));
        EXPECT_EQ(r.status, MethodStatus::Refused);
        EXPECT_EQ(r.message.text, "Discharge/velocity exceeds max value for USBR Type VI Basin");
        EXPECT_FALSE(r.message.warning_icon);
        EXPECT_TRUE(r.boxes.empty());
    }
    // Metric: 400 cfs and 50 ft/s are 11.33 cms and 15.24 m/s.
    DissipatorInputs metric = outlet("Circular", "11.32", "15.24");
    metric.needs.UnitSystem = "METRIC";
    EXPECT_EQ(design_impact_basin(metric).status, MethodStatus::Done);
    metric.needs.E_Discharge = "11.33";
    EXPECT_EQ(design_impact_basin(metric).status, MethodStatus::Refused);
}

TEST(ImpactBasin, OnlyExactBoxOrRectangularTakesTheOutletDepth)
{
    // "box" in lower case: dE from the flow area, (100 / 15 / 2)^0.5.
    EXPECT_EQ(box(design_impact_basin(outlet("box", "100", "15", "3")), "txtdE[0]"), "1.83");
    EXPECT_EQ(box(design_impact_basin(outlet("Rectangular", "100", "15", "3")), "txtdE[0]"), "3.00");
}

TEST(ImpactBasin, WidthAndRowInBothUnitSystems)
{
    using common::kEnglishUnits;
    using common::kMetricUnits;
    // Ho / R + 0.5 rounded half to even: an exact 5 and an exact 6 both give 6.
    EXPECT_EQ(impact_basin_width(5, kEnglishUnits), 6);
    EXPECT_EQ(impact_basin_width(6, kEnglishUnits), 6);
    EXPECT_EQ(impact_basin_width(2.2, kEnglishUnits), 4);  // at least 4 ft
    EXPECT_EQ(impact_basin_row(4, kEnglishUnits).width_feet, 4);
    EXPECT_EQ(impact_basin_row(19.5, kEnglishUnits).width_feet, 20);

    // Metric: whole metres, at least 4 ft (1.22 m).
    const double one_metre = impact_basin_width(0.7, kMetricUnits);
    EXPECT_NEAR(one_metre, 1.2192, 1e-12);
    EXPECT_EQ(impact_basin_row(one_metre, kMetricUnits).width_feet, 4);
    const struct {
        double metres;
        int row_feet;
    } rows[] = {{2, 7}, {3, 10}, {4, 14}, {5, 17}, {6, 20}, {9, 20}};
    for (const auto& row : rows) EXPECT_EQ(impact_basin_row(row.metres, kMetricUnits).width_feet, row.row_feet) << row.metres;
}

TEST(ImpactBasin, MetricBasinShowsWholeMetresAndTheRowInMetres)
{
    DissipatorInputs in = outlet("Circular", "0.02", "0.5");  // Ho / R 0.95: W 1 m
    in.needs.UnitSystem = "METRIC";
    const MethodResult r = design_impact_basin(in);
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    EXPECT_EQ(box(r, "USBRsize[0]"), "1.22");
    EXPECT_EQ(box(r, "USBRsize[1]"), "0.94");  // 3.08 ft

    const ImpactBasinRow& ten = impact_basin_row(3, common::kMetricUnits);
    EXPECT_EQ(common::format_fixed(ten.feet[6] * 0.3048, 2), "2.34");  // L2 7.67 ft
}

// Fault guarded: the exit depth was the first step of 0.01 whose energy was no more than He, so
// the exit velocity fell by a step's worth each time the discharge carried the depth over a step,
// and where no step below dE got there (He below the least energy at width W) the depth jumped to
// dE and the velocity to that of the step before it: 0.96 ft then 2.00 ft as the outlet velocity
// of a 2-ft box at 110 cfs went from 2.09 to 2.12 ft/s.
TEST(ImpactBasin, ExitDepthIsTheSupercriticalRootOrTheCriticalDepthAndFollowsItsInputs)
{
    const double g = 32.2;
    const double q = 10;  // yc = (100 / 32.2)^(1/3) = 1.459, least energy 2.188
    const double yc = std::cbrt(q * q / g);
    const auto energy = [&](double d) { return d + q * q / (d * d * 2 * g); };
    ImpactBasinExit e = impact_basin_exit(q, 3.5, 5, g);
    EXPECT_LT(e.depth, yc);
    EXPECT_NEAR(energy(e.depth), 3.5, 1e-9);
    EXPECT_NEAR(e.velocity, q / e.depth, 1e-12);
    e = impact_basin_exit(q, 2.0, 5, g);  // below the least energy: the critical depth
    EXPECT_NEAR(e.depth, yc, 1e-12);
    e = impact_basin_exit(q, 2.0, 0.5, g);  // no deeper than dE
    EXPECT_EQ(e.depth, 0.5);
    EXPECT_EQ(e.velocity, 20);

    // Swept by the exit energy and by the unit discharge: the depth never jumps and runs one way.
    double depth = 0;
    for (double He = 6; He >= 1; He -= 0.001) {
        const double d = impact_basin_exit(q, He, 5, g).depth;
        ASSERT_GE(d, depth) << He;
        ASSERT_LT(d - depth, depth == 0 ? 1 : 0.05) << He;  // steep only at the critical depth
        depth = d;
    }
    // At one exit energy a larger unit discharge runs deeper and so slower, (2g (He - d))^0.5.
    depth = 0;
    double velocity = 1e9;
    for (double unit = 0.5; unit <= 12; unit += 0.001) {
        const ImpactBasinExit e = impact_basin_exit(unit, 4, 5, g);
        ASSERT_GT(e.depth, depth) << unit;
        ASSERT_LT(e.velocity, velocity) << unit;
        depth = e.depth;
        velocity = e.velocity;
    }

    // A slow 2-ft box outlet: He 1.77 ft is below 1.5 yc at W 15 ft (q 7.33, yc 1.19 ft), and the
    // basin says how its exit was taken.
    MethodResult r = design_impact_basin(outlet("Box", "110", "2.3", "2"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"USBRsize[0]", "15.00"}, {"txtHe", "1.77"}, {"txtdB", "1.19"}, {"txtVB", "6.18"}});
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].text,
              "USBR Type VI basin exit: the exit energy He = 1.77 ft is less than the least energy the discharge can "
              "have at the basin width W = 15.00 ft (1.5 yc = 1.78 ft), so the exit is taken at the critical depth "
              "yc = 1.19 ft.");
    EXPECT_EQ(report_note(r), r.warnings[0].text);

    // A basin whose outlet is only 0.05 ft deep: the exit is held at dE, at 300 / 4 / 0.05 ft/s.
    r = design_impact_basin(outlet("Box", "300", "10", "0.05"));
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"txtdB", "0.05"}, {"USBRsize[0]", "4.00"}, {"txtVB", "1500.00"}});
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].text.find(", held at dE = 0.05 ft."), std::string::npos) << r.warnings[0].text;

    // The worked example's exit is supercritical: no warning.
    EXPECT_TRUE(design_impact_basin(outlet("Circular", "100", "15")).warnings.empty());
}

// Fault guarded: the width ratio R of the design curve was rounded to 0.01 before W = Ho / R, so
// that as the outlet velocity of a 2-ft box at 110 cfs rose from 2.5 to 2.6 ft/s the basin went
// from 15 ft to 16 ft and back to 15 ft, each time with every dimension of the other row.
TEST(ImpactBasin, WidthRunsOneWayAsTheOutletVelocityRises)
{
    for (const char* shape : {"Box", "Circular"}) {
        SCOPED_TRACE(shape);
        double width = 0;
        int turns = 0;
        int trend = 0;
        for (double V = 2; V <= 30; V += 0.001) {
            const MethodResult r = design_impact_basin(outlet(shape, "110", common::format_fixed(V, 3).c_str(), "2"));
            ASSERT_EQ(r.status, MethodStatus::Done) << V;
            const double w = *common::parse_number(box(r, "USBRsize[0]"));
            const int step = w > width ? 1 : (w < width ? -1 : 0);
            if (width != 0 && step != 0 && trend != 0 && step != trend) ++turns;
            if (width != 0 && step != 0) trend = step;
            width = w;
        }
        // The curve of Ho / R turns once (falling, then rising) for the box and not for the pipe.
        EXPECT_LE(turns, 1);
    }
}

TEST(ImpactBasin, FailuresKeepTheBoxesWrittenBefore)
{
    // A zero outlet velocity of a circular barrel: nothing written.
    MethodResult r = design_impact_basin(outlet("Circular", "100", "0"));
    EXPECT_EQ(r.status, MethodStatus::Failed);
    EXPECT_EQ(r.message.text, "Outlet velocity is 0: no equivalent depth");
    EXPECT_TRUE(r.boxes.empty());
    // A zero depth of a box: dE shown as 0.00, then the failure.
    r = design_impact_basin(outlet("Box", "100", "15", "0"));
    EXPECT_EQ(r.status, MethodStatus::Failed);
    EXPECT_EQ(r.message.text, "Equivalent depth is 0: no Froude number");
    EXPECT_EQ(r.boxes, (BoxTexts{{"txtdE[0]", "0.00"}}));
}

TEST(ImpactBasin, FroudeNumberBeyondTheLossCurveIsRefusedNotAnEnergyGain)
{
    // Fault: at a Froude number above about 15.9 the energy-loss fit goes negative, and the
    // basin was sized with a negative HL and an exit energy He above Ho (FRo 17.62 here:
    // HL -0.56, He 2.12 against Ho 1.56).
    const MethodResult r = design_impact_basin(outlet("Box", "300", "10", "0.01"));
    EXPECT_EQ(r.status, MethodStatus::Failed);
    EXPECT_EQ(r.message.text,
              "Froude number 17.62 is beyond the energy-loss curve of the basin (energy loss -0.56): no exit depth");
    EXPECT_EQ(box(r, "txtFRo[0]"), "17.62");
    EXPECT_EQ(r.boxes.count("txtHL") + r.boxes.count("txtHe") + r.boxes.count("txtdB"), 0u);
    // At FRo 15 the curve still gives a loss.
    const MethodResult steep = design_impact_basin(outlet("Box", "100", "15", "0.031"));
    EXPECT_EQ(steep.status, MethodStatus::Done) << steep.message.text;
}
