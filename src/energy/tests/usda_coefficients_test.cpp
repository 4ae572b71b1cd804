// USDACOEFF look-up: a fixture database's coefficients, a missing row, an empty
// coefficient, a diameter that is not standard, and the shipped empty table.
#include "energy/store/usda_coefficients.h"

#include "usda_fixture.h"

#include <gtest/gtest.h>

using namespace energy;
using namespace project_testing;

using usda_testing::UsdaProject;

TEST(UsdaCoefficients, FixtureRowsByDiameter)
{
    testing_support::TempDir program;
    // The 24-in row is present but holds empty text for C1. The file must be written before the
    // project is made, since the fixture opens its connections on construction.
    run_sql(program.path("USDACOEFF.rdb"),
            usda_testing::kUsdaTable +
                QStringList{"INSERT INTO USDACOEFF VALUES ('24', '1', '2', '', '4', '5', '6', '7', '8', '9', '10')"});
    UsdaProject p(program.root());

    // The table keys the row by the text 36, so 36.0 is found only if the diameter is matched as a
    // number and not by its spelling.
    for (const char* dia : {"36", "36.0"}) {
        SCOPED_TRACE(dia);
        const UsdaCoefficientsLookup found = load_usda_coefficients(p.session, dia);
        ASSERT_TRUE(found.outcome) << found.outcome.message();
        EXPECT_EQ(found.coefficients.A1, -0.00002);
        EXPECT_EQ(found.coefficients.E1, -10);
        EXPECT_EQ(found.coefficients.B2, 0.012);
        EXPECT_EQ(found.coefficients.E2, -5);
    }
    // One empty coefficient fails the whole look-up and is named. 48 is a standard size without a
    // row here, while 25 is refused as non-standard and quoted back.
    EXPECT_EQ(load_usda_coefficients(p.session, "24").outcome.message(),
              "No USDA coefficients for the 24-in standard diameter: coefficient C1 is empty in the USDA coefficient "
              "table.");
    EXPECT_EQ(load_usda_coefficients(p.session, "48").outcome.message(),
              "No USDA coefficients for the 48-in standard diameter: the diameter is not in the USDA coefficient table.");
    EXPECT_EQ(load_usda_coefficients(p.session, "25").outcome.message(),
              "No USDA coefficients: \"25\" is not a standard pipe diameter.");
    EXPECT_EQ(load_usda_coefficients(p.session, "").outcome.message(),
              "No USDA coefficients: the culvert's standard diameter is not known.");

    // Fault guarded: a metric project was told of a "66-in standard diameter".
    p.session.UnitSystem = "METRIC";
    // The argument stays in inches and only the message converts: 48 x 25.4 = 1219.2, told as 1219
    // mm. The look-up reads the unit system at the call, so changing it on the open session is
    // enough.
    EXPECT_EQ(load_usda_coefficients(p.session, "48").outcome.message(),
              "No USDA coefficients for the 1219-mm standard diameter: the diameter is not in the USDA coefficient "
              "table.");
}

TEST(UsdaCoefficients, ShippedTableListsTheDiametersWithoutCoefficients)
{
    UsdaProject p;
    for (int dia : kStandardPipeSizes) {
        // A size without a row would give the not-in-the-table message instead, so the A1 message
        // also shows that the row is there.
        const UsdaCoefficientsLookup lookup = load_usda_coefficients(p.session, std::to_string(dia));
        EXPECT_EQ(lookup.outcome.message(), "No USDA coefficients for the " + std::to_string(dia) +
                                                 "-in standard diameter: coefficient A1 is empty in the USDA coefficient table.");
    }
}

// A reference database without the table: the user is told in plain words,
// not with the database's own error text.
TEST(UsdaCoefficients, AnUnreadableTableIsToldWithoutDatabaseWords)
{
    testing_support::TempDir program;
    // The database exists and opens with only an unrelated table, so the failure arises when the
    // coefficients are read, not when the fixture connects.
    run_sql(program.path("USDACOEFF.rdb"), {"CREATE TABLE OTHER (X TEXT)"});
    UsdaProject p(program.root());
    EXPECT_EQ(load_usda_coefficients(p.session, "36").outcome.message(),
              "No USDA coefficients for the 36-in standard diameter: the USDA coefficient table could not be read.");
}
