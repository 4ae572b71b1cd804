#pragma once

// The checks of Save on the barrel sizes. A diameter, rise or span must be a
// number to be stored; a number above twice the largest size of its shape's
// standard table is saved as typed (a special barrel, a long span, a box
// built to order) and named in a warning, so that a slip of the keys ("3600"
// for "36") stays visible.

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
// listed one with a span) that is a text other than a number: a warning that
// names the culvert row and the box, with the focus on it. An empty size, or
// one of 0 or less, is no slip: the culvert is not finished, which Save allows
// and barrel_size_needs names.
RuleWarning check_barrel_sizes(const culvert::CulvertRecord& record, std::string_view unit_system);

// The sizes of the rows in use above twice the largest standard size of their
// shape: "Culvert # 1, Span 240 in (twice the largest standard Box size is
// 192 in)".
std::vector<std::string> oversize_barrel_sizes(const culvert::CulvertRecord& record, std::string_view unit_system);

// The warning told after a Save that kept such sizes; empty for none.
std::string oversize_barrel_text(const std::vector<std::string>& sizes);

// The sizes of the rows in use that the solve cannot take (empty, 0 or less,
// not a number): "Culvert # 1, Dia./Rise (empty)".
std::vector<std::string> barrel_size_needs(const culvert::CulvertRecord& record);

}  // namespace input
