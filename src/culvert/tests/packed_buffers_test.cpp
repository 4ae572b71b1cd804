// Packing and unpacking the roadway profile and the irregular channel.
#include "culvert/core/packed_buffers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace culvert;
using C = CulvertColumn;

namespace {

// Points go in from index first onward and the rest stay empty. The index is not checked, so first
// plus the number of points must not exceed kProfilePoints.
RoadwayProfile profile_of(std::initializer_list<std::pair<const char*, const char*>> points, int first = 0)
{
    RoadwayProfile p;
    int k = first;
    for (const auto& [x, el] : points) {
        p.stations[k] = x;
        p.elevations[k] = el;
        ++k;
    }
    return p;
}

RoadwayProfile full_profile()
{
    RoadwayProfile p;
    for (int k = 0; k < kProfilePoints; ++k) {
        // Gives each point its own text, 20.5 and 102.25 for index 2, so that a shifted or swapped
        // point shows in the comparison.
        p.stations[k] = std::to_string(10 * k) + ".5";
        p.elevations[k] = std::to_string(100 + k) + ".25";
    }
    return p;
}

IrregularChannel full_channel()
{
    IrregularChannel c;
    for (int k = 0; k < kChannelPoints; ++k) {
        c.stations[k] = std::to_string(5 * k);
        c.elevations[k] = std::to_string(90 + k % 3);
    }
    // Yields "0.030", "0.031" and so on, a different n for each reach.
    for (int k = 0; k < kChannelReaches; ++k) c.reach_n[k] = "0.0" + std::to_string(30 + k);
    return c;
}

IrregularChannel four_point_channel()
{
    IrregularChannel c;
    c.stations = {"0", "5", "10", "15"};
    c.elevations = {"100", "96.5", "96.2", "100"};
    // A reach lies between two neighbouring points, so four points need three values.
    c.reach_n = {"0.04", "0.035", "0.04"};
    return c;
}

// A buffer has one field more than it has commas: 12 commas mean 13 fields.
std::size_t commas(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), ',')); }

}  // namespace

TEST(PackedBuffers, ProfilesRoundTripFullPartialAndEmpty)
{
    // The third case fills indexes 4 to 7 and lacks the elevation at 5 and the station at 6. An
    // empty field has to keep its comma, or the later points would move forward.
    const RoadwayProfile cases[] = {
        full_profile(),
        profile_of({{"0", "105"}, {"10", "103"}, {"20", "104"}}),
        profile_of({{"0", "105"}, {"10", ""}, {"", "104"}, {"30", "101"}}, 4),  // gaps keep their places
        RoadwayProfile{},
    };
    for (const RoadwayProfile& profile : cases) {
        CulvertRecord r;
        ASSERT_TRUE(pack_roadway_profile(profile, r));
        EXPECT_EQ(commas(r[C::XROADBUFSTR]), 12u);
        EXPECT_EQ(commas(r[C::ROADELBUFSTR]), 12u);
        const auto back = unpack_roadway_profile(r);
        ASSERT_TRUE(back.outcome) << back.outcome.message();
        EXPECT_EQ(back.value, profile) << r[C::XROADBUFSTR];
    }
    CulvertRecord r;
    ASSERT_TRUE(pack_roadway_profile(profile_of({{"0", "105"}, {"10", "103"}, {"20", "104"}}), r));
    EXPECT_EQ(r[C::XROADBUFSTR], "0,10,20,,,,,,,,,,");
}

TEST(PackedBuffers, ChannelsRoundTripFullPartialAndEmpty)
{
    for (const IrregularChannel& channel : {full_channel(), four_point_channel(), IrregularChannel{}}) {
        CulvertRecord r;
        r[C::n_IRR] = "0.05";  // packing writes the current form
        ASSERT_TRUE(pack_irregular_channel(channel, r));
        // This column carries the single n of the older form, so it has to be emptied once the
        // reaches have values of their own in the buffer.
        EXPECT_EQ(r[C::n_IRR], "");
        EXPECT_EQ(commas(r[C::GRDISTBUFSTR]), 18u);
        EXPECT_EQ(commas(r[C::GRELEVBUFSTR]), 9u);
        const auto back = unpack_irregular_channel(r);
        ASSERT_TRUE(back.outcome) << back.outcome.message();
        EXPECT_EQ(back.value, channel) << r[C::GRDISTBUFSTR];
    }
    CulvertRecord r;
    ASSERT_TRUE(pack_irregular_channel(four_point_channel(), r));
    // Ten station fields come first and nine reach fields after them. Four stations and six empty
    // fields therefore put the first 0.04 in field eleven.
    EXPECT_EQ(r[C::GRDISTBUFSTR], "0,5,10,15,,,,,,,0.04,0.035,0.04,,,,,,");
}

TEST(PackedBuffers, AValueHoldingTheSeparatorIsRefusedAndNothingIsWritten)
{
    EXPECT_TRUE(check_packed_field("101.5"));
    EXPECT_TRUE(check_packed_field(""));
    const auto refused = check_packed_field("1,5");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message(), kPackedFieldMessage);

    CulvertRecord r;
    r[C::XROADBUFSTR] = "before";
    RoadwayProfile profile = full_profile();
    // Only the last elevation is bad, yet the stations must stay unwritten as well: both lists
    // have to be checked before either column changes.
    profile.elevations[12] = "1,5";
    EXPECT_FALSE(pack_roadway_profile(profile, r));
    EXPECT_EQ(r[C::XROADBUFSTR], "before");

    r[C::n_IRR] = "0.04";
    IrregularChannel channel = full_channel();
    channel.reach_n[3] = "0,03";
    EXPECT_FALSE(pack_irregular_channel(channel, r));
    EXPECT_EQ(r[C::GRDISTBUFSTR], "");
    // Clearing the older n belongs to the same write, so a refused channel must leave it as it
    // was.
    EXPECT_EQ(r[C::n_IRR], "0.04");
}

// A buffer with a field too many or too few used to shift every later point
// into its neighbour's box; now it is reported and nothing is shown.
TEST(PackedBuffers, WrongFieldCountsAreReportedInsteadOfShifted)
{
    struct Case {
        const char* what;
        C column;
        const char* text;
        bool profile;
    };
    // Each text breaks the field count of one column. In the second, "1,0" stands where a single
    // value belongs, and its comma adds a field.
    const Case cases[] = {
        {"profile stations one short", C::XROADBUFSTR, "0,10,20,,,,,,,,,", true},
        {"profile stations with a comma inside", C::XROADBUFSTR, "0,1,0,20,,,,,,,,,,", true},
        {"profile elevations missing", C::ROADELBUFSTR, "", true},
        {"channel stations in the older length", C::GRDISTBUFSTR, "0,5,10,15,,,,,,", false},
        {"channel elevations one too many", C::GRELEVBUFSTR, "1,2,3,4,5,6,7,8,9,10,11", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CulvertRecord r;
        ASSERT_TRUE(pack_roadway_profile(full_profile(), r));
        ASSERT_TRUE(pack_irregular_channel(full_channel(), r));
        // The record is complete and valid up to here, so a failure can come only from this one
        // column.
        r[c.column] = c.text;
        if (c.profile) {
            const auto u = unpack_roadway_profile(r);
            EXPECT_FALSE(u.outcome);
            EXPECT_NE(u.outcome.message().find(std::string(column_name(c.column))), std::string::npos);
            // A failed read returns an empty profile and no partly filled one, even though the
            // other column was good.
            EXPECT_EQ(u.value, RoadwayProfile{});
        } else {
            const auto u = unpack_irregular_channel(r);
            EXPECT_FALSE(u.outcome);
            EXPECT_EQ(u.value, IrregularChannel{});
        }
    }
}

TEST(PackedBuffers, OlderChannelFormGivesItsSingleNToEveryReachThatHasARightPoint)
{
    CulvertRecord r;
    r[C::n_IRR] = "0.04";
    r[C::GRDISTBUFSTR] = "0,5,10,15,,,,,,";
    r[C::GRELEVBUFSTR] = "100,96.5,96.2,100,,,,,,";
    const auto u = unpack_irregular_channel(r);
    ASSERT_TRUE(u.outcome) << u.outcome.message();
    IrregularChannel expected;
    expected.stations = {"0", "5", "10", "15"};
    expected.elevations = {"100", "96.5", "96.2", "100"};
    // The reaches after the fourth point have no right point and stay empty, although the older n
    // could have been given to all nine.
    expected.reach_n = {"0.04", "0.04", "0.04"};
    EXPECT_EQ(u.value, expected);

    // Up to 13 fields were kept by the older form; the ones past the tenth must be empty.
    r[C::GRDISTBUFSTR] = "0,5,10,15,,,,,,,,,";
    EXPECT_TRUE(unpack_irregular_channel(r).outcome);
    r[C::GRDISTBUFSTR] = "0,5,10,15,,,,,,,,,40";
    EXPECT_FALSE(unpack_irregular_channel(r).outcome);
    // Nine fields, one short: the extra fields after the tenth may be absent, but the ten stations
    // may not.
    r[C::GRDISTBUFSTR] = "0,5,10,15,,,,,";
    EXPECT_FALSE(unpack_irregular_channel(r).outcome);
}
