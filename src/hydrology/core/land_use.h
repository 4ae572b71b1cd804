#pragma once

// The five TR-55 land-use windows as data: which rows each shows, the culvert
// columns of its group, and the computations behind it: each row's
// area-weighted curve number, the window's running totals and the packed texts
// of the areas (LandUseAreaBuffer) and of the idle-land curve numbers
// (IdleLandCurveNumbers). The windows and the curve-number summary open a
// group through the same open_land_use_sheet, so both see the same cells.

#include "hydrology/core/land_use_table.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

// What sets one land-use window apart from the others.
struct LandUseMember {
    LandUseGroup group;
    std::string_view window;         // objectName: "frmUA"
    std::string_view caption;        // window caption
    std::string_view frame_caption;
    std::string_view tab_caption;    // the group's caption on the flow-data tab
    std::string_view name;           // for messages: "urban areas"
    int row_count;                   // RowCount
    int first_row;                   // FirstRow: box index of the first row
    int first_global_row;            // its row in the 0..81 numbering
    int command_index;               // Command1(index) on the flow-data tab
    std::string_view area_column, rcn_column, buffer_column, check_column;
    bool idle_row;                   // the urban window's typed idle-land row 19
};

// In the order of the tab's Command1 buttons: urban, cultivated (A),
// cultivated (B), arid rangelands, other agricultural lands.
const std::array<LandUseMember, 5>& land_use_members();
const LandUseMember& land_use_member(LandUseGroup group);
// The member whose window has that objectName; none for another name.
const LandUseMember* land_use_member(std::string_view window);

// The rows of a member, top to bottom.
std::span<const LandUseRow> member_rows(const LandUseMember& member);

inline constexpr std::string_view kIdleLandColumn = "UALASTLINE";
inline constexpr int kIdleRowIndex = 19;
inline constexpr std::array<std::string_view, 4> kSoilGroups{"A", "B", "C", "D"};

// Whether a row (index k from the top of its window) has a cell for a soil group (0 = A .. 3 = D).
bool has_cell(const LandUseMember& member, int k, int soil);

// The texts of one window: per row (top to bottom) the four area cells, the
// four curve-number boxes and the weighted curve number, and the totals.
struct LandUseSheet {
    const LandUseMember* member = nullptr;
    std::vector<std::array<std::string, 4>> areas;
    std::vector<std::array<std::string, 4>> curve_numbers;
    std::vector<std::string> row_cn;  // A_RCN
    std::string total_cn = "0.0";     // TRCN
    std::string total_area = "0.0";   // TAREA
};

// A group as its window shows it on opening, from the culvert record: the
// default curve numbers, the cells of the stored buffer (and the idle-land
// curve numbers), the stored totals, and every row's curve number computed.
// A stored text with too few fields leaves the missing cells empty; a cell
// that is not a number counts as empty.
LandUseSheet open_land_use_sheet(const LandUseMember& member, const std::map<std::string, std::string>& record);

// An area cell as the window rewrites it when it is left: "5" -> "5.00";
// empty, or no number (a lone "."), gives empty.
std::string area_cell_text(std::string_view text);

// The row's weighted curve number, a whole number with halves to even
// ("74"; "0" for a row without area). Empty or non-numeric texts count as 0.
std::string row_curve_number(const std::array<std::string, 4>& curve_numbers,
                             const std::array<std::string, 4>& areas, bool with_group_a);

// compute_row_curve_number: rewrites the row's area cells ("0.00") and its A_RCN.
void compute_row_curve_number(LandUseSheet& sheet, int k);

// compute_land_use_totals: the running mean over the rows with area, from the
// rounded row curve numbers, rounded again after every row (70, 71, 71 gives
// 70); the total area as general number text.
void compute_land_use_totals(LandUseSheet& sheet);

// LandUseAreaBuffer: section A (RowCount cells; arid rangelands: its rows 12
// to 14 only), "B", section B, "C", section C, "D", section D.
std::string pack_land_use_areas(const LandUseMember& member, const std::vector<std::array<std::string, 4>>& areas);
std::vector<std::array<std::string, 4>> unpack_land_use_areas(const LandUseMember& member, std::string_view text);

// IdleLandCurveNumbers: the four typed curve numbers of urban row 19 joined by "*".
std::string pack_idle_land(const std::array<std::string, 4>& curve_numbers);
std::array<std::string, 4> unpack_idle_land(std::string_view text);

// Why SAVE cannot store the urban window: a soil group of the idle-land row
// (row 19, whose curve numbers the user types) has an area but a curve number
// that is missing or not above 0 and at most 100, which would weigh that area
// with a curve number no land has. Empty when SAVE can store the window.
std::string idle_land_problem(const LandUseSheet& sheet);

// The texts that SAVE writes into the culvert record; none when the total
// area is 0 (SAVE then writes nothing).
std::optional<std::map<std::string, std::string>> save_land_use_sheet(const LandUseSheet& sheet);
// What SAVE tells when it writes nothing (no area in the window) although the
// group still holds a saved area: that area goes on counting in the culvert's
// curve number and drainage area until CLEAR DATA empties the group. Empty
// when the group holds no saved area.
std::string empty_save_notice(const LandUseMember& member, std::string_view saved_area,
                              std::string_view unit_system);
// The texts that CLEAR DATA writes.
std::map<std::string, std::string> cleared_land_use_group(const LandUseMember& member);

// Whether a check-box column's text is ticked ("1", or any other non-zero number).
bool is_ticked(std::string_view text);

}  // namespace hydrology
