#include "reports/core/layouts/outlet_protection_layout.h"
#include "reports/core/template_layout.h"

#include <array>
#include <vector>

namespace reports {

namespace {

using S = LabelStyle;
using U = UnitKind;
namespace op = outlet_protection;

constexpr Label kLabels[] = {
    // Project header
    {"A1", "Project:", S::Bold},
    {"A2", "Location:", S::Bold},
    {"A3", "OUTLET PROTECTION REPORT", S::Title},
    // Culvert and channel at the outlet
    {"A4", "CULVERT OUTLET", S::Bold},
    {"G4", "TAILWATER AND BED", S::Bold},
    {"A5", "Culvert Number"},
    {"A6", "Diameter or Rise"},
    {"A7", "Discharge"},
    {"A8", "Depth of Flow at Outlet"},
    {"A9", "Outlet Velocity"},
    {"A10", "Froude Number at Outlet"},
    {"G5", "2-Yr Outlet Velocity"},
    {"G6", "Tailwater over Outlet Bed"},
    {"G8", "Channel Bed Material"},
    {"G9", "D50 of Channel Bed"},
    {"G10", "Non-Scour Vel. at 2-Yr Depth"},
    // Scour hole
    {"A12", "SCOUR HOLE", S::Bold},
    {"A13", "D16 Size"},
    {"A14", "D84 Size"},
    {"A15", "Plasticity Index"},
    {"G12", "Depth of Scour Hole"},
    {"G13", "Width of Scour Hole"},
    {"G14", "Length of Scour Hole"},
    {"G15", "Location of Max. Scour"},
    // DUVI Drainage Manual apron, rows 16 to 19
    {"A16", "DUVI DRAINAGE MANUAL", S::Bold},
    {"A17", "Outlet Protection"},
    {"G17", "Length of Apron"},
    {"G18", "Width of Apron"},
    {"G19", "Thickness of Apron"},
    // USDA rock outlet protection, rows 20 to 25
    {"A20", "USDA ROCK OUTLET PROTECTION", S::Bold},
    {"G21", "Check Discharge per Barrel"},
    {"G22", "Length of Protection"},
    {"G23", "Width of Protection"},
    {"G24", "D50 Riprap Size"},
    {"G25", "Thickness of Apron"},
    // Riprap basin, rows 34 to 44
    {"A34", "RIPRAP BASIN", S::Bold},
    {"G36", "Length of Basin"},
    {"G37", "Length of Pool"},
    {"G38", "Length of Apron"},
    {"G39", "Width of Basin at Exit"},
    {"G40", "Depth of Pool below Outlet"},
    {"G41", "Riprap Thickness, Apron"},
    {"G42", "Riprap Thickness, Basin"},
    {"G43", "D50 Stone Size"},
    {"G44", "Velocity at Exit"},
    // USBR Type VI impact basin, rows 54 to 77
    {"A54", "USBR TYPE VI IMPACT BASIN", S::Bold},
    {"G55", "Equivalent Depth dE"},
    {"G56", "Froude Number FRo at dE"},
    {"G57", "Energy at Outlet Ho"},
    {"G58", "Energy Loss HL"},
    {"G59", "He = Ho - HL"},
    {"G60", "Depth dB"},
    {"G61", "Exit Velocity VB"},
    {"A62", "Basin Dimensions", S::Bold},
    {"G63", "W"},
    {"G64", "h1"},
    {"G65", "h2"},
    {"G66", "h3"},
    {"G67", "h4"},
    {"G68", "L"},
    {"G69", "L1"},
    {"G70", "L2"},
    {"G71", "W1"},
    {"G72", "W2"},
    {"G73", "t1"},
    {"G74", "t2"},
    {"G75", "t3"},
    {"G76", "t4"},
    {"G77", "t5"},
    // Contra Costa basin, rows 79 to 94
    {"A79", "CONTRA COSTA BASIN", S::Bold},
    {"G81", "Equivalent Depth dE"},
    {"G82", "Froude Number FRo at dE"},
    {"G83", "Width of Basin Floor"},
    {"G84", "Ratio L2/h2"},
    {"A85", "Basin Dimensions", S::Bold},
    {"G86", "LB"},
    {"G87", "L1"},
    {"G88", "L2"},
    {"G89", "L3"},
    {"G90", "h1"},
    {"G91", "h2"},
    {"G92", "h3 (End Sill)"},
    {"G93", "Exit Depth"},
    {"G94", "Exit Velocity"},
    // Footer
    {"A100", "Outlet protection designed with Tessaline."},
    {"G100", "HEC-14 energy dissipators; DUVI and USDA methods."},
    // Column headings of the two value columns
    {"E4", "Value", S::Bold},
    {"I4", "Value", S::Bold},
    {"F4", "Unit", S::Bold},
    {"J4", "Unit", S::Bold},
};


constexpr UnitLabel kUnitLabels[] = {
    {"F6", U::Length},    {"F7", U::Discharge}, {"F8", U::Length},    {"F9", U::Velocity},
    {"J5", U::Velocity},  {"J6", U::Length},    {"J9", U::GrainSize},    {"J10", U::Velocity},
    {"F13", U::Length},   {"F14", U::Length},   {"J12", U::Length},   {"J13", U::Length},
    {"J14", U::Length},   {"J15", U::Length},
    {"J17", U::Length},   {"J18", U::Length},   {"J19", U::Length},
    {"J21", U::Discharge}, {"J22", U::Length},  {"J23", U::Length},   {"J24", U::Length},
    {"J25", U::Length},
    {"J36", U::Length},   {"J37", U::Length},   {"J38", U::Length},   {"J39", U::Length},
    {"J40", U::Length},   {"J41", U::Length},   {"J42", U::Length},   {"J43", U::Length},
    {"J44", U::Velocity},
    {"J55", U::Length},   {"J57", U::Length},   {"J58", U::Length},   {"J59", U::Length},
    {"J60", U::Length},   {"J61", U::Velocity},
    {"J81", U::Length},   {"J83", U::Length},   {"J86", U::Length},   {"J87", U::Length},
    {"J88", U::Length},   {"J89", U::Length},   {"J90", U::Length},   {"J91", U::Length},
    {"J92", U::Length},   {"J93", U::Length},   {"J94", U::Velocity},
    {"J63", U::Length}, {"J64", U::Length}, {"J65", U::Length}, {"J66", U::Length}, {"J67", U::Length},
    {"J68", U::Length}, {"J69", U::Length}, {"J70", U::Length}, {"J71", U::Length}, {"J72", U::Length},
    {"J73", U::Length}, {"J74", U::Length}, {"J75", U::Length}, {"J76", U::Length}, {"J77", U::Length},
};

// Every cell the writer fills, from the cell plans of the header, needs block and methods.
const std::vector<std::string_view>& value_cells()
{
    static const std::vector<std::string_view> cells = [] {
        std::vector<std::string_view> v{op::kProjectNameCells, op::kDesignerCells, op::kLocationCells,
                                        op::kUnitSystemCell, op::kDiameterCell, op::kScourLocationCell.cell,
                                        op::kUsdaDischargeCell, op::kUsdaNoteCell, op::kLevelDischargeCell,
                                        op::kLevelDischargeCaptionCell, op::kLevelDischargeUnitCell,
                                        op::kHeaderCulvertCell, op::kRiprapBasinNoteCell, op::kContraCostaNoteCell,
                                        op::kUsbrNoteCell,
                                        op::kVelocity2OutletCell};
        for (const auto& c : op::kNeedsCells) v.push_back(c.cell);
        for (const auto& block : op::kMethodBlocks)
            for (const auto& c : block.cells) v.push_back(c.cell);
        return v;
    }();
    return cells;
}

constexpr ValueLook kValueLooks[] = {
    // A long project name, location or designer's name wraps within its range, clear of the
    // others and of the culvert number that runs left from column J.
    {.cells = op::kProjectNameCells, .wrapped = true},
    {.cells = op::kLocationCells, .wrapped = true},
    {.cells = op::kDesignerCells, .prefix = "Designer: ", .wrapped = true, .align = Align::Right},
    {.cells = op::kUnitSystemCell, .prefix = "Units: ", .align = Align::Right},
    {.cells = op::kHeaderCulvertCell, .prefix = "Culvert No.: ", .align = Align::Right},
    {.cells = "G11", .prefix = "OUTLET PROTECTION: ", .bold = true},
};

// The USDA block's words where the method gave no design; the basins' notes.
constexpr std::string_view kMerged[] = {op::kUsdaNoteCells,        op::kRiprapBasinNoteCells, op::kUsbrNoteCells,
                                        op::kContraCostaNoteCells, op::kProjectNameCells,     op::kLocationCells,
                                        op::kDesignerCells};

// The project name, the designer and the location, two lines each.
constexpr RowLines kTallRows[] = {{1, 2}, {2, 2}};

// Points, at 9 points: the captions of the left half, its values (the DUVI lining class runs on
// into the unit column), the captions of the right half, its values (a channel bed's D50 range).
constexpr ColumnWidth kColumns[] = {
    {"A:D", 30}, {"E", 58}, {"F", 32}, {"G:H", 62}, {"I", 84}, {"J", 34},
};

// The rows that belong to no method block hold nothing; a one-method print deletes them.
constexpr std::string_view kHiddenRows[] = {"26:33", "45:53", "96:99"};

// All methods: the USBR Type VI basin and the Contra Costa basin on a page of their own, so that
// no block is cut by a page break.
constexpr int kPageBreaks[] = {54};

TemplateLayout make_layout(std::string_view file_name, std::string_view title)
{
    return TemplateLayout{.file_name = file_name,
                          .sheet_name = "Outlet Protection",
                          .title = title,
                          .labels = kLabels,
                          .unit_labels = kUnitLabels,
                          .value_cells = value_cells(),
                          .value_looks = kValueLooks,
                          .merged = kMerged,
                          .columns = kColumns,
                          .print_area = "A1:J100",
                          .title_size = 11,
                          .tall_rows = kTallRows,
                          .title_rows = "1:3",
                          .page_breaks = kPageBreaks,
                          .hidden_rows = kHiddenRows};
}

}  // namespace

const TemplateLayout& outlet_protection_layout()
{
    static const TemplateLayout layout = make_layout("OUTLETPROTECTION.xlsr", "Outlet Protection Report");
    return layout;
}

const TemplateLayout& outlet_protection_all_layout()
{
    static const TemplateLayout layout =
        make_layout("OUTLETPROTECTION_ALL.xlsr", "Outlet Protection Report, All Methods");
    return layout;
}

}  // namespace reports
