// Bed materials: D50 texts and permissible velocities; the clay's own inputs.
#include "energy/core/bed_material.h"

#include <gtest/gtest.h>

using namespace energy;

TEST(BedMaterial, PermissibleVelocityAndD50ByUnitSystem)
{
    struct Case {
        const char* what;
        const char* bed;
        const char* depth;
        const char* units;
        const char* velocity;
        const char* d50;
    };
    const Case cases[] = {
        {"boulders at 2 ft", "Boulders", "2.0", "ENGLISH", "15.70", "> 0.84"},
        {"boulders at 0.6096 m", "Boulders", "0.6096", "METRIC", "4.78", "> 256"},
        {"fine sand at 1 ft", "Fine Sand", "1.0", "ENGLISH", "0.94", "0.00082 - 0.00041"},
        {"fine sand at 0 ft", "Fine Sand", "0", "ENGLISH", "0.77", "0.00082 - 0.00041"},
        // No outlet depth (a level not solved): no velocity, not the fit's value at 0.
        {"fine sand, empty depth", "Fine Sand", "", "ENGLISH", "", "0.00082 - 0.00041"},
        {"fine sand, depth not a number", "Fine Sand", "abc", "ENGLISH", "", "0.00082 - 0.00041"},
        {"heavy sandy loam, empty depth", "Sandy Loam (Heavy)", "", "ENGLISH", "", " - "},
        {"heavy sandy loam", "Sandy Loam (Heavy)", "3.0", "ENGLISH", "2.50", " - "},
        {"sandy clay, metric D50 as listed", "Sandy Clay (Sand 60%)", "1", "METRIC", "1.52", "4.0"},
        {"clay", "Clay (PI 5-16)", "2.0", "ENGLISH", "5.00", "Various"},
        {"clay, metric", "Clay (PI 5-16)", "0.5", "METRIC", "1.52", "Various"},
        {"units other than exactly ENGLISH are metric", "Clay (PI 5-16)", "0.5", "english", "1.52", "Various"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BedChoice choice = choose_bed_material(c.bed, c.depth, c.units);
        EXPECT_TRUE(choice.found);
        EXPECT_EQ(choice.Velocity_NS, c.velocity);
        EXPECT_EQ(choice.D50bed, c.d50);
        EXPECT_EQ(choice.plindex, "5.0");
    }
}

TEST(BedMaterial, ClayEnablesThePlasticityIndexAndInEnglishResetsTheGrainSizes)
{
    const BedChoice english = choose_bed_material("Clay (PI 5-16)", "1", "ENGLISH");
    EXPECT_TRUE(english.plindex_enabled);
    EXPECT_FALSE(english.grain_sizes_enabled);
    EXPECT_EQ(english.D16, "0.01");
    EXPECT_EQ(english.D84, "0.1");

    const BedChoice metric = choose_bed_material("Clay (PI 5-16)", "1", "METRIC");
    EXPECT_TRUE(metric.plindex_enabled);
    EXPECT_TRUE(metric.grain_sizes_enabled);
    EXPECT_FALSE(metric.D16.has_value());
    EXPECT_FALSE(metric.D84.has_value());

    const BedChoice gravel = choose_bed_material("Fine Gravel", "1", "ENGLISH");
    EXPECT_FALSE(gravel.plindex_enabled);
    EXPECT_TRUE(gravel.grain_sizes_enabled);
}

TEST(BedMaterial, AnUnknownNameGivesNoVelocity)
{
    // The clay must match exactly, case included.
    for (const char* name : {"clay (pi 5-16)", "", "Gravel"}) {
        SCOPED_TRACE(name);
        const BedChoice choice = choose_bed_material(name, "1", "ENGLISH");
        EXPECT_FALSE(choice.found);
        EXPECT_EQ(choice.D50bed, "");
        EXPECT_EQ(choice.Velocity_NS, "");
        EXPECT_FALSE(choice.plindex_enabled);
    }
}
