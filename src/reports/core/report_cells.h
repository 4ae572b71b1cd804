#pragma once

// Small helpers over a report sheet: cell names by column letter and row, and
// the values that a writer reads back from cells it wrote.

#include <optional>
#include <string>
#include <string_view>

#include "platform/xlsx/workbook.h"

namespace reports {

// "F12" from 'F' and 12; the report layouts use the columns A to Z only.
std::string cell(char column, int row);

// The number a cell holds; none for an empty cell or a text.
std::optional<double> number_in(const xlsx::Sheet& sheet, std::string_view cell);

bool is_empty(const xlsx::Sheet& sheet, std::string_view cell);

// Writes into `to` what `from` holds: the number, the text, or nothing.
void copy_cell(xlsx::Sheet& sheet, std::string_view from, std::string_view to);

}  // namespace reports
