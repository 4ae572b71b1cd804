#include "reports/core/template_layout.h"

// TR55_REPORT.xlsr: the TR-55 drainage data of one culvert: the watershed, the rainfall and
// runoff depths of the 2- to 100-year storms, the time-of-concentration segments and the peak
// discharges.

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kLabels[] = {
    {"A1", "Project:", S::Bold},
    {"A2", "State:", S::Bold},
    {"C2", "County:", S::Bold},
    {"H2", "Date:", S::Bold},
    {"A3", "Culvert No.:", S::Bold},
    {"A5", "Location:", S::Bold},
    {"H6", "Units:", S::Bold},
    {"A8", "TR-55 REPORT", S::Title},
    // Watershed
    {"A12", "WATERSHED", S::Bold},
    {"A13", "Total Land-Use Area:"},
    {"A14", "Drainage Area:"},
    {"A15", "Runoff Curve Number:"},
    {"A16", "Pond and Swamp Area:"},
    {"D16", "%", S::Unit},
    // Rainfall and runoff
    {"A17", "Return Period (yr)", S::Bold},
    {"D17", "2", S::Heading}, {"E17", "5", S::Heading}, {"F17", "10", S::Heading},
    {"G17", "25", S::Heading}, {"H17", "50", S::Heading}, {"I17", "100", S::Heading},
    {"A18", "24-Hour Rainfall"},
    {"A20", "Runoff Depth"},
    // Time of concentration, rows 26 to 33
    {"A23", "TIME OF CONCENTRATION", S::Bold},
    {"B24", "Description", S::Heading},
    {"C24", "Flow Distance", S::Heading},
    {"D24", "Upper Elev.", S::Heading},
    {"E24", "Lower Elev.", S::Heading},
    {"F24", "Slope", S::Heading},
    {"G24", "Manning n", S::Heading},
    {"H24", "Velocity", S::Heading},
    {"I24", "Travel Time (hr)", S::Heading},
    {"A26", "Sheet Flow"},
    {"A28", "Shallow Concentrated Flow 1"},
    {"A29", "Shallow Concentrated Flow 2"},
    {"A31", "Channel or Pipe Flow 1"},
    {"A32", "Channel or Pipe Flow 2"},
    {"H33", "Time of Concentration (hr):", S::Field},
    // Peak discharges
    {"A36", "Return Period (yr)", S::Bold},
    {"D36", "2", S::Heading}, {"E36", "5", S::Heading}, {"F36", "10", S::Heading},
    {"G36", "25", S::Heading}, {"H36", "50", S::Heading}, {"I36", "100", S::Heading},
    {"A37", "Peak Discharge"},
    // The culvert's three discharges, rows 40 to 42: computed or typed
    {"A39", "Culvert Discharges", S::Bold},
    {"D39", "Storm (yr)", S::Heading}, {"F39", "Source", S::Heading},
    {"A40", "Design"}, {"A41", "Maximum"}, {"A42", "Check"},
};

constexpr UnitLabel kUnitLabels[] = {
    {"G13", U::Area},   {"G14", U::DrainageArea}, {"C18", U::Depth},      {"C20", U::Depth},
    {"C25", U::Length, {}, S::HeadingUnit}, {"D25", U::Length, {}, S::HeadingUnit},
    {"E25", U::Length, {}, S::HeadingUnit}, {"F25", U::Slope, {}, S::HeadingUnit},
    {"H25", U::Velocity, {}, S::HeadingUnit},
    {"C37", U::Discharge},
    {"E39", U::Discharge, "Q ({})", S::Heading},
};

constexpr std::string_view kValueCells[] = {
    "B1:E1", "B2", "B3", "D2", "B5", "I6", "F1:I1", "I2", "F13:F15", "C16",
    "D18:I18", "D20:I20",
    "B26:G26", "I26", "B28:F28", "I28", "B29:F29", "I29",  // sheet flow, shallow concentrated flow
    "C31:I32",                                            // channel or pipe flow
    "I33", "D37:I37", "D40:F42",
};

constexpr ValueLook kValueLooks[] = {
    // A long project name or designer's name wraps within its range, clear of the other.
    {.cells = "B1:E1", .wrapped = true},
    {.cells = "F1:I1", .prefix = "Designer: ", .wrapped = true, .align = Align::Right},
    {.cells = "B26", .wrapped = true},
    {.cells = "B28:B29", .wrapped = true},
};

constexpr std::string_view kFramed[] = {"D17:I20", "B24:I32", "D36:I37", "D39:F42"};

constexpr std::string_view kDateCells[] = {"I2"};

// Points, at 9 points: the segment names, the descriptions, six figures and the travel time
// with the date above it.
constexpr ColumnWidth kColumns[] = {{"A", 122}, {"B", 110}, {"C", 44}, {"D:F", 38}, {"G", 42}, {"H", 42}, {"I", 56}};

// The project name and the designer, each wrapping within its range.
constexpr std::string_view kMerged[] = {"B1:E1", "F1:I1"};

// The project name and the designer (two lines), the headings, and the segments with a
// description, which may take two lines.
constexpr RowLines kTallRows[] = {{1, 2}, {24, 3}, {26, 2}, {28, 2}, {29, 2}, {39, 2}};

}  // namespace

const TemplateLayout& tr55_report_layout()
{
    static const TemplateLayout layout{.file_name = "TR55_REPORT.xlsr",
                                       .sheet_name = "TR-55",
                                       .title = "TR-55 Report",
                                       .labels = kLabels,
                                       .unit_labels = kUnitLabels,
                                       .value_cells = kValueCells,
                                       .date_cells = kDateCells,
                                       .value_looks = kValueLooks,
                                       .framed = kFramed,
                                       .merged = kMerged,
                                       .columns = kColumns,
                                       .print_area = "A1:I42",
                                       .title_size = 11,
                                       .tall_rows = kTallRows,
                                       .title_rows = "1:6"};
    return layout;
}

}  // namespace reports
