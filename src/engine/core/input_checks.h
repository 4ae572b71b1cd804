#pragma once

// Values of a culvert that cannot describe it, found before anything is solved:
// a depressed bed as deep as the barrel is high, an elevation that stands
// hundreds of feet away from the rest of the culvert (a slip of the keyboard),
// and an elevation box that still holds the 0 a new culvert starts with while
// the culvert stands far from elevation 0. The first two refuse the solve, the
// last is a warning: a culvert built near elevation 0 (a coastal outfall) may
// well have an invert of 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/culvert_record.h"

namespace engine {

// The step of the warning that names an elevation box reading 0.
inline constexpr std::string_view kPlaceholderElevationStep = "elevation_placeholder";

// How far an elevation of the culvert may stand from culvert 1's inlet invert
// (1,000 ft or 300 m), and how far that invert must stand from 0 before a 0 in
// another elevation box reads as a box never typed (50 ft or 15 m).
double farthest_elevation(std::string_view unit_system);
double placeholder_distance(std::string_view unit_system);

// An elevation box of the culvert that the solve reads: its column and its
// name as the input window shows it ("Outlet Elevation of Culvert # 2").
struct ElevationBox {
    std::string column;
    std::string name;
};

// The elevation boxes the solve reads for this culvert: the inlet and outlet
// invert of each culvert in use, the starts of a broken-back barrel's segments
// B and C (C when its length is given), the channel bottom of a rectangular,
// triangular or trapezoidal channel or a constant tailwater elevation, the
// constant tailwater elevation, and a rating curve's channel invert and the
// elevations of the levels that have a discharge.
std::vector<ElevationBox> elevation_boxes(const CulvertRecord& record, int last_culvert);

// The refusal of a Culvert Depression at or above its barrel's rise (Dia./Rise),
// naming both as typed; none when every culvert in use has a bed below its crown.
std::optional<std::string> depression_refusal(const CulvertRecord& record, int last_culvert,
                                              std::string_view unit_system);

// The refusal of the first elevation box more than farthest_elevation from culvert
// 1's inlet invert, naming the box, its text and the inlet invert. A channel bottom
// read as not typed (empty or 0) is passed over; none when the inlet invert is not
// a number.
std::optional<std::string> far_elevation_refusal(const CulvertRecord& record, int last_culvert,
                                                 std::string_view unit_system);

// One warning for each elevation box reading 0 while culvert 1's inlet invert stands
// more than placeholder_distance from 0. The channel bottom is left out: its 0 is
// read as not typed, and the tailwater step says so.
std::vector<std::string> placeholder_elevation_warnings(const CulvertRecord& record, int last_culvert,
                                                        std::string_view unit_system);

}  // namespace engine
