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
    {"E1", "Designer:", S::Bold},
    {"E2", "Date:", S::Bold},
    {"E6", "Units:", S::Bold},
    {"A8", "RCN AND AREA SUMMARY", S::Title},
    {"B10", "Cover Description and Hydrologic Condition", S::Bold},
    {"C10", "HSG", S::Bold},
    {"D10", "RCN", S::Bold},
    {"E10", "AREA", S::Bold},
    {"D35", "Weighted RCN", S::Bold},
    {"E35", "TOTAL AREA", S::Bold},
    {"B36", "TOTALS", S::Bold},
};

constexpr UnitLabel kUnitLabels[] = {
    {"F10", UnitKind::Area},
    {"F36", UnitKind::Area},
};

constexpr std::string_view kValueCells[] = {
    rcn_summary::kProjectNameCell, rcn_summary::kStateCell,   rcn_summary::kCulvertCell,
    rcn_summary::kCountyCell,      rcn_summary::kNoaaStationCell, rcn_summary::kLocationCell,
    rcn_summary::kDesignerCell,    rcn_summary::kDateCell,    rcn_summary::kUnitSystemCell,
    "B11:E32",                     "D36",                     "E36",
};

constexpr std::string_view kDateCells[] = {rcn_summary::kDateCell};

constexpr std::string_view kFramed[] = {"B10:E32", "D35:E36"};

constexpr ColumnWidth kColumns[] = {
    {"A", 14.0}, {"B", 52.0}, {"C:E", 12.0}, {"F", 12.0},
};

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
                                       .framed = kFramed,
                                       .columns = kColumns,
                                       .print_area = "A1:F36"};
    return layout;
}

}  // namespace reports
