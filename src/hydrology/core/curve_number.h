#pragma once

// The composite runoff curve number and the drainage area of a TR-55
// culvert, from the totals of its five land-use groups.

#include "common/outcome.h"

#include <map>
#include <string>

namespace hydrology {

struct CompositeCurveNumber {
    common::Outcome outcome = common::Outcome::success();
    std::string rcn;           // RCN_CA: a whole number, halves to even ("78"); "0.0" without area
    std::string drain_area;    // DRAIN_AREA: sq mi (acres / 640) or sq km (hectares / 100), 3 decimals, halves to even
};

// Reads each group's area and curve number columns (UAAREA and UARCN, ...)
// from the record; an empty one counts as 0, whether or not the group is
// ticked. A text that is not a number stops the computation with a message
// naming the group. Exactly "ENGLISH" is English; any other unit text metric.
CompositeCurveNumber compute_composite_curve_number(const std::map<std::string, std::string>& record,
                                                    const std::string& unit_system);

}  // namespace hydrology
