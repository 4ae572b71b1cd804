#pragma once

// The check of Save on the barrel sizes: a diameter, rise or span is a
// positive number no larger than twice the largest size of its shape's
// standard table. A non-standard size inside that range stays allowed (a
// special or rehabilitated barrel); "-5", "0" or "1e300" would give the solver
// a barrel that no road carries.

#include "culvert/core/culvert_record.h"
#include "input/core/field_rules.h"

#include <optional>
#include <string_view>

#include <string>
#include <vector>

namespace input {

// The largest size of the standard table of that shape, in inches (English)
// or millimetres (metric): the size list for circular and box barrels (and
// for a shape without a table of its own), the size picker's table for the
// elliptical, pipe-arch and long-span shapes, the larger of span and rise.
double largest_standard_size(std::string_view shape, std::string_view unit_system);

// The barrel rows whose sizes a solve reads: culvert 1, and for a crossing of
// non-conforming culverts ("MCC") each flanking culvert up to the first one
// whose length is blank, not a number or 0.
int last_barrel_row_in_use(const culvert::CulvertRecord& record);

// The first size of a row in use (Dia./Rise, then Span when the shape is a
// listed one with a span) that is a text other than a number, or a number
// above twice the largest standard size (a slip of the keys): a warning that
// names the culvert row and the box, with the focus on it. An empty size, or
// one of 0 or less, is no slip: the culvert is not finished, which Save allows
// and barrel_size_needs names.
RuleWarning check_barrel_sizes(const culvert::CulvertRecord& record, std::string_view unit_system);

// The sizes of the rows in use that the solve cannot take (empty, 0 or less,
// not a number): "Culvert # 1, Dia./Rise (empty)".
std::vector<std::string> barrel_size_needs(const culvert::CulvertRecord& record);

}  // namespace input
