#include "reports/core/layouts/rcn_summary_layout.h"
#include "reports/core/template_layout.h"

namespace reports {

namespace {

using S = LabelStyle;

constexpr Label kLabels[] = {
    {"A1", "Project:", S::Bold},
    {"A2", "State:", S::Bold},
    {"C2", "County:", S::Bold},
    {"A3", "Culvert:", S::Bold},
    {"A4", "NOAA Station:", S::Bold},
    {"A5", "Location:", S::Bold},
    {"E2", "Date:", S::Bold},
    {"E6", "Units:", S::Bold},
    {"A8", "RCN AND AREA SUMMARY", S::Title},
    {"B10", "Cover Description and Hydrologic Condition", S::Heading},
    {"C10", "HSG", S::Heading},
    {"D10", "RCN", S::Heading},
    {"E10", "AREA", S::Heading},
    {"D35", "Weighted RCN", S::Heading},
    {"E35", "TOTAL AREA", S::Heading},
    {"B36", "TOTALS", S::Bold},
};

constexpr UnitLabel kUnitLabels[] = {
    {"F10", UnitKind::Area, {}, S::Unit},
    {"F36", UnitKind::Area, {}, S::Unit},
};

constexpr std::string_view kValueCells[] = {
    rcn_summary::kProjectNameCell, rcn_summary::kStateCell,   rcn_summary::kCulvertCell,
    rcn_summary::kCountyCell,      rcn_summary::kNoaaStationCell, rcn_summary::kLocationCell,
    rcn_summary::kDesignerCells,   rcn_summary::kDateCell,    rcn_summary::kUnitSystemCell,
    "B11:E32",                     "D36",                     "E36",
};

constexpr std::string_view kDateCells[] = {rcn_summary::kDateCell};

constexpr ValueLook kValueLooks[] = {
    // A long project name wraps in its wide column, a long designer's name in its range.
    {.cells = rcn_summary::kProjectNameCell, .wrapped = true},
    {.cells = rcn_summary::kDesignerCells, .prefix = "Designer: ", .wrapped = true, .align = Align::Right},
    {.cells = "B11:B32", .wrapped = true},
    {.cells = "C11:C32", .align = Align::Centre},
};

constexpr std::string_view kFramed[] = {"B10:E32", "D35:E36"};

// Points, at 9 points: the longest cover description fits its column on one line.
constexpr ColumnWidth kColumns[] = {
    {"A", 66}, {"B", 280}, {"C", 40}, {"D", 46}, {"E", 46}, {"F", 56},
};

constexpr std::string_view kMerged[] = {rcn_summary::kDesignerCells};

// The project name and the designer; the totals' headings.
constexpr RowLines kTallRows[] = {{1, 2}, {35, 2}};

}  // namespace

const TemplateLayout& rcn_summary_layout()
{
    static const TemplateLayout layout{.file_name = "TR55_RCN_SUMMARY.xlsr",
                                       .sheet_name = "RCN Summary",
                                       .title = "RCN and Area Summary",
                                       .labels = kLabels,
                                       .unit_labels = kUnitLabels,
                                       .value_cells = kValueCells,
                                       .date_cells = kDateCells,
                                       .value_looks = kValueLooks,
                                       .framed = kFramed,
                                       .merged = kMerged,
                                       .columns = kColumns,
                                       .print_area = "A1:F36",
                                       .title_size = 11,
                                       .tall_rows = kTallRows,
                                       .title_rows = "1:10"};
    return layout;
}

}  // namespace reports
