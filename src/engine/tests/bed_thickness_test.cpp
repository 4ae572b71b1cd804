// A depressed bed's thickness against the headwater: a bed too thin to see
// moves no figure shown, and a thicker bed moves the headwater steadily.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "engine/core/solve_culvert.h"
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
    if (depression_in != "0") {
        r["C_DEPRESSION"] = depression_in;
        r["C_N_BED"] = "0.030";
    }
    return r;
}

}  // namespace

// Fault: the critical-depth march of an arch took away, as the bed's area, the
// section's regression area at the bed's height, which is 0.014 of the full area
// at a height of 0: a 0.0001-in bed raised a 48 x 72-in concrete arch's
// inlet-control headwater by 0.04 to 0.06 ft. The bed's area is the section's up
// to the bed, none for a bed of no height.
TEST(BedThickness, ABedTooThinToSeeMovesNoInletControlHeadwaterAndAThickerOneRaisesItSteadily)
{
    const std::vector<std::string> kInches{"0", "0.0001", "0.001", "0.01", "0.1", "1"};
    for (const Barrel& b : kBarrels) {
        std::vector<std::array<LevelFigures, 3>> figures;
        for (const std::string& inches : kInches) {
            const SolveResult r = solve_culvert(barrel_record(b, inches), "ENGLISH");
            ASSERT_NE(r.status, SolveStatus::Refused) << b.shape << " " << inches << ": " << r.message;
            figures.push_back(r.levels);
        }
        const bool circle = std::string(b.shape) == "Circular";
        for (int level = 0; level < 3; ++level) {
            for (std::size_t k = 1; k < kInches.size(); ++k) {
                SCOPED_TRACE(std::string(b.shape) + " " + b.rise + " x " + b.span + ", level " +
                             std::to_string(level) + ", bed " + kInches[k] + " in");
                const LevelFigures& f = figures[k][level];
                const LevelFigures& none = figures[0][level];
                const LevelFigures& thinner = figures[k - 1][level];
                // A thicker bed takes more of the inlet's area: the headwater never falls.
                EXPECT_GE(f.InletControlHwElevation, thinner.InletControlHwElevation - 0.0005);
                if (k <= 2) {
                    EXPECT_NEAR(f.InletControlHwElevation, none.InletControlHwElevation, 0.01);
                }
                // The circle's bed is its chord, which closes at the invert: a bed of
                // 0.0001 in moves nothing shown.
                if (circle && k == 1) {
                    EXPECT_NEAR(f.OutletControlHwElevation, none.OutletControlHwElevation, 0.01);
                    EXPECT_NEAR(f.ControllingHwElevation, none.ControllingHwElevation, 0.01);
                }
            }
        }
    }
}
