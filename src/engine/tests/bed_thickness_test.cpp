// A depressed bed's thickness against the headwater: a bed too thin to see
// moves no figure shown, and a thicker bed moves the headwater steadily.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "engine/core/section_geometry.h"
#include "engine/core/solve_culvert.h"
#include "engine/core/warning_text.h"
#include "solve_fixture.h"

using namespace engine;

namespace {

struct Barrel {
    const char* shape;
    const char* rise;
    const char* span;
    const char* material;
    const char* n;
    const char* discharges[3];
};

// Arches, with a circle and a box as controls, each at three discharges from a
// third full to past full, under a road far above the water.
constexpr Barrel kBarrels[] = {
    {"ArchConc", "48", "72", "Concrete", "0.012", {"40.0", "120.0", "220.0"}},
    {"ArchConc", "62", "102", "Concrete", "0.012", {"80.0", "250.0", "450.0"}},
    {"ArchSCor", "40", "57", "CMPSmCorr", "0.024", {"25.0", "70.0", "120.0"}},
    {"ArchMCor", "55", "73", "CMPMedCorr", "0.027", {"40.0", "120.0", "220.0"}},
    {"ArchLCor", "81", "112", "CMPLrgCorr", "0.033", {"120.0", "350.0", "600.0"}},
    {"LSLPArch", "90", "240", "CMPLrgCorr", "0.033", {"300.0", "900.0", "1500.0"}},
    {"Circular", "48", "0", "Concrete", "0.012", {"30.0", "90.0", "160.0"}},
    {"Box", "48", "72", "Concrete", "0.012", {"60.0", "180.0", "320.0"}},
};

solve_test::Record barrel_record(const Barrel& b, const std::string& depression_in)
{
    const std::string shape = b.shape;
    solve_test::Record r = solve_test::single_pipe();
    r["C_SHAPE"] = b.shape;
    r["C_DIARISE"] = b.rise;
    if (shape != "Circular") r["C_SPAN"] = b.span;
    r["C_MATERIAL"] = b.material;
    r["C_MANNING"] = b.n;
    if (shape == "Box")
        r["C_MATERIAL_SHAPE"] = "Wingwall 30deg-75deg flare";
    else if (shape != "Circular")
        r["C_MATERIAL_SHAPE"] = "CMP Mitered to Slope";
    r["C_LENGTH"] = "200.00";
    r["IN_ELEV"] = "101.00";
    r["OUT_ELEV"] = "100.00";
    r["ROADELMIN"] = "140.00";
    r["DESIGNDISCHARGE"] = b.discharges[0];
    r["MAXQ"] = b.discharges[1];
    r["CHECKQ"] = b.discharges[2];
    // The bed's n stays in its box without a bed, as the input window keeps it.
    r["C_DEPRESSION"] = depression_in == "0" ? "0.0" : depression_in;
    r["C_N_BED"] = "0.030";
    return r;
}

}  // namespace

// Fault: a bed's roughness enters the composite n over its whole width at once, and
// an arch's regression floor (about 0.9 ft of a 48 x 72-in concrete arch) or a box's
// floor is that wide at any height: a 0.0001-in bed of n 0.030 raised the arch's
// outlet-control headwater by 0.25 ft, and the critical-depth march took away the
// section's regression area at the bed's height as the bed's. A bed thinner than a
// hundredth of an inch is none, and says so; a thicker one raises the inlet head
// steadily, its area the section's up to the bed.
TEST(BedThickness, ABedTooThinToSeeMovesNoHeadwaterAndAThickerOneRaisesTheInletHeadSteadily)
{
    const std::vector<std::string> kInches{"0", "0.0001", "0.001", "0.0099", "0.01", "0.1", "1"};
    constexpr std::size_t kThinnest = 4;  // kInches[kThinnest] is the first bed solved with
    for (const Barrel& b : kBarrels) {
        std::vector<SolveResult> solves;
        for (const std::string& inches : kInches) {
            solves.push_back(solve_culvert(barrel_record(b, inches), "ENGLISH"));
            ASSERT_NE(solves.back().status, SolveStatus::Refused) << b.shape << " " << inches;
        }
        for (std::size_t k = 1; k < kInches.size(); ++k) {
            SCOPED_TRACE(std::string(b.shape) + " " + b.rise + " x " + b.span + ", bed " + kInches[k] + " in");
            int thin_warnings = 0;
            for (const Diagnostic& d : solves[k].diagnostics.entries())
                if (d.step == kThinBedStep) {
                    ++thin_warnings;
                    EXPECT_NE(d.what.find(", " + kInches[k] + " in, is thinner than 0.01 in"), std::string::npos)
                        << d.what;
                }
            EXPECT_EQ(thin_warnings, k < kThinnest ? 1 : 0);
            for (int level = 0; level < 3; ++level) {
                SCOPED_TRACE("level " + std::to_string(level));
                const LevelFigures& f = solves[k].levels[level];
                const LevelFigures& none = solves[0].levels[level];
                const LevelFigures& thinner = solves[k - 1].levels[level];
                // A thicker bed takes more of the inlet's area: the headwater never falls.
                EXPECT_GE(f.InletControlHwElevation, thinner.InletControlHwElevation - 0.0005);
                if (k < kThinnest) {
                    EXPECT_NEAR(f.InletControlHwElevation, none.InletControlHwElevation, 0.005);
                    EXPECT_NEAR(f.OutletControlHwElevation, none.OutletControlHwElevation, 0.005);
                    EXPECT_NEAR(f.ControllingHwElevation, none.ControllingHwElevation, 0.005);
                }
            }
        }
    }
}

// A thin bed is left out of the computation, not out of the project: the typed
// depression stays as typed, and metric beds under a quarter millimetre are none.
TEST(BedThickness, AThinBedKeepsItsTextAndMetricBedsUnderAQuarterMillimetreAreNone)
{
    const solve_test::Record pipe = solve_test::to_metric(barrel_record(kBarrels[0], "0"));
    const SolveResult none = solve_culvert(pipe, "METRIC");
    for (const char* mm : {"0.1", "0.249"}) {
        solve_test::Record bedded = pipe;
        bedded["C_DEPRESSION"] = mm;
        bedded["C_N_BED"] = "0.030";
        const SolveResult r = solve_culvert(bedded, "METRIC");
        EXPECT_EQ(r.writebacks.count("C_DEPRESSION"), 0u);
        EXPECT_EQ(r.results, none.results) << mm;
        const std::vector<std::string> lines = warning_lines(r.diagnostics.entries(), "1");
        const std::string line = "Culvert 1: the Culvert Depression of culvert # 1, " + std::string(mm) +
                                 " mm, is thinner than 0.25 mm and is solved as no depressed bed.";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << solve_test::warnings(r);
    }
    solve_test::Record bedded = pipe;
    bedded["C_DEPRESSION"] = "0.25";
    bedded["C_N_BED"] = "0.030";
    EXPECT_NE(solve_culvert(bedded, "METRIC").results, none.results);
}

// Fault: a box's outlet-control friction took the roughness of its normal depth,
// which leaves out the top slab that a full box wets; where the normal depth reached
// the slab the roughness stepped down by the slab's share, and a 48 x 72-in box on a
// 6-in bed of n 0.030 fell from 106.16 to 105.96 ft as the discharge rose from 145 to
// 150 cfs.
TEST(BedThickness, ABoxOnABedRisesSteadilyAsTheDischargeRises)
{
    for (const char* inches : {"0", "6", "12"}) {
        SCOPED_TRACE(std::string("bed ") + inches + " in");
        Barrel box = kBarrels[7];
        std::optional<LevelFigures> previous;
        for (int q = 100; q <= 260; q += 2) {
            const std::string discharge = std::to_string(q) + ".0";
            box.discharges[1] = discharge.c_str();
            const SolveResult r = solve_culvert(barrel_record(box, inches), "ENGLISH");
            const LevelFigures& f = r.levels[1];
            if (previous) {
                SCOPED_TRACE(discharge + " cfs");
                EXPECT_GT(f.OutletControlHwElevation, previous->OutletControlHwElevation);
                EXPECT_GT(f.ControllingHwElevation, previous->ControllingHwElevation);
            }
            previous = f;
        }
    }
}

// Fault: a box's floor took the n-bed box's figure with no depressed bed at all,
// where that box holds only the input window's fill (culvert 1's n, or 0.035 in a
// cleared flanking row): a 48 x 72-in box of n 0.012 with "0.0" depressed and
// "0.035" in n-bed stood over 2 ft higher at Check than the same box without it.
TEST(BedThickness, WithoutADepressedBedTheNBedBoxIsNotRead)
{
    for (const Barrel& b : kBarrels) {
        SCOPED_TRACE(std::string(b.shape) + " " + b.rise + " x " + b.span);
        solve_test::Record filled = barrel_record(b, "0");
        filled["C_N_BED"] = "0.035";
        solve_test::Record blank = filled;
        blank["C_N_BED"] = "";
        const SolveResult with_fill = solve_culvert(filled, "ENGLISH");
        EXPECT_EQ(with_fill.results, solve_culvert(blank, "ENGLISH").results);
        filled["C_N_BED"] = "not a number";
        const SolveResult unreadable = solve_culvert(filled, "ENGLISH");
        EXPECT_EQ(unreadable.results, with_fill.results);
        EXPECT_EQ(solve_test::warnings(unreadable), solve_test::warnings(with_fill));
    }
}
