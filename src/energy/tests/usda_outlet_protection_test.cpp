// USDA rock outlet protection on stated fixture coefficients: both tailwater
// cases, the least lengths and stone size, metric units and the failures.
#include "energy/core/usda_outlet_protection.h"

#include "dissipator_test_inputs.h"

using namespace energy;
using namespace dissipator_testing;

namespace {

// Fixture coefficients, not published values.
UsdaCoefficientsLookup fixture_coefficients()
{
    UsdaCoefficientsLookup lookup;
    lookup.outcome = common::Outcome::success();
    // In order A1 to E1, then A2 to E2. Tailwater of at least half the pipe size takes the first
    // set, lower tailwater the second.
    lookup.coefficients = {-0.00002, 0.01, 0.21, 8, -10, 0, 0.012, 0.26, 6, -5};
    return lookup;
}

DissipatorInputs apron(const char* Q, const char* TW)
{
    DissipatorInputs in = english_outlet();  // 36 in
    in.C_Discharge = Q;
    in.needs.dn_TW = TW;
    in.needs.W_culvert = "3";
    return in;
}

}  // namespace

TEST(UsdaOutletProtection, EnglishCases)
{
    // At Q 50 and TW 1.5 = 3 / 2, the first set gives L = 8 ln 50 - 10 = 21.30, W = 3 + 0.4 L =
    // 11.52 and D50 = -0.00002 x 50^2 + 0.01 x 50 + 0.21 = 0.66. Thickness is twice the unrounded
    // stone, 1.32, not 2 x 0.7. At TW 1.49 the second set gives L = 6 ln 50 - 5 = 18.47 and W = 3
    // + L = 21.47.
    const struct {
        const char* name;
        const char* Q;
        const char* TW;
        const char* L;
        const char* W;
        const char* D50;
        const char* thickness;
    } cases[] = {
        {"tailwater at half the size", "50", "1.5", "21.3", "11.5", "0.7", "1.3"},
        {"tailwater just below", "50", "1.49", "18.5", "21.5", "0.9", "1.7"},
        {"short apron held at 6 D, least stone", "5", "1.5", "18.0", "10.2", "0.5", "1.0"},
        {"short apron held at 4 D", "5", "1.0", "12.0", "15.0", "0.5", "1.0"},
    };
    // At Q 5 the formulas give only 2.88 ft and 4.66 ft, so the least lengths 6 x 3 = 18 and 4 x 3
    // = 12 hold, and the widths follow from those. D50 is raised to 0.5 ft.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodResult r = usda_outlet_protection(apron(c.Q, c.TW), fixture_coefficients());
        ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
        expect_boxes(r, {{"usdastorm_freq", "2"}, {"L_ROP", c.L}, {"W_ROP", c.W}, {"D50_size", c.D50},
                         {"Thickness_Apron", c.thickness}});
    }
}

TEST(UsdaOutletProtection, MetricShowsTheStoneSizeWithThreeDecimals)
{
    // 0.2 m is below half of 0.9 m, so the least length is 4 x 0.9 = 3.6 m and the width 3.6 + 0.9
    // = 4.5 m. The least stone, 0.5 ft, becomes 0.1524 m.
    DissipatorInputs in = apron("0.1", "0.2");
    in.needs.UnitSystem = "METRIC";
    in.needs.eDiaRise = "900";
    in.needs.W_culvert = "0.9";
    const MethodResult r = usda_outlet_protection(in, fixture_coefficients());
    ASSERT_EQ(r.status, MethodStatus::Done) << r.message.text;
    expect_boxes(r, {{"L_ROP", "3.6"}, {"W_ROP", "4.5"}, {"D50_size", "0.152"}, {"Thickness_Apron", "0.3"}});
}

TEST(UsdaOutletProtection, FailuresLeaveTheFourBoxesEmpty)
{
    // ln 0 has no value, so the design stops first. Comparing the whole map proves that only the
    // storm frequency was written.
    MethodResult r = usda_outlet_protection(apron("0", "1.5"), fixture_coefficients());
    EXPECT_EQ(r.status, MethodStatus::Failed);
    EXPECT_EQ(r.message.text, "Check discharge per barrel is 0 or less: no apron length (ln Q)");
    EXPECT_EQ(r.boxes, (BoxTexts{{"usdastorm_freq", "2"}}));

    // The discharge is valid here, so the failed look-up alone stops the design, and its message
    // must pass through unchanged.
    UsdaCoefficientsLookup missing;
    missing.outcome = common::Outcome::failure("No USDA coefficients for the 36-in standard diameter: coefficient A1 is empty.");
    r = usda_outlet_protection(apron("50", "1.5"), missing);
    EXPECT_EQ(r.status, MethodStatus::Failed);
    EXPECT_EQ(r.message.text, "No USDA coefficients for the 36-in standard diameter: coefficient A1 is empty.");
    EXPECT_EQ(r.boxes, (BoxTexts{{"usdastorm_freq", "2"}}));
}

TEST(UsdaOutletProtection, StandardPipeSizes)
{
    // Sizes match by value, and 25 is not rounded to a neighbouring size.
    EXPECT_EQ(standard_pipe_size("24"), 24);
    EXPECT_EQ(standard_pipe_size("24.0"), 24);
    EXPECT_EQ(standard_pipe_size("25"), std::nullopt);
    EXPECT_EQ(standard_pipe_size(""), std::nullopt);
}
