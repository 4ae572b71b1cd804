#include "common/unit_constants.h"

#include <gtest/gtest.h>

using namespace common;

TEST(UnitConstants, OnlyExactlyEnglishGivesEnglishConstants)
{
    EXPECT_EQ(&unit_constants_for("ENGLISH"), &kEnglishUnits);
    for (const char* other : {"METRIC", "english", "", "ENGLISH ", "Metric"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(&unit_constants_for(other), &kMetricUnits);
    }
}

TEST(UnitConstants, TableValues)
{
    const auto& e = kEnglishUnits;
    const auto& m = kMetricUnits;
    EXPECT_EQ(e.SizeUnitsPerLength, 12);
    EXPECT_EQ(m.SizeUnitsPerLength, 1000);
    EXPECT_EQ(m.OrificeUnitFactor, 0.552087);
    EXPECT_EQ(m.RationalDivisor, 360);
    EXPECT_EQ(m.FeetPerLengthUnit, 3.2808);
    EXPECT_EQ(m.LengthUnitsPerFoot, 0.3048);
    EXPECT_EQ(m.DepthUnitsPerInch, 25.4);
    EXPECT_EQ(m.InletControlKu, 1.811);
    EXPECT_EQ(e.ManningK, 1.486);
    EXPECT_EQ(m.ManningK, 1);
    EXPECT_EQ(e.Gravity, 32.2);
    EXPECT_EQ(m.Gravity, 9.8146);
    EXPECT_EQ(e.FrictionLossK, 29);
    EXPECT_EQ(m.FrictionLossK, 19.59);
    EXPECT_EQ(e.WaterUnitWeight, 62.4);
    EXPECT_EQ(m.WaterUnitWeight, 9.81);
    EXPECT_EQ(m.WeirUnitFactor, 0.55208);
    EXPECT_EQ(e.OrificeCoefficient, 0.6);
    EXPECT_EQ(m.OrificeCoefficient, 0.33125);
}
