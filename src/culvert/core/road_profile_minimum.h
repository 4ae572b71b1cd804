#pragma once

// The lowest elevation of a roadway profile: the crest of the roadway weir
// over which the flow overtops, and the ceiling of the headwater march of a
// crossing of several culverts.

#include "culvert/core/packed_buffers.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace culvert {

enum class RoadProfileStatus {
    Complete,             // every value below was computed
    NoCompletePoint,      // the first station or elevation is empty: no lowest elevation exists
    PointNotANumber,      // a station or elevation of `bad_point` is not a number
    RoadWidthNotANumber,  // the profile is read, the road width is not a number
};

// What Min_Road_El finds: the profile's points as numbers and its lowest
// elevation, or what kept it from finding them. A value that could not be
// computed is absent, never a leftover or an undefined number.
struct RoadProfileMinimum {
    RoadProfileStatus status = RoadProfileStatus::NoCompletePoint;
    std::vector<double> stations;    // RoadProfileStations of the points read
    std::vector<double> elevations;  // RoadProfileElevations of the points read
    int last_index = -1;             // RoadProfileLastIndex: n - 1 for n points, -1 for none
    std::optional<double> min_elevation;  // MinRoadElevation
    std::optional<double> road_width;     // RoadWidth
    int bad_point = -1;                   // with PointNotANumber: the point's index

    bool ok() const { return status == RoadProfileStatus::Complete; }
    std::string message() const;  // empty when ok()
};

// Reads the points in order up to the first whose station or elevation is
// empty (later points are ignored even when filled). The lowest elevation is
// that of point 0 or of any later point whose station is not 0, the last point
// included; a later point at station 0 was typed out of order and is passed over.
RoadProfileMinimum Min_Road_El(const RoadwayProfile& profile, std::string_view road_width);

}  // namespace culvert
