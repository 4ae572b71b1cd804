/*
 * Builds four small rainfall databases in a given folder, so that look-up tests run against known
 * numbers. Two files hold identical depths by county, the other two hold intensity coefficients,
 * one by county and one by station. The column list and the row values come from two helpers that
 * must stay in step, because the inserts name no columns.
 */
#include "rainfall_fixture.h"

#include "project_fixture.h"

#include <QDir>

namespace hydrology_testing {
namespace {

// Gives three columns per storm, B, D and E, in ascending storm order. One arg call fills all
// three %1 markers, so 2 becomes YEAR2B, YEAR2D and YEAR2E.
QString coefficient_columns()
{
    QString columns;
    for (int y : {2, 5, 10, 25, 50, 100}) columns += QStringLiteral(", YEAR%1B TEXT, YEAR%1D TEXT, YEAR%1E TEXT").arg(y);
    return columns;
}

// The order must match coefficient_columns: the key first, then B, D and E for each storm. Indexes
// 3 and 4 are the 25- and 50-year storms, whose values can be left as empty texts while their
// columns remain.
QString coefficient_row(const QString& key, const int (&b)[6], bool without_25_and_50)
{
    QString row = "'" + key + "'";
    for (int i = 0; i < 6; ++i)
        row += without_25_and_50 && (i == 3 || i == 4) ? QStringLiteral(", '', '', ''")
                                                      : QStringLiteral(", '%1', '10', '0.8'").arg(b[i]);
    return row;
}

}  // namespace

void make_rainfall_databases(const QString& dir)
{
    const auto path = [&dir](const char* file) { return QDir(dir).filePath(file); };
    const QString depth_table =
        "CREATE TABLE STORMDATA (COUNTY_NAME TEXT, YEAR2 TEXT, YEAR5 TEXT, YEAR10 TEXT, YEAR25 TEXT, YEAR50 TEXT, "
        "YEAR100 TEXT)";
    const QString depths = "INSERT INTO STORMDATA VALUES ('Henrico', '3.5', '4.4', '5.1', '6.1', '7.0', '8')";
    project_testing::run_sql(path("VATR55STORM.rdb"), {depth_table, depths});
    project_testing::run_sql(path("VATR55NOAA.rdb"), {depth_table, depths});

    // The county values are flat and the station values rise, so a look-up in the wrong table
    // shows from the 5-year storm on. The 2-year value is 100 in both.
    const int county_b[6] = {100, 100, 100, 100, 100, 100};
    const int station_b[6] = {100, 120, 140, 160, 180, 200};
    project_testing::run_sql(path("VARMSTORM.rdb"),
                             {"CREATE TABLE STORMDATA (COUNTY_NAME TEXT" + coefficient_columns() + ")",
                              "INSERT INTO STORMDATA VALUES (" + coefficient_row("Henrico", county_b, false) + ")"});
    project_testing::run_sql(
        path("VARMNOAA.rdb"),
        {"CREATE TABLE STORMDATA (NOAA_STATION TEXT" + coefficient_columns() + ")",
         "INSERT INTO STORMDATA VALUES (" + coefficient_row(kFullStation, station_b, false) + ")",
         "INSERT INTO STORMDATA VALUES (" + coefficient_row(kPartialStation, station_b, true) + ")",
         "CREATE TABLE VACOUNTY (COUNTY_NAME TEXT)", "INSERT INTO VACOUNTY VALUES ('Henrico')"});
}

}  // namespace hydrology_testing
