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
    return r;
}

}  // namespace

TEST(EntryChecks, EachBoxTheSolveReadsMustHoldAUsableNumber)
{
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::pair<C, const char*>> values;
        const char* focus;  // empty: the save goes on
        const char* message;
    };
    const Case cases[] = {
        {"a solvable culvert", "SCC", {}, "", ""},
        {"elevations below the datum and of 0", "SCC", {{C::IN_ELEV, "0"}, {C::OUT_ELEV, "-0.50"}}, "", ""},
        {"a length of 0", "SCC", {{C::C_LENGTH, "0.0"}}, "C_Length(0)",
         "Culvert # 1, Length: \"0.0\" is not a length. Enter a positive number of feet."},
        {"an empty count", "SCC", {{C::C_NUMBER, ""}}, "C_NUMBER(0)",
         "Culvert # 1, Num. Of Barrels: an empty box is not a number of barrels. Enter a whole number, at least 1."},
        {"a count that rounds to none", "SCC", {{C::C_NUMBER, "0.4"}}, "C_NUMBER(0)",
         "Culvert # 1, Num. Of Barrels: \"0.4\" is not a number of barrels. Enter a whole number, at least 1."},
        {"a flanking culvert of length 0 is cleared, not read", "MCC", {{C::C_LENGTH2, "0.0"}, {C::IN_ELEV2, ""}},
         "", ""},
        {"a flanking culvert in use without an outlet elevation", "MCC",
         {{C::C_LENGTH2, "90"}, {C::IN_ELEV2, "101"}, {C::OUT_ELEV2, ""}}, "OUT_Elev(1)",
         "Culvert # 2, Outlet Elevation: an empty box is not an elevation. Enter a number of feet; the inlet and "
         "outlet elevations set the barrel's slope."},
        {"a broken-back segment's inlet", "BBC",
         {{C::C_LENGTH_S2, "30"}, {C::C_LENGTH_S3, "30"}, {C::IN_ELEV_S2, "100.8"}, {C::IN_ELEV_S3, "x"}},
         "IN_Elev(5)",
         "Segment #1 C, Inlet Elevation: \"x\" is not an elevation. Enter a number of feet; the inlet and outlet "
         "elevations set the barrel's slope."},
        {"segments are not read outside a broken-back culvert", "SCC", {{C::C_LENGTH_S2, ""}}, "", ""},
        {"a roadway profile has no top-of-road elevation", "SCC", {{C::RWOPTIONVAL, "RWP"}, {C::ROADELMIN, ""}},
         "", ""},
        {"an empty top of road", "SCC", {{C::ROADELMIN, ""}}, "roadelmin",
         "Top Of Road Elevation: an empty box is not an elevation. Enter a number of feet."},
        // Regression: a Manning n of 0 was saved, and its solve showed the outlet velocity as 0.00.
        {"a Manning n of 0", "SCC", {{C::C_MANNING, "0.000"}}, "C_Manning(0)",
         "Culvert # 1, Mannings - n: \"0.000\" is not a Manning n. Enter a positive roughness coefficient, such "
         "as 0.012 for concrete."},
        {"a negative Manning n of a flanking culvert", "MCC",
         {{C::C_LENGTH2, "90"}, {C::IN_ELEV2, "101"}, {C::OUT_ELEV2, "100"}, {C::C_MANNING2, "-0.012"}},
         "C_Manning(1)",
         "Culvert # 2, Mannings - n: \"-0.012\" is not a Manning n. Enter a positive roughness coefficient, such "
         "as 0.012 for concrete."},
        {"a bed n of 0 under a depressed bed", "SCC", {{C::C_DEPRESSION, "6"}, {C::C_N_BED, "0"}}, "C_n_Bed(0)",
         "Culvert # 1, n-Bed: \"0\" is not a Manning n. Enter a positive roughness coefficient, such as 0.012 for "
         "concrete."},
        {"a bed n of 0 without a depression is not read", "SCC", {{C::C_DEPRESSION, "0.0"}, {C::C_N_BED, "0"}}, "",
         ""},
        {"an empty Manning n", "SCC", {{C::C_MANNING, ""}}, "C_Manning(0)",
         "Culvert # 1, Mannings - n: an empty box is not a Manning n. Enter a positive roughness coefficient, such "
         "as 0.012 for concrete."},
        // A constant roadway's width and length are never negative; 0 is no road to overtop
        // (length) or the weir's head curves (width), which the solve takes.
        {"a constant roadway of width 0", "SCC", {{C::ROAD_WIDTH, "0.0"}}, "", ""},
        {"a constant roadway of negative width", "SCC", {{C::ROAD_WIDTH, "-5"}}, "Road_width",
         "Roadway Width: \"-5\" is not a width. Enter a number of feet, 0 or more."},
        {"a constant roadway of length 0", "SCC", {{C::ROAD_L, "0.0"}}, "", ""},
        {"a constant roadway of negative length", "SCC", {{C::ROAD_L, "-200"}}, "Road_L",
         "Length Of Road: \"-200\" is not a length. Enter a number of feet, 0 or more."},
        {"an empty length of road", "SCC", {{C::ROAD_L, ""}}, "Road_L",
         "Length Of Road: an empty box is not a length. Enter a number of feet, 0 or more."},
        {"a roadway profile has no length of road", "SCC", {{C::RWOPTIONVAL, "RWP"}, {C::ROAD_L, "0.0"}}, "", ""},
        {"a roadway profile's width must be a number", "SCC", {{C::RWOPTIONVAL, "RWP"}, {C::ROAD_WIDTH, ""}},
         "Road_width", "Roadway Width: an empty box is not a width. Enter a number of feet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CulvertRecord r = solvable(c.type);
        for (const auto& [column, text] : c.values) r[column] = text;
        RuleWarning w = check_barrel_entries(r, "ENGLISH");
        if (!w) w = check_roadway_entries(r, "ENGLISH");
        if (std::string_view(c.focus).empty()) {
            EXPECT_FALSE(w) << w->text;
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->text, c.message);
        EXPECT_EQ(w->focus, c.focus);
        EXPECT_EQ(w->icon, MessageIcon::Warning);
    }

    // Metric projects are told in metres.
    CulvertRecord metric = solvable();
    metric[C::C_LENGTH] = "";
    EXPECT_EQ(check_barrel_entries(metric, "METRIC")->text,
              "Culvert # 1, Length: an empty box is not a length. Enter a positive number of metres.");
}
