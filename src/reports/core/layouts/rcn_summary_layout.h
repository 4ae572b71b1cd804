#pragma once

// The cells of the curve-number summary report, TR55_RCN_SUMMARY.xlsr: a header in rows 1 to 6,
// one row per land-use line from row 11 (22 rows, 11 to 32; a longer summary inserts rows after
// row 32), and the totals in row 36.

#include <string_view>

namespace reports::rcn_summary {

inline constexpr std::string_view kProjectNameCell = "B1";
inline constexpr std::string_view kStateCell = "B2";
inline constexpr std::string_view kCulvertCell = "B3";
inline constexpr std::string_view kCountyCell = "D2";
inline constexpr std::string_view kNoaaStationCell = "B4";
inline constexpr std::string_view kNoaaLabelCell = "A4";  // emptied outside the NOAA era
inline constexpr std::string_view kLocationCell = "B5";
// The designer's name, right-aligned in C1:F1, where a long one wraps beside the project name.
inline constexpr std::string_view kDesignerCell = "C1";
inline constexpr std::string_view kDesignerCells = "C1:F1";
inline constexpr std::string_view kDateCell = "F2";
inline constexpr std::string_view kUnitSystemCell = "F6";

inline constexpr int kFirstLineRow = 11;
inline constexpr int kLineRows = 22;  // rows 11 to 32
inline constexpr int kTotalsRow = 36;

// Columns of a line: cover description, soil group, curve number, area.
inline constexpr std::string_view kCoverColumn = "B";
inline constexpr std::string_view kSoilGroupColumn = "C";
inline constexpr std::string_view kCurveNumberColumn = "D";
inline constexpr std::string_view kAreaColumn = "E";

}  // namespace reports::rcn_summary
