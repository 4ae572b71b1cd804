#pragma once

// The result boxes of the results window as texts, and the CULVERT_RESULTS
// row they are saved as. A box that the row stores is named by its column
// (DHWIC, Q_OVERTOP, ...); a box that is shown but not stored is named by the
// box and its element ("hwbyd[0]", "MQicp[2]", "Q_Overtop[0]").

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 74 columns of a CULVERT_RESULTS row, in the order of the table.
inline constexpr int kResultColumnCount = 74;
const std::array<std::string_view, kResultColumnCount>& result_columns();

// The discharge levels, always solved in this order.
inline constexpr std::array<std::string_view, 3> kLevelNames{"Design", "Max", "Check"};

// The key of element `index` of a box array of the results window: its column
// when the row stores it, otherwise "box[index]". `depthtw` has six elements
// (0..2 the performance table, 3..5 the tailwater summary); the per-level boxes
// three; the per-culvert boxes four. Single boxes (minRoadEle, KeCoeff) take no index.
std::string box_key(std::string_view box, int index);
std::string box_key(std::string_view box);

// The hidden section boxes of a level: hydraulic radius, area, wetted perimeter, normal depth.
struct SectionKeys {
    std::string hydrad, area, perimeter, depth;
};
SectionKeys section_keys(int level);

// The per-culvert boxes of a level: discharge row (DQicp, MQicp, CQicp) and
// flow-depth row (fdicp, fMicp, fCicp).
std::string culvert_discharge_key(int level, int culvert);
std::string culvert_depth_key(int level, int culvert);

using ResultTexts = std::map<std::string, std::string>;

// Every result box at its empty text: "0.0", the overtopping elevations
// "0.00". KECOEFF and CULVERT_NUMBER keep what they hold.
void clear_results(ResultTexts& boxes);
// The text clear_results gives a box: "0.00" for the overtopping elevations, "0.0" for the others.
std::string cleared_text(std::string_view key);

// The overtopping headwater elevation of a level (0 Design, 1 Max, 2 Check) as the results
// window and the culvert report show it: empty where the road carries nothing and the box
// holds no elevation (the solve's 0.0 and 0.00 of a level below the crest), which is no water
// level at 0.00; otherwise the box's text.
std::string shown_overtopping_elevation(const ResultTexts& boxes, int level);

// The text stored for a level's overtopping headwater elevation, from the boxes as
// shown: a level whose road carries nothing and whose elevation box is empty (see
// shown_overtopping_elevation) stores "0.00", as every project file does; otherwise
// the box's text.
std::string stored_overtopping_elevation(const ResultTexts& shown, int level);

// Whether a tailwater option (TWOPTIONVAL) computes the channel's velocity and bed shear: the
// channels ("REC", "TRI", "TRA", "IRR") do; a rating curve ("TRC") and a constant elevation
// ("TWE") give the water level only, and their velocity and shear boxes keep the cleared "0.0".
bool tailwater_flow_computed(std::string_view option);

// The boxes that the solve of this culvert never fills, which keep the cleared "0.0": the
// tailwater velocity and shear where `tailwater_option` computes neither, and each box of the
// culverts after `last_culvert` (find_culverts_in_use), which the crossing does not have. The
// results window shows them empty, so that no 0.0 reads as a result; the row stores "0.0" for
// them, as every project file holds them.
std::vector<std::string> never_computed_keys(std::string_view tailwater_option, int last_culvert);

// Every box key of the results window: the stored columns but CULVERT_NUMBER
// and KECOEFF, and the boxes that are shown only.
const std::vector<std::string>& result_box_keys();

// The boxes of one level (0 Design, 1 Max, 2 Check): its rows of the performance,
// tailwater and overtopping tables, its hidden section boxes and its per-culvert
// discharge and flow-depth rows.
std::vector<std::string> level_box_keys(int level);

}  // namespace engine
