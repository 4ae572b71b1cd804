/*
 * Computes the storm discharges of a culvert record from its text columns and writes them back as
 * text. The input check runs first, then C is formed once as C·A over area and the storms are
 * handled in index order, with factors typed for the first three and derived for the rest. Results
 * gather in a copy that replaces the record only when every storm has passed.
 */
#include "hydrology/core/rational_discharge.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "hydrology/core/storms.h"

#include <array>

namespace hydrology {
namespace {

using C = culvert::CulvertColumn;

constexpr std::array<double, 3> kLargeStormFactors{1.1, 1.2, 1.25};

std::string storm_name(int k) { return std::to_string(kReturnPeriods[std::size_t(k)]) + "-Yr"; }

}  // namespace

std::optional<double> rational_frequency_factor(int storm, double c)
{
    // Only indexes 3 to 5 have a table entry, found at storm - 3.
    if (storm < 3 || storm >= kStormCount) return std::nullopt;
    const double cf = kLargeStormFactors[std::size_t(storm - 3)];
    // At C 0.85 the 100-year factor 1.25 would give 1.0625, so 1 / 0.85 = 1.176 is returned; the
    // 25-year 1.1 gives 0.935 and stays.
    if (c * cf > 1.0) return common::divide(1.0, c);
    return cf;
}

common::Outcome check_rational_inputs(const culvert::CulvertRecord& r)
{
    // The later factors are not checked, because the computation overwrites them.
    for (int k = 0; k < 3; ++k)
        if (!common::is_number(r[kFactorColumns[std::size_t(k)]]))
            return common::Outcome::failure("The " + storm_name(k) +
                                            " Absorption Coefficient - Cf is not a number. Please correct it.");
    for (int k = 0; k < kStormCount; ++k) {
        const std::string& i = r[kRainfallColumns[std::size_t(k)]];
        if (!i.empty() && !common::is_number(i))
            return common::Outcome::failure("The " + storm_name(k) + " Rainfall Intensity is not a number.");
    }
    if (!common::is_number(r[C::RCN_CA])) return common::Outcome::failure("The TOTAL CA is not a number.");
    const auto area = common::parse_number(r[C::DRAIN_AREA]);
    if (!area || *area == 0.0) return common::Outcome::failure("Area value is Zero! Please compute Area.");
    return common::Outcome::success();
}

common::Outcome compute_rational_discharge(culvert::CulvertRecord& r, double divisor)
{
    if (auto checked = check_rational_inputs(r); !checked) return checked;
    // Reading these optionals without a test relies on the check above having passed.
    const double ca = *common::parse_number(r[C::RCN_CA]);
    const auto c = common::divide(ca, *common::parse_number(r[C::DRAIN_AREA]));
    if (!c) return common::Outcome::failure("The runoff coefficient C = C·A / A cannot be formed.");
    culvert::CulvertRecord out = r;
    for (int k = 0; k < kStormCount; ++k) {
        std::string& factor = out[kFactorColumns[std::size_t(k)]];
        // This comes before the rainfall test, so a storm without an intensity still gets its
        // factor.
        if (k >= 3) {
            const auto cf = rational_frequency_factor(k, *c);
            if (!cf) return common::Outcome::failure("The " + storm_name(k) + " frequency factor cannot be formed.");
            factor = common::format_fixed(*cf, 2);
        }
        std::string& discharge = out[kDischargeColumns[std::size_t(k)]];
        const auto i = common::parse_number(out[kRainfallColumns[std::size_t(k)]]);
        if (!i) {
            discharge.clear();
            continue;
        }
        // The factor as its box shows it: the 25- to 100-year ones rounded to two decimals.
        const auto q = common::divide(*i * (ca * *common::parse_number(factor)), divisor);
        if (!q) return common::Outcome::failure("The " + storm_name(k) + " discharge cannot be computed.");
        discharge = common::format_fixed(*q, 2);
    }
    r = out;
    return common::Outcome::success();
}

}  // namespace hydrology
