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
    {"A18", "Material", S::Heading},
    {"B18", "Shape", S::Heading},
    {"C18", "Size", S::Heading},
    {"D18", "Barrels", S::Heading},
    {"E18", "Manning n", S::Heading},
    {"F18", "Total Q", S::Heading},
    {"G18", "Q per Barrel", S::Heading},
    // Depressed bed of the barrel
    {"K14", "Bed Manning n:", S::Field},
    // Broken-back segments, rows 26 to 28
    {"A23", "BROKEN-BACK SEGMENTS", S::Bold},
    {"A24", "Length", S::Heading},
    {"B24", "Inlet Elev.", S::Heading},
    {"C24", "Skew (degrees)", S::Heading},
    {"D24", "No.", S::Heading},
    {"D26", "#1", S::Name},
    {"D27", "#1 B", S::Name},
    {"D28", "#1 C", S::Name},
    // The tailwater depth, one measure on the whole page.
    {"L18", "TW Depth", S::Heading},
    {"H23", "TW Depth: the tailwater above the channel bottom (Channel Bottom Elev.), at the outlet."},
    // Each point of the performance curve with its discharge per barrel.
    {"F91", "Q per Barrel", S::Heading},
};

constexpr UnitLabel kOwnUnits[] = {
    {"C19", U::BarrelSize, {}, S::HeadingUnit}, {"F19", U::Discharge, {}, S::HeadingUnit},
    {"G19", U::Discharge, {}, S::HeadingUnit},  {"K13", U::BarrelSize, "Depressed Bed ({}):", S::Field},
    {"A25", U::Length, {}, S::HeadingUnit},     {"B25", U::Length, {}, S::HeadingUnit},
    {"F92", U::Discharge, {}, S::HeadingUnit},
};

constexpr std::string_view kOwnValueCells[] = {"A20:F20", "F21:F22", "L13:L14", "A26:C28", "F93:F96"};

constexpr std::string_view kFramed[] = {"A18:U22", "A24:D28"};

// Points: each column as wide as its widest figure or heading word at 8 points, and 4 more.
constexpr ColumnWidth kColumns[] = {
    {"A", 56}, {"B", 41}, {"C", 49.5}, {"D", 31}, {"E", 37}, {"F", 33}, {"G", 37.5}, {"H", 33},
    {"I", 25}, {"J", 22}, {"K", 33},   {"L", 33}, {"M", 27}, {"N", 26}, {"O", 27},   {"P", 33},
    {"Q", 25}, {"R", 33}, {"S", 36},   {"T", 31}, {"U", 33}, {"V", 44},
};

constexpr std::string_view kHiddenRows[] = {"33:89"};

}  // namespace

const TemplateLayout& culvert_report_layout()
{
    static const CulvertReportCells cells = culvert_report_cells(
        {.labels = kOwnLabels, .unit_labels = kOwnUnits, .value_cells = kOwnValueCells, .framed = kFramed,
         .columns = kColumns, .hidden_rows = kHiddenRows});
    static const TemplateLayout layout = culvert_report_template("CULVERT_REPORT.xlsr", "Culvert Report", cells);
    return layout;
}

}  // namespace reports
