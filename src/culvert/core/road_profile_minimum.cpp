/*
 * Turns the profile's leading points into numbers, takes their lowest elevation and then reads the
 * road width. Each early return leaves a status that message() puts into words.
 */
#include "culvert/core/road_profile_minimum.h"

#include "common/number_text.h"

namespace culvert {

RoadProfileMinimum Min_Road_El(const RoadwayProfile& profile, std::string_view road_width)
{
    RoadProfileMinimum r;
    for (int i = 0; i < kProfilePoints; ++i) {
        // Emptiness is tested before parsing, so a blank ends the profile instead of counting as a
        // bad number.
        if (profile.stations[i].empty() || profile.elevations[i].empty()) break;
        const auto station = common::parse_number(profile.stations[i]);
        const auto elevation = common::parse_number(profile.elevations[i]);
        if (!station || !elevation) {
            r.status = RoadProfileStatus::PointNotANumber;
            r.bad_point = i;
            // The points before the bad one are kept: if point index 2 fails, last_index is 1 and
            // the message names point 3.
            r.last_index = static_cast<int>(r.stations.size()) - 1;
            return r;
        }
        r.stations.push_back(*station);
        r.elevations.push_back(*elevation);
    }
    r.last_index = static_cast<int>(r.stations.size()) - 1;
    if (r.stations.empty()) return r;  // NoCompletePoint

    double lowest = r.elevations[0];
    // Stations 0, 10, 0, 20 with elevations 105, 103, 99, 104 give 103, because the 99 is passed
    // over.
    for (std::size_t j = 1; j < r.elevations.size(); ++j)
        if (r.stations[j] != 0.0 && r.elevations[j] < lowest) lowest = r.elevations[j];
    r.min_elevation = lowest;

    // A bad width changes only the status; the lowest elevation stays available.
    r.road_width = common::parse_number(road_width);
    r.status = r.road_width ? RoadProfileStatus::Complete : RoadProfileStatus::RoadWidthNotANumber;
    return r;
}

std::string RoadProfileMinimum::message() const
{
    switch (status) {
    case RoadProfileStatus::Complete: return {};
    case RoadProfileStatus::NoCompletePoint:
        return "The roadway profile has no complete point: enter a station and an elevation for the first point.";
    case RoadProfileStatus::PointNotANumber:
        return "Point " + std::to_string(bad_point + 1) + " of the roadway profile is not a number.";
    case RoadProfileStatus::RoadWidthNotANumber: return "The roadway width is not a number.";
    }
    return {};
}

}  // namespace culvert
