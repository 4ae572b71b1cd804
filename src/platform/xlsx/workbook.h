#pragma once

// A small workbook layer over libzip and pugixml: opens an .xlsx package (a report template),
// edits cells of its first sheet, and saves it under a new name. Parts it does not edit are kept
// as they were read. Plain C++: no Qt.
//
// Cells are named as a spreadsheet names them ("B3", "AA10"); rows and columns count from 1.
// The layer never recalculates: a workbook written through it holds values, not formulas.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/outcome.h"

namespace xlsx {

struct CellRef {
    int row = 0;     // 1-based
    int column = 0;  // 1-based: A is 1
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// Largest row and column a sheet can hold.
inline constexpr int kMaxRow = 1048576;
inline constexpr int kMaxColumn = 16384;

// "B3" -> {3, 2} (letters in either case, "$" marks allowed); none for a text that is not a
// cell name or lies outside the sheet.
std::optional<CellRef> parse_cell(std::string_view name);
std::string cell_name(CellRef ref);

// What a cell holds: nothing, a number, or a text (shared strings resolved).
using CellValue = std::variant<std::monostate, double, std::string>;

// The 1900-system serial of a date (1900-03-01 is 61, 2024-02-29 is 45351); none for a date that
// does not exist or lies before 1900.
std::optional<int> date_serial(int year, int month, int day);

// The most characters (UTF-16 units) a spreadsheet cell holds.
inline constexpr std::size_t kMaxCellText = 32767;

class Sheet {
public:
    virtual ~Sheet() = default;

    // Always a string, whatever it looks like ("007", "1/2", " Class A1 "); blanks are kept,
    // characters that XML 1.0 forbids are dropped. "" empties the cell. A text longer than a
    // cell holds is cut to fit, ending in a visible mark that says so, and its cell is listed
    // in cut_cells().
    virtual void set_text(std::string_view cell, std::string_view text) = 0;
    // A number when the trimmed text reads as one (common::parse_number), shown with the
    // decimals of its text ("2.50" is 2.5 shown "2.50"); otherwise a string; "" empties the cell.
    virtual void set_auto(std::string_view cell, std::string_view text) = 0;
    // A number; an inf or NaN leaves the cell as it was.
    virtual void set_number(std::string_view cell, double value) = 0;
    // A date as a 1900-system serial, date-formatted (the cell's own date format when it has
    // one, else "mm/dd/yyyy"). A date that does not exist leaves the cell as it was.
    virtual void set_date(std::string_view cell, int year, int month, int day) = 0;
    // Empties the cell (value and any formula), keeping its style.
    virtual void clear(std::string_view cell) = 0;

    virtual CellValue value(std::string_view cell) const = 0;
    // The number format that the cell is shown with ("General", "0.00", "mm/dd/yyyy").
    virtual std::string number_format(std::string_view cell) const = 0;

    // Remove or insert whole rows; cells, merges, the dimension, row breaks and the print area
    // move with them. Inserted rows take the styles of the row above them, without its values.
    virtual void delete_rows(int first_row, int count) = 0;
    virtual void insert_rows(int before_row, int count) = 0;

    virtual void set_active_cell(std::string_view cell) = 0;

    // Merges a range ("F21:T21") into one cell that shows the top-left cell's value across it: a
    // line of words in a table of narrow, framed columns. A single cell, a text that is no range,
    // or a range that overlaps a merge the sheet has leaves the sheet as it was.
    virtual void merge_cells(std::string_view range) = 0;

    // The cells whose text was cut to fit, in the order they were written.
    virtual std::vector<std::string> cut_cells() const { return {}; }
};

class Workbook {
public:
    // Reads the package into memory; fails with a message naming the file.
    static std::unique_ptr<Workbook> open(const std::string& path, common::Outcome& outcome);
    virtual ~Workbook() = default;

    // The first sheet of the workbook (made the active one on save).
    virtual Sheet& first_sheet() = 0;

    // Writes a temporary file in the target's folder and renames it over the path only when
    // complete: a failure leaves an existing file as it was.
    virtual common::Outcome save_as(const std::string& path) = 0;
};

}  // namespace xlsx
