// The scour hole of an unprotected bed: the cohesive (clay) and cohesionless forms.
#include "energy/core/scour_hole.h"

#include "common/number_text.h"

#include <gtest/gtest.h>

using namespace energy;

namespace {

// Q 100 cfs, A 12.57 sq ft (V 7.955 ft/s), Rc 1.0 ft.
ScourInputs flow(const char* bed)
{
    return {bed, "100", "1", "12.57", "1.0", "10", "0.1", "0.2", "ENGLISH"};
}

void expect_sizes(const ScourResult& r, const char* depth, const char* width, const char* length, const char* location)
{
    EXPECT_EQ(r.status, ScourStatus::Computed) << r.message;
    EXPECT_EQ(r.txt_D, depth);
    EXPECT_EQ(r.txt_W, width);
    EXPECT_EQ(r.txt_L, length);
    EXPECT_EQ(r.txtLocation, location);
}

void expect_empty(const ScourResult& r)
{
    EXPECT_NE(r.status, ScourStatus::Computed);
    EXPECT_EQ(r.txt_D + r.txt_W + r.txt_L + r.txtLocation, "");
    EXPECT_FALSE(r.message.empty());
}

}  // namespace

TEST(ScourHole, ClayByPlasticityIndex)
{
    const ScourResult r = scour_hole_size(flow("Clay (PI 5-16)"));
    expect_sizes(r, "2.82", "11.53", "30.93", "12.37");
    EXPECT_TRUE(r.cohesive);
    EXPECT_TRUE(r.plindex_enabled);
    EXPECT_FALSE(r.grain_sizes_enabled);
}

TEST(ScourHole, ClayBelowTheLowestIndexIsTakenAtFive)
{
    ScourInputs in = flow("Clay (PI 5-16)");
    in.plindex = "3";
    const ScourResult r = scour_hole_size(in);
    EXPECT_EQ(r.plindex, "5.0");
    expect_sizes(r, "2.98", "12.14", "34.20", "13.68");
    in.plindex = "5";
    expect_sizes(scour_hole_size(in), "2.98", "12.14", "34.20", "13.68");

    // Above 16 the index is used as typed.
    in.plindex = "20";
    const ScourResult high = scour_hole_size(in);
    EXPECT_EQ(high.plindex, "20");
    EXPECT_EQ(high.status, ScourStatus::Computed);
}

// Fault: the cohesionless form took the group Q / (A (g Rc)^0.5), a Froude number,
// where HEC-14's Eq. 5.1 takes the discharge group Q / (g^0.5 Rc^2.5); for a pipe
// flowing full (Rc = D/4) the first is 1/(4 pi) of the second, so every size came
// out far too small (depth 1.78 ft for the case below): the unsafe side.
TEST(ScourHole, OtherBedsByGradation)
{
    // Hand calculation, HEC-14 Eq. 5.1 with the coefficients of its Table 5.1, t = 30 min:
    //   Q = 100 cfs, Rc = 1.0 ft: group = 100 / (32.2^0.5 x 1.0^2.5) = 17.6227
    //   sigma = D84 / D16 = 0.2 / 0.1 = 2, sigma^(1/3) = 1.25992; t/t0 = 30/316 = 0.0949
    //   hs = 1.0 x 2.27 / 1.25992 x 17.6227^0.39 x 0.0949^0.06 = 1.8017 x 3.06174 x 0.86823 = 4.79 ft
    //   Ws = 1.0 x 6.94 / 1.25992 x 17.6227^0.53 x 0.0949^0.08 = 5.5083 x 4.57529 x 0.82829 = 20.87 ft
    //   Ls = 1.0 x 17.1 / 1.25992 x 17.6227^0.47 x 0.0949^0.10 = 13.5723 x 3.85171 x 0.79018 = 41.31 ft
    //   location of the deepest point 0.4 Ls = 16.52 ft
    const ScourResult r = scour_hole_size(flow("Fine Sand"));
    expect_sizes(r, "4.79", "20.87", "41.31", "16.52");
    EXPECT_FALSE(r.cohesive);
    EXPECT_TRUE(r.grain_sizes_enabled);
    EXPECT_FALSE(r.plindex_enabled);
    // The clay's text must match exactly.
    EXPECT_FALSE(scour_hole_size(flow("clay (pi 5-16)")).cohesive);
}

TEST(ScourHole, PerBarrelDischargeOverOneBarrelsArea)
{
    for (const char* bed : {"Clay (PI 5-16)", "Boulders"}) {
        SCOPED_TRACE(bed);
        ScourInputs two = flow(bed);
        two.E_Discharge = "200";
        two.eCBarrels = "2";
        const ScourResult one = scour_hole_size(flow(bed));
        const ScourResult r = scour_hole_size(two);
        EXPECT_EQ(r.txt_D, one.txt_D);
        EXPECT_EQ(r.txt_L, one.txt_L);
    }
    // A missing or zero barrel count is one barrel.
    for (const char* count : {"", "0"}) {
        ScourInputs in = flow("Boulders");
        in.eCBarrels = count;
        EXPECT_EQ(scour_hole_size(in).txt_D, "4.79") << count;
    }
}

TEST(ScourHole, MetricEqualsEnglishConverted)
{
    const double ft = 0.3048;
    const auto metric = [&](const char* bed) {
        ScourInputs in = flow(bed);
        in.UnitSystem = "METRIC";
        in.E_Discharge = common::shortest_text(100 * ft * ft * ft);
        in.E_Area = common::shortest_text(12.57 * ft * ft);
        in.E_HydRad = common::shortest_text(ft);
        in.D16 = "0.01";
        in.D84 = "0.02";
        return scour_hole_size(in);
    };
    const ScourResult clay = metric("Clay (PI 5-16)");
    EXPECT_EQ(clay.txt_D, "0.86");
    EXPECT_EQ(clay.txt_W, "3.51");
    EXPECT_EQ(clay.txt_L, "9.43");
    // Q = 2.8317 cms, Rc = 0.3048 m: group = 2.8317 / (9.8146^0.5 x 0.3048^2.5) = 17.6226, the
    // English group; so hs = 4.7895 ft = 1.46 m, Ws = 20.874 ft = 6.36 m, Ls = 41.308 ft = 12.59 m.
    const ScourResult sand = metric("Fine Sand");
    expect_sizes(sand, "1.46", "6.36", "12.59", "5.04");
}

TEST(ScourHole, GradationMustRise)
{
    ScourInputs in = flow("Boulders");
    in.D16 = "0.2";
    const ScourResult r = scour_hole_size(in);
    EXPECT_EQ(r.status, ScourStatus::Refused);
    EXPECT_EQ(r.message, "D84 should be > D16");
    expect_empty(r);

    in.D16 = "0.10";
    in.D84 = "0.11";
    EXPECT_EQ(scour_hole_size(in).status, ScourStatus::Computed);
}

TEST(ScourHole, EmptyInputsGetTheirDefaultsAndComputeNothing)
{
    ScourInputs in = flow("Boulders");
    in.D16 = "";
    ScourResult r = scour_hole_size(in);
    EXPECT_EQ(r.status, ScourStatus::DefaultWritten);
    EXPECT_EQ(r.D16, "0.1");
    expect_empty(r);

    in.UnitSystem = "METRIC";
    EXPECT_EQ(scour_hole_size(in).D16, "0.01");
    in.D16 = "0.01";
    in.D84 = "";
    r = scour_hole_size(in);
    EXPECT_EQ(r.D84, "0.02");
    EXPECT_EQ(r.status, ScourStatus::DefaultWritten);

    ScourInputs clay = flow("Clay (PI 5-16)");
    for (const char* pi : {"", "."}) {
        clay.plindex = pi;
        r = scour_hole_size(clay);
        EXPECT_EQ(r.plindex, "5.0");
        EXPECT_EQ(r.status, ScourStatus::DefaultWritten);
        expect_empty(r);
    }
}

TEST(ScourHole, FlowThatGivesNoSizeLeavesTheBoxesEmpty)
{
    // The clay's velocity needs the flow area; the cohesionless form does not.
    ScourInputs clay = flow("Clay (PI 5-16)");
    clay.E_Area = "0";
    expect_empty(scour_hole_size(clay));
    ScourInputs sand = flow("Boulders");
    sand.E_Area = "";
    EXPECT_EQ(scour_hole_size(sand).txt_D, "4.79");
    for (const char* bed : {"Clay (PI 5-16)", "Boulders"}) {
        SCOPED_TRACE(bed);
        ScourInputs in = flow(bed);
        in.E_HydRad = "0";
        expect_empty(scour_hole_size(in));
        in = flow(bed);
        in.E_HydRad = "";
        expect_empty(scour_hole_size(in));
        in = flow(bed);
        in.E_Discharge = "";
        expect_empty(scour_hole_size(in));
    }
    ScourInputs in = flow("Boulders");
    in.D16 = "0";
    expect_empty(scour_hole_size(in));
}
