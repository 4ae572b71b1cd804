/*
 * Validates the text inputs, then computes runoff depth and peak discharge for each storm that has
 * a rainfall depth. The first bad input ends the run with a refusal, and the computing loop starts
 * only once the checks have passed, which keeps its logarithm and divisions defined. The curve
 * number gives the retention and initial abstraction shared by the storms; the storm type picks
 * the coefficient table, and unit_peak_discharge interpolates in it for each storm's own ratio of
 * abstraction to rainfall.
 */
#include "hydrology/core/tr55_peak_discharge.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"

#include <cmath>
#include <optional>

namespace hydrology {
namespace {

// Unit peak discharge coefficients of the four 24-hour rainfall distributions
// (TR-55, Table 4-1), digit for digit as the program's discharges are checked
// against them. Two cells differ from some printings of the table and are kept
// as they stand here: Type I C2 at Ia/P 0.35 is -0.01983 (negative) and Type IA
// C0 at 0.25 is 1.83843.
constexpr std::array<Tr55CoefficientRow, 8> kTypeI{{
    {0.10, 2.30550, -0.51429, -0.11750},
    {0.20, 2.23537, -0.50387, -0.08929},
    {0.25, 2.18219, -0.48488, -0.06589},
    {0.30, 2.10624, -0.45695, -0.02835},
    {0.35, 2.00303, -0.40769, -0.01983},
    {0.40, 1.87733, -0.32274, 0.05754},
    {0.45, 1.76312, -0.15644, 0.00453},
    {0.50, 1.67889, -0.06930, 0.0},
}};
constexpr std::array<Tr55CoefficientRow, 5> kTypeIA{{
    {0.10, 2.03250, -0.31583, -0.13748},
    {0.20, 1.91978, -0.28215, -0.07020},
    {0.25, 1.83843, -0.25543, -0.02597},
    {0.30, 1.72657, -0.19826, 0.02633},
    {0.50, 1.63417, -0.09100, 0.0},
}};
constexpr std::array<Tr55CoefficientRow, 6> kTypeII{{
    {0.10, 2.55323, -0.61512, -0.16403},
    {0.30, 2.46532, -0.62257, -0.11657},
    {0.35, 2.41896, -0.61594, -0.08820},
    {0.40, 2.36409, -0.59857, -0.05621},
    {0.45, 2.29238, -0.57005, -0.02281},
    {0.50, 2.20282, -0.51599, -0.01259},
}};
constexpr std::array<Tr55CoefficientRow, 6> kTypeIII{{
    {0.10, 2.47317, -0.51848, -0.17083},
    {0.30, 2.39628, -0.51202, -0.13245},
    {0.35, 2.35477, -0.49735, -0.11985},
    {0.40, 2.30726, -0.46541, -0.11094},
    {0.45, 2.24876, -0.41314, -0.11508},
    {0.50, 2.17772, -0.36803, -0.09525},
}};
static_assert(kTypeI.size() == 8 && kTypeIA.size() == 5 && kTypeII.size() == 6 && kTypeIII.size() == 6);

template <std::size_t N>
constexpr bool spans_tenth_to_half(const std::array<Tr55CoefficientRow, N>& rows)
{
    if (rows.front().ia_p != 0.10 || rows.back().ia_p != 0.50) return false;
    for (std::size_t i = 1; i < N; ++i)
        if (!(rows[i - 1].ia_p < rows[i].ia_p)) return false;
    return true;
}
static_assert(spans_tenth_to_half(kTypeI) && spans_tenth_to_half(kTypeIA) && spans_tenth_to_half(kTypeII) &&
              spans_tenth_to_half(kTypeIII));

// qu of metric projects: m^3/s per km^2 per mm of runoff.
constexpr double kMetricUnitPeakFactor = 0.000431;

constexpr std::array<const char*, 6> kStormNames{"2-year", "5-year", "10-year", "25-year", "50-year", "100-year"};

// The fit is a quadratic in log10 of Tc, raised back from its logarithm. At a Tc of 1 hour the log
// terms vanish, so Type II at 0.10 gives 10^2.55323, about 357.
double row_unit_peak(const Tr55CoefficientRow& row, double log_tc)
{
    return std::pow(10.0, row.c0 + row.c1 * log_tc + row.c2 * log_tc * log_tc);
}

common::Outcome refuse(const std::string& message) { return common::Outcome::failure(message); }

}  // namespace

std::span<const Tr55CoefficientRow> tr55_peak_coefficients(std::string_view storm_type)
{
    // The match is exact, case included. The spans view constant tables of static storage, so they
    // stay valid after the call.
    if (storm_type == "I") return kTypeI;
    if (storm_type == "IA") return kTypeIA;
    if (storm_type == "II") return kTypeII;
    if (storm_type == "III") return kTypeIII;
    return {};
}

// The rows must not be empty and tc_hours must be above 0; compute_tr55_peak_discharge checks both
// first.
double unit_peak_discharge(std::span<const Tr55CoefficientRow> rows, double tc_hours, double ia_over_p)
{
    const double r = ia_over_p <= 0.1 ? 0.1 : (ia_over_p >= 0.5 ? 0.5 : ia_over_p);
    const double log_tc = std::log10(tc_hours);
    std::size_t j = 0;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].ia_p <= r) j = k;
    const double qu_j = row_unit_peak(rows[j], log_tc);
    // A ratio of 0.5 or more lands on the last row, which has no successor to interpolate with.
    if (j + 1 == rows.size()) return qu_j;
    const double qu_next = row_unit_peak(rows[j + 1], log_tc);
    // For Type II at 1 hour, a ratio of 0.2 lies midway between the rows 0.10 and 0.30, so about
    // 357 and 292 average to about 325.
    return qu_j + (r - rows[j].ia_p) * (qu_next - qu_j) / (rows[j + 1].ia_p - rows[j].ia_p);
}

// The polynomial has no clamp of its own; the caller's limit of 0 to 5 percent keeps p in range.
double pond_adjustment_factor(double p)
{
    return 1 - 0.1549 * p + 0.0243 * p * p + 0.001 * p * p * p - 0.0004 * p * p * p * p;
}

Tr55PeakResult compute_tr55_peak_discharge(const Tr55PeakInput& in)
{
    Tr55PeakResult result;
    const auto cn = common::parse_number(in.curve_number);
    if (!cn || *cn <= 0 || *cn > 100) {
        result.outcome = refuse("The composite curve number (TOTAL RCN \"" + in.curve_number +
                                "\") must be a number above 0 and at most 100.");
        return result;
    }
    const auto area = common::parse_number(in.drainage_area);
    if (!area || *area <= 0) {
        result.outcome = refuse("The drainage area (TOTAL AREA \"" + in.drainage_area + "\") must be a number above 0.");
        return result;
    }
    const auto tc = common::parse_number(in.tc);
    if (!tc || *tc <= 0) {
        result.outcome = refuse("The time of concentration (Tc \"" + in.tc + "\") must be a number of hours above 0.");
        return result;
    }
    const auto rows = tr55_peak_coefficients(in.storm_type);
    if (rows.empty()) {
        result.outcome = refuse("The 24-hour storm distribution type \"" + in.storm_type +
                                "\" must be I, IA, II or III.");
        return result;
    }
    const auto pond = common::parse_number(in.pond_percent);
    if (!pond || *pond < 0 || *pond > 5) {
        result.outcome = refuse("The ponding and swampy area (\"" + in.pond_percent +
                                "\") must be a percentage from 0 to 5 (TR-55 gives the adjustment up to 5 %).");
        return result;
    }
    // An unset entry means that no depth was given, which is allowed; a text that is given but
    // unusable is refused.
    std::array<std::optional<double>, 6> rainfall;
    for (std::size_t i = 0; i < 6; ++i) {
        if (in.rainfall[i].empty()) continue;
        rainfall[i] = common::parse_number(in.rainfall[i]);
        if (!rainfall[i] || *rainfall[i] <= 0) {
            result.outcome = refuse("The " + std::string(kStormNames[i]) + " rainfall depth (\"" + in.rainfall[i] +
                                    "\") must be a number above 0.");
            return result;
        }
    }

    const bool english = common::is_english(in.unit_system);
    // Curve number 80 gives a retention of 2.5 inches, converted to the project's depth unit, and
    // an ia of 0.5 inches. A curve number of 100 gives zero, and a higher one would turn negative,
    // hence the upper limit above.
    const double s = (1000.0 / *cn - 10.0) * common::unit_constants_for(in.unit_system).DepthUnitsPerInch;
    const double ia = 0.2 * s;
    const double fp = pond_adjustment_factor(*pond);
    for (std::size_t i = 0; i < 6; ++i) {
        if (!rainfall[i]) {
            result.storms_without_rainfall.push_back(int(i));
            continue;
        }
        const double p = *rainfall[i];
        double qu = unit_peak_discharge(rows, *tc, ia / p);
        if (!english) qu *= kMetricUnitPeakFactor;
        // Without the test, rain below ia would give positive runoff, because the difference is
        // squared. With s 2.5 and ia 0.5, a depth of 4.5 gives 16 / 6.5, about 2.46.
        const double q = p > ia ? (p - ia) * (p - ia) / (p + 0.8 * s) : 0.0;
        const auto qp = common::finite(qu * fp * *area * q);
        const auto runoff = common::finite(q);
        if (!qp || !runoff) {
            result.outcome = refuse("The " + std::string(kStormNames[i]) + " peak discharge could not be computed.");
            // Storms already computed are wiped, so a refusal does not leave part of the row
            // filled.
            result.runoff = {};
            result.discharge = {};
            return result;
        }
        result.runoff[i] = common::format_fixed(*runoff, 2);
        result.discharge[i] = common::format_fixed(*qp, 2);
    }
    return result;
}

}  // namespace hydrology
