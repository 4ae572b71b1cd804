#include "reports/core/layouts/culvert_report_cells.h"

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kLabels[] = {
    // Project and culvert. A4 stays empty: the writer clears it outside the NOAA era; the
    // station, the NOAA station and the offset carry their captions in their own cells.
    {"A1", "Project:", S::Bold},
    // The title stands right of the project name's B1:L1, so that a long name prints whole.
    {"M1", "CULVERT REPORT", S::Title},
    {"A2", "Roadway:", S::Bold},
    {"H2", "County:", S::Bold},
    {"U2", "Date:", S::BoldField},
    {"A3", "Culvert No.:", S::Bold},
    {"H3", "State:", S::Bold},
    {"O3", "Units:", S::Bold},
    // Discharge, roadway, drainage area
    {"A6", "Discharge by:"},
    {"A7", "Drainage Area:"},
    {"A8", "Time of Concentration:"},
    {"A10", "Storm (yr)", S::Heading},
    {"B10", "Level", S::Heading},
    {"B11", "Design"},
    {"B12", "Check"},
    {"B13", "Max"},
    // Culvert 1 and the design tailwater
    {"F13", "Barrel Slope:", S::Field},
    {"F14", "Skew (degrees):", S::Field},
    {"A15", "Culvert Type:"},
    // Performance rows 20 to 22: Design, Check, Max
    {"H17", "INLET CONTROL", S::Bold},
    {"L17", "OUTLET CONTROL", S::Bold},
    {"H18", "HW/D", S::Heading},
    {"I18", "HW", S::Heading},
    {"J18", "Fall", S::Heading},
    {"K18", "HW Elev.", S::Heading},
    {"M18", "dc", S::Heading},
    {"N18", "(dc + D)/2", S::Heading},
    {"O18", "ho", S::Heading},
    {"P18", "Ke", S::Heading},
    {"Q18", "H", S::Heading},
    {"R18", "HW Elev.", S::Heading},
    {"S18", "Control HW Elev.", S::Heading},
    {"T18", "Outlet Vel.", S::Heading},
    {"U18", "Level", S::Heading},
    {"U20", "Design", S::Name},
    {"U21", "Check", S::Name},
    {"U22", "Max", S::Name},
    // Tailwater channel
    {"F24", "TAILWATER CHANNEL", S::Bold},
    {"F25", "Channel Type:", S::Field},
    // Tailwater results, rows 27 to 29: Design, Check, Max
    {"K24", "TAILWATER", S::Bold},
    {"K25", "Level", S::Heading},
    {"L25", "Elev.", S::Heading},
    {"M25", "Depth", S::Heading},
    {"N25", "Vel.", S::Heading},
    {"O25", "Shear", S::Heading},
    {"K27", "Design", S::Name},
    {"K28", "Check", S::Name},
    {"K29", "Max", S::Name},
    // Roadway and overtopping
    {"R24", "ROADWAY", S::Bold},
    {"R26", "Surface:", S::Field},
    {"T24", "OVERTOPPING", S::Bold},
    {"T25", "Level", S::Heading},
    {"U25", "Q", S::Heading},
    {"V25", "HW Elev.", S::Heading},
    {"T27", "Design", S::Name},
    {"T28", "Check", S::Name},
    {"T29", "Max", S::Name},
    // Performance curve, rows 93 to 96: the levels in order of their total discharge
    {"A90", "PERFORMANCE CURVE (the levels in order of their total discharge)", S::Bold},
    {"A91", "Total Q", S::Heading},
    {"B91", "Control HW Elev.", S::Heading},
    {"C91", "Outlet Vel.", S::Heading},
    {"D91", "TW Depth", S::Heading},
    {"E91", "TW Vel.", S::Heading},
};

constexpr S F = S::Field;
constexpr S H = S::HeadingUnit;

constexpr UnitLabel kUnitLabels[] = {
    // Header
    {"J6", U::Length, "Roadway Width ({}):", F},
    {"O6", U::Length, "Min. Road Elev. ({}):", F},
    {"S6", U::Length, "Road Length ({}):", F},
    // The drainage area's unit of a typed-in discharge; the writer writes the method's.
    {"C7", U::Area},
    {"G9", U::Length, "Design Headwater Elev. ({}):", F},
    {"C10", U::Discharge, "Discharge ({})", S::Heading},
    {"F10", U::Length, "Streambed Elev. ({}):", F},
    {"F11", U::Length, "Inlet Invert Elev. ({}):", F},
    {"F12", U::Length, "Barrel Length ({}):", F},
    {"R14", U::Length, "Outlet Invert Elev. ({}):", F},
    {"T11", U::Length, "Design TW Depth ({}):", F},
    {"T12", U::Velocity, "Design TW Velocity ({}):", F},
    {"T13", U::Length, "Channel Bottom Elev. ({}):", F},
    // Performance rows
    {"I19", U::Length, {}, H},   {"J19", U::Length, {}, H},   {"K19", U::Length, {}, H},
    {"L19", U::Length, {}, H},   {"M19", U::Length, {}, H},   {"N19", U::Length, {}, H},
    {"O19", U::Length, {}, H},   {"Q19", U::Length, {}, H},   {"R19", U::Length, {}, H},
    {"S19", U::Length, {}, H},   {"T19", U::Velocity, {}, H},
    // Tailwater channel and its irregular cross-section
    {"F26", U::Length, "Bottom Width ({}):", F},
    {"E30", U::Length, "Station ({}):", F},
    {"E31", U::Length, "Elevation ({}):", F},
    // Tailwater results, roadway, overtopping
    {"L26", U::Length, {}, H},   {"M26", U::Length, {}, H},   {"N26", U::Velocity, {}, H},
    {"O26", U::Shear, {}, H},
    {"R25", U::Length, "Road Width ({}):", F},
    {"R27", U::Length, "Road Elevation ({}):", F},
    {"R28", U::Length, "Road Length ({}):", F},
    {"U26", U::Discharge, {}, H}, {"V26", U::Length, {}, H},
    // Performance curve
    {"A92", U::Discharge, {}, H}, {"B92", U::Length, {}, H},   {"C92", U::Velocity, {}, H},
    {"D92", U::Length, {}, H},    {"E92", U::Velocity, {}, H},
};

constexpr std::string_view kValueCells[] = {
    // Header
    "B1:L1", "B2", "I2", "C4", "T2", "V2", "B3", "I3", "P3", "B4", "F4", "B6", "P6", "K6", "T6", "V6",
    "B7", "C8", "D8", "H9", "G10:G14", "A11:A13", "C11:C13", "D11:D13", "S14", "U11:U13", "B15", "A17",
    // Performance rows: Design, Check, Max
    "G20:T22",
    // Tailwater channel and its irregular cross-section, tailwater results, roadway, overtopping
    "G25:G29", "I26", "F30:O31", "F32:N32", "H26", "F27:F29", "A30", "E32", "L27:O29", "S25:S28", "U27:V29",
    // Performance curve (B93 stays empty)
    "A93:E96",
};

constexpr ValueLook kValueLooks[] = {
    {.cells = "T2", .prefix = "Designer: ", .align = Align::Right},
    {.cells = "I2:I3", .prefix = " "},
    {.cells = "B4", .prefix = "Station: ", .align = Align::Right},
    {.cells = "C4", .prefix = "  NOAA: ", .wrapped = true},
    {.cells = "F4", .prefix = "Offset: "},
    {.cells = "V6", .prefix = "Surface: ", .align = Align::Right},
    {.cells = "A11:A13", .align = Align::Centre},
    {.cells = "A17", .prefix = "Inlet Edge: "},
};

constexpr std::string_view kFramed[] = {"K25:O29", "T25:V29", "A91:F96"};

constexpr std::string_view kMerged[] = {"B1:L1", "C4:E4"};

constexpr std::string_view kDateCells[] = {"V2"};

// The unit of a typed-in discharge's time of concentration; the writer writes the method's.
// The captions of the tailwater channel's values, which the writer leaves out with a value the
// tailwater option does not use (the bottom width's and the points' captions are unit labels).
constexpr Label kValueDefaults[] = {{"D8", "Minutes", S::Unit},
                                    {"H26", "n:", S::Field},
                                    {"F27", "Left Slope (H:1V):", S::Field},
                                    {"F28", "Right Slope (H:1V):", S::Field},
                                    {"F29", "Channel Slope:", S::Field},
                                    {"A30", "IRREGULAR CHANNEL", S::Bold},
                                    {"E32", "Reach n:", S::Field}};

// The discharge table's and the performance rows' headings, the segment or culvert table's, the
// performance curve's.
constexpr RowLines kTallRows[] = {{10, 2}, {18, 3}, {24, 2}, {91, 2}};

template <class T>
std::vector<T> joined(std::span<const T> shared, std::span<const T> own)
{
    std::vector<T> all(shared.begin(), shared.end());
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

}  // namespace

CulvertReportCells culvert_report_cells(const CulvertReportPart& own)
{
    return {joined<Label>(kLabels, own.labels),
            joined<UnitLabel>(kUnitLabels, own.unit_labels),
            joined<std::string_view>(kValueCells, own.value_cells),
            joined<ValueLook>(kValueLooks, own.value_looks),
            joined<std::string_view>(kFramed, own.framed),
            own.columns,
            own.hidden_rows,
            joined<RowLines>(kTallRows, own.tall_rows),
            own.page_breaks};
}

TemplateLayout culvert_report_template(std::string_view file_name, std::string_view title,
                                       const CulvertReportCells& cells)
{
    return TemplateLayout{.file_name = file_name,
                          .sheet_name = "Culvert Report",
                          .title = title,
                          .labels = cells.labels,
                          .unit_labels = cells.unit_labels,
                          .value_cells = cells.value_cells,
                          .date_cells = kDateCells,
                          .value_defaults = kValueDefaults,
                          .value_looks = cells.value_looks,
                          .framed = cells.framed,
                          .merged = kMerged,
                          .columns = cells.columns,
                          .print_area = "A1:V96",
                          .landscape = true,
                          .type_size = 8,
                          .title_size = 12,
                          .tall_rows = cells.tall_rows,
                          .title_rows = "1:4",
                          .page_breaks = cells.page_breaks,
                          .hidden_rows = cells.hidden_rows};
}

}  // namespace reports
