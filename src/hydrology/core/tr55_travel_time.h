#pragma once

// Travel times of the TR-55 time of concentration (NRCS TR-55, chapter 3):
// sheet flow by the kinematic solution of Manning's equation with the 2-year
// 24-hour rainfall, shallow concentrated flow by the unpaved and paved
// velocity curves, and channel or pipe flow by Manning's equation with the
// depth of flow as hydraulic radius (or a typed velocity). Times in hours,
// rounded to three decimals with halves to even before they are shown or
// added. Each computation is the click of a segment's check box.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hydrology {

struct SheetFlowRoughness {
    std::string_view description;
    std::string_view n;
};
// Manning's n for sheet flow (TR-55 Table 3-1), in the order of the window's list.
const std::array<SheetFlowRoughness, 19>& sheet_flow_roughness();
// The n text of a description, matched exactly; none for any other text.
std::optional<std::string_view> lookup_sheet_roughness(std::string_view description);

// What a click of CheckTc1..5 leaves behind.
struct Tr55SegmentResult {
    bool ticked = true;                         // the check box afterwards
    std::map<std::string, std::string> writes;  // box name -> text
    std::string message;                        // a warning, or empty
    std::string title;                          // the warning's title ("Error"), or empty for the program's
};

// `segment` 1 to 5; `ticked` is the check box's new state; `boxes` the
// window's box texts by name. A failure unticks the segment, which resets its
// travel time. Shallow segments (2, 3) whose elevations fail stay ticked and
// keep their time. `county` names the place in the message for a missing
// 2-year depth.
Tr55SegmentResult click_tr55_segment(int segment, bool ticked, const std::map<std::string, std::string>& boxes,
                                     const std::string& unit_system, const std::string& county);

// update_total_tc: the sum of the five travel times as shown, "0.000"; an
// empty time counts 0. None when a travel time holds text that is no number.
std::optional<std::string> total_tc_text(const std::map<std::string, std::string>& boxes);

// SAVE's limits on the total: below 0.1 gives "0.1", above 10 "10.0",
// otherwise the total as shown.
std::string limit_saved_tc(const std::string& total);

// The culvert's Tc that closing the window writes: "0.1" when the total is
// empty or below 0.1 and the culvert's Tc (`culvert_tc`) is not a time of at
// least 0.1 h; none otherwise. A Tc typed in INPUT Tc is the engineer's, and
// a window closed without a total (CANCEL, or nothing computed) leaves it.
std::optional<std::string> closing_tc(const std::string& total, const std::string& culvert_tc);

// Why SAVE cannot store the boxes (a travel time that is no number, a comma
// in a description); empty when it can.
std::string tr55_save_problem(const std::map<std::string, std::string>& boxes);

}  // namespace hydrology
