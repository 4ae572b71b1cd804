// Rainfall look-ups against the reference databases beside the program and
// small fixture databases.
#include "hydrology/store/rainfall.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project_fixture.h"

#include <gtest/gtest.h>

using namespace hydrology;
using namespace project_testing;

namespace {

// A session on a throw-away project with the era's reference databases, or on
// fixture copies of them placed in `dir`.
struct Rainfall {
    testing_support::TempDir dir;
    project::Session session = make_session();

    explicit Rainfall(bool noaa, const QString& program_dir = {})
    {
        session.ProjectDbPath = dir.path("p.tlq").toStdString();
        make_project(session, dir.path("p.tlq"));
        if (!program_dir.isEmpty()) session.ProgramDir = program_dir.toStdString();
        EXPECT_TRUE(noaa ? project::open_noaa_rainfall_databases(session)
                         : project::open_county_rainfall_databases(session));
        session.DbMajorRelease = noaa ? "2.1" : "2";
    }
    ~Rainfall() { project::close_project(session); }
};

}  // namespace

TEST(RainfallLookups, ValuesNotInTheDataYetAreReportedByNameNeverZero)
{
    Rainfall noaa(true);
    noaa.session.ProjectCounty = "Accomack";  // only the 100-year depth is sourced
    const auto depths = read_rainfall_depths(noaa.session);
    EXPECT_FALSE(depths.outcome);
    EXPECT_EQ(depths.outcome.message(), "no rainfall data for Accomack (2-year 24-hour depth)");

    noaa.session.ProjectNoaaStation = "Stuart's Draft";
    const auto coefficients = read_intensity_coefficients(noaa.session, 25);
    EXPECT_EQ(coefficients.outcome.message(), "no rainfall data for Stuart's Draft (25-year intensity coefficients)");

    noaa.session.ProjectCounty = "Atlantis";
    EXPECT_EQ(read_rainfall_depths(noaa.session).outcome.message(), "no rainfall data for Atlantis");
}

TEST(RainfallLookups, ReadsCompleteRowsByCountyOrByStation)
{
    // Fixture reference databases with complete rows.
    testing_support::TempDir program;
    run_sql(program.path("VATR55STORM.rdb"),
            {"CREATE TABLE STORMDATA (COUNTY_NAME TEXT, YEAR2 TEXT, YEAR5 TEXT, YEAR10 TEXT, YEAR25 TEXT, "
             "YEAR50 TEXT, YEAR100 TEXT)",
             "INSERT INTO STORMDATA VALUES ('Henrico', '3.5', '4.4', '5.1', '6.1', '7.0', '8')"});
    QString coefficients = "NOAA_STATION TEXT, COUNTY_NAME TEXT";
    for (int y : kReturnPeriods)
        coefficients += QStringLiteral(", YEAR%1B TEXT, YEAR%1D TEXT, YEAR%1E TEXT").arg(y);
    run_sql(program.path("VARMSTORM.rdb"),
            {"CREATE TABLE STORMDATA (" + coefficients + ")",
             "INSERT INTO STORMDATA (COUNTY_NAME, YEAR10B, YEAR10D, YEAR10E) VALUES ('Henrico', '100', '10', '0.8')"});

    Rainfall county(false, program.root());
    county.session.ProjectCounty = "Henrico";
    const auto depths = read_rainfall_depths(county.session);
    ASSERT_TRUE(depths.outcome) << depths.outcome.message();
    EXPECT_EQ(depths.inches, (std::array<double, 6>{3.5, 4.4, 5.1, 6.1, 7.0, 8.0}));
    const auto c = read_intensity_coefficients(county.session, 10);
    ASSERT_TRUE(c.outcome) << c.outcome.message();
    EXPECT_EQ(c.B, 100);
    EXPECT_EQ(c.D, 10);
    EXPECT_EQ(c.E, 0.8);
}
