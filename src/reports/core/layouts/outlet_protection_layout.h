#pragma once

// The cells of the outlet-protection report, shared by OUTLETPROTECTION.xlsr (one method) and
// OUTLETPROTECTION_ALL.xlsr (all five). Rows 1 to 15 hold the project header and the needs block
// of the outlet-protection needs window; rows 16 to 99 the five method blocks; row 100 a footer.
// A one-method print keeps its block and deletes the rows of the other four, so each block sits
// at fixed rows (DUVI 16-19, USDA 20-25, riprap basin 34-44, USBR Type VI 54-77, Contra Costa
// 79-94); rows 26-33, 45-53, 78 and 95-99 belong to no block.
//
// Boxes are named by their control name; an element of a control array is "box[i]".

#include <array>
#include <span>
#include <string_view>

namespace reports::outlet_protection {

struct BoxCell {
    std::string_view cell;
    std::string_view box;
};

// Project header.
inline constexpr std::string_view kProjectNameCell = "C1";
// The designer's name, right-aligned in H1:J1, where a long one wraps.
inline constexpr std::string_view kDesignerCell = "H1";
inline constexpr std::string_view kDesignerCells = "H1:J1";
inline constexpr std::string_view kLocationCell = "C2";
// The ranges the name and the location wrap in, two lines each.
inline constexpr std::string_view kProjectNameCells = "C1:G1";
inline constexpr std::string_view kLocationCells = "C2:G2";
inline constexpr std::string_view kUnitSystemCell = "J3";
// The culvert number once more in the header rows, which every printed page repeats.
inline constexpr std::string_view kHeaderCulvertCell = "J2";
// A crossing's: the outlet the designs protect ("culvert #2's outlet"), after the culvert number
// in the header; empty for one culvert.
inline constexpr std::string_view kOutletBox = "outlet";

// The barrel's diameter or rise in ft or m: eDiaRise (in or mm) over SizeUnitsPerLength.
inline constexpr std::string_view kDiameterCell = "E6";

// Needs-window boxes written as they stand.
inline constexpr std::array<BoxCell, 17> kNeedsCells{{
    {"E5", "eCulvert_Number"}, {"E7", "E_Discharge"}, {"E8", "dn_C"},     {"E9", "V_C"},
    {"E10", "FR_C"},           {"I5", "velocity2"},   {"I6", "dn_TW"},    {"I8", "Bed_Matl"},
    {"I9", "D50bed"},          {"I10", "Velocity_NS"}, {"G11", "outlet_protection"},
    {"E13", "D16"},            {"E14", "D84"},        {"E15", "plindex"}, {"I12", "txt_D"},
    {"I13", "txt_W"},          {"I14", "txt_L"},
}};
// A7 names the discharge's level ("Design Discharge"). Where the discharge shown (through the
// barrels) differs from its level's discharge (part of it over the road), A7 names it the
// barrels' and row 11 gives the level's beside it. The needs boxes carry the level's name and
// discharge under these names.
inline constexpr std::string_view kDischargeCaptionCell = "A7";
inline constexpr std::string_view kDischargeCaption = " Discharge";
inline constexpr std::string_view kBarrelsDischargeCaption = " Discharge in Barrels";
inline constexpr std::string_view kLevelDischargeCaptionCell = "A11";
inline constexpr std::string_view kLevelDischargeCell = "E11";
inline constexpr std::string_view kLevelDischargeUnitCell = "F11";
inline constexpr std::string_view kLevelBox = "Design_Method";
inline constexpr std::string_view kLevelDischargeBox = "level_discharge";


// For a crossing of several culverts, whose outlet the 2-year velocity (I5) is: the words of
// the needs box below, in the free row under the tailwater depth.
inline constexpr std::string_view kVelocity2OutletCell = "G7";
inline constexpr std::string_view kVelocity2OutletBox = "velocity2_outlet";

// Figures of the needs block that the windows compute: where a box is empty the figure was not
// computed, and the report says so rather than leave a blank beside its unit.
inline constexpr std::array<std::string_view, 11> kComputedNeedsCells{"E7",  "E8",  "E9",  "E10", "I5", "I6",
                                                                      "I10", "I12", "I13", "I14", "I15"};
inline constexpr std::string_view kNotComputed = "not computed";

// The location of maximum scour, also a needs-window box.
inline constexpr BoxCell kScourLocationCell{"I15", "txtLocation"};

// Cells that always hold text, whatever they look like: identifiers and verdicts.
inline constexpr std::array<std::string_view, 4> kTextCells{"E5", "I8", "G11", "E17"};

enum class Method { Duvi, Usda, RiprapBasin, UsbrTypeVI, ContraCosta };
inline constexpr int kMethodCount = 5;

// A method's block: the dissipator-window boxes it prints and the row deletions of a one-method
// print, each (first row, last row) of the sheet as it stands at that moment; 0 for none.
struct MethodBlock {
    Method method;
    std::span<const BoxCell> cells;
    int first_delete_from, first_delete_to;
    int second_delete_from, second_delete_to;
};

inline constexpr std::array<BoxCell, 4> kDuviCells{{
    {"E17", "txt_EC"}, {"I17", "txtEC_L"}, {"I18", "txtEC_W"}, {"I19", "txtEC_T"},
}};
// I21 is the dissipator window's check discharge per barrel, re-formatted "0.00".
inline constexpr std::string_view kUsdaDischargeCell = "I21";
inline constexpr std::array<BoxCell, 4> kUsdaCells{{
    {"I22", "L_ROP"}, {"I23", "W_ROP"}, {"I24", "D50_size"}, {"I25", "Thickness_Apron"},
}};
// Where the USDA method gave no design, its block says why in words (over A22:F25, one cell)
// instead of the captions and units of the empty boxes.
inline constexpr std::string_view kUsdaNoteCell = "A22";
inline constexpr std::string_view kUsdaNoteCells = "A22:F25";
inline constexpr std::array<std::string_view, 8> kUsdaDesignCaptions{"G22", "G23", "G24", "G25",
                                                                     "J22", "J23", "J24", "J25"};
inline constexpr std::array<BoxCell, 9> kRiprapBasinCells{{
    {"I36", "L_Basin"}, {"I37", "L_Pool"},   {"I38", "L_Apron"},  {"I39", "W_Exit"},  {"I40", "D_Pool"},
    {"I41", "T_StoneA"}, {"I42", "T_StoneB"}, {"I43", "sizeD50"}, {"I44", "V_Exit"},
}};
// Beside the riprap basin's figures, the words a reviewer must read with them: the range
// warning of its design, or that it waits for Analyze (one cell over A36:F44).
inline constexpr std::string_view kRiprapBasinNoteCell = "A36";
inline constexpr std::string_view kRiprapBasinNoteCells = "A36:F44";
inline constexpr std::array<BoxCell, 22> kUsbrCells{{
    {"I55", "txtdE[0]"},     {"I56", "txtFRo[0]"},    {"I57", "txtHo"},        {"I58", "txtHL"},
    {"I59", "txtHe"},        {"I60", "txtdB"},        {"I61", "txtVB"},        {"I63", "USBRsize[0]"},
    {"I64", "USBRsize[1]"},  {"I65", "USBRsize[2]"},  {"I66", "USBRsize[3]"},  {"I67", "USBRsize[4]"},
    {"I68", "USBRsize[5]"},  {"I69", "USBRsize[6]"},  {"I70", "USBRsize[7]"},  {"I71", "USBRsize[8]"},
    {"I72", "USBRsize[9]"},  {"I73", "USBRsize[10]"}, {"I74", "USBRsize[11]"}, {"I75", "USBRsize[12]"},
    {"I76", "USBRsize[13]"}, {"I77", "USBRsize[14]"},
}};
inline constexpr std::array<BoxCell, 13> kContraCostaCells{{
    {"I81", "txtdE[1]"}, {"I82", "txtFRo[1]"}, {"I83", "txtWbasin"}, {"I84", "L2byh2"}, {"I86", "txtLB"},
    {"I87", "txtL1"},    {"I88", "txtL2"},     {"I89", "txtL3"},     {"I90", "txth1"},  {"I91", "txth2"},
    {"I92", "txth3"},    {"I93", "txtyc"},     {"I94", "txtVelocityc"},
}};
// Beside the USBR Type VI basin's figures, why it designed nothing (one cell over A55:F61).
inline constexpr std::string_view kUsbrNoteCell = "A55";
inline constexpr std::string_view kUsbrNoteCells = "A55:F61";
// Beside the Contra Costa basin's figures, that it waits for Analyze (one cell over A80:F84).
inline constexpr std::string_view kContraCostaNoteCell = "A80";
inline constexpr std::string_view kContraCostaNoteCells = "A80:F84";

// In print order. The second deletion's rows are those below the kept block moved up by the
// first deletion.
inline constexpr std::array<MethodBlock, kMethodCount> kMethodBlocks{{
    {Method::Duvi, kDuviCells, 20, 99, 0, 0},
    {Method::Usda, kUsdaCells, 16, 19, 22, 95},
    {Method::RiprapBasin, kRiprapBasinCells, 16, 33, 27, 81},
    {Method::UsbrTypeVI, kUsbrCells, 16, 53, 40, 61},
    {Method::ContraCosta, kContraCostaCells, 16, 78, 32, 36},
}};

// The footer row of the templates.
inline constexpr int kFooterRow = 100;

}  // namespace reports::outlet_protection
