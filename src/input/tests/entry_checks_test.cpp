// The check of Save on the boxes a solve reads as numbers: which culvert rows
// and segments are read, and what each box must hold.
#include "input/core/entry_checks.h"

#include "culvert/core/new_culvert.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace culvert;
using namespace input;
using C = CulvertColumn;

namespace {

// A new culvert made solvable: one barrel of 100 ft between two elevations, and a constant roadway.
CulvertRecord solvable(const char* type = "SCC")
{
    CulvertRecord r = new_culvert_record("P1", "ENGLISH");
    r[C::CULVERT_TYPE] = type;
    r[C::C_LENGTH] = "100.00";
    r[C::IN_ELEV] = "101.00";
    r[C::OUT_ELEV] = "100.00";
    r[C::ROADELMIN] = "106.5";
    r[C::ROAD_WIDTH] = "40";
    r[C::ROAD_L] = "200";
    r[C::DESIGNDISCHARGE] = "100";
    r[C::MAXQ] = "150";
    r[C::CHECKQ] = "60";
    return r;
}

}  // namespace

// Fault guarded: Save refused a culvert whose length, elevations, count, n or
// roadway were still empty or 0, so geometry could not be saved before the
// hydrology was known. Save now refuses only a text that is no number (it
// cannot be stored as one); every box the solve cannot use is named, by row
// and box, among the solve's needs.
TEST(EntryChecks, OnlyATextThatIsNoNumberIsRefusedAndTheRestAreNamedAsNeeds)
{
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::pair<C, const char*>> values;
        const char* focus;    // refused at Save; empty: the save goes on
        const char* message;  // the refusal, or the need named after the save; empty: neither
    };
    const Case cases[] = {
        {"a solvable culvert", "SCC", {}, "", ""},
        {"elevations below the datum and of 0", "SCC", {{C::IN_ELEV, "0"}, {C::OUT_ELEV, "-0.50"}}, "", ""},
        {"a length of 0", "SCC", {{C::C_LENGTH, "0.0"}}, "", "Culvert # 1, Length (0.0)"},
        {"an empty count", "SCC", {{C::C_NUMBER, ""}}, "", "Culvert # 1, Num. Of Barrels (empty)"},
        {"a count that rounds to none", "SCC", {{C::C_NUMBER, "0.4"}}, "", "Culvert # 1, Num. Of Barrels (0.4)"},
        {"a flanking culvert of length 0 is cleared, not read", "MCC", {{C::C_LENGTH2, "0.0"}, {C::IN_ELEV2, ""}},
         "", ""},
        {"a flanking culvert in use without an outlet elevation", "MCC",
         {{C::C_LENGTH2, "90"}, {C::IN_ELEV2, "101"}, {C::OUT_ELEV2, ""}}, "", "Culvert # 2, Outlet Elevation (empty)"},
        {"a broken-back segment's inlet that is no number", "BBC",
         {{C::C_LENGTH_S2, "30"}, {C::C_LENGTH_S3, "30"}, {C::IN_ELEV_S2, "100.8"}, {C::IN_ELEV_S3, "x"}},
         "IN_Elev(5)",
         "Segment #1 C, Inlet Elevation: \"x\" is not an elevation. Enter a number of feet; the inlet and outlet "
         "elevations set the barrel's slope."},
        {"a broken-back segment without a length", "BBC", {{C::C_LENGTH_S2, "0.0"}, {C::C_LENGTH_S3, "30"},
         {C::IN_ELEV_S2, "100.8"}, {C::IN_ELEV_S3, "100.4"}}, "", "Segment #1 B, Length (0.0)"},
        {"segments are not read outside a broken-back culvert", "SCC", {{C::C_LENGTH_S2, ""}}, "", ""},
        {"a roadway profile has no top-of-road elevation", "SCC", {{C::RWOPTIONVAL, "RWP"}, {C::ROADELMIN, ""}},
         "", ""},
        {"an empty top of road", "SCC", {{C::ROADELMIN, ""}}, "", "Top Of Road Elevation (empty)"},
        {"a lone point for the top of road", "SCC", {{C::ROADELMIN, "."}}, "roadelmin",
         "Top Of Road Elevation: \".\" is not an elevation. Enter a number of feet."},
        // A Manning n of 0 solved to an outlet velocity of 0.00: the solve refuses it, and Save names it.
        {"a Manning n of 0", "SCC", {{C::C_MANNING, "0.000"}}, "", "Culvert # 1, Mannings - n (0.000)"},
        {"a negative Manning n of a flanking culvert", "MCC",
         {{C::C_LENGTH2, "90"}, {C::IN_ELEV2, "101"}, {C::OUT_ELEV2, "100"}, {C::C_MANNING2, "-0.012"}}, "",
         "Culvert # 2, Mannings - n (-0.012)"},
        {"a lone point for the Manning n", "SCC", {{C::C_MANNING, "."}}, "C_Manning(0)",
         "Culvert # 1, Mannings - n: \".\" is not a Manning n. Enter a positive roughness coefficient, such as "
         "0.012 for concrete."},
        {"a bed n of 0 under a depressed bed", "SCC", {{C::C_DEPRESSION, "6"}, {C::C_N_BED, "0"}}, "",
         "Culvert # 1, n-Bed (0)"},
        {"a bed n of 0 without a depression is not read", "SCC", {{C::C_DEPRESSION, "0.0"}, {C::C_N_BED, "0"}}, "",
         ""},
        {"an empty size", "SCC", {{C::C_DIARISE, ""}}, "", "Culvert # 1, Dia./Rise (empty)"},
        // A constant roadway's width and length are never negative; 0 is no road to overtop
        // (length) or the weir's head curves (width), which the solve takes.
        {"a constant roadway of width 0", "SCC", {{C::ROAD_WIDTH, "0.0"}}, "", ""},
        {"a constant roadway of negative width", "SCC", {{C::ROAD_WIDTH, "-5"}}, "", "Roadway Width (-5)"},
        {"a constant roadway of length 0", "SCC", {{C::ROAD_L, "0.0"}}, "", ""},
        {"an empty length of road", "SCC", {{C::ROAD_L, ""}}, "", "Length Of Road (empty)"},
        {"a roadway profile has no length of road", "SCC", {{C::RWOPTIONVAL, "RWP"}, {C::ROAD_L, "0.0"}}, "", ""},
        {"a roadway profile's width that is no number", "SCC", {{C::RWOPTIONVAL, "RWP"}, {C::ROAD_WIDTH, "-"}},
         "Road_width", "Roadway Width: \"-\" is not a width. Enter a number of feet."},
        {"no design discharge", "SCC", {{C::DESIGNDISCHARGE, "0.0"}}, "", "Design Discharge (0.0)"},
        {"no check discharge", "SCC", {{C::CHECKQ, ""}}, "", "Check Discharge, for outlet protection (empty)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = solvable(c.type);
        for (const auto& [column, text] : c.values) r[column] = text;
        RuleWarning w = check_barrel_entries(r, "ENGLISH");
        if (!w) w = check_roadway_entries(r, "ENGLISH");
        const std::vector<std::string> needs = solve_needs(r);
        if (std::string_view(c.focus).empty()) {
            EXPECT_FALSE(w) << w->text;
            EXPECT_EQ(needs, std::string_view(c.message).empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{c.message});
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->text, c.message);
        EXPECT_EQ(w->focus, c.focus);
        EXPECT_EQ(w->icon, MessageIcon::Warning);
    }

    // Metric projects are told in metres.
    CulvertRecord metric = solvable();
    metric[C::C_LENGTH] = ".";
    EXPECT_EQ(check_barrel_entries(metric, "METRIC")->text,
              "Culvert # 1, Length: \".\" is not a length. Enter a positive number of metres.");
    // The needs in one message, in the order of the tabs.
    metric[C::C_LENGTH] = "";
    metric[C::DESIGNDISCHARGE] = "0.0";
    EXPECT_EQ(solve_needs_text(solve_needs(metric)),
              "Saved as it stands. The solve will still need: Design Discharge (0.0); Culvert # 1, Length (empty).");
    EXPECT_EQ(solve_needs_text({}), "");
}
