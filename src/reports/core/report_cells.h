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

// A number the writer computes, shown as the window that shows such a value shows it: with
// `decimals` places, by the one display pattern of the program (never in scientific notation).
void set_fixed(xlsx::Sheet& sheet, std::string_view cell, double value, int decimals);

// A number from a window's text, as the window shows it; a text that is no number leaves the
// cell as it is.
void set_number_text(xlsx::Sheet& sheet, std::string_view cell, std::string_view text);

// Writes into `to` what `from` holds: the number, shown with the same decimals; the text; or
// nothing.
void copy_cell(xlsx::Sheet& sheet, std::string_view from, std::string_view to);

}  // namespace reports
