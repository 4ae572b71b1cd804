#include "reports/core/layouts/culvert_report_cells.h"
#include "reports/core/template_layout.h"

// CULVERT_REPORT.xlsr: one culvert (single, multiple conforming or broken-back): the header,
// the performance rows of the three discharge levels, the broken-back segments, the tailwater
// channel and its results, the roadway and the points of the performance curve.

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kOwnLabels[] = {
    {"A18", "Material", S::Bold},
    {"B18", "Shape", S::Bold},
    {"C18", "Size", S::Bold},
    {"D18", "Barrels", S::Bold},
    {"E18", "Manning n", S::Bold},
    {"F18", "Discharge", S::Bold},
    {"G18", "Q per Barrel", S::Bold},
    // Depressed bed of the barrel
    {"K13", "Depressed Bed Depth:"},
    {"K14", "Bed Manning n:"},
    // Broken-back segments, rows 26 to 28
    {"A23", "BROKEN-BACK SEGMENTS", S::Bold},
    {"A24", "Length", S::Bold},
    {"B24", "Inlet Elev.", S::Bold},
    {"C24", "Skew (degrees)", S::Bold},
    {"D26", "#1"},
    {"D27", "#1 B"},
    {"D28", "#1 C"},
};

constexpr UnitLabel kOwnUnits[] = {
    {"C19", U::BarrelSize}, {"F19", U::Discharge}, {"G19", U::Discharge},
    {"M13", U::BarrelSize}, {"A25", U::Length},    {"B25", U::Length},
};

constexpr std::string_view kOwnValueCells[] = {"A20:F20", "F21:F22", "L13:L14", "A26:C28"};

constexpr std::string_view kFramed[] = {"A18:T22", "L25:O29", "U25:V29", "A91:E96", "A24:D28"};

}  // namespace

const TemplateLayout& culvert_report_layout()
{
    static const CulvertReportCells cells = culvert_report_cells(kOwnLabels, kOwnUnits, kOwnValueCells);
    static const TemplateLayout layout{.file_name = "CULVERT_REPORT.xlsr",
                                       .sheet_name = "Culvert Report",
                                       .title = "Culvert Report",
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
