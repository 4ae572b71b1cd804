#pragma once

// The boxes that a solve reads as numbers and refuses (or misreads) when they
// hold no usable one: the length, the inlet and outlet elevations that set
// the slope, the barrel count and the Manning n of every culvert row in use
// and of the broken-back segments, and the roadway's elevation, length and
// width. An engineer saves a culvert's geometry long before every value is
// known: Save refuses only a text that cannot be stored as a number, and names
// after "Record Saved" what the solve will still need.

#include "culvert/core/culvert_record.h"
#include "input/core/field_rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace input {

// The first such box holding a text that is not a number (a lone "."): a
// warning naming the culvert row (or segment) and the box and what it takes,
// with the focus on it and its tab shown. The barrels (culvert data tab) and
// the roadway (roadway and tailwater tab) are checked apart, so that Save can
// go through the tabs in order. An empty box, or a number the solve cannot
// use (a length or count of 0), passes: solve_needs names it.
RuleWarning check_barrel_entries(const culvert::CulvertRecord& record, std::string_view unit_system);
RuleWarning check_roadway_entries(const culvert::CulvertRecord& record, std::string_view unit_system);

// Every box of the record that the solve will refuse as it stands, by culvert
// row (or segment) and box, with what it holds: the design discharge (empty or
// 0), the check discharge the check level and outlet protection wait for, the
// barrel boxes above and the sizes, the roadway ("Culvert # 1, Length (0.0)").
std::vector<std::string> solve_needs(const culvert::CulvertRecord& record);

// The one message after "Record Saved" naming the needs; empty when there are none.
std::string solve_needs_text(const std::vector<std::string>& needs);

}  // namespace input
