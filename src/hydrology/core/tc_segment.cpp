/*
 * Parses a flow segment's texts and derives its slope and the order of its elevations, without
 * judging one by the other.
 */
#include "hydrology/core/tc_segment.h"

#include "common/checked_math.h"
#include "common/number_text.h"

namespace hydrology {

std::optional<double> flow_slope(std::string_view length, std::string_view upper, std::string_view lower)
{
    const auto l = common::parse_number(length), up = common::parse_number(upper), low = common::parse_number(lower);
    if (!l || !up || !low) return std::nullopt;
    return common::divide(*up - *low, *l);
}

ElevationOrder elevation_order(std::string_view upper, std::string_view lower)
{
    const auto up = common::parse_number(upper), low = common::parse_number(lower);
    if (!up || !low) return ElevationOrder::NotNumbers;
    // Equal elevations count as Fine, and flow_slope gives them 0 for a nonzero length.
    return *up < *low ? ElevationOrder::LowerAboveUpper : ElevationOrder::Fine;
}

}  // namespace hydrology
