#include "reports/core/layouts/culvert_report_cells.h"
#include "reports/core/template_layout.h"

// CULVERT_REPORTMCC.xlsr: a crossing of up to four non-conforming culverts: the culverts in
// rows 20 to 23 beside the performance rows, each culvert's share of the design discharge in
// rows 26 to 29, and each culvert's depressed bed in rows 31 and 32 from column S. The
// culverts' rows (#1 to #4, numbered in their material cells) and the levels' rows (named in
// column U) share the rows 20 to 22: two tables side by side, each framed on its own.

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kOwnLabels[] = {
    {"A18", "Culvert, Material", S::Heading},
    {"B18", "Shape", S::Heading},
    {"C18", "Size", S::Heading},
    {"D18", "Length", S::Heading},
    {"E18", "Inlet Elev.", S::Heading},
    {"F18", "Outlet Elev.", S::Heading},
    {"G18", "Total Q", S::Heading},
    // Each culvert at the design discharge, rows 26 to 29
    {"A24", "Culvert", S::Heading},
    {"B24", "Barrels", S::Heading},
    {"C24", "Design Q", S::Heading},
    {"D24", "Design Depth", S::Heading},
    // Depressed bed of each culvert, columns S to V
    {"S30", "#1", S::Heading},
    {"T30", "#2", S::Heading},
    {"U30", "#3", S::Heading},
    {"V30", "#4", S::Heading},
    {"R32", "Bed Manning n:", S::Field},
    // The performance curve's discharge is column G's: the whole crossing's.
    {"A91", "Total Q", S::Heading},
};

constexpr UnitLabel kOwnUnits[] = {
    {"C19", U::BarrelSize, {}, S::HeadingUnit}, {"D19", U::Length, {}, S::HeadingUnit},
    {"E19", U::Length, {}, S::HeadingUnit},     {"F19", U::Length, {}, S::HeadingUnit},
    {"G19", U::Discharge, {}, S::HeadingUnit},  {"C25", U::Discharge, {}, S::HeadingUnit},
    {"D25", U::Length, {}, S::HeadingUnit},     {"R31", U::BarrelSize, "Bed Depression ({}):", S::Field},
};

constexpr std::string_view kOwnValueCells[] = {"A20:F23", "A26:D29", "S31:V32"};

constexpr ValueLook kOwnLooks[] = {
    {.cells = "A20", .prefix = "#1 "},
    {.cells = "A21", .prefix = "#2 "},
    {.cells = "A22", .prefix = "#3 "},
    {.cells = "A23", .prefix = "#4 "},
};

constexpr std::string_view kFramed[] = {"A18:F23", "G18:U22", "A24:D29", "S30:V32"};

// Points: each column as wide as its widest figure or heading word at 8 points, and 4 more.
constexpr ColumnWidth kColumns[] = {
    {"A", 64}, {"B", 41}, {"C", 49.5}, {"D", 31}, {"E", 33}, {"F", 37}, {"G", 33}, {"H", 33},
    {"I", 25}, {"J", 22}, {"K", 33},   {"L", 33}, {"M", 27}, {"N", 26}, {"O", 27}, {"P", 33},
    {"Q", 25}, {"R", 33}, {"S", 36},   {"T", 31}, {"U", 33}, {"V", 44},
};

}  // namespace

const TemplateLayout& culvert_report_mcc_layout()
{
    static const CulvertReportCells cells = culvert_report_cells({.labels = kOwnLabels,
                                                                  .unit_labels = kOwnUnits,
                                                                  .value_cells = kOwnValueCells,
                                                                  .value_looks = kOwnLooks,
                                                                  .framed = kFramed,
                                                                  .columns = kColumns});
    static const TemplateLayout layout =
        culvert_report_template("CULVERT_REPORTMCC.xlsr", "Culvert Report, Multiple Culverts", cells);
    return layout;
}

}  // namespace reports
