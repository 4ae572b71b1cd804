#pragma once

// Cell and range references of a sheet and how they move when whole rows are deleted or
// inserted. Internal to the workbook layer.

#include <optional>
#include <string>
#include <string_view>

#include "platform/xlsx/workbook.h"

namespace xlsx::detail {

// A change of the sheet's rows: `count` rows deleted from `first`, or inserted before `first`.
struct RowEdit {
    enum class Kind { Delete, Insert } kind = Kind::Delete;
    int first = 1;
    int count = 0;
};

// Where a single row goes; none when the row is deleted.
std::optional<int> moved_row(int row, const RowEdit& edit);

// A band of rows top..bottom after the edit: a deleted part is cut out of it, an insertion
// inside it widens it. None when the whole band is deleted.
struct RowBand {
    int top = 1;
    int bottom = 1;
};
std::optional<RowBand> moved_band(RowBand band, const RowEdit& edit);

// A cell range "A1:C3" (or a single cell "A1").
struct CellRange {
    CellRef first;
    CellRef last;
};
std::optional<CellRange> parse_range(std::string_view text);
std::string range_name(const CellRange& range);

// A defined name's formula ("'Report'!$A$1:$J$100,'Report'!$1:$3") with the ranges on the named
// sheet moved by the edit; a range that is deleted whole is dropped. Empty when nothing is left.
std::string moved_reference_list(std::string_view formula, std::string_view sheet_name,
                                 const RowEdit& edit);

}  // namespace xlsx::detail
