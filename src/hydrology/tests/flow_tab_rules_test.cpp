// The flow-data tab's rules: method changes and their questions, each
// method's display, Tc bounds and the pick of the design discharges.
#include "hydrology/core/flow_tab_rules.h"

#include "culvert/core/new_culvert.h"
#include "hydrology/core/storms.h"

#include <gtest/gtest.h>

using namespace hydrology;
using C = culvert::CulvertColumn;

namespace {

culvert::CulvertRecord new_culvert(const char* method)
{
    culvert::CulvertRecord r = culvert::new_culvert_record("P1", "ENGLISH");
    r[C::DISCHARGEVAL] = method;
    return r;
}

constexpr std::string_view kComputedValuesGo =
    "Changing the discharge method clears the computed values: the rainfall, the discharges of the six storms and "
    "the Design, Maximum and Check Discharges.";

}  // namespace

TEST(FlowTabRules, MethodChangesAskBeforeClearingComputedOrTypedDischarges)
{
    struct Case {
        const char* from;
        const char* to;
        const char* design;
        bool change;
        std::string_view question;
    };
    const Case cases[] = {
        {"CRM", "CRM", "0.0", false, ""},
        {"INP", "CRM", "0.0", true, ""},
        {"INP", "CTR", "", true, ""},
        {"INP", "CRM", "150", true, kClearTypedQuestion},
        {"CRM", "CTR", "0.0", true, kComputedValuesGo},
        {"CTR", "CRM", "0.0", true, kComputedValuesGo},
        {"CRM", "INP", "35.75", true, kComputedValuesGo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + " with " + c.design);
        culvert::CulvertRecord r = new_culvert(c.from);
        r[C::DESIGNDISCHARGE] = c.design;
        const MethodChange m = method_change(r, c.to);
        EXPECT_EQ(m.change, c.change);
        EXPECT_EQ(m.no_keeps_typed, c.question == kClearTypedQuestion);  // No to the other questions stays put
        if (c.question == kComputedValuesGo)
            EXPECT_EQ(m.question.rfind(kComputedValuesGo, 0), 0u) << m.question;
        else
            EXPECT_EQ(m.question, c.question);
    }
    // A typed maximum or check discharge alone is also asked about.
    culvert::CulvertRecord r = new_culvert("INP");
    r[C::CHECKQ] = "250";
    EXPECT_EQ(method_change(r, "CTR").question, kClearTypedQuestion);
}

// Fault guarded: Yes to "Do you want to clear previously Computed Values?"
// also erased the land-use areas of every soil group and every
// time-of-concentration segment, which the question never mentioned. The
// question names each typed input of the method being left, and only those
// that hold something.
TEST(FlowTabRules, TheMethodQuestionNamesWhatItClears)
{
    struct Case {
        const char* name;
        const char* method;
        std::vector<std::pair<C, const char*>> typed;
        const char* tail;  // what follows the computed values
    };
    const Case cases[] = {
        {"nothing typed (Rational)", "CRM", {}, " Do you want to clear them? Y/N"},
        {"nothing typed (TR-55)", "CTR", {}, " Do you want to clear them? Y/N"},
        {"Rational sub-areas, segments, Tc and factors",
         "CRM",
         {{C::AREABUFSTR1, "10,0,0"}, {C::CBUFSTR1, "0.9,0,0"}, {C::DRAIN_AREA, "10.000"}, {C::TCSTR1, "1,2,3"},
          {C::TCOPTIONSTR, "1,0,0,0,0"}, {C::TC, "12.345"}, {C::CFRD1, "1.05"}},
         " It also clears what was typed for the Rational Method: the drainage sub-areas with their C values, the "
         "time-of-concentration segments, the Tc (12.345 min) and the frequency factors Cf (5-Yr 1.05). Do you want "
         "to clear them? Y/N"},
        {"a typed Rational Tc alone", "CRM", {{C::TC, "8"}},
         " It also clears what was typed for the Rational Method: the Tc (8 min). Do you want to clear them? Y/N"},
        {"TR-55 land-use groups, segments, Tc and pond",
         "CTR",
         {{C::UAAREA, "12.50"}, {C::CHECKUA, "1"}, {C::OALBUFSTR, "3*0*0"}, {C::TCSTR2, "x"}, {C::TC, "0.849"},
          {C::POND_AREA, "2.0"}},
         " It also clears what was typed for TR-55: the land-use areas of URBAN AREAS and OTHER AGRICULTURAL LANDS, "
         "the time-of-concentration segments, the Tc (0.849 hr) and the pond area (2.0 %). Do you want to clear "
         "them? Y/N"},
        {"defaults written differently are no entries", "CTR", {{C::TC, "0.10"}, {C::POND_AREA, "0.00"}},
         " Do you want to clear them? Y/N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        culvert::CulvertRecord r = new_culvert(c.method);
        culvert::clear_flow_data(r);
        for (const auto& [column, text] : c.typed) r[column] = text;
        const std::string question = method_change(r, "INP").question;
        EXPECT_EQ(question, std::string(kComputedValuesGo) + c.tail);
        EXPECT_EQ(clear_computed_question(r), question);
    }
}

// Fault guarded: after a change from the Rational Method to TR-55 the runoff
// depth row showed the Rational frequency factors 1.0 ... 1.25 until the first
// computation.
TEST(FlowTabRules, TheRunoffRowStartsEmptyOfFactorsUnderTr55)
{
    for (const char* method : {"CRM", "CTR", "INP"}) {
        SCOPED_TRACE(method);
        culvert::CulvertRecord r = new_culvert(method);
        culvert::clear_flow_data(r);
        std::vector<std::string> row;
        for (C column : kFactorColumns) row.push_back(r[column]);
        EXPECT_EQ(row, std::string_view(method) == "CTR"
                           ? (std::vector<std::string>{"0.0", "0.0", "0.0", "0.0", "0.0", "0.0"})
                           : (std::vector<std::string>{"1.0", "1.0", "1.0", "1.1", "1.2", "1.25"}));
    }
}

// Fault guarded: a new culvert's design and maximum frequency lists start
// empty, and COMPUTE DISCHARGE left both discharges at 0.0 without a word.
TEST(FlowTabRules, APickWithoutFrequenciesSaysWhichListToChoose)
{
    culvert::CulvertRecord r = new_culvert("CTR");
    r[C::DSTORMFREQ] = "";
    r[C::MSTORMFREQ] = "";
    for (C column : kDischargeColumns) r[column] = "12.00";
    const DesignPick none = pick_design_discharges(r, r);
    EXPECT_EQ(none.unpicked, (std::vector<std::string>{"Design Discharge", "Maximum Discharge"}));
    EXPECT_EQ(design_pick_text(none, "ENGLISH"),
              "The Design Discharge and Maximum Discharge have no storm frequency: pick it in the Storm Frequency "
              "list beside each to take its discharge from the computed storms.");
    EXPECT_EQ(r[C::CHECKQ], "12.00");

    r[C::DSTORMFREQ] = "25";
    r[C::DIS3] = "";
    const culvert::CulvertRecord before = r;
    EXPECT_EQ(design_pick_text(pick_design_discharges(r, before), "ENGLISH"),
              "No rainfall, so no discharge, for the Design Discharge (25-year storm): it is set to 0.0. A level "
              "whose storm has no rainfall takes a typed discharge: type it in the Design, Maximum or Check "
              "Discharge box. The Maximum Discharge has no storm frequency: pick it in the Storm Frequency list "
              "beside it to take its discharge from the computed storms.");
}

TEST(FlowTabRules, EachMethodsDisplay)
{
    const MethodDisplay rm = method_display("CRM", "ENGLISH");
    EXPECT_TRUE(rm.rational_frame && rm.area_frame && rm.tc_frame && !rm.tr55_frame);
    EXPECT_EQ(rm.tc_caption, "Rainfall Intensity");
    EXPECT_EQ(rm.factors_enabled, true);
    EXPECT_EQ(rm.rainfall_unit, "in/hr");
    EXPECT_EQ(rm.area_unit, "Ac");
    EXPECT_EQ(rm.tc_unit, "min");
    EXPECT_EQ(rm.total_label, "TOTAL CA");

    const MethodDisplay tr = method_display("CTR", "METRIC");
    EXPECT_TRUE(tr.tr55_frame && tr.area_frame && tr.tc_frame && !tr.rational_frame);
    EXPECT_EQ(tr.factors_enabled, false);
    EXPECT_EQ(tr.factors_label, "Runoff Depth");
    EXPECT_EQ(tr.rainfall_unit, "mm");
    EXPECT_EQ(tr.area_unit, "sq km");
    EXPECT_EQ(tr.runoff_unit_visible, true);
    EXPECT_EQ(tr.tc_unit, "Hr");

    const MethodDisplay typed = method_display("INP", "ENGLISH");
    EXPECT_FALSE(typed.tr55_frame || typed.rational_frame || typed.area_frame || typed.tc_frame);
    EXPECT_FALSE(typed.tc_caption || typed.factors_enabled || typed.area_unit);
}

TEST(FlowTabRules, TcBoundsPerMethod)
{
    struct Case {
        const char* method;
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {"CRM", "3", "5.0"},  {"CRM", "", "5.0"},    {"CRM", "abc", "5.0"}, {"CRM", ".", "5.0"},
        {"CRM", "5", "5"},    {"CRM", "12.5", "12.5"}, {"CTR", "12", "10.0"}, {"CTR", "", "0.1"},
        {"CTR", "0.05", "0.1"}, {"CTR", "2.5", "2.5"}, {"INP", "3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.typed);
        EXPECT_EQ(bounded_tc(c.method, c.typed), c.left);
    }
    EXPECT_EQ(factor_on_leave("1.2"), "1.20");
    EXPECT_EQ(factor_on_leave("x"), "x");
}

// A discharge box left empty gets "0.0" under every method: the solve takes
// a 0 for no discharge and names it, and Save keeps the culvert.
TEST(FlowTabRules, AnEmptyDischargeBoxBecomesZeroWhenLeft)
{
    EXPECT_EQ(discharge_on_leave(""), "0.0");
    EXPECT_EQ(discharge_on_leave("35.75"), "35.75");
    EXPECT_EQ(discharge_on_leave("0.00"), "0.00");
}

TEST(FlowTabRules, PickTakesTheStormsOfTheFrequencyLists)
{
    culvert::CulvertRecord r = new_culvert("CRM");
    const char* dis[] = {"128.93", "154.69", "180.45", "226.83", "257.62", "286.21"};
    for (int k = 0; k < 6; ++k) r[kDischargeColumns[std::size_t(k)]] = dis[k];
    r[C::DSTORMFREQ] = "10";
    r[C::MSTORMFREQ] = "100";
    const DesignPick all = pick_design_discharges(r, new_culvert("CRM"));
    EXPECT_TRUE(all.unpicked.empty());
    EXPECT_EQ(design_pick_text(all, "ENGLISH"), "");
    EXPECT_EQ(r[C::DESIGNDISCHARGE], "180.45");
    EXPECT_EQ(r[C::MAXQ], "286.21");
    EXPECT_EQ(r[C::CHECKQ], "128.93");

    // A frequency that is none of the six leaves its discharge, and is named.
    r[C::DSTORMFREQ] = "15";
    r[C::DESIGNDISCHARGE] = "99";
    r[C::DIS0] = "1.00";
    EXPECT_EQ(pick_design_discharges(r, r).unpicked, std::vector<std::string>{"Design Discharge"});
    EXPECT_EQ(r[C::DESIGNDISCHARGE], "99");
    EXPECT_EQ(r[C::CHECKQ], "1.00");
}

// Fault guarded: COMPUTE DISCHARGE (and with it every hydrology window closed,
// saved or cancelled, and the frequency lists) emptied a discharge the
// engineer had typed wherever the storm had no rainfall, and overwrote one
// where it had, without naming what was lost; a culvert lost its check level
// and with it its outlet protection. One rule writes every level: the
// computed figure where there is one, naming a typed figure it replaces; the
// typed figure where there is none; "0.0" for a box with neither.
TEST(FlowTabRules, ATypedDischargeIsKeptWhereTheStormHasNoFigure)
{
    using Kind = LevelDischarge::Kind;
    struct Case {
        const char* name;
        const char* box_before;      // the level's box before the computation
        const char* storm_before;    // the storm's discharge before it ("0.0": never computed)
        const char* storm_after;     // and after it ("": no rainfall)
        Kind kind;
        const char* box_after;
        const char* told;
    };
    const Case cases[] = {
        {"typed, no rainfall", "150", "0.0", "", Kind::Kept, "150",
         "No rainfall, so no discharge, for the 25-year storm: the typed 150 cfs of the Design Discharge is kept."},
        {"typed, computed again without rainfall", "150", "", "", Kind::Kept, "150",
         "No rainfall, so no discharge, for the 25-year storm: the typed 150 cfs of the Design Discharge is kept."},
        {"typed, the storm computed", "200", "", "344.93", Kind::Replaced, "344.93",
         "The typed 200 cfs of the Design Discharge was replaced by the 25-yr storm's 344.93."},
        {"typed over an earlier figure of the storm", "200", "300.00", "344.93", Kind::Replaced, "344.93",
         "The typed 200 cfs of the Design Discharge was replaced by the 25-yr storm's 344.93."},
        {"the method's earlier figure, computed anew", "300.00", "300.00", "344.93", Kind::Taken, "344.93", ""},
        {"the method's earlier figure, now without rainfall", "300.00", "300.00", "", Kind::Zeroed, "0.0",
         "No rainfall, so no discharge, for the Design Discharge (25-year storm): it is set to 0.0. "},
        {"nothing typed, no rainfall", "0.0", "0.0", "", Kind::Zeroed, "0.0",
         "No rainfall, so no discharge, for the Design Discharge (25-year storm): it is set to 0.0. "},
        {"an emptied box, no rainfall", "", "", "", Kind::Zeroed, "0.0",
         "No rainfall, so no discharge, for the Design Discharge (25-year storm): it is set to 0.0. "},
        {"nothing typed, the storm computed", "0.0", "0.0", "344.93", Kind::Taken, "344.93", ""},
        {"a computed zero is a figure", "150", "", "0.00", Kind::Replaced, "0.00",
         "The typed 150 cfs of the Design Discharge was replaced by the 25-yr storm's 0.00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        culvert::CulvertRecord before = new_culvert("CRM");
        before[C::DSTORMFREQ] = "25";
        before[C::MSTORMFREQ] = "100";
        before[C::DIS0] = before[C::DIS5] = "10.00";
        before[C::MAXQ] = before[C::CHECKQ] = "10.00";
        before[C::DESIGNDISCHARGE] = c.box_before;
        before[C::DIS3] = c.storm_before;
        culvert::CulvertRecord after = before;
        after[C::DIS3] = c.storm_after;
        const DesignPick pick = pick_design_discharges(after, before);
        ASSERT_EQ(pick.levels.size(), 3u);
        EXPECT_EQ(pick.levels[0].kind, c.kind);
        EXPECT_EQ(after[C::DESIGNDISCHARGE], c.box_after);
        EXPECT_EQ(pick.levels[1].kind, Kind::Taken);
        EXPECT_EQ(pick.levels[2].kind, Kind::Taken);
        const std::string told = design_pick_text(pick, "ENGLISH");
        EXPECT_EQ(told.substr(0, std::string(c.told).size()), c.told) << told;
        EXPECT_EQ(told.empty(), *c.told == '\0');
    }

    // All three levels at once, in a metric project: the check level is always the 2-year storm's.
    culvert::CulvertRecord before = new_culvert("CTR");
    before[C::DSTORMFREQ] = "25";
    before[C::MSTORMFREQ] = "100";
    before[C::DESIGNDISCHARGE] = "60";
    before[C::MAXQ] = "90";
    before[C::CHECKQ] = "30";
    culvert::CulvertRecord after = before;
    for (C column : kDischargeColumns) after[column] = "";
    after[C::DIS5] = "4.12";
    EXPECT_EQ(design_pick_text(pick_design_discharges(after, before), "METRIC"),
              "The typed 90 cms of the Maximum Discharge was replaced by the 100-yr storm's 4.12. No rainfall, so "
              "no discharge, for the 2- and 25-year storms: the typed 60 cms of the Design Discharge and the typed "
              "30 cms of the Check Discharge are kept.");
    EXPECT_EQ(after[C::DESIGNDISCHARGE], "60");
    EXPECT_EQ(after[C::MAXQ], "4.12");
    EXPECT_EQ(after[C::CHECKQ], "30");
}

TEST(FlowTabRules, PickingAFrequency)
{
    using Result = FrequencyPick::Result;
    culvert::CulvertRecord r = new_culvert("CRM");
    EXPECT_EQ(pick_frequency(r, 0, 3, "ENGLISH").result, Result::ComputeFirst);
    EXPECT_EQ(r[C::DESIGNDISCHARGE], "0.0");
    const char* dis[] = {"128.93", "", "180.45", "226.83", "", "286.21"};
    for (int k = 0; k < 6; ++k) r[kDischargeColumns[std::size_t(k)]] = dis[k];

    struct Case {
        const char* name;
        int level;
        const char* box;  // the level's box before the pick
        int storm;        // list position picked
        Result result;
        const char* box_after;
        const char* told;
    };
    const Case cases[] = {
        {"a storm's figure over nothing", 0, "0.0", 3, Result::Picked, "226.83", ""},
        {"another storm's figure over the one picked before", 0, "180.45", 3, Result::Picked, "226.83", ""},
        {"a storm's figure over a typed one", 0, "150", 3, Result::Picked, "226.83",
         "The typed 150 cfs of the Design Discharge was replaced by the 25-yr storm's 226.83."},
        {"a storm without rainfall keeps a typed figure", 1, "30", 4, Result::NoDischarge, "30",
         "No rainfall, so no discharge, for the 50-year storm: the typed 30 cfs of the Maximum Discharge is kept."},
        // The method's figure of another storm is never emptied into 0.0 by a pick.
        {"a storm without rainfall over another storm's figure", 1, "286.21", 4, Result::NoDischarge, "286.21",
         "No discharge was computed for the 50-yr storm: the Maximum Discharge keeps 286.21. "},
        {"a storm without rainfall over nothing", 1, "0.0", 1, Result::NoDischarge, "0.0",
         "No rainfall, so no discharge, for the Maximum Discharge (5-year storm): it is set to 0.0. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        culvert::CulvertRecord picked = r;
        const C box = c.level == 0 ? C::DESIGNDISCHARGE : C::MAXQ;
        picked[box] = c.box;
        picked[c.level == 0 ? C::DSTORMFREQ : C::MSTORMFREQ] = std::string(kStormFrequencyItems[std::size_t(c.storm)]);
        const FrequencyPick pick = pick_frequency(picked, c.level, c.storm, "ENGLISH");
        EXPECT_EQ(pick.result, c.result);
        EXPECT_EQ(picked[box], c.box_after);
        EXPECT_EQ(pick.message.substr(0, std::string(c.told).size()), c.told) << pick.message;
        EXPECT_EQ(pick.message.empty(), *c.told == '\0');
    }

    // The list goes back to the storm whose figure the box keeps.
    culvert::CulvertRecord back = r;
    back[C::MAXQ] = "286.21";
    back[C::MSTORMFREQ] = "50";
    const FrequencyPick kept = pick_frequency(back, 1, 4, "ENGLISH", "100");
    EXPECT_EQ(back[C::MAXQ], "286.21");
    EXPECT_EQ(back[C::MSTORMFREQ], "100");
    EXPECT_EQ(kept.message, "No discharge was computed for the 50-yr storm: the Maximum Discharge keeps the 100-yr "
                            "storm's 286.21, and its storm frequency stays 100. " +
                                std::string(kTypeWhatRainfallLacks));

    // Typed discharges are not touched by the lists.
    culvert::CulvertRecord typed = new_culvert("INP");
    typed[C::DESIGNDISCHARGE] = "150";
    EXPECT_EQ(pick_frequency(typed, 0, 3, "ENGLISH").result, Result::Nothing);
    EXPECT_EQ(typed[C::DESIGNDISCHARGE], "150");
}

// Fault guarded: a typed figure replaced by a mis-picked storm was lost; the
// pick that brought it back gave 0.0. The figure a pick replaced is handed to
// the window with the storm it was entered for, and given back when that
// storm, or a storm without a computed figure, is picked again.
TEST(FlowTabRules, APickThatReplacedATypedFigureCanBeTakenBack)
{
    using Result = FrequencyPick::Result;
    culvert::CulvertRecord r = new_culvert("CRM");
    const char* dis[] = {"128.93", "", "180.45", "226.83", "", "286.21"};
    for (int k = 0; k < 6; ++k) r[kDischargeColumns[std::size_t(k)]] = dis[k];

    struct Case {
        const char* name;
        const char* box;                         // the design box before the pick
        const char* before;                      // the list's frequency before the pick
        std::optional<ReplacedTyping> replaced;  // kept from an earlier pick
        int storm;                               // list position picked
        Result result;
        const char* box_after;
        const char* told;
        std::optional<ReplacedTyping> kept;  // handed back to the window
    };
    const ReplacedTyping typed_for_25{"150", 3};
    const Case cases[] = {
        {"typed for 25, 100 picked: replaced, and kept for taking back", "150", "25", std::nullopt, 5,
         Result::Picked, "286.21",
         "The typed 150 cfs of the Design Discharge was replaced by the 100-yr storm's 286.21. Picking 25 again "
         "brings the typed 150 cfs back.",
         typed_for_25},
        {"typed for a frequency none of the six: kept with no storm", "150", "15", std::nullopt, 5, Result::Picked,
         "286.21", "The typed 150 cfs of the Design Discharge was replaced by the 100-yr storm's 286.21.",
         ReplacedTyping{"150", std::nullopt}},
        {"25 picked again, though computed: back", "286.21", "100", typed_for_25, 3, Result::TakenBack, "150",
         "The typed 150 cfs of the Design Discharge, entered for the 25-yr storm, is back in place of 286.21.",
         std::nullopt},
        {"a storm without a figure: back", "286.21", "100", typed_for_25, 4, Result::TakenBack, "150",
         "No discharge was computed for the 50-yr storm. The typed 150 cfs of the Design Discharge, entered for "
         "the 25-yr storm, is back in place of 286.21.",
         std::nullopt},
        {"a storm without a figure, the storm entered for unknown: back", "286.21", "100",
         ReplacedTyping{"150", std::nullopt}, 1, Result::TakenBack, "150",
         "No discharge was computed for the 5-yr storm. The typed 150 cfs of the Design Discharge is back in place "
         "of 286.21.",
         std::nullopt},
        {"another computed storm: its figure, and the typed one still kept", "286.21", "100", typed_for_25, 2,
         Result::Picked, "180.45", "", typed_for_25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        culvert::CulvertRecord picked = r;
        picked[C::DESIGNDISCHARGE] = c.box;
        picked[C::DSTORMFREQ] = std::string(kStormFrequencyItems[std::size_t(c.storm)]);
        const FrequencyPick pick = pick_frequency(picked, 0, c.storm, "ENGLISH", c.before, c.replaced);
        EXPECT_EQ(pick.result, c.result);
        EXPECT_EQ(picked[C::DESIGNDISCHARGE], c.box_after);
        EXPECT_EQ(pick.message, c.told);
        ASSERT_EQ(pick.replaced.has_value(), c.kept.has_value());
        if (c.kept) {
            EXPECT_EQ(pick.replaced->typed, c.kept->typed);
            EXPECT_EQ(pick.replaced->storm, c.kept->storm);
        }
        // The mark follows from the record: a figure given back is marked typed again.
        EXPECT_EQ(typed_discharge(picked, 0).has_value(), c.result == Result::TakenBack);
    }

    // Typed discharges are not touched by the lists, and nothing is given back.
    culvert::CulvertRecord typed = new_culvert("INP");
    typed[C::DESIGNDISCHARGE] = "286.21";
    const FrequencyPick none = pick_frequency(typed, 0, 3, "ENGLISH", "100", typed_for_25);
    EXPECT_EQ(none.result, Result::Nothing);
    EXPECT_EQ(typed[C::DESIGNDISCHARGE], "286.21");
}

// Fault guarded: a discharge typed over a computing method's pick was printed
// in the reports as that method's result. The mark is worked out from what the
// record holds: the level's storm and the storms' computed discharges.
TEST(FlowTabRules, ADischargeTypedOverTheMethodIsMarked)
{
    struct Case {
        const char* name;
        const char* method;
        int level;
        std::vector<std::pair<C, const char*>> values;
        const char* mark;  // empty: not marked
    };
    const Case cases[] = {
        {"the method's own figure", "CTR", 0, {{C::DESIGNDISCHARGE, "344.93"}}, ""},
        {"the same figure written otherwise", "CTR", 0, {{C::DESIGNDISCHARGE, "344.930"}}, ""},
        {"another figure than the storm's", "CTR", 0, {{C::DESIGNDISCHARGE, "250"}},
         "typed; 25-yr storm computed 344.93"},
        {"a storm without rainfall", "CTR", 2, {{C::CHECKQ, "120"}, {C::DIS0, ""}},
         "typed; no 2-yr storm discharge computed"},
        {"the check level is always the 2-year storm's", "CRM", 2, {{C::CHECKQ, "344.93"}},
         "typed; 2-yr storm computed 134.43"},
        {"nothing computed yet", "CRM", 1, {{C::MAXQ, "250"}, {C::DIS5, "0.0"}},
         "typed; no 100-yr storm discharge computed"},
        {"a frequency none of the six", "CRM", 0, {{C::DSTORMFREQ, "15"}, {C::DESIGNDISCHARGE, "150"}},
         "typed; its storm frequency is none of the computed storms"},
        {"an emptied discharge is no discharge", "CTR", 2, {{C::CHECKQ, ""}, {C::DIS0, ""}}, ""},
        {"a discharge of 0 is no discharge", "CTR", 2, {{C::CHECKQ, "0.0"}, {C::DIS0, "0.0"}}, ""},
        {"typed discharges are the typed method's own", "INP", 0, {{C::DESIGNDISCHARGE, "250"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        culvert::CulvertRecord r = new_culvert(c.method);
        const char* dis[] = {"134.43", "208.12", "270.22", "344.93", "421.90", "487.64"};
        for (int k = 0; k < 6; ++k) r[kDischargeColumns[std::size_t(k)]] = dis[k];
        r[C::DSTORMFREQ] = "25";
        r[C::MSTORMFREQ] = "100";
        for (const auto& [column, text] : c.values) r[column] = text;
        EXPECT_EQ(typed_discharge_mark(r, c.level), c.mark);
        EXPECT_EQ(typed_discharge(r, c.level).has_value(), *c.mark != '\0');
    }
}
