// The roadway and tailwater tab's rules and the checks of Save and Solve.
#include "culvert/core/new_culvert.h"
#include "input/core/roadway_rules.h"

#include <gtest/gtest.h>

using namespace culvert;
using namespace input;
using C = CulvertColumn;

namespace {

// The tests lean on this record's defaults: a constant roadway (CRE), a rectangular tailwater
// channel (REC) and typed discharges (INP). Choosing one of these again is what they use as the
// case where nothing changes.
CulvertRecord new_culvert() { return new_culvert_record("P1", "ENGLISH"); }

}  // namespace

TEST(RoadwayOption, SwitchingEmptiesWhatTheOtherOptionUsed)
{
    CulvertRecord r = new_culvert();
    RoadwayProfile profile;
    profile.stations[0] = "0";
    profile.elevations[0] = "105";
    r[C::ROADELMIN] = "104.5";
    r[C::ROAD_L] = "200";
    r[C::ROAD_WIDTH] = "40";

    // The record already has CRE, so the call returns false and clears nothing, not even the
    // profile points that a constant roadway does not use.
    EXPECT_FALSE(choose_roadway_option(r, profile, "CRE"));
    EXPECT_EQ(profile.stations[0], "0");

    // Going to a profile resets the constant roadway's elevation and length to 0.0 and leaves the
    // points alone.
    EXPECT_TRUE(choose_roadway_option(r, profile, "RWP"));
    EXPECT_EQ(r[C::ROADELMIN], "0.0");
    EXPECT_EQ(r[C::ROAD_L], "0.0");
    EXPECT_EQ(profile.stations[0], "0");

    r[C::XROADBUFSTR] = "0,,,,,,,,,,,,";
    // Going back empties both the profile and its text in the record; if one were left, the two
    // would disagree. The width belongs to both options and stays at 40 through both switches.
    EXPECT_TRUE(choose_roadway_option(r, profile, "CRE"));
    EXPECT_EQ(profile, RoadwayProfile{});
    EXPECT_EQ(r[C::XROADBUFSTR], "");
    EXPECT_EQ(r[C::ROAD_WIDTH], "40");
}

TEST(TailwaterType, ChoosingATypeResetsEveryTailwaterField)
{
    struct Case {
        const char* code;
        const char* side_slope;
        std::array<std::string, 3> discharges;
    };
    // None of these is REC, the type a new record has, so each call is a real change. Only the two
    // types with side slopes start them at 2.0, and only TRC fills the three discharges, taking
    // them from the record in the order design, maximum, check.
    const Case cases[] = {
        {"TRI", "2.0", {"0.0", "0.0", "0.0"}},
        {"TRA", "2.0", {"0.0", "0.0", "0.0"}},
        {"TWE", "0.0", {"0.0", "0.0", "0.0"}},
        {"IRR", "0.0", {"0.0", "0.0", "0.0"}},
        {"TRC", "0.0", {"100.0", "150.0", "20.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CulvertRecord r = new_culvert();
        r[C::OUT_ELEV] = "98.50";
        r[C::BW_RTTR] = "12";
        r[C::N_RTTR] = "0.05";
        r[C::DESIGNDISCHARGE] = "100.0";
        r[C::MAXQ] = "150.0";
        r[C::CHECKQ] = "20.0";
        // The channel points are emptied on each change, even to IRR, but this text in the record
        // is left as it was.
        r[C::GRDISTBUFSTR] = "kept";
        IrregularChannel channel;
        channel.stations[3] = "30";
        // The x marks would survive if a type left the discharges untouched, so the zeros expected
        // below prove that they were written.
        std::array<std::string, 3> q{"x", "x", "x"};
        ASSERT_TRUE(choose_tailwater_type(r, channel, q, c.code));
        EXPECT_EQ(r[C::TWOPTIONVAL], c.code);
        EXPECT_EQ(r[C::BW_RTTR], "0.0");
        EXPECT_EQ(r[C::SSL_RTTR], c.side_slope);
        EXPECT_EQ(r[C::SSR_RTTR], c.side_slope);
        EXPECT_EQ(r[C::N_RTTR], "0.035");
        // The channel invert is not zeroed like the width: it starts from the outlet elevation,
        // here 98.50.
        EXPECT_EQ(r[C::INV_EL_RTTR], "98.50");
        EXPECT_EQ(r[C::SLOPE_IRR], "0.0");
        EXPECT_EQ(channel, IrregularChannel{});
        EXPECT_EQ(r[C::GRDISTBUFSTR], "kept");
        EXPECT_EQ(q, c.discharges);
    }
    CulvertRecord r = new_culvert();
    r[C::BW_RTTR] = "12";
    IrregularChannel channel;
    std::array<std::string, 3> q;
    EXPECT_FALSE(choose_tailwater_type(r, channel, q, "REC"));  // the type it has
    EXPECT_EQ(r[C::BW_RTTR], "12");
}

TEST(TailwaterType, EnabledChannelBoxesFollowTheType)
{
    EXPECT_TRUE(tailwater_field_states("REC")->bottom_width);
    EXPECT_FALSE(tailwater_field_states("REC")->side_slopes);
    EXPECT_FALSE(tailwater_field_states("TRI")->bottom_width);
    EXPECT_TRUE(tailwater_field_states("TRA")->side_slopes);
    EXPECT_TRUE(tailwater_field_states("TWE")->tailwater_elevation);
    EXPECT_FALSE(tailwater_field_states("TWE")->n_and_slope);
    // IRR and TRC have no states at all, so a caller must test the result before reading a field
    // from it.
    EXPECT_FALSE(tailwater_field_states("IRR"));
    EXPECT_FALSE(tailwater_field_states("TRC"));
}

TEST(DischargeMethod, AnotherMethodClearsTheFlowData)
{
    CulvertRecord r = new_culvert();
    r[C::DESIGNDISCHARGE] = "100.0";
    // INP is the method a new record has, so the typed 100.0 stays. Only a real change of method
    // resets the flow data, and Tc then goes to 0.1 rather than to zero.
    EXPECT_FALSE(choose_discharge_method(r, "INP"));
    EXPECT_EQ(r[C::DESIGNDISCHARGE], "100.0");
    EXPECT_TRUE(choose_discharge_method(r, "CTR"));
    EXPECT_EQ(r[C::DESIGNDISCHARGE], "0.0");
    EXPECT_EQ(r[C::TC], "0.1");
}

TEST(TailwaterFields, LeaveRulesWarnWithoutChangingTheValue)
{
    struct Case {
        const char* name;
        RuleWarning warning;
        std::string_view expected;  // empty: no warning
    };
    // The limit is the outlet elevation plus the rise, with the rise converted first: 100.0 + 36
    // in / 12 = 103.0 ft, and 100.0 + 900 mm / 1000 = 100.9 m. An invert exactly at the limit
    // passes.
    CulvertRecord r = new_culvert();
    r[C::OUT_ELEV] = "100.0";
    r[C::C_DIARISE] = "36";
    CulvertRecord metric = new_culvert_record("P", "METRIC");
    metric[C::OUT_ELEV] = "100.0";
    metric[C::C_DIARISE] = "900";
    // The edge differs from rule to rule: a tailwater equal to the invert is accepted, but two
    // equal stations are not, since distances must strictly increase. The empty and unreadable
    // entries tried here give no warning.
    const Case cases[] = {
        {"invert at the top of the barrel", check_channel_invert("103.0", r, "ENGLISH"), {}},
        {"invert above the top", check_channel_invert("103.01", r, "ENGLISH"), kInvertTooHigh},
        {"metric limit 100.9", check_channel_invert("100.91", metric, "METRIC"), kInvertTooHigh},
        {"metric at the limit", check_channel_invert("100.9", metric, "METRIC"), {}},
        {"invert not a number", check_channel_invert(".", r, "ENGLISH"), {}},
        {"tailwater equal to invert", check_tailwater_elevation("100", "100"), {}},
        {"tailwater below invert", check_tailwater_elevation("100", "99.9"), kTailwaterBelowInvert},
        {"tailwater empty", check_tailwater_elevation("100", ""), {}},
        {"stations increase", check_station_increases("0", "10"), {}},
        {"equal stations", check_station_increases("10", "10"), kDistancesIncrease},
        {"station empty", check_station_increases("10", ""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected.empty()) {
            EXPECT_FALSE(c.warning);
        } else {
            ASSERT_TRUE(c.warning);
            // The warning's own words first; the channel invert's is followed by the crown it was judged by.
            EXPECT_EQ(c.warning->text.substr(0, c.expected.size()), c.expected);
            EXPECT_EQ(c.warning->icon, MessageIcon::Warning);
            EXPECT_EQ(c.warning->focus, "");  // the focus goes where the user sent it
        }
    }

    std::string width;
    // The width is passed by reference: an empty one becomes 0.0 and is warned about, while text
    // that is not a number stays as typed without a warning.
    EXPECT_EQ(bottom_width_on_leave(width)->text, kBottomWidthMissing);
    EXPECT_EQ(width, "0.0");
    width = "12";
    EXPECT_FALSE(bottom_width_on_leave(width));
    width = ".";
    EXPECT_FALSE(bottom_width_on_leave(width));
    EXPECT_EQ(side_slope_on_leave(""), "2.0");
    // The slope is judged by its value, not its spelling, so 0.00 is replaced by the default just
    // as an empty box is.
    EXPECT_EQ(side_slope_on_leave("0.00"), "2.0");
    EXPECT_EQ(side_slope_on_leave("3"), "3");
    EXPECT_EQ(weir_coefficient_on_leave(""), "0.0");
    // On entering the box, an empty or zero invert in any spelling takes the outlet elevation. Any
    // other text is kept.
    for (const char* none : {"", "0", "0.0", "0.00"}) EXPECT_EQ(channel_invert_on_enter(none, "98.50"), "98.50") << none;
    EXPECT_EQ(channel_invert_on_enter("97", "98.50"), "97");
    EXPECT_EQ(channel_invert_on_enter("9o.5", "98.50"), "9o.5");  // a slip of the finger stays to be mended
}

TEST(SaveChecks, SaveIsRefusedWithTheMessageTheFocusAndTheTab)
{
    struct Case {
        const char* name;
        std::vector<std::pair<C, const char*>> values;
        std::string_view message;  // empty: the save goes on
        CulvertTab tab;
    };
    // Each case lists only what it changes in the valid record built in the loop. A blank
    // discharge must be caught before the two are compared, or it would be reported as a maximum
    // below the design. The width counts only for shapes that have one, so a triangle saves with
    // 0.
    const Case cases[] = {
        {"complete", {}, {}, CulvertTab::None},
        {"blank number", {{C::CULVERT_NUMBER, "  "}}, kNumberBlankOnSave, CulvertTab::CulvertData},
        {"design above maximum", {{C::DESIGNDISCHARGE, "100"}, {C::MAXQ, "90"}}, kMaxBelowDesign, CulvertTab::FlowData},
        {"design equal to maximum", {{C::DESIGNDISCHARGE, "100"}, {C::MAXQ, "100"}}, {}, CulvertTab::None},
        // A new culvert's discharges of 0 save: the solve refuses them, and Save names them.
        {"design of 0", {{C::DESIGNDISCHARGE, "0.0"}, {C::MAXQ, "0.0"}}, {}, CulvertTab::None},
        // A discharge emptied for want of rainfall is named, not called less than the design discharge.
        {"blank maximum", {{C::MAXQ, ""}}, kMaxDischargeEmpty, CulvertTab::FlowData},
        {"blank design", {{C::DESIGNDISCHARGE, ""}}, kDesignDischargeEmpty, CulvertTab::FlowData},
        {"maximum not a number", {{C::MAXQ, "x"}}, kMaxBelowDesign, CulvertTab::FlowData},
        {"trapezoid without width", {{C::TWOPTIONVAL, "TRA"}, {C::BW_RTTR, "0.0"}}, kBottomWidthMissing,
         CulvertTab::RoadwayTailwater},
        {"rectangle with blank width", {{C::BW_RTTR, ""}}, kBottomWidthMissing, CulvertTab::RoadwayTailwater},
        {"triangle without width", {{C::TWOPTIONVAL, "TRI"}, {C::BW_RTTR, "0"}}, {}, CulvertTab::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = new_culvert();
        // The base record passes each check, with a number, a width, and a design discharge of 50
        // under a maximum of 80. A refusal therefore comes from the case's own values, which are
        // written last.
        r[C::CULVERT_NUMBER] = "7";
        r[C::BW_RTTR] = "10";
        r[C::DESIGNDISCHARGE] = "50";
        r[C::MAXQ] = "80";
        for (const auto& [column, text] : c.values) r[column] = text;
        const RuleWarning w = check_before_save(r);
        if (c.message.empty()) {
            EXPECT_FALSE(w);
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->text, c.message);
        EXPECT_EQ(w->tab, c.tab);
    }
    // With the width set and discharges of 0 allowed, the blank number is what remains to refuse.
    // This refusal carries no icon.
    EXPECT_EQ(check_before_save([] {
                  CulvertRecord r = new_culvert();
                  r[C::BW_RTTR] = "10";
                  return r;
              }())->icon,
              MessageIcon::None);
}

TEST(SaveChecks, TheNumberOfANewCulvertMustBeFreeAndNotBlank)
{
    // The second argument is the stored number that the typed one clashes with, empty when it is
    // free. The refusal quotes that argument, so the caller has to pass the stored spelling.
    EXPECT_FALSE(check_culvert_number("7", "", false));
    const auto taken = check_culvert_number("7", "7", true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->text, "7 already exists in the database! Please enter a valid unique Culvert Number");
    EXPECT_EQ(taken->focus, "Culvert_Number");
    // Regression: "c-1" clashing with the stored "C-1" was told as "c-1 already exists", a number the
    // catalogue does not list. The refusal names the number it clashes with.
    EXPECT_EQ(check_culvert_number("c-1", "C-1", false)->text,
              "C-1 already exists in the database! Please enter a valid unique Culvert Number");
    const auto blank = check_culvert_number(" ", "", false);
    // A blank number has its own message here, shown as information, separate from the one Save
    // uses.
    EXPECT_EQ(blank->text, kNumberBlankOnStation);
    EXPECT_EQ(blank->icon, MessageIcon::Information);
}

TEST(SolveCheck, AProfileWithoutACompletePointStopsTheSolve)
{
    CulvertRecord r = new_culvert();
    RoadwayProfile profile;
    EXPECT_FALSE(check_roadway_for_solve(r, profile));  // a constant roadway needs no point
    r[C::RWOPTIONVAL] = "RWP";
    // A point counts only when it has both a station and an elevation. One complete point is
    // enough for the solve to go on, as the last check shows.
    profile.stations[0] = "0";  // no elevation: not complete
    const auto w = check_roadway_for_solve(r, profile);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tab, CulvertTab::RoadwayTailwater);
    EXPECT_NE(w->text.find("ROADWAY/TAILWATER DATA"), std::string::npos);
    profile.elevations[0] = "105";
    EXPECT_FALSE(check_roadway_for_solve(r, profile));
}

// The channel invert's warning keeps its words and names what it was compared
// with: culvert 1's crown at the outlet, with its elevation and where it comes from.
TEST(TailwaterFields, TheChannelInvertWarningNamesTheCrownItWasComparedWith)
{
    CulvertRecord r = new_culvert();
    r[C::OUT_ELEV] = "100.00";
    r[C::C_DIARISE] = "36";
    // Far above any crown, so the test turns on the wording alone. The crown is 100.00 + 36 / 12 =
    // 103.00 ft, and the message gives the rise in inches as it was entered.
    const RuleWarning w = check_channel_invert("9999999999", r, "ENGLISH");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text, std::string(kInvertTooHigh) +
                           "\n\nIt stands above the crown of culvert # 1 at its outlet, 103.00 ft (Outlet Elevation "
                           "100.00 ft plus Dia./Rise 36 in).");
    CulvertRecord metric = new_culvert_record("P", "METRIC");
    metric[C::OUT_ELEV] = "30.00";
    metric[C::C_DIARISE] = "900";
    // The metric message uses metres for elevations and millimetres for the rise: 30.00 + 900 /
    // 1000 = 30.90, which 31 exceeds.
    const RuleWarning m = check_channel_invert("31", metric, "METRIC");
    ASSERT_TRUE(m);
    EXPECT_NE(m->text.find("30.90 m (Outlet Elevation 30.00 m plus Dia./Rise 900 mm)"), std::string::npos) << m->text;
}
