#pragma once

// One culvert: the 142 columns of its CULVERT row, each held as the text that
// the input window shows ("0.0", "18", "SCC"). A column without a value is the
// empty text. Numbers are read out of these texts only where a rule computes
// with them (common::parse_number).

#include "culvert/core/culvert_columns.h"

#include <array>
#include <string>
#include <string_view>

namespace culvert {

// Told when a culvert report is asked for and there is no culvert to print: the catalogue is
// empty, the results window has not solved, or the selected culvert has no row.
inline constexpr std::string_view kNoCulvertInformation = "No Culvert Information to display on the Report!";

class CulvertRecord {
public:
    const std::string& operator[](CulvertColumn column) const { return values_[column_index(column)]; }
    std::string& operator[](CulvertColumn column) { return values_[column_index(column)]; }

    // By column name, compared without case; nullptr for a name that is not a column.
    const std::string* find(std::string_view column) const;
    std::string* find(std::string_view column);

    // The text of a barrel field in a row (0 to 3).
    const std::string& barrel(BarrelField field, int row) const { return (*this)[barrel_column(field, row)]; }
    std::string& barrel(BarrelField field, int row) { return (*this)[barrel_column(field, row)]; }

    // All texts in column order (kCulvertColumnNames gives the names).
    const std::array<std::string, kCulvertColumnCount>& values() const { return values_; }

    bool operator==(const CulvertRecord&) const = default;

private:
    std::array<std::string, kCulvertColumnCount> values_;
};

}  // namespace culvert
