#include "reports/core/template_layout.h"

// RATIONAL_REPORT.xlsr: the Rational Method's drainage data of one culvert: up to 15 sub-areas
// with their runoff coefficients, the time-of-concentration segments, and the intensities and
// peak discharges of the 2- to 100-year storms.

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
    {"A4", "NOAA Station:", S::Bold},  // the writer empties it outside the NOAA era
    {"A5", "Location:", S::Bold},
    {"H6", "Units:", S::Bold},
    {"A8", "RATIONAL METHOD REPORT", S::Title},
    // Sub-areas, rows 12 to 26
    {"A10", "DRAINAGE AREA", S::Bold},
    {"E10", "Sub-area", S::Heading},
    {"F10", "Area", S::Heading},
    {"G10", "Runoff C", S::Heading},
    {"E12", "1"}, {"E13", "2"}, {"E14", "3"}, {"E15", "4"}, {"E16", "5"},
    {"E17", "6"}, {"E18", "7"}, {"E19", "8"}, {"E20", "9"}, {"E21", "10"},
    {"E22", "11"}, {"E23", "12"}, {"E24", "13"}, {"E25", "14"}, {"E26", "15"},
    // Time of concentration, rows 32 to 40
    {"A29", "TIME OF CONCENTRATION", S::Bold},
    {"B30", "Description", S::Heading},
    {"C30", "Flow Distance", S::Heading},
    {"D30", "Upper Elev.", S::Heading},
    {"E30", "Lower Elev.", S::Heading},
    {"F30", "Slope (%)", S::Heading},
    {"G30", "n, C or Factor", S::Heading},
    {"H30", "Velocity", S::Heading},
    {"I30", "Travel Time (min)", S::Heading},
    {"A32", "Overland Flow (Seelye)"},
    {"A34", "Channel Flow (Kirpich)"},
    {"A36", "Shallow Concentrated Flow"},
    {"A38", "Channel Flow"},
    {"A39", "Pipe Flow"},
    {"H40", "Time of Concentration (min):", S::Field},
    // Storms
    {"A41", "Return Period (yr)", S::Bold},
    {"D41", "2", S::Heading}, {"E41", "5", S::Heading}, {"F41", "10", S::Heading},
    {"G41", "25", S::Heading}, {"H41", "50", S::Heading}, {"I41", "100", S::Heading},
    {"A42", "Rainfall Intensity"},
    {"A44", "Peak Discharge"},
    // The culvert's three discharges, rows 47 to 49: computed or typed
    {"A46", "Culvert Discharges", S::Bold},
    {"D46", "Storm (yr)", S::Heading}, {"F46", "Source", S::Heading},
    {"A47", "Design"}, {"A48", "Maximum"}, {"A49", "Check"},
};

constexpr UnitLabel kUnitLabels[] = {
    {"F11", U::Area, {}, S::HeadingUnit},   {"C31", U::Length, {}, S::HeadingUnit},
    {"D31", U::Length, {}, S::HeadingUnit}, {"E31", U::Length, {}, S::HeadingUnit},
    {"H31", U::Velocity, {}, S::HeadingUnit},
    // The Kirpich row's two figures are no flow distance and upper elevation.
    {"C33", U::Length, "Height ({})", S::HeadingUnit},
    {"D33", U::Length, "Length ({})", S::HeadingUnit},
    {"C42", U::Intensity},                  {"C44", U::Discharge},
    {"E46", U::Discharge, "Q ({})", S::Heading},
};

constexpr std::string_view kValueCells[] = {
    "B1:E1", "B2", "B3", "D2", "B4", "B5", "I6", "F1:I1", "I2",
    "F12:G26",
    "B32:G32", "I32",                        // overland flow (Seelye)
    "B34:D34", "G34", "I34",                 // channel flow (Kirpich)
    "B36:G36", "I36",                        // shallow concentrated flow
    "C38:I38", "C39:I39",                    // channel flow, pipe flow
    "I40", "D42:I42", "D44:I44", "D47:F49",
};

constexpr ValueLook kValueLooks[] = {
    // A long project name or designer's name wraps within its range, clear of the other.
    {.cells = "B1:E1", .wrapped = true},
    {.cells = "F1:I1", .prefix = "Designer: ", .wrapped = true, .align = Align::Right},
    {.cells = "B32", .wrapped = true},
    {.cells = "B34", .wrapped = true},
    {.cells = "B36", .wrapped = true},
};

constexpr std::string_view kFramed[] = {"E10:G26", "B30:I39", "D41:I44", "D46:F49"};

constexpr std::string_view kDateCells[] = {"I2"};

// Points, at 9 points: the segment names, the descriptions, six figures and the travel time
// with the date above it.
constexpr ColumnWidth kColumns[] = {{"A", 114}, {"B", 110}, {"C", 44}, {"D:G", 42}, {"H", 42}, {"I", 56}};

// The project name and the designer, each wrapping within its range.
constexpr std::string_view kMerged[] = {"B1:E1", "F1:I1"};

// The project name and the designer (two lines), the headings, and the segments, whose
// descriptions may take two lines.
constexpr RowLines kTallRows[] = {{1, 2}, {30, 3}, {32, 2}, {34, 2}, {36, 2}, {46, 2}};

}  // namespace

const TemplateLayout& rational_report_layout()
{
    static const TemplateLayout layout{.file_name = "RATIONAL_REPORT.xlsr",
                                       .sheet_name = "Rational Method",
                                       .title = "Rational Method Report",
                                       .labels = kLabels,
                                       .unit_labels = kUnitLabels,
                                       .value_cells = kValueCells,
                                       .date_cells = kDateCells,
                                       .value_looks = kValueLooks,
                                       .framed = kFramed,
                                       .merged = kMerged,
                                       .columns = kColumns,
                                       .print_area = "A1:I49",
                                       .title_size = 11,
                                       .tall_rows = kTallRows,
                                       .title_rows = "1:6"};
    return layout;
}

}  // namespace reports
