/*
 * Turns a frequency text into its storm index, and storm indexes back into a phrase, both through
 * kReturnPeriods.
 */
#include "hydrology/core/storms.h"

#include "common/number_text.h"

namespace hydrology {

std::optional<int> storm_index(std::string_view frequency)
{
    const auto f = common::parse_number(frequency);
    if (!f) return std::nullopt;
    for (int k = 0; k < kStormCount; ++k)
        if (*f == kReturnPeriods[std::size_t(k)]) return k;
    return std::nullopt;
}

std::string storm_list_text(const std::vector<int>& storms)
{
    std::string text;
    for (std::size_t i = 0; i < storms.size(); ++i) {
        // With two storms the only joint is also the last, so " and " is used and no comma
        // appears.
        if (i > 0) text += i + 1 == storms.size() ? " and " : ", ";
        text += std::to_string(kReturnPeriods[std::size_t(storms[i])]) + "-";
    }
    return text.empty() ? text : text + "year";
}

}  // namespace hydrology
