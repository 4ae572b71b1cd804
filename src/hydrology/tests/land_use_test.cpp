/*
 * These tests check the land-use side of the curve number work from single boxes up to the
 * culvert's composite value. Text fields in a string map are opened as a sheet, whose areas and
 * curve numbers yield a value per row, then group totals, then fields to save. The areas travel
 * between sheet and record as one packed text, and the summary reads that same text back to list
 * its lines. The tests refresh the row values before the totals after a box changes. Results are
 * compared as displayed text, so rounding and decimals are part of what is checked.
 */
#include "hydrology/core/curve_number.h"
#include "hydrology/core/land_use.h"
#include "hydrology/core/tr55_summary.h"

#include <gtest/gtest.h>

#include <string>

using namespace hydrology;
using Record = std::map<std::string, std::string>;

// Each group supplies an area and a curve number, and the composite is the area-weighted mean. For
// 60 acres at 80 and 40 at 70 that is (4800 + 2800) / 100 = 76. No area at all is a valid outcome
// that shows "0.0", not an error.
TEST(CompositeCurveNumber, AreaWeightedOverTheFiveGroups)
{
    struct Case {
        const char* name;
        Record record;
        const char* units;
        const char* rcn;
        const char* area;
    };
    // English areas are divided by 640, so 100 acres give 0.15625, shown as 0.156, and 40 acres
    // give exactly 0.0625, which goes to the even 0.062. Metric areas are divided by 100, so 250
    // gives 2.5. The pair 77.5 to 78 and 76.5 to 76 separates rounding to even from rounding
    // halves up.
    const Case cases[] = {
        {"nothing", {}, "ENGLISH", "0.0", "0.0"},
        {"zero areas", {{"UAAREA", "0"}, {"UARCN", "75"}}, "ENGLISH", "0.0", "0.0"},
        {"urban 100 ac at 75", {{"UAAREA", "100"}, {"UARCN", "75"}}, "ENGLISH", "75", "0.156"},
        {"40 ac: 0.0625 to even", {{"UAAREA", "40"}, {"UARCN", "75"}}, "ENGLISH", "75", "0.062"},
        {"60 at 80, 40 at 70", {{"UAAREA", "60"}, {"UARCN", "80"}, {"OALAREA", "40"}, {"OALRCN", "70"}}, "ENGLISH",
         "76", "0.156"},
        {"77.5 to even", {{"CAL1AREA", "50"}, {"CAL1RCN", "80"}, {"ASRAREA", "50"}, {"ASRRCN", "75"}}, "ENGLISH",
         "78", "0.156"},
        {"76.5 to even", {{"CAL2AREA", "50"}, {"CAL2RCN", "78"}, {"ASRAREA", "50"}, {"ASRRCN", "75"}}, "ENGLISH",
         "76", "0.156"},
        {"320 ac", {{"UAAREA", "320"}, {"UARCN", "75"}}, "ENGLISH", "75", "0.5"},
        {"250 ha metric", {{"UAAREA", "250"}, {"UARCN", "75"}}, "METRIC", "75", "2.5"},
        {"unticked groups count", {{"UAAREA", "100"}, {"UARCN", "75"}, {"CHECKUA", "0"}}, "ENGLISH", "75", "0.156"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = compute_composite_curve_number(c.record, c.units);
        ASSERT_TRUE(r.outcome.ok());
        EXPECT_EQ(r.rcn, c.rcn);
        EXPECT_EQ(r.drain_area, c.area);
    }
}

TEST(CompositeCurveNumber, TextThatIsNoNumberNamesTheGroup)
{
    // The last area is a digit 4 followed by the letter O. The valid urban group must not produce
    // a partial result, so the curve number stays empty.
    const auto r = compute_composite_curve_number({{"UAAREA", "100"}, {"UARCN", "75"}, {"OALAREA", "4O"}}, "ENGLISH");
    EXPECT_FALSE(r.outcome.ok());
    EXPECT_NE(r.outcome.message().find("other agricultural lands"), std::string::npos);
    EXPECT_TRUE(r.rcn.empty());
}

TEST(LandUseTable, DefaultCurveNumbersOfTr55Tables)
{
    const auto rows = land_use_rows();
    // TR-55 Table 2-2a, residential 1/4-acre lots; 2-2b fallow bare soil; 2-2c woods good; 2-2d desert shrub poor.
    struct Case {
        int row;
        std::array<const char*, 4> cn;
    };
    // The four texts are the curve numbers of soil groups A to D. An empty text, as in row 67,
    // marks a soil group for which the row has no cell.
    const Case cases[] = {{13, {"61", "75", "83", "87"}}, {0, {"68", "79", "86", "89"}},
                          {20, {"77", "86", "91", "94"}}, {65, {"30", "55", "70", "77"}},
                          {79, {"63", "77", "85", "88"}}, {67, {"", "80", "87", "93"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(rows[std::size_t(c.row)].default_cn[s], c.cn[s]);
    }
    // These texts are compared exactly, spacing and spelling included, so an edit to the table
    // must be matched here. The short summary text and the full window text of a row are separate
    // strings.
    EXPECT_EQ(rows[4].summary, "UA Streets & Roads: Paved, curbs & storm sewers  excl. R/W");
    EXPECT_EQ(rows[4].text, "Paved, curbs and storm sewers  excl. right-of-way");
    EXPECT_EQ(rows[76].heading, "Sagebursh with grass understory");
    EXPECT_EQ(rows[12].heading_line, "Residential districts (by average lot size)");

    // Each member's rows are its own, numbered from its FirstRow.
    int total = 0;
    for (const auto& m : land_use_members()) {
        SCOPED_TRACE(std::string(m.window));
        const auto mine = member_rows(m);
        // This must stop the test on a mismatch, because the loop below indexes up to row_count.
        ASSERT_EQ(int(mine.size()), m.row_count);
        for (int k = 0; k < m.row_count; ++k) {
            EXPECT_EQ(mine[std::size_t(k)].group, m.group);
            EXPECT_EQ(mine[std::size_t(k)].box_index, m.first_row + k);
        }
        total += m.row_count;
    }
    // A table row that belongs to no member would leave this sum short.
    EXPECT_EQ(total, kLandUseRowCount);
}

// No curve number is typed here, so the row uses its table defaults, 68, 79, 86 and 89, weighted
// by the areas in the four boxes.
TEST(LandUse, RowCurveNumberRoundsHalvesToEven)
{
    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    Record record;
    LandUseSheet sheet = open_land_use_sheet(ua, record);
    sheet.areas[0] = {"1", "1", "", ""};
    compute_row_curve_number(sheet, 0);
    EXPECT_EQ(sheet.row_cn[0], "74");  // (68 + 79) / 2 = 73.5
    // Computing the row also rewrites the typed area with two decimals, so the call changes the
    // input boxes as well as the result.
    EXPECT_EQ(sheet.areas[0][0], "1.00");
    sheet.areas[0] = {"1", "", "", "1"};
    compute_row_curve_number(sheet, 0);
    EXPECT_EQ(sheet.row_cn[0], "78");  // 78.5
    sheet.areas[0] = {".", "", "", ""};  // a lone "." counts as no area
    compute_row_curve_number(sheet, 0);
    EXPECT_EQ(sheet.row_cn[0], "0");
    // The box itself is emptied too, so the lone point does not reach the packed text later.
    EXPECT_EQ(sheet.areas[0][0], "");
}

// The group total is built row by row and rounded after each step, so the order of the rows can
// change the result. Replacing the loop with one weighted mean would alter displayed values.
TEST(LandUse, TotalIsTheRoundedRunningMean)
{
    const LandUseMember& cal1 = land_use_member(LandUseGroup::CultivatedA);
    LandUseSheet sheet = open_land_use_sheet(cal1, {});
    // Rows with curve numbers 70, 71, 71 in index order (typed into the A boxes).
    for (int k = 0; k < 3; ++k) sheet.areas[std::size_t(k)] = {"1", "", "", ""};
    sheet.curve_numbers[0][0] = "70";
    sheet.curve_numbers[1][0] = "71";
    sheet.curve_numbers[2][0] = "71";
    // The typed curve numbers reach the totals through the row values, so these are computed
    // first.
    for (int k = 0; k < 3; ++k) compute_row_curve_number(sheet, k);
    compute_land_use_totals(sheet);
    // Rows one and two give (70 + 71) / 2 = 70.5, rounded to 70. The third gives (2 · 70 + 71) / 3
    // = 70.33, again 70.
    EXPECT_EQ(sheet.total_cn, "70");  // a single weighted mean would give 71
    EXPECT_EQ(sheet.total_area, "3");
    sheet.curve_numbers[0][0] = "71";
    sheet.curve_numbers[2][0] = "70";
    for (int k = 0; k < 3; ++k) compute_row_curve_number(sheet, k);
    compute_land_use_totals(sheet);
    // The same three values in another order: 71 and 71 stay at 71, then (2 · 71 + 70) / 3 = 70.67
    // rounds to 71.
    EXPECT_EQ(sheet.total_cn, "71");
}

// Packing goes soil group by soil group, not row by row. Fields are separated by commas, and the
// letters B, C and D start the later sections, with no letter before section A.
TEST(LandUse, BuffersPackAndUnpack)
{
    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    std::vector<std::array<std::string, 4>> areas(20);
    areas[0][0] = "1.50";
    const std::string urban = pack_land_use_areas(ua, areas);
    EXPECT_EQ(urban, "1.50" + std::string(19, ',') + "B" + std::string(19, ',') + "C" + std::string(19, ',') + "D" +
                         std::string(19, ','));
    // Four characters of "1.50", four runs of 19 commas and three letters make 83.
    EXPECT_EQ(urban.size(), 83u);
    EXPECT_EQ(unpack_land_use_areas(ua, urban), areas);

    const LandUseMember& asr = land_use_member(LandUseGroup::AridRangeland);
    std::vector<std::array<std::string, 4>> arid(15);
    // Row index 12 is the first arid row with a group A cell, so its area opens the packed text.
    // Section A has only three fields, while section B starts at row index 0. Field positions
    // therefore depend on which cells exist, and packing and unpacking must skip the same ones.
    arid[12][0] = "2.00";
    arid[0][1] = "1.00";
    const std::string packed = pack_land_use_areas(asr, arid);
    EXPECT_EQ(packed, "2.00,,B1.00,,,,,,,,,,,,,,C,,,,,,,,,,,,,,D,,,,,,,,,,,,,,");
    EXPECT_EQ(unpack_land_use_areas(asr, packed), arid);

    const LandUseMember& cal2 = land_use_member(LandUseGroup::CultivatedB);
    std::vector<std::array<std::string, 4>> cells(18);
    // The last row is filled in all four groups, so a field lost or shifted at the end of a
    // section would show up.
    cells[17] = {"1.00", "2.00", "3.00", "4.25"};
    EXPECT_EQ(unpack_land_use_areas(cal2, pack_land_use_areas(cal2, cells)), cells);

    // The idle-land curve numbers are kept apart from the areas, joined by stars. The empty third
    // value leaves two adjacent stars, which keeps 90 in the fourth place.
    EXPECT_EQ(pack_idle_land({"70", "80", "", "90"}), "70*80**90");
    EXPECT_EQ(unpack_idle_land("70*80**90"), (std::array<std::string, 4>{"70", "80", "", "90"}));
}

// Unpacking never rejects a text: what can be read is kept, and the rest becomes empty cells.
TEST(LandUse, DamagedStoredTextsOpenWithEmptyCells)
{
    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    // Too few fields, a section letter missing, a cell that is no number.
    const auto areas = unpack_land_use_areas(ua, "1.5,x,2B3");
    EXPECT_EQ(areas[0][0], "1.50");
    EXPECT_EQ(areas[1][0], "");
    EXPECT_EQ(areas[2][0], "2.00");
    EXPECT_EQ(areas[0][1], "3.00");
    EXPECT_EQ(areas[1][1], "");
    EXPECT_EQ(areas[0][2], "");
    EXPECT_EQ(unpack_idle_land("70"), (std::array<std::string, 4>{"70", "", "", ""}));
    EXPECT_EQ(unpack_idle_land("7x*80"), (std::array<std::string, 4>{"", "80", "", ""}));
}

TEST(LandUse, OpeningShowsStoredTotalsAndSaveWritesTheGroup)
{
    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    std::vector<std::array<std::string, 4>> areas(20);
    areas[13][1] = "250.00";
    // The stored curve number 77 deliberately disagrees with the areas, which give 75, so the test
    // can tell a stored total from a computed one.
    const Record record{{"UABUFSTR", pack_land_use_areas(ua, areas)}, {"UAAREA", "250"}, {"UARCN", "77"},
                        {"UALASTLINE", "70*80**90"}};
    LandUseSheet sheet = open_land_use_sheet(ua, record);
    EXPECT_EQ(sheet.total_cn, "77");  // stored, until a box is left
    EXPECT_EQ(sheet.row_cn[13], "75");
    // The stars text fills the curve numbers of the last urban row, the one whose values the user
    // types.
    EXPECT_EQ(sheet.curve_numbers[19], (std::array<std::string, 4>{"70", "80", "", "90"}));
    compute_land_use_totals(sheet);
    EXPECT_EQ(sheet.total_cn, "75");
    const auto saved = save_land_use_sheet(sheet);
    // The result is dereferenced below, so an empty one must end the test here.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("UARCN"), "75");
    EXPECT_EQ(saved->at("UAAREA"), "250");
    EXPECT_EQ(saved->at("CHECKUA"), "1");
    EXPECT_EQ(saved->at("UALASTLINE"), "70*80**90");
    // A sheet opened and saved with unchanged areas writes back the identical packed text.
    EXPECT_EQ(saved->at("UABUFSTR"), record.at("UABUFSTR"));

    LandUseSheet empty = open_land_use_sheet(land_use_member(LandUseGroup::OtherAgricultural), {});
    compute_land_use_totals(empty);
    EXPECT_FALSE(save_land_use_sheet(empty));  // SAVE with no area writes nothing
    // Clearing returns a full set of fields to write: empty texts, an area of "0.0" and the tick
    // off. This differs from saving an empty sheet, which returns nothing.
    const auto cleared = cleared_land_use_group(ua);
    EXPECT_EQ(cleared.at("UABUFSTR"), "");
    EXPECT_EQ(cleared.at("UALASTLINE"), "");
    EXPECT_EQ(cleared.at("UAAREA"), "0.0");
    EXPECT_EQ(cleared.at("CHECKUA"), "0");
}

// Fault guarded: an idle-land area (urban row 19, curve numbers typed by the
// user) with its curve number left empty, or typed as 150, was saved and
// weighed into the group's and the culvert's curve number as 0 or 150; 100
// acres at 75 with 100 idle acres lacking a curve number gave 38.
TEST(LandUse, IdleLandAreaNeedsACurveNumberFromAbove0To100)
{
    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    struct Case {
        const char* name;
        const char* cn;  // idle-land soil group B
        bool refused;
    };
    const Case cases[] = {
        {"empty", "", true}, {"zero", "0", true}, {"above 100", "150", true}, {"lone point", ".", true},
        {"100", "100", false}, {"typical", "69", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LandUseSheet sheet = open_land_use_sheet(ua, {});
        // Row index 13 has a table curve number for group B, so only the idle row can cause a
        // refusal.
        sheet.areas[13][1] = "100.00";
        sheet.areas[kIdleRowIndex][1] = "100.00";
        sheet.curve_numbers[kIdleRowIndex][1] = c.cn;
        const std::string problem = idle_land_problem(sheet);
        // An empty text means the sheet is accepted, otherwise the text is the message to show.
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
        if (c.refused) {
            EXPECT_NE(problem.find("soil group B"), std::string::npos) << problem;
        }
    }
    // A typed curve number without an area, and the other windows, are not checked.
    LandUseSheet sheet = open_land_use_sheet(ua, {});
    // The 150 in group A has no area beside it and so carries no weight. Group B has both an area
    // and a valid number.
    sheet.curve_numbers[kIdleRowIndex][0] = "150";
    sheet.areas[kIdleRowIndex][1] = "5.00";
    sheet.curve_numbers[kIdleRowIndex][1] = "79";
    EXPECT_EQ(idle_land_problem(sheet), "");
    EXPECT_EQ(idle_land_problem(open_land_use_sheet(land_use_member(LandUseGroup::OtherAgricultural), {})), "");
}

TEST(RcnSummary, LinesOfTheTickedGroupsAndTheirTotals)
{
    EXPECT_FALSE(any_land_use_ticked({{"CHECKUA", "0"}}));

    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    std::vector<std::array<std::string, 4>> areas(20);
    areas[13][1] = "10";
    areas[13][2] = "5";
    // The record has no stored group area or curve number, so the lines and totals must come from
    // the packed areas and the table defaults.
    Record record{{"CHECKUA", "1"}, {"UABUFSTR", pack_land_use_areas(ua, areas)}};
    const RcnSummary s = rcn_summary(record);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].cover, "Residential District:1/4 acre Lots (Ave. 38% impervious)");
    EXPECT_EQ(s.lines[0].hsg, "B");
    EXPECT_EQ(s.lines[0].rcn, "75");
    // A line shows its area with two decimals, while the total below drops trailing zeros.
    EXPECT_EQ(s.lines[0].area, "10.00");
    EXPECT_EQ(s.lines[1].hsg, "C");
    EXPECT_EQ(s.lines[1].rcn, "83");
    EXPECT_EQ(s.total_area, "15");
    // (10 · 75 + 5 · 83) / 15 = 1165 / 15 = 77.67.
    EXPECT_EQ(s.weighted_rcn, "78");  // 77.67

    // An unticked group gives no lines even with areas.
    record["CHECKUA"] = "0";
    EXPECT_TRUE(rcn_summary_lines(record).empty());
}

TEST(RcnSummary, OtherAgriculturalBeforeAridAndEveryLineListed)
{
    const LandUseMember& oal = land_use_member(LandUseGroup::OtherAgricultural);
    const LandUseMember& asr = land_use_member(LandUseGroup::AridRangeland);
    std::vector<std::array<std::string, 4>> other(14), arid(15);
    other[0] = {"1", "1", "1", "1"};
    for (int k = 0; k < 15; ++k)
        for (int s = 0; s < 4; ++s)
            if (has_cell(asr, k, s) && k >= 3 && k <= 7) arid[std::size_t(k)][std::size_t(s)] = "2";
    arid[3][0] = "9";  // row 70 has no group-A cell: never listed
    const Record record{{"CHECKOAL", "1"}, {"OALBUFSTR", pack_land_use_areas(oal, other)},
                        {"CHECKASR", "1"}, {"ASRBUFSTR", pack_land_use_areas(asr, arid)}};
    const auto lines = rcn_summary_lines(record);
    // Four lines come from the first agricultural row, then five arid rows with three soil groups
    // each, 19 in all. The size is asserted because lines[4] is read next.
    ASSERT_EQ(lines.size(), 4u + 5u * 3u);
    EXPECT_EQ(lines[0].cover, "Other Agri. Land: Pasture, grassland/range (for grazing): HC Poor");
    EXPECT_EQ(lines[4].cover, "Arid/Semi-Arid: mix of Oak brush, Aspen, etc.: HC Poor");
    EXPECT_EQ(lines[4].hsg, "B");

    // 23 areas give 23 lines: the summary has no fixed number of lines.
    const LandUseMember& ua = land_use_member(LandUseGroup::Urban);
    std::vector<std::array<std::string, 4>> many(20);
    // The areas fill the table row by row, four to a row: rows 0 to 4 completely and row 5 in its
    // first three groups.
    for (int i = 0; i < 23; ++i) many[std::size_t(i / 4)][std::size_t(i % 4)] = "1";
    EXPECT_EQ(rcn_summary_lines({{"CHECKUA", "1"}, {"UABUFSTR", pack_land_use_areas(ua, many)}}).size(), 23u);
}

TEST(RcnSummary, TotalsOfLines)
{
    RcnSummary s;
    // The fields are cover, soil group, curve number and area. Totalling works on these texts
    // directly, without a record.
    s.lines = {{"a", "A", "75", "10"}, {"b", "B", "80", "10"}};
    total_rcn_summary(s);
    EXPECT_EQ(s.weighted_rcn, "78");  // 77.5 to even
    s.lines = {{"a", "A", "74", "10"}, {"b", "B", "79", "10"}};
    total_rcn_summary(s);
    EXPECT_EQ(s.weighted_rcn, "76");  // 76.5 to even
    // An empty curve number (idle lands left without them) shows "0" and lowers the mean.
    s.lines = {{"idle", "A", "", "10"}, {"b", "B", "80", "10"}};
    total_rcn_summary(s);
    EXPECT_EQ(s.lines[0].rcn, "0");
    EXPECT_EQ(s.total_area, "20");
    // The idle area still counts in the divisor: (10 · 0 + 10 · 80) / 20 = 40.
    EXPECT_EQ(s.weighted_rcn, "40");
    s.lines.clear();
    total_rcn_summary(s);
    // Without lines there is no area to divide by, and the total shows "0.0".
    EXPECT_EQ(s.total_area, "0.0");
}
