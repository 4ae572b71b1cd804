#include "reports/core/layouts/culvert_report_cells.h"
#include "reports/core/template_layout.h"

// CULVERT_REPORTMCC.xlsr: a crossing of up to four non-conforming culverts: the culverts in
// rows 20 to 23 beside the performance rows, each culvert's share of the design discharge in
// rows 26 to 29, and each culvert's depressed bed in rows 31 and 32 from column S.

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kOwnLabels[] = {
    {"A18", "Material", S::Bold},
    {"B18", "Shape", S::Bold},
    {"C18", "Size", S::Bold},
    {"D18", "Length", S::Bold},
    {"E18", "Inlet Elev.", S::Bold},
    {"F18", "Outlet Elev.", S::Bold},
    {"G18", "Total Discharge", S::Bold},
    // Each culvert at the design discharge, rows 26 to 29
    {"A24", "Culvert", S::Bold},
    {"B24", "Barrels", S::Bold},
    {"C24", "Design Discharge", S::Bold},
    {"D24", "Flow Depth", S::Bold},
    // Depressed bed of each culvert, columns S to V
    {"S30", "#1", S::Bold},
    {"T30", "#2", S::Bold},
    {"U30", "#3", S::Bold},
    {"V30", "#4", S::Bold},
    {"Q31", "Bed Depression"},
    {"Q32", "Bed Manning n"},
};

constexpr UnitLabel kOwnUnits[] = {
    {"C19", U::BarrelSize}, {"D19", U::Length},    {"E19", U::Length}, {"F19", U::Length},
    {"G19", U::Discharge},  {"C25", U::Discharge}, {"D25", U::Length}, {"R31", U::BarrelSize},
};

constexpr std::string_view kOwnValueCells[] = {"A20:F23", "A26:D29", "S31:V32"};

constexpr std::string_view kFramed[] = {"A18:T23", "L25:O29", "U25:V29", "A91:E96", "A24:D29", "S30:V32"};

}  // namespace

const TemplateLayout& culvert_report_mcc_layout()
{
    static const CulvertReportCells cells = culvert_report_cells(kOwnLabels, kOwnUnits, kOwnValueCells);
    static const TemplateLayout layout{.file_name = "CULVERT_REPORTMCC.xlsr",
                                       .sheet_name = "Culvert Report",
                                       .title = "Culvert Report, Multiple Culverts",
                                       .labels = cells.labels,
                                       .unit_labels = cells.unit_labels,
                                       .value_cells = cells.value_cells,
                                       .date_cells = kCulvertReportDateCells,
                                       .framed = kFramed,
                                       .columns = kCulvertReportColumns,
                                       .print_area = "A1:V96",
                                       .landscape = true};
    return layout;
}

}  // namespace reports
