#include <gtest/gtest.h>

#include "engine/core/section_geometry.h"
#include "engine/core/work_state.h"
#include "engine_test_support.h"

namespace engine {
namespace {

// Lengths in feet: the arch regressions take them as they stand.
constexpr const common::UnitConstants& kFeet = common::kEnglishUnits;

using engine_test::loaded;

TEST(BarrelLoading, LevelDischargeIsOneBarrelsShare)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "300");
    record["C_NUMBER"] = "3";
    record["MAXQ"] = "450";
    EXPECT_DOUBLE_EQ(loaded(record).LevelDischarge, 100);
    EXPECT_DOUBLE_EQ(loaded(record, "Max").LevelDischarge, 150);
    EXPECT_DOUBLE_EQ(loaded(record, "anything else").LevelDischarge, 0);  // CHECKQ

    record["C_NUMBER"] = "";
    EXPECT_EQ(loaded(record).BarrelCounts[0], 1);
    record["C_NUMBER"] = "2.5";  // halves go to the even count
    EXPECT_EQ(loaded(record).BarrelCounts[0], 2);
}

TEST(BarrelLoading, ZeroBarrelsLeaveTheDischargeUndividedWithAWarning)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "300");
    record["C_NUMBER"] = "0";
    const SolverWorkState ws = loaded(record);
    EXPECT_DOUBLE_EQ(ws.LevelDischarge, 300);
    EXPECT_TRUE(ws.Notes.contains("load_barrel_inputs", Severity::Warning));
}

TEST(BarrelLoading, CircularFullBarrelAboveADepressedBed)
{
    CulvertRecord record = engine_test::concrete_pipe("18", "10");
    SolverWorkState ws = loaded(record);
    EXPECT_NEAR(ws.BarrelRises[0], 1.5, 1e-12);
    EXPECT_NEAR(ws.FullAreas[0], 1.767, 5e-4);
    EXPECT_NEAR(ws.FullHydraulicRadii[0], 0.375, 1e-6);
    EXPECT_TRUE(ws.Notes.empty());

    record["C_DEPRESSION"] = "6";
    ws = loaded(record);
    // Area above a chord 0.5 ft up; perimeter = arc above the chord + chord 1.414 ft.
    const double area = engine_test::circle_area(1.5, 1.5) - engine_test::circle_area(1.5, 0.5);
    const double perimeter = engine_test::circle_perimeter(1.5, 1.5) - engine_test::circle_perimeter(1.5, 0.5) +
                             2 * std::sqrt(0.5 * 1.0);
    EXPECT_NEAR(ws.FullAreas[0], area, 1e-5);
    EXPECT_NEAR(ws.FullAreas[0], 1.252, 5e-4);
    EXPECT_NEAR(ws.FullHydraulicRadii[0], area / perimeter, 1e-5);
    EXPECT_NEAR(perimeter, 4.280, 5e-4);
    EXPECT_NEAR(ws.LowestInletBed, 102.5, 1e-12);
    EXPECT_NEAR(ws.LowestOutletBed, 100.5, 1e-12);
}

TEST(BarrelLoading, BoxFullBarrelAboveADepressedBed)
{
    for (const char* shape : {"Box", "Rectangular"}) {
        SCOPED_TRACE(shape);
        CulvertRecord record = engine_test::concrete_box("48", "72", "100");
        record["C_SHAPE"] = shape;
        record["C_DEPRESSION"] = "12";
        const SolverWorkState ws = loaded(record);
        EXPECT_DOUBLE_EQ(ws.FullAreas[0], 18);
        EXPECT_DOUBLE_EQ(ws.FullHydraulicRadii[0], 1.0);
        EXPECT_DOUBLE_EQ(ws.SectionRises[0], 4);
        EXPECT_DOUBLE_EQ(ws.BarrelSpans[0], 6);
    }
}

TEST(BarrelLoading, ShapedFullBarrelSubtractsThePartBelowTheBed)
{
    CulvertRecord record = engine_test::concrete_pipe("24", "10");
    record["C_SHAPE"] = "ArchConc";
    record["C_SPAN"] = "36";
    SolverWorkState ws = loaded(record);
    // No depression: the whole section, not less the part-full regression's 0.014 Af at depth 0.
    EXPECT_NEAR(ws.FullAreas[0], *full_area_shape("ArchConc", 2, 3, kFeet), 1e-12);
    EXPECT_NEAR(ws.FullHydraulicRadii[0], *full_hydrad_shape("ArchConc", 2, 3, kFeet), 1e-12);

    record["C_SHAPE"] = "Elliptical";
    record["C_DEPRESSION"] = "12";  // bed at mid-height: the bed is the full span
    ws = loaded(record);
    const double below = part_area_shape("Elliptical", 2, 3, 1, kFeet);
    EXPECT_NEAR(ws.FullAreas[0], 1.5 * 3.141593 - below, 1e-9);
    const double perimeter = 1.5 * 3.141593 / 0.6 - below / part_hydrad_shape("Elliptical", 2, 3, 1, kFeet) + 3;
    EXPECT_NEAR(ws.FullHydraulicRadii[0], ws.FullAreas[0] / perimeter, 1e-9);
}

TEST(BarrelLoading, BrokenBackSlopeRunsOverTheSummedLength)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "100");
    record["CULVERT_TYPE"] = "BBC";
    record["IN_ELEV"] = "110.0";
    record["OUT_ELEV"] = "100.0";
    record["C_LENGTH_S2"] = "40";
    record["C_LENGTH_S3"] = "60";
    SolverWorkState ws = loaded(record);
    EXPECT_DOUBLE_EQ(ws.BrokenBackLength, 200);
    EXPECT_DOUBLE_EQ(ws.BarrelSlopes[0], 0.05);

    record["C_LENGTH_S2"] = "";
    record["C_LENGTH_S3"] = "";
    ws = loaded(record);
    EXPECT_DOUBLE_EQ(ws.BrokenBackLength, 100);
    EXPECT_DOUBLE_EQ(ws.BarrelSlopes[0], 0.1);
}

TEST(BarrelLoading, NonConformingCrossing)
{
    CulvertRecord record = engine_test::concrete_pipe("24", "300");
    record["CULVERT_TYPE"] = "MCC";
    for (const char* column : {"C_SHAPE", "C_LENGTH", "C_MANNING"})
        for (int row = 1; row <= 2; ++row) record[culvert_column(column, row)] = record[column];
    record["C_DIARISE2"] = "48";
    record["C_DIARISE3"] = "36";
    record["IN_ELEV"] = "100.0";
    record["IN_ELEV2"] = "99.5";
    record["IN_ELEV3"] = "99.8";
    record["OUT_ELEV2"] = "98";
    record["OUT_ELEV3"] = "98";
    record["C_DEPRESSION2"] = "6";
    record["C_N_BED3"] = "";
    SolverWorkState ws{"ENGLISH"};
    ws.CulvertType = "MCC";
    ws.LastCulvertIndex = 2;
    load_barrel_inputs(ws, record, "Design");
    find_lowest_beds(ws);
    EXPECT_EQ(ws.GoverningCulvert, 1);
    EXPECT_DOUBLE_EQ(ws.LevelDischarge, 300);  // the crossing's total
    EXPECT_DOUBLE_EQ(ws.LowestInletBed, 99.8);
    EXPECT_DOUBLE_EQ(ws.BedManningN[2], 0.012);  // a blank bed n is culvert 1's n
    EXPECT_EQ(ws.BarrelCounts[1], 1);             // empty C_NUMBER2

    record["C_DIARISE2"] = "24";
    record["C_DIARISE"] = "36";
    record["C_DIARISE3"] = "36";
    load_barrel_inputs(ws, record, "Design");
    EXPECT_EQ(ws.GoverningCulvert, 0);  // the first of equal largest rises
}

TEST(BarrelLoading, MetricSizesAreMillimetres)
{
    CulvertRecord record = engine_test::concrete_pipe("1200", "2");
    const SolverWorkState ws = loaded(record, "Design", "METRIC");
    EXPECT_DOUBLE_EQ(ws.BarrelRises[0], 1.2);
    EXPECT_DOUBLE_EQ(ws.Units.Gravity, 9.8146);
}

TEST(BarrelLoading, AValueThatCannotBeReadKeepsItsTargetAndIsNamed)
{
    CulvertRecord record = engine_test::concrete_pipe("36", "100");
    record["C_LENGTH"] = "";
    record["C_DIARISE"] = "abc";
    const SolverWorkState ws = loaded(record);
    EXPECT_EQ(ws.BarrelLengths[0], 0);
    EXPECT_EQ(ws.BarrelSlopes[0], 0);
    EXPECT_EQ(ws.BarrelRises[0], 0);
    EXPECT_EQ(ws.FullAreas[0], 0);
    EXPECT_TRUE(ws.Notes.has_warnings());
    std::string all;
    for (const Diagnostic& d : ws.Notes.entries()) {
        EXPECT_EQ(d.level, "Design");
        all += d.what + "\n";
    }
    EXPECT_NE(all.find("C_LENGTH"), std::string::npos);
    EXPECT_NE(all.find("C_DIARISE"), std::string::npos);
}

TEST(BarrelLoading, CoefficientsAndFormComeFromCulvertOne)
{
    CulvertRecord record = engine_test::concrete_box("48", "72", "100");
    record["C_MATERIAL_SHAPE"] = "Tapered Inlet Throat";
    SolverWorkState ws = loaded(record);
    EXPECT_EQ(ws.InletEquationForm, 2);
    EXPECT_DOUBLE_EQ(ws.Coefficients.K, 0.475);

    record["C_MATERIAL_SHAPE"] = "Square edge w/headwall";  // a circular text on a box
    ws = loaded(record);
    EXPECT_EQ(ws.InletEquationForm, 1);
    EXPECT_EQ(ws.Coefficients.K, 0);
    EXPECT_TRUE(ws.Notes.contains("select_inlet_coefficients", Severity::Warning));
}

}  // namespace
}  // namespace engine
