#include "reports/core/layouts/culvert_report_cells.h"

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;

constexpr Label kLabels[] = {
    // Project and culvert
    {"A1", "Project:", S::Bold},
    {"H1", "CULVERT REPORT", S::Title},
    {"A2", "Roadway:", S::Bold},
    {"H2", "County:", S::Bold},
    {"S2", "Designer:", S::Bold},
    {"U2", "Date:", S::Bold},
    {"A3", "Culvert No.:", S::Bold},
    {"H3", "State:", S::Bold},
    {"O3", "Units:", S::Bold},
    {"A4", "NOAA Station:", S::Bold},  // the writer empties it outside the NOAA era
    {"E4", "Offset:", S::Bold},
    {"B5", "Station"},
    // Discharge, roadway, drainage area
    {"A6", "Discharge Method:", S::Bold},
    {"J6", "Roadway Width:"},
    {"O6", "Min. Road Elev.:"},
    {"S6", "Road Length:"},
    {"U6", "Surface:"},
    {"A7", "Drainage Area:"},
    {"A8", "Time of Concentration:"},
    {"G9", "Design Headwater Elev.:"},
    {"A10", "Storm (yr)", S::Bold},
    {"B10", "Level", S::Bold},
    {"C10", "Discharge", S::Bold},
    {"B11", "Design"},
    {"B12", "Check"},
    {"B13", "Max"},
    // Culvert 1 and the design tailwater
    {"F10", "Streambed Elev. at Face:"},
    {"F11", "Inlet Invert Elev.:"},
    {"F12", "Barrel Length:"},
    {"F13", "Barrel Slope:"},
    {"F14", "Skew (degrees):"},
    {"R14", "Outlet Invert Elev.:"},
    {"T11", "Tailwater Depth (Design):"},
    {"T12", "Tailwater Velocity (Design):"},
    {"T13", "Channel Bottom Elev.:"},
    {"A15", "Culvert Type:", S::Bold},
    {"A16", "Inlet Edge:", S::Bold},
    // Performance rows 20 to 22: Design, Check, Max
    {"H18", "HW/D", S::Bold},
    {"I18", "Inlet Control HW", S::Bold},
    {"J18", "Fall", S::Bold},
    {"K18", "Inlet Control HW Elev.", S::Bold},
    {"L18", "Tailwater Depth", S::Bold},
    {"M18", "Critical Depth", S::Bold},
    {"N18", "(dc + D)/2", S::Bold},
    {"O18", "ho", S::Bold},
    {"P18", "Ke", S::Bold},
    {"Q18", "H", S::Bold},
    {"R18", "EL ho", S::Bold},
    {"S18", "Control HW Elev.", S::Bold},
    {"T18", "Outlet Velocity", S::Bold},
    {"U20", "Design"},
    {"U21", "Check"},
    {"U22", "Max"},
    // Tailwater channel
    {"F24", "TAILWATER CHANNEL", S::Bold},
    {"F25", "Channel Type:"},
    {"F26", "Bottom Width:"},
    {"F27", "Left Side Slope (H:1V):"},
    {"F28", "Right Side Slope (H:1V):"},
    {"F29", "Channel Slope:"},
    {"I25", "Channel n"},
    {"A30", "IRREGULAR CHANNEL", S::Bold},
    {"D30", "Station"},
    {"D31", "Elevation"},
    {"D32", "Reach n"},
    // Tailwater results, rows 27 to 29: Design, Check, Max
    {"K24", "TAILWATER", S::Bold},
    {"L25", "Elevation", S::Bold},
    {"M25", "Flow Depth", S::Bold},
    {"N25", "Velocity", S::Bold},
    {"O25", "Shear", S::Bold},
    {"K27", "Design"},
    {"K28", "Check"},
    {"K29", "Max"},
    // Roadway and overtopping
    {"R24", "ROADWAY", S::Bold},
    {"R25", "Road Width:"},
    {"R26", "Surface:"},
    {"R27", "Road Elevation:"},
    {"R28", "Road Length:"},
    {"U24", "OVERTOPPING", S::Bold},
    {"U25", "Discharge", S::Bold},
    {"V25", "HW Elev.", S::Bold},
    // Performance curve, rows 93 to 96
    {"A90", "PERFORMANCE CURVE", S::Bold},
    {"A91", "Discharge", S::Bold},
    {"B91", "HW Elev.", S::Bold},
    {"C91", "Outlet Velocity", S::Bold},
    {"D91", "TW Depth", S::Bold},
    {"E91", "TW Velocity", S::Bold},
};

constexpr UnitLabel kUnitLabels[] = {
    {"L6", U::Length},     {"Q6", U::Length},     {"T7", U::Length},    {"D10", U::Discharge},
    {"I9", U::Length},     {"H10", U::Length},    {"H11", U::Length},   {"H12", U::Length},
    {"T14", U::Length},    {"V11", U::Length},    {"V12", U::Velocity}, {"V13", U::Length},
    {"I19", U::Length},    {"J19", U::Length},    {"K19", U::Length},   {"L19", U::Length},
    {"M19", U::Length},    {"N19", U::Length},    {"O19", U::Length},   {"Q19", U::Length},
    {"R19", U::Length},    {"S19", U::Length},    {"T19", U::Velocity}, {"H26", U::Length},
    {"E30", U::Length},    {"E31", U::Length},    {"L26", U::Length},   {"M26", U::Length},
    {"N26", U::Velocity},  {"O26", U::Shear},     {"T25", U::Length},   {"T27", U::Length},
    {"T28", U::Length},    {"U26", U::Discharge}, {"V26", U::Length},   {"A92", U::Discharge},
    {"B92", U::Length},    {"C92", U::Velocity},  {"D92", U::Length},   {"E92", U::Velocity},
};

constexpr std::string_view kValueCells[] = {
    // Header
    "B1", "B2", "I2", "C4", "T2", "V2", "B3", "I3", "P3", "B4", "F4", "B6", "D8", "P6", "K6", "T6", "V6",
    "B7", "C7",  // C7: the drainage area's unit, which follows the discharge method
    "C8", "H9", "G10:G14", "A11:A13", "C11:C13", "S14", "U11:U13", "B15", "A17",
    // Performance rows: Design, Check, Max
    "G20:T22",
    // Tailwater channel and its irregular cross-section, tailwater results, roadway, overtopping
    "G25:G29", "I26", "F30:O31", "F32:N32", "L27:O29", "S25:S28", "U27:V29",
    // Performance curve (B93 stays empty)
    "A93:E96",
};

template <class T>
std::vector<T> joined(std::span<const T> shared, std::span<const T> own)
{
    std::vector<T> all(shared.begin(), shared.end());
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

}  // namespace

CulvertReportCells culvert_report_cells(std::span<const Label> labels, std::span<const UnitLabel> unit_labels,
                                        std::span<const std::string_view> value_cells)
{
    return {joined<Label>(kLabels, labels), joined<UnitLabel>(kUnitLabels, unit_labels),
            joined<std::string_view>(kValueCells, value_cells)};
}

}  // namespace reports
