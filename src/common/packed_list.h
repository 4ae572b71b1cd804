#pragma once

// Lists of values kept in one text column, joined by a separator ("," or "*").

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Splits on every separator: "a,,b" gives three fields, "" gives one empty field.
std::vector<std::string> split_packed(std::string_view text, char separator);

// Splits into at most `max_fields` fields: once the limit is reached the last
// field keeps the rest of the text, separators included ("a,b,c" into 2 gives
// "a" and "b,c"). A limit below 1 counts as 1.
std::vector<std::string> split_packed(std::string_view text, char separator, int max_fields);

// Splits a list of `field_count` fields of which one, `text_field`, is a free text that may hold
// the separator itself ("Fallow,Contour cropped,woodland (0.152)"): the pieces that a split at
// every separator gives beyond the count belong to that field, and the fields after it keep
// their places. A text of no more pieces than the count splits at every separator.
std::vector<std::string> split_packed_with_text(std::string_view text, char separator, int field_count,
                                                int text_field);

// Joins the fields with the separator; the inverse of split_packed.
std::string join_packed(const std::vector<std::string>& fields, char separator);

}  // namespace common
