// USDACOEFF look-up: a fixture database's coefficients, a missing row, an empty
// coefficient, a diameter that is not standard, and the shipped empty table.
#include "energy/store/usda_coefficients.h"

#include "project/store/connections.h"
#include "project_fixture.h"

#include <gtest/gtest.h>

using namespace energy;
using namespace project_testing;

namespace {

// A project whose program folder holds `program_dir`'s USDACOEFF.rdb (or the shipped one).
struct UsdaProject {
    testing_support::TempDir dir;
    project::Session session = make_session();

    explicit UsdaProject(const QString& program_dir = {})
    {
        session.ProjectDbPath = dir.path("p.tlq").toStdString();
        make_project(session, dir.path("p.tlq"));
        if (!program_dir.isEmpty()) session.ProgramDir = program_dir.toStdString();
        EXPECT_TRUE(project::open_project_connections(session));
    }
    ~UsdaProject() { project::close_project(session); }
};

}  // namespace

TEST(UsdaCoefficients, FixtureRowsByDiameter)
{
    testing_support::TempDir program;
    run_sql(program.path("USDACOEFF.rdb"),
            {"CREATE TABLE USDACOEFF (DIA TEXT PRIMARY KEY, A1 TEXT, B1 TEXT, C1 TEXT, D1 TEXT, E1 TEXT, "
             "A2 TEXT, B2 TEXT, C2 TEXT, D2 TEXT, E2 TEXT)",
             "INSERT INTO USDACOEFF VALUES ('36', '-0.00002', '0.01', '0.21', '8', '-10', '0', '0.012', '0.26', '6', '-5')",
             "INSERT INTO USDACOEFF VALUES ('24', '1', '2', '', '4', '5', '6', '7', '8', '9', '10')"});
    UsdaProject p(program.root());

    for (const char* dia : {"36", "36.0"}) {
        SCOPED_TRACE(dia);
        const UsdaCoefficientsLookup found = load_usda_coefficients(p.session, dia);
        ASSERT_TRUE(found.outcome) << found.outcome.message();
        EXPECT_EQ(found.coefficients.A1, -0.00002);
        EXPECT_EQ(found.coefficients.E1, -10);
        EXPECT_EQ(found.coefficients.B2, 0.012);
        EXPECT_EQ(found.coefficients.E2, -5);
    }
    EXPECT_EQ(load_usda_coefficients(p.session, "24").outcome.message(),
              "no USDA coefficients for the 24-in standard diameter (C1)");
    EXPECT_EQ(load_usda_coefficients(p.session, "48").outcome.message(),
              "no USDA coefficients for the 48-in standard diameter");
    EXPECT_EQ(load_usda_coefficients(p.session, "25").outcome.message(),
              "no USDA coefficients: \"25\" is not a standard pipe diameter");
    EXPECT_EQ(load_usda_coefficients(p.session, "").outcome.message(),
              "no USDA coefficients: the culvert's standard diameter is not known");
}

TEST(UsdaCoefficients, ShippedTableListsTheDiametersWithoutCoefficients)
{
    UsdaProject p;
    for (int dia : kStandardPipeSizes) {
        const UsdaCoefficientsLookup lookup = load_usda_coefficients(p.session, std::to_string(dia));
        EXPECT_EQ(lookup.outcome.message(), "no USDA coefficients for the " + std::to_string(dia) + "-in standard diameter (A1)");
    }
}
