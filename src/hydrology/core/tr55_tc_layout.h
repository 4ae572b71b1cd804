#pragma once

// Tr55TcLayout: the inputs and results of the TR-55 time-of-concentration
// window kept in the culvert record. TCSTR1 (14 fields: sheet flow, first
// shallow segment) and TCSTR2 (23 fields: second shallow segment, the two
// channel segments, the total) are the boxes' texts joined by ","; TCOPTIONSTR
// the five ticks as "1" or "0". The TR-55 report reads the same texts.

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace hydrology {

inline constexpr std::array<std::string_view, 14> kTcStr1Boxes{
    "flow_dist1", "ue1", "le1", "slope_1", "surf_desc", "RC_value", "I_2Yr",
    "txtTC1", "flow_dist2", "ue2", "le2", "slope_2", "Surf_type2", "txtTc2"};
inline constexpr std::array<std::string_view, 23> kTcStr2Boxes{
    "flow_dist3", "ue3", "le3", "slope_3", "Surf_type3", "txtTc3", "flow_dist4", "ue4",
    "le4", "slope_4", "gn4", "d_flow4", "ch_vel4", "txtTc4", "flow_dist5", "ue5",
    "le5", "slope_5", "gn5", "d_flow5", "ch_vel5", "txtTC5", "TotalTc"};
inline constexpr std::array<std::string_view, 5> kTr55TravelTimeBoxes{"txtTC1", "txtTc2", "txtTc3", "txtTc4", "txtTC5"};
inline constexpr std::array<std::string_view, 5> kTr55CheckBoxes{"CheckTc1", "CheckTc2", "CheckTc3", "CheckTc4",
                                                                 "CheckTc5"};

// The three boxes that hold a description rather than a number.
bool is_tr55_text_box(std::string_view box);

// A box's text when the window opens: "0.0" for distances, elevations, depths,
// velocities and travel times; "0.016" for gn4 and gn5; "Smooth asphalt";
// "Unpaved"; empty slopes, RC_value and TotalTc.
std::string tr55_box_default(std::string_view box);

struct Tr55TcLayout {
    std::map<std::string, std::string> boxes;  // every box above, by name
    std::array<bool, 5> ticked{};              // CheckTc1 to CheckTc5

    static Tr55TcLayout defaults();

    // Restores from the stored texts; an empty text is passed over. Each text
    // is split into at most its field count, the last keeping any remainder;
    // missing fields keep their defaults and a numeric field that holds no
    // number becomes empty.
    void decode(std::string_view tcstr1, std::string_view tcstr2, std::string_view tcoptionstr);

    std::string tcstr1() const;
    std::string tcstr2() const;
    std::string tcoptionstr() const;
};

}  // namespace hydrology
