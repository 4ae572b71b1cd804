// The template and the reference databases generated beside the program.
#include "project_fixture.h"

#include "platform/db/database.h"
#include "project/core/noaa_stations.h"
#include "project/store/connections.h"

#include <gtest/gtest.h>

using namespace project;
using namespace project_testing;

namespace {
// The path is that of the generated file itself, not of a copy, so tests that use it may only
// read; the test that writes makes a project of its own in a temporary folder.
QString beside_program(const char* file) { return program_file(make_session(), file); }
}

TEST(ProjectTemplate, HoldsTheFourTablesWithEveryColumnAndNoProjectRow)
{
    const QString path = beside_program(kTemplateFile);
    EXPECT_EQ(table_columns(path, "PROJECT").size(), 13);
    EXPECT_EQ(table_columns(path, "CULVERT").size(), 142);
    EXPECT_EQ(table_columns(path, "CULVERT_RESULTS").size(), 74);
    EXPECT_EQ(table_columns(path, "ENERGY").size(), 17);
    EXPECT_EQ(query_text(path, "SELECT COUNT(*) FROM PROJECT"), "0");
    // Every column is text.
    for (const char* table : {"PROJECT", "CULVERT", "CULVERT_RESULTS", "ENERGY"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(query_text(path, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') "
                                                  "WHERE type NOT LIKE 'TEXT%'")
                                       .arg(table)),
                  "0");
    }
}

TEST(ProjectTemplate, KeysIgnoreCaseAndNewRowsTakeTheDefaults)
{
    testing_support::TempDir dir;
    const QString path = dir.path("keys.tlq");
    make_project(make_session(), path,
                 {"INSERT INTO PROJECT (PROJECT_ID) VALUES ('P1')", "INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('a1')",
                  "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER) VALUES ('a1')",
                  "INSERT INTO ENERGY (ECULVERT_NUMBER) VALUES ('a1')"});
    // Joining with || gives NULL when either side is NULL, so this text comes out only if both
    // columns took their defaults.
    EXPECT_EQ(query_text(path, "SELECT PRODUCT_NAME || '|' || MINOR_RELEASE FROM PROJECT"), "TESSALINEVA|0.0");
    // The row was stored as 'a1'; only a key column whose comparison ignores case finds it as
    // 'A1'.
    EXPECT_EQ(query_text(path, "SELECT COUNT(*) FROM CULVERT WHERE CULVERT_NUMBER = 'A1'"), "1");
    for (const char* duplicate :
         {"INSERT INTO CULVERT (CULVERT_NUMBER) VALUES ('A1')", "INSERT INTO CULVERT_RESULTS (CULVERT_NUMBER) VALUES ('A1')",
          "INSERT INTO ENERGY (ECULVERT_NUMBER) VALUES ('A1')", "INSERT INTO PROJECT (PROJECT_ID) VALUES ('p1')"}) {
        SCOPED_TRACE(duplicate);
        // Opened for writing, since on a read-only connection the insert would fail whatever its
        // key. The connection is closed in each round because the next one opens under the same
        // name.
        ASSERT_TRUE(platform::open_sqlite("dup", path, false));
        EXPECT_FALSE(platform::exec(platform::connection("dup"), duplicate));
        platform::close_connection("dup");
    }
}

TEST(ReferenceDatabases, NoaaStationsMatchTheStationListExactly)
{
    const QString path = beside_program(kNoaaIntensityFile);
    const QStringList stored = query_text(path, "SELECT NOAA_STATION FROM STORMDATA ORDER BY NOAA_STATION").split('\n');
    const auto& names = noaa_station_names();
    // A difference in length ends the test here, as the loop below uses the indexes of the list on
    // the stored rows.
    ASSERT_EQ(stored.size(), qsizetype(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(stored[qsizetype(i)].toStdString(), names[i]);
    // Ten letters and two trailing blanks make 12; a name stored trimmed would give no row, or a
    // length of 10.
    EXPECT_EQ(query_text(path, "SELECT length(NOAA_STATION) FROM STORMDATA WHERE NOAA_STATION = 'Blacksburg  '"), "12");
    EXPECT_EQ(query_text(path, "SELECT COUNT(*) FROM VACOUNTY"), "133");
}

TEST(ReferenceDatabases, CountiesAndDiametersWithUnsourcedValuesLeftEmpty)
{
    struct Case {
        const char* file;
        const char* sql;
        const char* expected;
    };
    // Results are compared as text, digit for digit. An empty text would count as NOT NULL, so a
    // value without a source has to be NULL for the counts of 0 to hold.
    const Case cases[] = {
        {kCountyDepthFile, "SELECT COUNT(*) FROM STORMDATA", "133"},
        {kCountyIntensityFile, "SELECT COUNT(*) FROM STORMDATA", "133"},
        {kNoaaDepthFile, "SELECT COUNT(*) FROM STORMDATA", "133"},
        {kUsdaCoeffFile, "SELECT group_concat(DIA, ',') FROM USDACOEFF",
         "12,15,18,21,24,27,30,36,42,48,54,60,66,72,78,84,90,96"},
        // NOAA Atlas 14 100-year 24-hour depths carried from the localities list.
        {kNoaaDepthFile, "SELECT YEAR100 FROM STORMDATA WHERE COUNTY_NAME = 'Accomack'", "8.697"},
        {kNoaaDepthFile, "SELECT YEAR100 FROM STORMDATA WHERE COUNTY_NAME = 'Richmond City'", "8.431"},
        // Values not yet sourced are absent, never 0.
        {kNoaaDepthFile, "SELECT COUNT(*) FROM STORMDATA WHERE YEAR2 IS NOT NULL", "0"},
        {kCountyDepthFile, "SELECT COUNT(*) FROM STORMDATA WHERE YEAR100 IS NOT NULL", "0"},
        {kUsdaCoeffFile, "SELECT COUNT(*) FROM USDACOEFF WHERE A1 IS NOT NULL", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(query_text(beside_program(c.file), c.sql), c.expected);
    }
}
