/*
 * Turns IDF coefficients and stored inch values into numbers and box texts for the six storms,
 * keeping no state between calls. A storm without data travels as an empty optional, which the row
 * builder turns into a blank text and an entry in the missing list. The message function words
 * such a list for the user.
 */
#include "hydrology/core/rainfall_text.h"

#include "common/checked_math.h"
#include "common/number_text.h"
#include "common/unit_constants.h"

namespace hydrology {

std::optional<double> rainfall_intensity(const IdfCoefficients& c, double tc_minutes)
{
    // Either checked step can fail, which gives an empty result. With B 60, D 10, E 1 and Tc 8,
    // the quotient 3.333 comes back as 3.33.
    const auto denominator = common::power(tc_minutes + c.D, c.E);
    if (!denominator) return std::nullopt;
    const auto i = common::divide(c.B, *denominator);
    if (!i) return std::nullopt;
    // The intensity is kept as its two-decimal text shows it.
    return common::parse_number(common::format_fixed(*i, 2));
}

std::string rainfall_box_text(double inches, std::string_view unit_system)
{
    if (common::is_english(unit_system)) return common::shortest_text(inches);
    return common::shortest_text(common::round_half_even(inches * 25.4, 0));
}

RainfallRow rainfall_row(const std::array<std::optional<double>, kStormCount>& inches, std::string_view unit_system)
{
    RainfallRow row;
    for (int k = 0; k < kStormCount; ++k) {
        const auto& value = inches[std::size_t(k)];
        // Presence decides, not size: a stored 0 gets a text and is not listed as missing.
        if (value)
            row.texts[std::size_t(k)] = rainfall_box_text(*value, unit_system);
        else
            row.missing.push_back(k);
    }
    return row;
}

std::array<std::optional<double>, kStormCount> rainfall_intensities(
    const std::array<std::optional<IdfCoefficients>, kStormCount>& coefficients, double tc_minutes)
{
    std::array<std::optional<double>, kStormCount> intensities;
    for (std::size_t k = 0; k < intensities.size(); ++k)
        if (coefficients[k]) intensities[k] = rainfall_intensity(*coefficients[k], tc_minutes);
    return intensities;
}

std::string missing_rainfall_message(const std::string& where, const std::vector<int>& missing, std::string_view what)
{
    return "No rainfall data for " + where + " (" + storm_list_text(missing) + " " + std::string(what) + ")";
}

}  // namespace hydrology
