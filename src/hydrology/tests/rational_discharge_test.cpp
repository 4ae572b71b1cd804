// Rational Method discharges Q = Cf · i · C·A of the six storms.
#include "hydrology/core/rational_discharge.h"

#include "culvert/core/new_culvert.h"
#include "hydrology/core/storms.h"

#include <gtest/gtest.h>

using namespace hydrology;
using C = culvert::CulvertColumn;

namespace {

// Builds a record with the same intensity for all six storms and the frequency factors of a new
// culvert. C is not stored: it follows from C·A divided by the area, so 6.5 over 10 means C =
// 0.65.
culvert::CulvertRecord area(const char* ca, const char* a, const char* intensity)
{
    culvert::CulvertRecord r = culvert::new_culvert_record("P1", "ENGLISH");
    r[C::DISCHARGEVAL] = "CRM";
    r[C::RCN_CA] = ca;
    r[C::DRAIN_AREA] = a;
    for (CulvertColumn c : kRainfallColumns) r[c] = intensity;
    return r;
}

}  // namespace

TEST(RationalDischarge, WorkedExampleEnglishAndMetric)
{
    culvert::CulvertRecord r = area("6.5", "10", "5.0");
    // The second argument divides the product: 1 for English units, 360 for metric. The 25-year
    // storm gives 1.10 · 5.0 · 6.5 = 35.75, and the 2-year storm has a factor of 1, giving 32.50.
    ASSERT_TRUE(compute_rational_discharge(r, 1.0));
    EXPECT_EQ(r[C::CFRD3], "1.10");
    EXPECT_EQ(r[C::DIS3], "35.75");
    EXPECT_EQ(r[C::DIS0], "32.50");

    culvert::CulvertRecord metric = area("6.5", "10", "127");
    ASSERT_TRUE(compute_rational_discharge(metric, 360.0));
    // 1.10 · 127 · 6.5 / 360 = 2.522.
    EXPECT_EQ(metric[C::DIS3], "2.52");
}

// The 25-, 50- and 100-year factors start from 1.10, 1.20 and 1.25. One is lowered to 1 / C,
// rounded to two decimals, only when C times the factor exceeds 1. With C = 0.85 the 25-year
// product is 0.935, so 1.10 stays.
TEST(RationalDischarge, LargeStormFactorsAreCappedSoThatCTimesCfIsAtMostOne)
{
    struct Case {
        const char* ca;
        const char* cf25;
        const char* cf50;
        const char* cf100;
    };
    // C = 0.8: 0.8 · 1.25 = 1.0 is not above 1; C = 0.85: 1 / 0.85 = 1.176...; C = 0.95: 1.0526...
    const Case cases[] = {{"8", "1.10", "1.20", "1.25"}, {"8.5", "1.10", "1.18", "1.18"}, {"9.5", "1.05", "1.05", "1.05"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ca);
        culvert::CulvertRecord r = area(c.ca, "10", "4.0");
        r[C::CFRD4] = "1.5";  // a typed 50-year factor is replaced every time
        ASSERT_TRUE(compute_rational_discharge(r, 1.0));
        EXPECT_EQ(r[C::CFRD3], c.cf25);
        EXPECT_EQ(r[C::CFRD4], c.cf50);
        EXPECT_EQ(r[C::CFRD5], c.cf100);
    }
    // The discharge uses the factor as shown: 1.05, not 1.0526.
    culvert::CulvertRecord r = area("9.5", "10", "4.0");
    ASSERT_TRUE(compute_rational_discharge(r, 1.0));
    // 1.05 · 4.0 · 9.5 = 39.90, whereas the unrounded factor would give 40.00.
    EXPECT_EQ(r[C::DIS3], "39.90");
}

TEST(RationalDischarge, TypedSmallStormFactorIsUsedAsTyped)
{
    culvert::CulvertRecord r = area("9", "10", "4.0");
    r[C::CFRD2] = "1.5";  // C · Cf = 1.35, not reduced
    ASSERT_TRUE(compute_rational_discharge(r, 1.0));
    EXPECT_EQ(r[C::CFRD2], "1.5");
    // 1.5 · 4.0 · 9 = 54. Index 2 is the 10-year storm, which the cap does not touch.
    EXPECT_EQ(r[C::DIS2], "54.00");
}

TEST(RationalDischarge, StormWithoutIntensityHasNoDischargeAndTheOthersGoOn)
{
    culvert::CulvertRecord r = area("6.5", "10", "5.0");
    // An empty intensity means the storm has no data and is skipped, unlike unreadable text, which
    // stops the whole calculation.
    r[C::RI4] = "";
    ASSERT_TRUE(compute_rational_discharge(r, 1.0));
    EXPECT_EQ(r[C::DIS4], "");
    // 1.25 · 5.0 · 6.5 = 40.625 is shown as 40.63, so this half goes up, unlike the curve number
    // halves, which go to even.
    EXPECT_EQ(r[C::DIS5], "40.63");
}

// All inputs are checked before the first write. A bad 25-year intensity must not leave new
// discharges for the smaller storms beside old ones for the rest.
TEST(RationalDischarge, TextsThatAreNotNumbersStopBeforeAnythingIsWritten)
{
    struct Case {
        CulvertColumn column;
        const char* text;
        const char* message;
    };
    // A text that merely starts with a number, such as "1.x", is refused. An empty factor is an
    // error too, although an empty intensity is not. A zero area is refused because C is found by
    // dividing by it.
    const Case cases[] = {
        {C::CFRD1, "1.x", "The 5-Yr Absorption Coefficient - Cf is not a number. Please correct it."},
        {C::CFRD0, "", "The 2-Yr Absorption Coefficient - Cf is not a number. Please correct it."},
        {C::RI3, "abc", "The 25-Yr Rainfall Intensity is not a number."},
        {C::DRAIN_AREA, "0.0", "Area value is Zero! Please compute Area."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        culvert::CulvertRecord r = area("6.5", "10", "5.0");
        r[c.column] = c.text;
        // The whole record is compared afterwards, so a change to any column would be noticed, not
        // just one to the discharges.
        const culvert::CulvertRecord before = r;
        const common::Outcome o = compute_rational_discharge(r, 1.0);
        EXPECT_FALSE(o);
        EXPECT_EQ(o.message(), c.message);
        EXPECT_EQ(r, before);
    }
}
