// The lowest elevation of a roadway profile.
#include "culvert/core/road_profile_minimum.h"

#include <gtest/gtest.h>

#include <vector>

using namespace culvert;

namespace {

// The index is not checked against the size of the profile, so a case may list at most 13 points.
RoadwayProfile profile_of(const std::vector<std::pair<const char*, const char*>>& points)
{
    RoadwayProfile p;
    for (std::size_t k = 0; k < points.size(); ++k) {
        p.stations[k] = points[k].first;
        p.elevations[k] = points[k].second;
    }
    return p;
}

}  // namespace

TEST(MinRoadEl, LowestElevationOfTheCompletePoints)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> points;
        int last_index;
        double lowest;
    };
    // With the elevation at station 20 empty, the 90 at station 30 lies beyond the end and 103
    // stays the lowest. The later station of 0 is different: it still counts in the last index of
    // 2, but its 95 is not compared.
    const Case cases[] = {
        {"the last point is the lowest", {{"0", "105"}, {"10", "103"}, {"20", "104"}, {"30", "101"}}, 3, 101},
        {"one point", {{"0", "102.5"}}, 0, 102.5},
        {"two points", {{"0", "104"}, {"25", "103.2"}}, 1, 103.2},
        {"the first point is the lowest", {{"0", "99"}, {"25", "103.2"}}, 1, 99},
        {"a station without elevation ends the profile",
         {{"0", "105"}, {"10", "103"}, {"20", ""}, {"30", "90"}}, 1, 103},
        {"filled points after an empty one are ignored",
         {{"0", "105"}, {"10", "104"}, {"20", "103"}, {"", ""}, {"40", "90"}}, 2, 103},
        {"a later point at station 0 does not count", {{"0", "105"}, {"10", "103"}, {"0", "95"}}, 2, 103},
        {"a first station of 0 is still the start", {{"0", "100"}, {"10", "103"}}, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Min_Road_El(profile_of(c.points), "24.0");
        EXPECT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(r.last_index, c.last_index);
        // The index counts from 0, so a last index of 3 goes with four stations.
        EXPECT_EQ(r.stations.size(), static_cast<std::size_t>(c.last_index + 1));
        // Stops before the next line reads an absent value.
        ASSERT_TRUE(r.min_elevation.has_value());
        EXPECT_DOUBLE_EQ(*r.min_elevation, c.lowest);
        // An absent width is unequal to any number, so this also checks that the width was read.
        EXPECT_EQ(r.road_width, 24.0);
    }
    // No empty point ends this profile, and the lowest value is in the last place: the scan has to
    // take in index 12 and stop there.
    const auto all = Min_Road_El(profile_of({{"0", "5"}, {"1", "4"}, {"2", "3"}, {"3", "2"}, {"4", "1"}, {"5", "6"},
                                            {"6", "7"}, {"7", "8"}, {"8", "9"}, {"9", "10"}, {"10", "11"},
                                            {"11", "12"}, {"12", "0.5"}}),
                                 "0.0");
    EXPECT_EQ(all.last_index, 12);
    EXPECT_EQ(all.min_elevation, 0.5);
}

// With no complete point the lowest elevation used to be left undefined;
// now it is absent and the status says why.
TEST(MinRoadEl, NoCompletePointGivesNoElevation)
{
    // A first point lacking either of its values ends the profile at once, so the complete second
    // point is not used instead.
    for (const auto& points : {std::vector<std::pair<const char*, const char*>>{},
                               {{"0", ""}, {"10", "103"}},
                               {{"", "105"}, {"10", "103"}}}) {
        const auto r = Min_Road_El(profile_of(points), "24.0");
        EXPECT_EQ(r.status, RoadProfileStatus::NoCompletePoint);
        // One less than the first index, so adding one still gives a count of zero points.
        EXPECT_EQ(r.last_index, -1);
        EXPECT_FALSE(r.min_elevation.has_value());
        EXPECT_FALSE(r.message().empty());
    }
}

// A value that is not a number used to leave the previous call's lowest
// elevation in place; now the elevation is absent and the point is named.
TEST(MinRoadEl, ValuesThatAreNotNumbersAreReported)
{
    const auto bad_point = Min_Road_El(profile_of({{"0", "105"}, {"10", "."}, {"20", "101"}}), "24.0");
    EXPECT_EQ(bad_point.status, RoadProfileStatus::PointNotANumber);
    EXPECT_EQ(bad_point.bad_point, 1);
    // The good point before the bad one still counts, but its 105 is not offered as the lowest
    // elevation, since the 101 further on was never compared.
    EXPECT_EQ(bad_point.last_index, 0);
    EXPECT_FALSE(bad_point.min_elevation.has_value());
    // The field counts points from 0 and the message from 1, so index 1 is told to the user as
    // point 2.
    EXPECT_NE(bad_point.message().find("Point 2"), std::string::npos);

    const auto bad_width = Min_Road_El(profile_of({{"0", "105"}, {"10", "103"}}), "");
    EXPECT_EQ(bad_width.status, RoadProfileStatus::RoadWidthNotANumber);
    // A width that cannot be read does not spoil the profile: the status reports it, and the
    // lowest elevation is still given.
    EXPECT_EQ(bad_width.min_elevation, 103.0);
    EXPECT_FALSE(bad_width.road_width.has_value());
}
