/*
 * Checks the TR-55 travel times, their total and the packed texts that store them. The window's
 * state is a map from box name to text, which a segment click reads. The click returns its results
 * as a list of writes without touching the map, so they must be applied before the total or a
 * layout can see them. Segment 1 is sheet flow, 2 and 3 are shallow flow, and 4 and 5 are
 * channels, with times in hours. The layout packs the same boxes into comma-separated texts and
 * restores them over its defaults.
 */
#include "hydrology/core/tr55_tc_layout.h"
#include "hydrology/core/tr55_travel_time.h"

#include <gtest/gtest.h>

using namespace hydrology;
using Boxes = std::map<std::string, std::string>;

namespace {

// A new copy of the defaults for each test keeps one test's writes out of the next.
Boxes fresh() { return Tr55TcLayout::defaults().boxes; }

// Applies a click's writes, as the window does.
Tr55SegmentResult click(Boxes& boxes, int segment, bool ticked = true, const char* units = "ENGLISH")
{
    // The county name is passed with each click, and the missing-rainfall message quotes it.
    auto r = click_tr55_segment(segment, ticked, boxes, units, "Henrico");
    // Applied in order, these writes overwrite the earlier time, slope and velocity, so clicking
    // again after an edit is a full recomputation.
    for (const auto& [name, text] : r.writes) boxes[name] = text;
    return r;
}

}  // namespace

TEST(Tr55TravelTime, WorkedSegments)
{
    // The default surface is smooth asphalt, n 0.011. With slope 2 / 100, 0.007 * (0.011 *
    // 100)^0.8 / (3.2^0.5 * 0.02^0.4) = 0.020 h.
    Boxes b = fresh();
    b["flow_dist1"] = "100";
    b["ue1"] = "101";
    b["le1"] = "99";
    b["I_2Yr"] = "3.2";
    auto r = click(b, 1);
    EXPECT_TRUE(r.ticked) << r.message;
    EXPECT_EQ(b["txtTC1"], "0.020");
    // Sheet flow writes its slope with two decimals here, shallow flow with four, so the two boxes
    // differ in text for the same 0.02.
    EXPECT_EQ(b["slope_1"], "0.02");
    EXPECT_EQ(b["RC_value"], "0.011");

    // The default surface is unpaved: 16.13 * sqrt(0.02) = 2.28 ft/s, and 500 / 2.28 / 3600 =
    // 0.061 h. Paved uses 20.33 and gives 0.048 h.
    b["flow_dist2"] = "500";
    b["ue2"] = "60";
    b["le2"] = "50";
    click(b, 2);
    EXPECT_EQ(b["txtTc2"], "0.061");
    EXPECT_EQ(b["slope_2"], "0.0200");
    b["Surf_type2"] = "Paved";
    click(b, 2);
    EXPECT_EQ(b["txtTc2"], "0.048");
    b["Surf_type2"] = "unpaved";  // only exactly "Unpaved" is unpaved
    click(b, 2);
    EXPECT_EQ(b["txtTc2"], "0.048");

    b["flow_dist4"] = "1000";
    b["ue4"] = "60";
    b["le4"] = "50";
    // With n 0.016 from the defaults and slope 0.01, 1.486 / 0.016 * 1.5^(2/3) * 0.1 = 12.170
    // ft/s.
    b["d_flow4"] = "1.5";
    click(b, 4);
    EXPECT_EQ(b["ch_vel4"], "12.170");
    EXPECT_EQ(b["txtTc4"], "0.023");

    // A typed velocity is used when there is no depth.
    b["flow_dist5"] = "900";
    // The time is 900 / 2.5 / 3600 = 0.100 h. The typed velocity keeps its own text and is not
    // reformatted to three decimals.
    b["ue5"] = "10";
    b["le5"] = "5";
    b["d_flow5"] = "0";
    b["ch_vel5"] = "2.5";
    click(b, 5);
    EXPECT_EQ(b["txtTC5"], "0.100");
    EXPECT_EQ(b["ch_vel5"], "2.5");
}

TEST(Tr55TravelTime, Tr55Example3_1)
{
    // TR-55 Example 3-1: published Tc 1.53 h.
    Boxes b = fresh();
    b["flow_dist1"] = "100";
    b["ue1"] = "101";
    b["le1"] = "100";
    // This description stands for n 0.24, which the click looks up, so the text must match the
    // list.
    b["surf_desc"] = "Grass Dense grasses";
    b["I_2Yr"] = "3.6";
    b["flow_dist2"] = "1400";
    b["ue2"] = "14";
    b["le2"] = "0";
    b["flow_dist4"] = "7300";
    b["ue4"] = "36.5";
    b["le4"] = "0";
    b["gn4"] = "0.05";
    b["d_flow4"] = "0.957";
    // Segments 3 and 5 are left at their zero defaults and add nothing. The total adds the rounded
    // texts: 0.296 + 0.241 + 0.994 = 1.531.
    for (int s : {1, 2, 4}) EXPECT_TRUE(click(b, s).ticked);
    EXPECT_EQ(b["txtTC1"], "0.296");
    EXPECT_EQ(b["txtTc2"], "0.241");
    EXPECT_EQ(b["txtTc4"], "0.994");
    EXPECT_EQ(total_tc_text(b), "1.531");
}

TEST(Tr55TravelTime, MetricSheetFlow)
{
    Boxes b = fresh();
    // In metric the sheet flow limit is 30 m. Exactly 30 is accepted and 30.5 refused, and the
    // refusal also clears the time computed before it.
    b["flow_dist1"] = "30";
    b["ue1"] = "10.6";
    b["le1"] = "10";
    b["I_2Yr"] = "80";
    EXPECT_TRUE(click(b, 1, true, "METRIC").ticked);
    EXPECT_EQ(b["txtTC1"], "0.020");
    b["flow_dist1"] = "30.5";
    const auto r = click(b, 1, true, "METRIC");
    EXPECT_FALSE(r.ticked);
    EXPECT_EQ(r.message, "Compute Error!  Flow Dist cannot exceed 30 M'");
    EXPECT_EQ(b["txtTC1"], "0.0");
}

// A failure normally unticks the segment and resets its time. Equal elevations in shallow flow are
// the exception in this table: the tick and the old time both stay.
TEST(Tr55TravelTime, FailuresAndWhatTheyLeave)
{
    struct Case {
        const char* name;
        int segment;
        Boxes changes;
        const char* message;
        bool ticked;
    };
    const Case cases[] = {
        {"sheet distance empty", 1, {{"flow_dist1", ""}}, "Compute Error!  Flow Dist is zero", false},
        {"sheet over 100 ft", 1, {{"flow_dist1", "100.001"}, {"ue1", "2"}, {"le1", "1"}, {"I_2Yr", "3"}},
         "Compute Error!  Flow Dist cannot exceed 100'", false},
        {"sheet equal elevations", 1, {{"flow_dist1", "50"}, {"ue1", "1"}, {"le1", "1"}},
         "Compute Error!  Upper Elevation is lower than Lower Elevation", false},
        {"sheet zero rainfall", 1, {{"flow_dist1", "50"}, {"ue1", "2"}, {"le1", "1"}, {"I_2Yr", "0"}},
         "Data Error! Check for Zero data values!", false},
        {"sheet unknown surface", 1,
         {{"flow_dist1", "50"}, {"ue1", "2"}, {"le1", "1"}, {"I_2Yr", "3"}, {"surf_desc", "Gravel"}},
         "Select a surface description from the list", false},
        {"shallow equal elevations stay ticked", 2, {{"flow_dist2", "50"}, {"ue2", "10"}, {"le2", "10"}},
         "Compute Error!  Upper Elevation is lower than Lower Elevation", true},
        {"shallow zero distance", 3, {{"flow_dist3", "0"}, {"ue3", "10"}, {"le3", "5"}},
         "Data Error! Check for Zero data values!", false},
        {"shallow distance empty", 3, {{"flow_dist3", ""}}, "Data Error! Check for Zero data values!", false},
        {"channel zero distance", 4, {{"flow_dist4", "0"}}, "Compute Error!  Flow Distance is zero", false},
        {"channel equal elevations", 4, {{"flow_dist4", "10"}, {"ue4", "1"}, {"le4", "1"}},
         "Compute Error!  Upper Elevation is lower than Lower Elevation", false},
        {"channel no depth, no velocity", 4, {{"flow_dist4", "10"}, {"ue4", "2"}, {"le4", "1"}, {"d_flow4", "0"}},
         "Data Error! Check for Zero data values!", false},
        {"channel n empty", 5, {{"flow_dist5", "10"}, {"ue5", "2"}, {"le5", "1"}, {"gn5", ""}},
         "Data Error! Check for Zero data values!", false},
        {"channel n zero with depth", 5,
         {{"flow_dist5", "10"}, {"ue5", "2"}, {"le5", "1"}, {"gn5", "0"}, {"d_flow5", "1"}},
         "Data Error! Check for Zero data values!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rainfall is set before the case's own changes, so a case may replace it and the
        // others do not fail for want of it.
        Boxes b = fresh();
        b["I_2Yr"] = "3.2";
        // The name comes from the table because the boxes are not spelled alike (txtTC1, txtTc2).
        // Segments count from 1, the table from 0.
        const std::string time_box(kTr55TravelTimeBoxes[std::size_t(c.segment - 1)]);
        // A nonzero time beforehand tells a kept value from a reset one.
        b[time_box] = "0.500";
        for (const auto& [k, v] : c.changes) b[k] = v;
        const auto r = click(b, c.segment);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.ticked, c.ticked);
        // The reset text is "0" for the two shallow segments and "0.0" for the others.
        const std::string expected = c.ticked ? "0.500" : (c.segment == 2 || c.segment == 3 ? "0" : "0.0");
        EXPECT_EQ(b[time_box], expected);  // kept when ticked, reset when unticked
    }
}

TEST(Tr55TravelTime, MissingTwoYearDepthNamesTheCounty)
{
    Boxes b = fresh();
    b["flow_dist1"] = "50";
    b["ue1"] = "2";
    b["le1"] = "1";
    // A blank depth gets this longer message, while a typed 0 is reported as a zero data value.
    b["I_2Yr"] = "";
    const auto r = click(b, 1);
    EXPECT_FALSE(r.ticked);
    EXPECT_NE(r.message.find("Henrico"), std::string::npos);
    EXPECT_NE(r.message.find("2-year 24-hour"), std::string::npos);
    // The way on is named: the Tc or the discharges typed on the flow-data tab.
    EXPECT_NE(r.message.find("Type the whole Tc in INPUT Tc on the flow-data tab"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("Design, Maximum and Check Discharges"), std::string::npos) << r.message;
}

TEST(Tr55TravelTime, UntickingResetsWithoutReadingInputs)
{
    Boxes b = fresh();
    // A blank distance would fail a ticked click, so the empty message shows that inputs are not
    // read when unticking.
    b["flow_dist3"] = "";
    b["txtTc3"] = "0.200";
    const auto r = click(b, 3, false);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(b["txtTc3"], "0");
    b["txtTc4"] = "0.300";
    click(b, 4, false);
    EXPECT_EQ(b["txtTc4"], "0.0");
}

TEST(Tr55TravelTime, TotalSaveLimitsAndClosing)
{
    Boxes b = fresh();
    EXPECT_EQ(total_tc_text(b), "0.000");
    // Limits belong to saving: the total still reads 12.345 and becomes "10.0" afterwards.
    // Anything under 0.1 becomes "0.1", and a value on the upper limit keeps its three decimals.
    b["txtTc2"] = "12.345";
    EXPECT_EQ(limit_saved_tc(*total_tc_text(b)), "10.0");
    EXPECT_EQ(limit_saved_tc("0.050"), "0.1");
    EXPECT_EQ(limit_saved_tc("0.000"), "0.1");
    EXPECT_EQ(limit_saved_tc("10.000"), "10.000");
    // Closing writes "0.1" only over a culvert Tc that is no time of 0.1 h or more.
    EXPECT_EQ(closing_tc("", ""), "0.1");
    // The window's total comes first, the culvert's Tc second. A result is the text to write, and
    // nullopt leaves the culvert alone.
    EXPECT_EQ(closing_tc("0.050", "0.0"), "0.1");
    EXPECT_EQ(closing_tc("1.531", ""), std::nullopt);
    // Fault guarded: CANCEL in a window with nothing computed replaced a
    // typed Tc of 1.531 h by 0.1, and the discharges computed after it.
    EXPECT_EQ(closing_tc("", "1.531"), std::nullopt);
    EXPECT_EQ(closing_tc("0.050", "0.1"), std::nullopt);

    // A travel time that is no number: no total, and SAVE names it.
    b["txtTc2"] = "Unpaved,0.061";
    // One unreadable time voids the whole total instead of counting as zero, so callers must test
    // before dereferencing.
    EXPECT_EQ(total_tc_text(b), std::nullopt);
    EXPECT_NE(tr55_save_problem(b).find("segment 2"), std::string::npos);
    b["txtTc2"] = "0.061";
    EXPECT_EQ(tr55_save_problem(b), "");
    // The packed texts have no protection for commas, so a description containing one has to be
    // stopped before saving.
    b["surf_desc"] = "Grass, dense";
    EXPECT_NE(tr55_save_problem(b), "");
}

TEST(Tr55TcLayout, PacksEveryFieldAndRestores)
{
    Tr55TcLayout layout = Tr55TcLayout::defaults();
    layout.boxes["I_2Yr"] = "3.2";
    layout.boxes["flow_dist2"] = "500.000";
    layout.boxes["ue2"] = "60.000";
    layout.boxes["le2"] = "50.000";
    // The click fills in the slope, 10 / 500 = 0.0200, and the time that the packed text below
    // must contain.
    click(layout.boxes, 2);
    // Ticks live outside the boxes and click() does not set them, so the test does.
    layout.ticked = {false, true, false, false, false};
    EXPECT_EQ(layout.tcstr1(), "0.0,0.0,0.0,,Smooth asphalt,,3.2,0.0,500.000,60.000,50.000,0.0200,Unpaved,0.061");
    EXPECT_EQ(layout.tcoptionstr(), "0,1,0,0,0");
    layout.boxes["TotalTc"] = "0.1";
    const std::string second = layout.tcstr2();
    // Twenty-two commas part twenty-three fields.
    EXPECT_EQ(std::count(second.begin(), second.end(), ','), 22);

    Tr55TcLayout back = Tr55TcLayout::defaults();
    back.decode(layout.tcstr1(), second, layout.tcoptionstr());
    // Comparing the whole map also catches a changed box that neither text carries, since it would
    // come back as its default.
    EXPECT_EQ(back.boxes, layout.boxes);
    EXPECT_EQ(back.ticked, layout.ticked);
}

TEST(Tr55TcLayout, ShortOrDamagedTextsOpen)
{
    Tr55TcLayout layout = Tr55TcLayout::defaults();
    // Too few fields: the rest keep their defaults; a number field with text becomes empty.
    layout.decode("50.000,abc,1.000", "", "1,0,x");
    EXPECT_EQ(layout.boxes["flow_dist1"], "50.000");
    EXPECT_EQ(layout.boxes["ue1"], "");
    EXPECT_EQ(layout.boxes["le1"], "1.000");
    EXPECT_EQ(layout.boxes["surf_desc"], "Smooth asphalt");
    EXPECT_EQ(layout.boxes["gn4"], "0.016");
    EXPECT_EQ(layout.ticked, (std::array<bool, 5>{true, false, false, false, false}));

    // A comma typed into a description moves the later fields; the numbers
    // that no longer fit become empty instead of stopping the restore.
    Tr55TcLayout shifted = Tr55TcLayout::defaults();
    // The extra comma makes fifteen pieces for fourteen fields. " dense" lands in RC_value and
    // "Unpaved" in txtTc2, both number fields, so they go blank. Numbers that slip into another
    // number field are accepted as they are: 0.24 is now the rainfall.
    shifted.decode("100.000,101.000,99.000,0.02,Grass, dense,0.24,3.2,0.020,0.0,0.0,0.0,,Unpaved,0", "", "");
    EXPECT_EQ(shifted.boxes["RC_value"], "");
    EXPECT_EQ(shifted.boxes["txtTc2"], "");
}
