#pragma once

// The check of Save on the boxes that a solve reads as numbers and refuses
// (or misreads) when they hold none: the length, the inlet and outlet
// elevations that set the slope, the barrel count and the Manning n of every
// culvert row in use and of the broken-back segments, and the roadway's
// elevation, length and width.
// An emptied length would otherwise be saved as 0.0 with "Record Saved" and
// only refused at the solve, far from the box that caused it.

#include "culvert/core/culvert_record.h"
#include "input/core/field_rules.h"

#include <string_view>

namespace input {

// The first such box that holds no usable value: a warning naming the culvert
// row (or segment) and the box, with the focus on it and its tab shown. The
// barrels (culvert data tab) and the roadway (roadway and tailwater tab) are
// checked apart, so that Save can go through the tabs in order.
RuleWarning check_barrel_entries(const culvert::CulvertRecord& record, std::string_view unit_system);
RuleWarning check_roadway_entries(const culvert::CulvertRecord& record, std::string_view unit_system);

}  // namespace input
