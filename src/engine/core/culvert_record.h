#pragma once

// The culvert as the solver reads it: the texts of its CULVERT columns, by
// column name. A column that is missing reads as an empty text.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using CulvertRecord = std::map<std::string, std::string>;

// The text of a column; empty when the record has no such column.
std::string column_text(const CulvertRecord& record, std::string_view column);

// The number in a column; no value when the text is empty or not a number.
std::optional<double> column_number(const CulvertRecord& record, std::string_view column);

// The column of a per-culvert field for culvert row 0..3: the base name for
// culvert 1 (C_DIARISE), the base name and 2, 3, 4 for culverts 2 to 4
// (C_DIARISE2).
std::string culvert_column(std::string_view base, int row);

}  // namespace engine
