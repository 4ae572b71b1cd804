#pragma once

// Lists of values kept in one text column, joined by a separator ("," or "*").

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Splits on every separator: "a,,b" gives three fields, "" gives one empty field.
std::vector<std::string> split_packed(std::string_view text, char separator);

// Joins the fields with the separator; the inverse of split_packed.
std::string join_packed(const std::vector<std::string>& fields, char separator);

}  // namespace common
