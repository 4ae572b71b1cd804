// Rainfall look-ups against the reference databases beside the program and
// small fixture databases that the tests build with stated values.
#include "hydrology/store/rainfall.h"

#include "platform/db/database.h"
#include "project/store/connections.h"
#include "project_fixture.h"
#include "rainfall_fixture.h"

#include <gtest/gtest.h>

using namespace hydrology;
using namespace project_testing;

namespace {

// A session on a throw-away project with the era's reference databases, or on
// fixture copies of them placed in `program_dir`.
struct Rainfall {
    testing_support::TempDir dir;
    project::Session session = make_session();

    explicit Rainfall(bool noaa, const QString& program_dir = {})
    {
        session.ProjectDbPath = dir.path("p.tlq").toStdString();
        make_project(session, dir.path("p.tlq"));
        if (!program_dir.isEmpty()) session.ProgramDir = program_dir.toStdString();
        const auto opened = noaa ? project::open_noaa_rainfall_databases(session)
                                 : project::open_county_rainfall_databases(session);
        EXPECT_TRUE(opened) << opened.message();
        session.DbMajorRelease = noaa ? "2.1" : "2";
        session.UnitSystem = "ENGLISH";
    }
    ~Rainfall() { project::close_project(session); }
};

}  // namespace

TEST(RainfallLookups, ShippedDataReportMissingStormsByNameNeverZero)
{
    Rainfall noaa(true);
    noaa.session.ProjectCounty = "Accomack";  // only the 100-year depth is sourced
    const RainfallDepths depths = read_rainfall_depths(noaa.session);
    ASSERT_TRUE(depths.outcome) << depths.outcome.message();
    EXPECT_FALSE(depths.inches[0]);
    EXPECT_TRUE(depths.inches[5]);
    const RainfallFill fill = rainfall_depth_fill(noaa.session);
    EXPECT_EQ(fill.missing_message, "No rainfall data for Accomack (2-, 5-, 10-, 25- and 50-year 24-hour depths)");
    EXPECT_EQ(fill.texts[0], "");

    noaa.session.ProjectNoaaStation = "Stuart's Draft";
    const RainfallFill intensities = rainfall_intensity_fill(noaa.session, 5.0);
    ASSERT_TRUE(intensities.outcome) << intensities.outcome.message();
    EXPECT_EQ(intensities.texts, (std::array<std::string, 6>{}));
    EXPECT_EQ(intensities.missing_message,
              "No rainfall data for Stuart's Draft (2-, 5-, 10-, 25-, 50- and 100-year intensity coefficients)");

    // A county or station without a row fails the look-up; a county that is none of the
    // list's (a file from elsewhere) is named as such.
    noaa.session.ProjectCounty = "Atlantis";
    EXPECT_EQ(rainfall_depth_fill(noaa.session).outcome.message(),
              "The project's county, \"Atlantis\", is not a county of the rainfall data's list: no rainfall can be "
              "looked up for it.");
    noaa.session.ProjectNoaaStation = "Stuart's DraftAbingdon 3 S";  // typed over the list
    EXPECT_EQ(rainfall_intensity_fill(noaa.session, 5.0).outcome.message(),
              "The project's NOAA station, \"Stuart's DraftAbingdon 3 S\", is not a station of the rainfall data's "
              "list: no rainfall can be looked up for it.");
    noaa.session.ProjectNoaaStation = "";
    EXPECT_FALSE(rainfall_intensity_fill(noaa.session, 5.0).outcome);
}

TEST(RainfallLookups, ByStationInTheNoaaEraByCountyBefore)
{
    testing_support::TempDir program;
    hydrology_testing::make_rainfall_databases(program.root());

    Rainfall county(false, program.root());
    county.session.ProjectCounty = "Henrico";
    county.session.ProjectNoaaStation = hydrology_testing::kFullStation;
    const RainfallDepths depths = read_rainfall_depths(county.session);
    ASSERT_TRUE(depths.outcome) << depths.outcome.message();
    EXPECT_EQ(depths.inches[0], 3.5);
    EXPECT_EQ(depths.inches[5], 8.0);
    const RainfallFill by_county = rainfall_intensity_fill(county.session, 5.0);
    ASSERT_TRUE(by_county.outcome) << by_county.outcome.message();
    EXPECT_EQ(by_county.texts, (std::array<std::string, 6>{"11.46", "11.46", "11.46", "11.46", "11.46", "11.46"}));
    EXPECT_TRUE(by_county.missing.empty());

    Rainfall noaa(true, program.root());
    noaa.session.ProjectCounty = "Henrico";
    noaa.session.ProjectNoaaStation = hydrology_testing::kFullStation;
    const RainfallFill by_station = rainfall_intensity_fill(noaa.session, 5.0);
    ASSERT_TRUE(by_station.outcome) << by_station.outcome.message();
    EXPECT_EQ(by_station.texts, (std::array<std::string, 6>{"11.46", "13.75", "16.04", "18.33", "20.63", "22.92"}));

    // A row without its 25- and 50-year coefficients gives four values and one message naming both.
    noaa.session.ProjectNoaaStation = hydrology_testing::kPartialStation;
    const RainfallFill partial = rainfall_intensity_fill(noaa.session, 5.0);
    ASSERT_TRUE(partial.outcome) << partial.outcome.message();
    EXPECT_EQ(partial.texts, (std::array<std::string, 6>{"11.46", "13.75", "16.04", "", "", "22.92"}));
    EXPECT_EQ(partial.missing_message, "No rainfall data for Blacksburg (25- and 50-year intensity coefficients)");

    // Metric boxes show whole millimetres; depths stay by county in the NOAA era.
    noaa.session.UnitSystem = "METRIC";
    EXPECT_EQ(rainfall_depth_fill(noaa.session).texts,
              (std::array<std::string, 6>{"89", "112", "130", "155", "178", "203"}));
}
