/*
 * Checks the TR-55 peak discharge calculation, which turns rainfall, curve number, area, Tc,
 * ponding and storm type into runoff depths and peak flows for six storms. Input and results are
 * texts, and a storm keeps the same index in the rainfall, runoff and discharge arrays. The main
 * function is tested against worked cases, and the coefficient tables, unit peak discharge and
 * pond factor beneath it are also tested directly. A refused input yields a message and leaves
 * both result arrays blank, whereas a storm with blank rainfall is merely skipped.
 */
#include "hydrology/core/tr55_peak_discharge.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hydrology;

namespace {

// One storm in the first column, the others without rainfall.
Tr55PeakInput one_storm(const char* p, const char* cn, const char* area, const char* tc, const char* pond,
                        const char* type, const char* units = "ENGLISH")
{
    Tr55PeakInput in;
    // Blank rainfall marks the other five storms as absent, so they cause no error and the tests
    // read index 0.
    in.rainfall = {p, "", "", "", "", ""};
    in.curve_number = cn;
    in.drainage_area = area;
    in.tc = tc;
    in.pond_percent = pond;
    in.storm_type = type;
    in.unit_system = units;
    return in;
}

}  // namespace

// Runoff follows the curve number method: S = 1000 / CN - 10, Ia = 0.2 S and Q = (P - Ia)^2 / (P +
// 0.8 S).
TEST(Tr55PeakDischarge, WorkedCasesGiveRunoffAndPeak)
{
    struct Case {
        const char* name;
        Tr55PeakInput in;
        const char* runoff;
        const char* peak;
    };
    // In the first case CN 75 gives S = 3.333 and Ia = 0.667, so Ia/P is 0.19 and Q = 8.028 /
    // 6.167 = 1.30. With CN 40, Ia is 3.0, above the 2.5 of rain, which is a valid result of zero
    // and not an error. The metric case is in mm and square kilometres, 2.59 being one square
    // mile.
    const Case cases[] = {
        {"Type II between the 0.10 and 0.30 rows", one_storm("3.5", "75", "1", "1", "0", "II"), "1.30", "426.77"},
        {"Type I with 1 % ponds", one_storm("3.0", "70", "2", "2", "1", "I"), "0.71", "120.18"},
        {"Type IA at Ia/P 0.25 exactly", one_storm("2.0", "80", "0.5", "0.5", "0", "IA"), "0.56", "23.02"},
        {"Type IA between the 0.30 and 0.50 rows", one_storm("1.5", "80", "0.5", "0.5", "0", "IA"), "0.29", "8.41"},
        {"metric Type III", one_storm("89", "75", "2.59", "1", "0", "III", "METRIC"), "33.14", "10.19"},
        {"any unit text but ENGLISH is metric", one_storm("89", "75", "2.59", "1", "0", "III", "english"), "33.14",
         "10.19"},
        {"CN 100 runs all rainfall off", one_storm("2.5", "100", "1", "1", "0", "II"), "2.50", nullptr},
        {"rainfall below Ia gives no runoff", one_storm("2.5", "40", "1", "1", "0", "II"), "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = compute_tr55_peak_discharge(c.in);
        // Stopping here on a refusal prints its message in place of two mismatched blank texts.
        ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
        EXPECT_EQ(r.runoff[0], c.runoff);
        // A null peak means the case checks the runoff alone.
        if (c.peak) {
            EXPECT_EQ(r.discharge[0], c.peak);
        }
    }
}

TEST(Tr55PeakDischarge, Tr55Example4_1)
{
    // TR-55 Example 4-1: 250 acres, CN 75, Type II, Tc 1.53 h, P 6.0 in;
    // published Q 3.28 in and qp 345 cfs.
    const auto r = compute_tr55_peak_discharge(one_storm("6.0", "75", "0.391", "1.53", "0", "II"));
    // The area passed in is 250 / 640 = 0.391 square miles. Runoff is 5.333^2 / 8.667 = 3.28 in.
    ASSERT_TRUE(r.outcome.ok());
    EXPECT_EQ(r.runoff[0], "3.28");
    EXPECT_EQ(r.discharge[0], "345.08");
    EXPECT_NEAR(std::stod(r.discharge[0]), 345.0, 0.5);
    // A second depth and curve number: S = 2.5 and Ia = 0.5, so Q = 4.5^2 / 7 = 2.89.
    EXPECT_EQ(compute_tr55_peak_discharge(one_storm("5.0", "80", "0.391", "1.53", "0", "II")).runoff[0], "2.89");
}

// The exponent is a quadratic in log10(Tc). At one hour the logarithm is 0 and C0 alone remains,
// which isolates the choice of row from the Tc terms.
TEST(Tr55PeakDischarge, UnitPeakDischargeAtTcOneHourIsTenToC0)
{
    const auto rows = tr55_peak_coefficients("II");
    EXPECT_NEAR(unit_peak_discharge(rows, 1.0, 0.1), 357.46, 0.01);
    EXPECT_NEAR(unit_peak_discharge(rows, 1.0, 0.05), 357.46, 0.01);  // Ia/P below 0.1 uses 0.1
    // At 10 hours the logarithm is 1, so the three coefficients simply add up. Ia/P 0.7 lies past
    // the end of the table and takes its last row.
    const auto& last = rows.back();
    EXPECT_DOUBLE_EQ(unit_peak_discharge(rows, 10.0, 0.7), std::pow(10.0, last.c0 + last.c1 + last.c2));
}

// The row counts differ by storm type, so code that walks a table must use its size. Single cells
// are compared to catch a mistyped digit or a lost sign.
TEST(Tr55PeakDischarge, CoefficientCellsKeptDigitForDigit)
{
    EXPECT_EQ(tr55_peak_coefficients("I").size(), 8u);
    EXPECT_EQ(tr55_peak_coefficients("IA").size(), 5u);
    EXPECT_EQ(tr55_peak_coefficients("II").size(), 6u);
    EXPECT_EQ(tr55_peak_coefficients("III").size(), 6u);
    EXPECT_DOUBLE_EQ(tr55_peak_coefficients("I")[4].c2, -0.01983);
    EXPECT_DOUBLE_EQ(tr55_peak_coefficients("IA")[2].c0, 1.83843);
    // Storm types are matched by exact case. An unknown one gives an empty table, so callers must
    // check before taking a first or last row.
    EXPECT_TRUE(tr55_peak_coefficients("ii").empty());
}

TEST(Tr55PeakDischarge, PondFactor)
{
    // No ponding must leave the discharge untouched, hence the exact comparison.
    EXPECT_DOUBLE_EQ(pond_adjustment_factor(0), 1.0);
    // The factor at 0.2 % falls just under 0.970, by less than 0.0005, so a test for equality with
    // the rounded figure would fail.
    const double below = pond_adjustment_factor(0.2);
    EXPECT_LT(below, 0.970);
    EXPECT_NEAR(below, 0.970, 0.0005);
    EXPECT_NEAR(pond_adjustment_factor(1), 0.87, 0.0005);
    EXPECT_NEAR(pond_adjustment_factor(3), 0.749, 0.0005);
    EXPECT_NEAR(pond_adjustment_factor(5), 0.708, 0.0005);
}

TEST(Tr55PeakDischarge, StormsWithoutRainfallStayEmpty)
{
    Tr55PeakInput in = one_storm("", "75", "0.391", "1.531", "0", "II");
    // Filling the last storm proves that a result stays at its own index instead of moving up to
    // the first free place.
    in.rainfall[5] = "8.697";
    const auto r = compute_tr55_peak_discharge(in);
    ASSERT_TRUE(r.outcome.ok());
    // Skipped storms are listed by zero-based index, and the outcome is still ok.
    EXPECT_EQ(r.storms_without_rainfall, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.discharge[std::size_t(i)], "");
        EXPECT_EQ(r.runoff[std::size_t(i)], "");
    }
    EXPECT_FALSE(r.discharge[5].empty());
}

TEST(Tr55PeakDischarge, RefusesInvalidInputNamingItAndWritesNothing)
{
    struct Case {
        const char* name;
        Tr55PeakInput in;
        const char* named;
    };
    // The third text must occur in the message. Zero and the lower-case type are looked up with
    // their quotation marks, so a stray 0 elsewhere cannot satisfy the check. A rainfall of 0 is
    // refused, unlike a blank one, and is named by its return period.
    const Case cases[] = {
        {"CN 0", one_storm("3", "0", "1", "1", "0", "II"), "\"0\""},
        {"CN above 100", one_storm("3", "101", "1", "1", "0", "II"), "101"},
        {"CN not a number", one_storm("3", "0.0x", "1", "1", "0", "II"), "0.0x"},
        {"Tc 0", one_storm("3", "75", "1", "0", "0", "II"), "Tc"},
        {"Tc empty", one_storm("3", "75", "1", "", "0", "II"), "Tc"},
        {"storm type in lower case", one_storm("3", "75", "1", "1", "0", "ii"), "\"ii\""},
        {"pond above 5 %", one_storm("3", "75", "1", "1", "5.5", "II"), "5.5"},
        {"pond empty", one_storm("3", "75", "1", "1", "", "II"), "ponding"},
        {"rainfall 0", one_storm("0", "75", "1", "1", "0", "II"), "2-year"},
        {"rainfall not a number", one_storm("x", "75", "1", "1", "0", "II"), "2-year"},
        {"area not a number", one_storm("3", "75", "", "1", "0", "II"), "drainage area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = compute_tr55_peak_discharge(c.in);
        EXPECT_FALSE(r.outcome.ok());
        EXPECT_NE(r.outcome.message().find(c.named), std::string::npos) << r.outcome.message();
        // Both arrays are checked in full, so no partly computed storm may remain after a refusal.
        for (const auto& t : r.discharge) EXPECT_EQ(t, "");
        for (const auto& t : r.runoff) EXPECT_EQ(t, "");
    }
    // 5 % is the end of the TR-55 table and is accepted.
    EXPECT_TRUE(compute_tr55_peak_discharge(one_storm("3", "75", "1", "1", "5", "II")).outcome.ok());
}
