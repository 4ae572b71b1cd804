// Travel times of the Rational time of concentration and its packed texts.
#include "hydrology/core/rational_tc.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace hydrology;

namespace {
// Both unit sets are built once and shared by the tests below, so a result that differs between
// two otherwise similar calls comes from the units.
const TcUnits kEnglish = TcUnits::of("ENGLISH");
const TcUnits kMetric = TcUnits::of("METRIC");
}  // namespace

// Expected values are compared as text, so these cases fix the number of decimals as well as the
// arithmetic.
TEST(RationalTravelTimes, WorkedSegments)
{
    // Distance comes first, then upper and lower elevation, then C. The slope is (10 - 8) / 100 =
    // 0.0200, and 0.225 * 100^0.42 * 0.02^-0.19 / 0.9 gives 3.637 minutes.
    const SegmentResult seelye = overland_flow_time("100", "10", "8", "0.9", kEnglish);
    EXPECT_EQ(seelye.slope, "0.0200");
    EXPECT_EQ(seelye.time, "3.637");
    // The slope is again 0.02, from 0.6 / 30, and 30 m is close to 100 ft, so the time hardly
    // moves. Metric times carry four decimals where English ones carry three.
    EXPECT_EQ(overland_flow_time("30", "10", "9.4", "0.9", kMetric).time, "3.6125");

    // Kirpich takes the height before the length, the reverse of the overland call, so swapped
    // arguments would still compile.
    EXPECT_EQ(kirpich_flow_time("10", "1000", kEnglish).time, "9.701");
    // Cutting to five characters leaves the last metric decimal unchecked.
    EXPECT_EQ(kirpich_flow_time("3", "300", kMetric).time->substr(0, 5), "9.586");

    // Here the slope is a percentage: 10 / 500 * 100 = 2.000. A time of 8.432 minutes means about
    // 0.988 ft/s over 500 ft.
    const SegmentResult shallow = shallow_flow_time("500", "20", "10", "0.213", kEnglish);
    EXPECT_EQ(shallow.slope, "2.000");
    EXPECT_EQ(shallow.time, "8.432");
    // In metric the velocity is 0.213 * sqrt(2) = 0.3012 m/s, and 150 / 0.3012 / 60 = 8.299
    // minutes.
    const SegmentResult shallow_metric = shallow_flow_time("150", "20", "17", "0.213", kMetric);
    EXPECT_EQ(shallow_metric.slope, "2.0000");
    EXPECT_EQ(shallow_metric.time->substr(0, 5), "8.299");

    // The slope is a plain ratio here, 5 / 1000. With depth 1.0, 1.486 / 0.016 * sqrt(0.005) =
    // 6.567 ft/s, and 1000 / 6.567 / 60 = 2.538 minutes. The blank argument is the typed velocity,
    // not needed when a depth is given.
    const SegmentResult channel = channel_flow_time("1000", "15", "10", "1.0", "0.016", "", kEnglish);
    EXPECT_EQ(channel.slope, "0.0050");
    EXPECT_EQ(channel.velocity, "6.567");
    EXPECT_EQ(channel.time, "2.538");
    // Depth 0 switches to the typed velocity: 1000 / 3 / 60 = 5.556 minutes.
    EXPECT_EQ(channel_flow_time("1000", "15", "10", "0", "0.016", "3", kEnglish).time, "5.556");
    // With no depth the typed velocity is used, whatever n is.
    EXPECT_EQ(channel_flow_time("1000", "15", "10", "0", "0", "3", kEnglish).time, "5.556");

    // A full pipe has a hydraulic radius of a quarter of its diameter, 0.5 ft here, so 1.486 /
    // 0.013 * 0.5^(2/3) * 0.1 = 7.201 ft/s.
    const SegmentResult pipe = pipe_flow_time("500", "10", "5", "2.0", "0.013", "", kEnglish);
    EXPECT_EQ(pipe.slope, "0.0100");
    EXPECT_EQ(pipe.velocity, "7.201");
    EXPECT_EQ(pipe.time, "1.157");
}

// A segment that cannot be computed reports through its message and title, so a caller has to ask
// ok() before it uses the time.
TEST(RationalTravelTimes, FailuresAreMessagesNeverInfOrNaN)
{
    struct Case {
        const char* what;
        SegmentResult result;
        std::string_view message;
        std::string_view title;
    };
    // Zero distance, elevations that do not fall and a zero Kirpich height have their own messages
    // under the error title. Blank fields and zero coefficients share the general data error,
    // whose title is empty.
    const Case cases[] = {
        {"flow distance 0", shallow_flow_time("0", "20", "10", "0.213", kEnglish), kDistanceZero, kErrorTitle},
        {"equal elevations", channel_flow_time("100", "10", "10", "1", "0.016", "", kEnglish), kUpperBelowLower,
         kErrorTitle},
        {"blank distance", shallow_flow_time("", "20", "10", "0.213", kEnglish), kDataError, ""},
        {"velocity 0", channel_flow_time("1000", "15", "10", "0", "0.016", "0", kEnglish), kDataError, ""},
        {"n 0 with a depth", channel_flow_time("1000", "15", "10", "1", "0", "", kEnglish), kDataError, ""},
        {"k 0", shallow_flow_time("500", "20", "10", "0", kEnglish), kDataError, ""},
        {"Seelye C 0", overland_flow_time("100", "10", "8", "0", kEnglish), kDataError, ""},
        {"Kirpich H 0", kirpich_flow_time("0", "1000", kEnglish), kDataValueZero, kErrorTitle},
        {"Kirpich blank", kirpich_flow_time("", "1000", kEnglish), kDataError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.ok());
        EXPECT_EQ(c.result.message, c.message);
        EXPECT_EQ(c.result.title, c.title);
    }
    // The slope shown before a failure stays shown.
    EXPECT_EQ(channel_flow_time("1000", "15", "10", "0", "0.016", "0", kEnglish).slope, "0.0050");
}

// These helpers serve single fields, before any travel time is computed.
TEST(RationalTravelTimes, FieldRulesAndTables)
{
    // The segment number picks the form of the slope: segment 1 gives a percentage, 10 / 500 =
    // 2.0000, and segment 2 a ratio, 5 / 1000 = 0.0050.
    EXPECT_EQ(segment_slope(1, "500", "20", "10"), "2.0000");
    EXPECT_EQ(segment_slope(2, "1000", "15", "10"), "0.0050");
    // A zero distance or a blank elevation yields no slope at all rather than a zero text.
    EXPECT_FALSE(segment_slope(2, "0", "15", "10"));
    EXPECT_FALSE(segment_slope(2, "100", "", "10"));
    EXPECT_EQ(elevation_order("10", "12"), ElevationOrder::LowerAboveUpper);
    // Equal elevations pass this field check, although the channel computation refuses them.
    EXPECT_EQ(elevation_order("10", "10"), ElevationOrder::Fine);
    EXPECT_EQ(elevation_order("", "10"), ElevationOrder::NotNumbers);

    // The limit of 200 is inclusive: 250 is cut back to it and flagged, 200 is not. The second
    // argument sets the decimals of the text handed back, and a blank becomes zero.
    const OverlandDistance long_one = overland_distance_on_leave("250", 3);
    EXPECT_TRUE(long_one.too_long);
    EXPECT_EQ(long_one.text, "200.000");
    EXPECT_FALSE(overland_distance_on_leave("200", 3).too_long);
    EXPECT_EQ(overland_distance_on_leave("", 3).text, "0.000");

    // A text that is not in the list gives no coefficient, so the caller must handle an empty
    // result.
    EXPECT_EQ(list_coefficient(kSoilTypes, "Dense Grass"), "0.215");
    EXPECT_FALSE(list_coefficient(kSoilTypes, "Meadow"));
    EXPECT_EQ(list_coefficient(kLandCovers, "Fallow,Contour cropped,woodland (0.152)"), "0.152");
}

// The floor of 5 minutes is applied when saving, not when adding, so the sum itself may be lower.
TEST(RationalTravelTimes, TotalFloorAndClosingRule)
{
    const std::string total = total_tc({"1.234", "2.500", "0.0", "0.0", "0.0"}, 3);
    EXPECT_EQ(total, "3.734");
    EXPECT_EQ(saved_total_tc(total), "5.0");
    EXPECT_EQ(saved_total_tc("7.000"), "7.000");
    // A total exactly at the floor keeps its own text and is not rewritten as "5.0".
    EXPECT_EQ(saved_total_tc("5.000"), "5.000");

    // The first argument is the window's total, a named variable because the function may write to
    // it. The second is the Tc held outside, and the result is the text to store there, or nothing
    // to leave it alone.
    std::string fresh = "0.0";
    EXPECT_EQ(tc_after_close(fresh, "0.0"), "5.0");
    std::string empty;
    EXPECT_EQ(tc_after_close(empty, ""), "5.0");
    // The floor is written back into the blank total too, not just returned.
    EXPECT_EQ(empty, "5.0");
    std::string seven = "7.000";
    EXPECT_FALSE(tc_after_close(seven, "5.0"));
    // Fault guarded: CANCEL in a window with nothing computed replaced a Tc of
    // 18.4 minutes typed in INPUT Tc by 5.0, and the discharges followed it.
    std::string cancelled;
    EXPECT_FALSE(tc_after_close(cancelled, "18.4"));
    // Even a total under the floor changes nothing when the outside Tc is already 5.0.
    std::string short_total = "3.734";
    EXPECT_FALSE(tc_after_close(short_total, "5.0"));
}

TEST(RationalTcLayout, FreeTextWithCommasRoundTripsWithEveryFieldInPlace)
{
    RationalTcLayout saved;
    // Each field gets a different number, so a value that lands one place off fails the
    // comparison.
    for (int i = 0; i < kTcStr1Fields; ++i) saved.tcstr1[std::size_t(i)] = std::to_string(i + 1) + ".5";
    for (int i = 0; i < kTcStr2Fields; ++i) saved.tcstr2[std::size_t(i)] = std::to_string(i + 100);
    saved.tcstr1[3] = "";  // a slope never computed
    // Splitting at each comma would turn this one entry into three fields and push the later ones
    // along.
    saved.tcstr1[4] = "Fallow,Contour cropped,woodland (0.152)";
    saved.tcstr2[4] = "Dense Grass";
    saved.tcstr2[9] = std::string(kKirpichSurfaces[0]);
    saved.ticks = {true, false, true, false, false};
    EXPECT_EQ(saved.encode_flags(), "1,0,1,0,0");

    // Decoding starts from a separate object, so matching fields must have come through the texts.
    RationalTcLayout opened;
    opened.decode_tcstr1(saved.encode_tcstr1());
    opened.decode_tcstr2(saved.encode_tcstr2());
    opened.decode_flags(saved.encode_flags());
    EXPECT_EQ(opened.tcstr1, saved.tcstr1);
    EXPECT_EQ(opened.tcstr2, saved.tcstr2);
    EXPECT_EQ(opened.ticks, saved.ticks);
}

TEST(RationalTcLayout, ShortOrBadStoredTextsOpenWithDefaults)
{
    RationalTcLayout layout;
    // A known filler shows which fields the short text leaves untouched.
    layout.tcstr1.fill("0.0");
    layout.decode_tcstr1("100.000,abc,8");
    EXPECT_EQ(layout.tcstr1[0], "100.000");
    EXPECT_EQ(layout.tcstr1[1], "");  // not a number: empty
    EXPECT_EQ(layout.tcstr1[2], "8");
    EXPECT_EQ(layout.tcstr1[3], "0.0");  // missing: as it was
    // A flag that is not a number reads as unticked, and the three absent ones stay off.
    layout.decode_flags("1,x");
    EXPECT_EQ(layout.ticks, (std::array<bool, 5>{true, false, false, false, false}));
    const std::string before = layout.encode_tcstr2();
    layout.decode_tcstr2("");
    EXPECT_EQ(layout.encode_tcstr2(), before);
    // Writers always write the full counts.
    EXPECT_EQ(std::count(before.begin(), before.end(), ','), 20);
    // Fourteen commas part fifteen fields, although just three were read and one of those is now
    // blank.
    const std::string first = layout.encode_tcstr1();
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 14);
}
