// Whatever the record holds, a level ends in bounded time with finite values:
// what cannot be computed is named in the notes, never left as inf or NaN.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine_test_support.h"

namespace engine {
namespace {

// NaN and both infinities fail std::isfinite. The checks are EXPECT, so one call reports each bad
// value, but the message does not say which array or scalar held it. The lists are kept by hand: a
// quantity added to the work state goes unchecked until it is named here.
void expect_all_finite(const SolverWorkState& ws)
{
    for (const PerCulvert* values :
         {&ws.BarrelLengths, &ws.InletInverts, &ws.OutletInverts, &ws.BarrelSlopes, &ws.WallManningN,
          &ws.BedManningN, &ws.BarrelRises, &ws.SectionRises, &ws.BarrelSpans, &ws.BedDepressions, &ws.FullAreas,
          &ws.FullHydraulicRadii, &ws.CompositeManningN, &ws.BarrelDischarges, &ws.NormalDepths,
          &ws.CriticalDepths, &ws.CriticalVelocities, &ws.OutletVelocities})
        for (double v : *values) EXPECT_TRUE(std::isfinite(v));
    for (double v : {ws.BrokenBackLength, ws.LevelDischarge, ws.LowestInletBed, ws.LowestOutletBed, ws.CapacitySum,
                     ws.NormalDepth, ws.NormalFlowArea, ws.NormalHydraulicRadius, ws.CriticalVelocity,
                     ws.InletHwDepth, ws.InletControlHw, ws.InletControlHwElevation, ws.CriticalDepth})
        EXPECT_TRUE(std::isfinite(v));
    // Only a text that is present but empty fails; a level that wrote no texts passes this loop.
    for (const auto& [column, text] : ws.ResultTexts) EXPECT_FALSE(text.empty()) << column;
}

TEST(HostileInput, EveryLevelEndsWithFiniteValues)
{
    struct Change {
        const char* column;
        const char* text;
    };
    // Zero, negative, huge, empty and non-numeric texts. 1e300 is itself finite, but its square
    // exceeds the largest double (about 1.8e308), so one multiplication can give inf. The 48
    // depression is deeper than the 36 rise.
    constexpr std::array<Change, 16> kChanges{{
        {"C_DIARISE", "0"},       {"C_DIARISE", "-36"},      {"C_DIARISE", "1e300"},  {"C_DIARISE", ""},
        {"C_SPAN", "0"},          {"C_SPAN", "1e300"},       {"C_DEPRESSION", "48"},  {"C_DEPRESSION", "-6"},
        {"C_MANNING", "0"},       {"C_LENGTH", "0"},         {"C_NUMBER", "0"},       {"C_NUMBER", "99999"},
        {"DESIGNDISCHARGE", "-50"}, {"DESIGNDISCHARGE", "1e300"}, {"IN_ELEV", "1e300"}, {"C_MATERIAL_SHAPE", "x"},
    }};
    for (const char* shape : {"Circular", "Box", "Elliptical", "ArchConc", "LSLPArch"}) {
        for (const Change& change : kChanges) {
            SCOPED_TRACE(std::string(shape) + ": " + change.column + " = \"" + change.text + "\"");
            // A fresh record each round keeps one change from leaking into the next.
            CulvertRecord record = engine_test::concrete_pipe("36", "50");
            record["C_SHAPE"] = shape;
            record["C_SPAN"] = "48";
            // Assigned last, so a C_SPAN change replaces the 48 set just above.
            record[change.column] = change.text;
            expect_all_finite(engine_test::solve_single_level(record));
        }
    }
}

}  // namespace
}  // namespace engine
