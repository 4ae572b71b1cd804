#include "reports/core/layouts/culvert_report_cells.h"
#include "reports/core/template_layout.h"

// CULVERT_REPORTMCC.xlsr: a crossing of up to four non-conforming culverts. Each level's
// performance row (rows 20 to 22) holds the figures of one culvert, the crossing's governing
// culvert (the largest rise) the solve names, with its barrel in columns A to F beside the
// crossing's total discharge. Each culvert's share of the design discharge stands in rows 26 to
// 29, each culvert's depressed bed in rows 31 and 32 from column S, and the culverts themselves
// (#1 to #4, numbered in their material cells) in rows 37 to 40, a table of their own on the
// second page, never beside the level rows.

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kOwnLabels[] = {
    // The culvert of each level's row
    {"A18", "Culvert, Material", S::Heading},
    {"B18", "Shape", S::Heading},
    {"C18", "Size", S::Heading},
    {"D18", "Barrels", S::Heading},
    {"E18", "n", S::Heading},
    {"F18", "Culvert Q", S::Heading},
    {"G18", "Total Q", S::Heading},
    // The culverts of the crossing, rows 37 to 40
    {"A34", "CULVERTS", S::Bold},
    {"A35", "Culvert, Material", S::Heading},
    {"B35", "Shape", S::Heading},
    {"C35", "Size", S::Heading},
    {"D35", "Length", S::Heading},
    {"E35", "Inlet Elev.", S::Heading},
    {"F35", "Outlet Elev.", S::Heading},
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
    // A level row's tailwater stands on the outlet bed of its own culvert; the tailwater table's
    // and the curve's on the channel bottom.
    {"L18", "TW at its Outlet", S::Heading},
    {"H23", "TW at its Outlet: above the outlet bed of the row's culvert. TW Depth: above the channel bottom "
            "(Channel Bottom Elev.)."},
    // The culvert whose figures each point of the performance curve shows.
    {"F91", "Culvert", S::Heading},
};

constexpr UnitLabel kOwnUnits[] = {
    {"C19", U::BarrelSize, {}, S::HeadingUnit}, {"F19", U::Discharge, {}, S::HeadingUnit},
    {"G19", U::Discharge, {}, S::HeadingUnit},  {"C25", U::Discharge, {}, S::HeadingUnit},
    {"D25", U::Length, {}, S::HeadingUnit},     {"R31", U::BarrelSize, "Bed Depression ({}):", S::Field},
    {"C36", U::BarrelSize, {}, S::HeadingUnit}, {"D36", U::Length, {}, S::HeadingUnit},
    {"E36", U::Length, {}, S::HeadingUnit},     {"F36", U::Length, {}, S::HeadingUnit},
};

constexpr std::string_view kOwnValueCells[] = {"A20:F22", "A26:D29", "S31:V32", "A37:F40", "F94:F96"};

constexpr ValueLook kOwnLooks[] = {
    {.cells = "A37", .prefix = "#1 "},
    {.cells = "A38", .prefix = "#2 "},
    {.cells = "A39", .prefix = "#3 "},
    {.cells = "A40", .prefix = "#4 "},
    // The design depths, centred: the tailwater captions run left up to the table's frame.
    {.cells = "D26:D29", .align = Align::Centre},
    // The culvert of each point of the performance curve.
    {.cells = "F94:F96", .align = Align::Centre},
};

constexpr std::string_view kFramed[] = {"A18:U22", "A24:D29", "S30:V32", "A35:F40"};

// The culverts' table (rows 34 to 40) begins the second page.
constexpr std::string_view kHiddenRows[] = {"33:33", "42:89"};
constexpr RowLines kTallRows[] = {{35, 2}};
constexpr int kPageBreaks[] = {34};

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
                                                                  .columns = kColumns,
                                                                  .hidden_rows = kHiddenRows,
                                                                  .tall_rows = kTallRows,
                                                                  .page_breaks = kPageBreaks});
    static const TemplateLayout layout =
        culvert_report_template("CULVERT_REPORTMCC.xlsr", "Culvert Report, Multiple Culverts", cells);
    return layout;
}

}  // namespace reports
