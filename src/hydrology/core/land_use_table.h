#pragma once

// The rows of the five TR-55 land-use windows (runoff curve numbers of TR-55
// Tables 2-2a to 2-2d): for each row its window, its box index in that window,
// the headings and row text that the window shows, the default curve numbers
// of hydrologic soil groups A to D, and the description of the curve-number
// summary. Rows are numbered 0 to 81 across the windows (urban, cultivated
// first part, cultivated second part, other agricultural, arid rangelands).

#include <array>
#include <span>
#include <string_view>

namespace hydrology {

enum class LandUseGroup { Urban, CultivatedA, CultivatedB, AridRangeland, OtherAgricultural };

struct LandUseRow {
    LandUseGroup group;
    int global_row;                 // 0 to 81
    int box_index;                  // the index of the row's boxes in its window
    std::string_view heading_line;  // a heading on a line of its own above the row (empty: none)
    std::string_view heading;       // a heading at the left of the row's own line
    std::string_view text;          // the row text, spaces as shown
    std::array<std::string_view, 4> default_cn;  // A to D; empty where the user types it or there is no box
    bool has_group_a;               // false where the row has no soil-group A cell (arid rows 0 to 11)
    std::string_view summary;       // description in the curve-number summary
};

inline constexpr int kLandUseRowCount = 82;

// All 82 rows in global order.
std::span<const LandUseRow, kLandUseRowCount> land_use_rows();

}  // namespace hydrology
