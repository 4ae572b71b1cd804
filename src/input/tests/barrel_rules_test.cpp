// The culvert tab's rules: lengths, elevations, skews, culvert type, the
// flanking culverts' Clear and Copy, shapes, materials and inlet edges.
#include "culvert/core/new_culvert.h"
#include "input/core/barrel_rules.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using C = CulvertColumn;
using F = BarrelField;

namespace {

// Starts from the defaults of new_culvert_record, so a test sets just the fields its rule reads.
// The type is written straight into the column, without the clearing that change_culvert_type
// does.
CulvertRecord new_culvert(const char* type = "SCC", const char* units = "ENGLISH")
{
    CulvertRecord r = new_culvert_record("P1", units);
    r[C::CULVERT_TYPE] = type;
    return r;
}

}  // namespace

// Rows 0 to 3 are culverts, and rows 4 and 5 are the second and third segments of a broken-back
// culvert. A nonblank length that passes is rewritten with two decimals, while one that warns
// keeps its typed text.
TEST(CulvertLength, LeavingALengthChecksItAgainstTheRoadwayWidth)
{
    struct Case {
        const char* name;
        const char* type;
        int row;
        const char* length;  // of the row left
        const char* segments[2];
        const char* road_width;
        const char* expected_text;
        bool warns;
    };
    // For a broken-back culvert the sum of the three segments is compared: 30 + 30 + 30 = 90 is
    // short of 100, while 40 + 30 + 30 = 100 passes, so an equal length is long enough. A road
    // width that is no number warns even for a length of 50.
    const Case cases[] = {
        {"longer than the road: two decimals", "SCC", 0, "100", {"0.0", "0.0"}, "40", "100.00", false},
        {"shorter than the road: warns, unformatted", "SCC", 0, "100", {"0.0", "0.0"}, "120", "100", true},
        {"zero never warns", "SCC", 0, "0", {"0.0", "0.0"}, "120", "0.00", false},
        {"blank becomes 0.0 unchecked", "SCC", 0, "  ", {"0.0", "0.0"}, "120", "0.0", false},
        {"road width not a number warns", "SCC", 0, "50", {"0.0", "0.0"}, "", "50", true},
        {"flanking culvert row", "MCC", 2, "30", {"0.0", "0.0"}, "40", "30", true},
        {"broken-back total 90 under 100 warns", "BBC", 4, "30", {"30", "30"}, "100", "30", true},
        {"broken-back total 100 passes", "BBC", 5, "30", {"30", "30"}, "100", "30.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = new_culvert(c.type);
        r[C::ROAD_WIDTH] = c.road_width;
        // The first segment makes the difference between the two broken-back totals: 30 for row 4,
        // 40 for row 5.
        r[C::C_LENGTH] = c.type == std::string("BBC") ? (c.row == 4 ? "30" : "40") : "0.0";
        r[C::C_LENGTH_S2] = c.segments[0];
        r[C::C_LENGTH_S3] = c.segments[1];
        // This has to follow the assignments above, because the row under test can share its
        // column with one of them.
        r[length_column(c.row)] = c.length;
        const RuleWarning w = check_culvert_length(r, c.row);
        EXPECT_EQ(r[length_column(c.row)], c.expected_text);
        ASSERT_EQ(w.has_value(), c.warns);
        if (w) {
            EXPECT_EQ(w->text, kLengthWarning);
            EXPECT_EQ(w->tab, std::string(c.type) == "BBC" ? CulvertTab::CulvertData : CulvertTab::None);
        }
    }
}

TEST(CulvertLength, OutletAboveInletWarnsAndSendsTheFocusToCulvert1Outlet)
{
    struct Case {
        const char* name;
        const char* type;
        const char* in;
        const char* out;
        const char* segment_in[2];
        std::size_t warnings;
    };
    // Equal levels pass: a second segment at 100 over an outlet at 100 is silent, and the third at
    // 99.5 warns. With the inlet at 99 and the segments at 99 and 98, the inlet gives one warning
    // and the segments share another, so two in all. A segment at 0.0 raises nothing although it
    // is below the outlet.
    const Case cases[] = {
        {"inlet above outlet", "SCC", "101", "100", {"0.0", "0.0"}, 0},
        {"inlet below outlet", "SCC", "100", "101", {"0.0", "0.0"}, 1},
        {"blank elevation", "SCC", "", "101", {"0.0", "0.0"}, 1},
        {"segments at 0 never warn", "BBC", "101", "100", {"0.0", "0.0"}, 0},
        {"segment below the outlet", "BBC", "101", "100", {"99", "0.0"}, 1},
        {"third segment below the outlet", "BBC", "101", "100", {"100", "99.5"}, 1},
        {"both steps warn, once for the segments", "BBC", "99", "100", {"99", "98"}, 2},
        {"other types ignore segments", "MCC", "101", "100", {"99", "98"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = new_culvert(c.type);
        r[C::IN_ELEV] = c.in;
        r[C::OUT_ELEV] = c.out;
        r[C::IN_ELEV_S2] = c.segment_in[0];
        r[C::IN_ELEV_S3] = c.segment_in[1];
        const auto warnings = check_outlet_elevations(r);
        ASSERT_EQ(warnings.size(), c.warnings);
        // Even a warning caused by a segment points at the outlet box of culvert 1.
        for (const auto& w : warnings) {
            EXPECT_EQ(w.text, kOutletWarning);
            EXPECT_EQ(w.focus, "OUT_Elev(0)");
        }
    }
}

TEST(BarrelFields, LeaveRulesOfElevationSkewDepressionAndBedN)
{
    EXPECT_EQ(elevation_on_leave("100"), "100.00");
    // The double nearest 2.675 lies slightly below it, so plain two-decimal formatting would give
    // 2.67; the rule has to round the typed half up.
    EXPECT_EQ(elevation_on_leave("2.675"), "2.68");
    EXPECT_EQ(elevation_on_leave(""), "");
    EXPECT_EQ(skew_on_leave(""), "0");
    // A skew above 90 and a text that is no number both end at 90.0, whereas a value in range
    // keeps its typed form, so 90 does not become 90.0.
    EXPECT_EQ(skew_on_leave("95"), "90.0");
    EXPECT_EQ(skew_on_leave("."), "90.0");
    EXPECT_EQ(skew_on_leave("45"), "45");
    EXPECT_EQ(skew_on_leave("90"), "90");
    EXPECT_EQ(depression_on_leave(" "), "0.0");
    EXPECT_EQ(depression_on_leave("6"), "6");
    EXPECT_EQ(bed_n_on_leave("", "0.012"), "0.012");
    EXPECT_EQ(bed_n_on_leave("0.03", "0.012"), "0.03");
}

TEST(BarrelFields, EditingFillsBlankCountsDepressionsAndBedNFromCulvert1)
{
    CulvertRecord r = new_culvert("MCC");
    r[C::C_MANNING] = "0.012";
    r[C::C_MANNING3] = "0.024";
    r[C::C_NUMBER2] = "";
    r[C::C_DEPRESSION] = " ";
    r[C::C_N_BED3] = "";
    fill_blank_barrel_fields(r);
    EXPECT_EQ(r[C::C_NUMBER2], "1");
    EXPECT_EQ(r[C::C_DEPRESSION], "0.0");
    EXPECT_EQ(r[C::C_N_BED3], "0.012");  // culvert 1's n, not culvert #3's
}

TEST(CulvertType, ChangingTheTypeClearsTheOtherTypesRows)
{
    CulvertRecord r = new_culvert("MCC");
    r[C::C_LENGTH2] = "80";
    r[C::C_SHAPE3] = "Box";
    r[C::C_SPAN3] = "48";
    r[C::CULVERT2_STR] = "1,2,3";
    r[C::C_LENGTH_S2] = "20";
    r[C::C_SKEW_S2] = "10";
    r[C::C_LENGTH] = "100";

    EXPECT_FALSE(change_culvert_type(r, "MCC", "ENGLISH"));  // the type it has: nothing cleared
    EXPECT_EQ(r[C::C_LENGTH2], "80");

    // The detour through BBC makes both sets of rows belong to another type once: the flanking
    // rows under BBC, the segments under MCC. Their values typed above must therefore be gone at
    // the end, while C_LENGTH, which both types use, stays.
    EXPECT_TRUE(change_culvert_type(r, "BBC", "ENGLISH"));
    EXPECT_TRUE(change_culvert_type(r, "MCC", "ENGLISH"));
    EXPECT_EQ(r[C::CULVERT_TYPE], "MCC");
    EXPECT_EQ(r[C::C_LENGTH2], "0.0");
    EXPECT_EQ(r[C::C_SHAPE3], "Circular");
    EXPECT_EQ(r[C::C_SPAN3], "");
    // A type change resets the rise to 18 in, or 450 mm in a metric project, and culvert 4's bed n
    // to 0.035. Clearing a single flanking culvert ends at other defaults, 600 mm and 0.013 in the
    // test below, so the two resets are not interchangeable.
    EXPECT_EQ(r[C::C_DIARISE3], "18");
    EXPECT_EQ(r[C::C_N_BED4], "0.035");
    EXPECT_EQ(r[C::CULVERT2_STR], "");
    EXPECT_EQ(r[C::C_LENGTH_S2], "0.0");
    EXPECT_EQ(r[C::C_SKEW_S2], "");  // emptied, not "0"
    EXPECT_EQ(r[C::C_LENGTH], "100");

    CulvertRecord metric = new_culvert("SCC", "METRIC");
    change_culvert_type(metric, "MCC", "METRIC");
    EXPECT_EQ(metric[C::C_DIARISE2], "450");
}

// Row numbers count from 0, so row 1 is culvert #2. The message names the last of the later
// culverts whose length is not 0, which is why #4 replaces #3 once its length is blank.
TEST(FlankingCulverts, ClearGoesFromTheLastCulvertBackwards)
{
    CulvertRecord r = new_culvert("MCC");
    r[C::C_LENGTH3] = "50";
    auto w = check_clear_flanking_row(r, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text, "Please Clear Culvert #3 data first!");
    r[C::C_LENGTH4] = "";  // blank counts as not 0
    EXPECT_EQ(check_clear_flanking_row(r, 1)->text, "Please Clear Culvert #4 data first!");
    EXPECT_EQ(check_clear_flanking_row(r, 2)->text, "Please Clear Culvert #4 data first!");
    // Row 3 is the last culvert, so no later one can block it, even though its own length is
    // blank.
    EXPECT_FALSE(check_clear_flanking_row(r, 3));
    EXPECT_EQ(clear_flanking_question(2), "Do you want to clear the data for Culvert #3?");

    r[C::C_SHAPE2] = "Box";
    r[C::C_SPAN2] = "48";
    r[C::C_MATERIAL2] = "CMPSmCorr";
    r[C::C_N_BED2] = "0.05";
    clear_flanking_row(r, 1, "ENGLISH");
    EXPECT_EQ(r[C::C_SHAPE2], "Circular");
    EXPECT_EQ(r[C::C_SPAN2], "");
    EXPECT_EQ(r[C::C_DIARISE2], "18");
    EXPECT_EQ(r[C::C_MATERIAL2], "Concrete");
    EXPECT_EQ(r[C::C_N_BED2], "0.013");

    CulvertRecord metric = new_culvert("MCC", "METRIC");
    clear_flanking_row(metric, 1, "METRIC");
    EXPECT_EQ(metric[C::C_DIARISE2], "600");
}

TEST(FlankingCulverts, CopyReadsTheSourceAsTextAndKeepsTheCopiedSizes)
{
    struct Case {
        int k;
        const char* answer;
        CopySource::Status status;
        int row;
    };
    // The answer counts culverts from 1 and may name only those before the target: with k = 2,
    // answers 1 and 2 give rows 0 and 1, and 3 is refused. The text must match exactly, so a
    // leading blank or a decimal is invalid. An empty answer or 0 cancels.
    const Case cases[] = {
        {2, "", CopySource::Status::Cancelled, 0},  {2, "0", CopySource::Status::Cancelled, 0},
        {2, "1", CopySource::Status::Row, 0},       {2, "2", CopySource::Status::Row, 1},
        {2, "3", CopySource::Status::Invalid, 0},   {3, "3", CopySource::Status::Row, 2},
        {3, " 1", CopySource::Status::Invalid, 0},  {3, "1.0", CopySource::Status::Invalid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " '" + c.answer + "'");
        const CopySource s = copy_source_from_answer(c.k, c.answer);
        EXPECT_EQ(s.status, c.status);
        if (s.status == CopySource::Status::Row) {
            EXPECT_EQ(s.row, c.row);
        }
    }

    CulvertRecord r = new_culvert("MCC", "METRIC");
    r[C::C_LENGTH] = "30.00";
    r[C::C_SHAPE] = "Box";
    r[C::C_DIARISE] = "1200";
    r[C::C_SPAN] = "1800";
    r[C::C_MATERIAL] = "Concrete";
    r[C::C_N_BED] = "0.02";
    // Row 3 is the target and row 0 the source. The copied shape is a box, and the effect reports
    // the span as enabled.
    const ShapeRuleEffect effect = copy_flanking_row(r, 3, 0, "METRIC");
    EXPECT_TRUE(effect.span_enabled);
    EXPECT_EQ(r[C::C_LENGTH4], "30.00");
    EXPECT_EQ(r[C::C_SPAN4], "1800");  // no metric default size on a copy
    EXPECT_EQ(r[C::C_DIARISE4], "1200");
    EXPECT_EQ(r[C::C_N_BED4], "0.02");
}

TEST(FlankingCulverts, OlderPackedTextsFillTheRows)
{
    CulvertRecord r = new_culvert("MCC");
    // Fields are split at commas in a fixed order: the fourth is the shape, the sixth the span,
    // and from the eighth on the text stays whole.
    r[C::CULVERT2_STR] = "90.00,101.00,100.00,Box,48,60,Concrete,0.012,extra";
    r[C::CULVERT3_STR] = "70.00,102.00,101.50";
    r[C::C_SHAPE3] = "Elliptical";
    unpack_flanking_culvert_text(r);
    EXPECT_EQ(r[C::C_LENGTH2], "90.00");
    EXPECT_EQ(r[C::C_SHAPE2], "Box");
    EXPECT_EQ(r[C::C_SPAN2], "60");
    EXPECT_EQ(r[C::C_MANNING2], "0.012,extra");  // the eighth field keeps the rest
    EXPECT_EQ(r[C::OUT_ELEV3], "101.50");
    EXPECT_EQ(r[C::C_SHAPE3], "Elliptical");  // a field the text lacks keeps its column
    EXPECT_EQ(r[C::C_LENGTH4], "0.0");        // an empty text changes nothing
}

// Fault guarded: a Culvert Depression of 60 in in a 48-in pipe was saved without a
// word. Leaving the box warns, naming both figures as typed; the depression stays.
TEST(DepressionRule, ADepressionNotBelowTheCrownWarnsNamingBoth)
{
    struct Case {
        const char* name;
        int row;
        const char* depression;
        const char* rise;
        const char* units;
        const char* named;  // empty: no warning
    };
    // Equality already warns, 48.0 against 48, while 47.9 passes. Without two usable numbers there
    // is nothing to compare, so a depression of x or an empty rise stays silent. Row 2 is named as
    // culvert # 3.
    const Case cases[] = {
        {"60 in in a 48-in pipe", 0, "60", "48", "ENGLISH", "culvert # 1, 60 in, is not less than its Dia./Rise, 48 in"},
        {"as deep as the rise", 2, "48.0", "48", "ENGLISH", "culvert # 3, 48.0 in, is not less than its Dia./Rise, 48 in"},
        {"metric", 1, "1200", "900", "METRIC", "culvert # 2, 1200 mm, is not less than its Dia./Rise, 900 mm"},
        {"just below the crown", 0, "47.9", "48", "ENGLISH", ""},
        {"no depression", 0, "0.0", "48", "ENGLISH", ""},
        {"not a number", 0, "x", "48", "ENGLISH", ""},
        {"rise empty", 0, "60", "", "ENGLISH", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record stays an English single culvert in each case: the unit in the message comes
        // from the argument of check_depression, and rows 1 and 2 are checked although the type is
        // SCC.
        CulvertRecord r = new_culvert();
        r.barrel(F::Depression, c.row) = c.depression;
        r.barrel(F::Rise, c.row) = c.rise;
        const RuleWarning w = check_depression(r, c.row, c.units);
        EXPECT_EQ(r.barrel(F::Depression, c.row), c.depression);
        if (std::string(c.named).empty()) {
            EXPECT_FALSE(w);
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->text.rfind(kDepressionTooDeep, 0), 0u) << w->text;
        EXPECT_NE(w->text.find(c.named), std::string::npos) << w->text;
        EXPECT_EQ(w->icon, MessageIcon::Warning);
    }
}
