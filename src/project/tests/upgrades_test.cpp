// The release-2.00 upgrade and the conversion to rainfall data by NOAA station.
#include "project_fixture.h"

#include "project/store/connections.h"
#include "project/store/upgrades.h"

#include <gtest/gtest.h>

using namespace project;
using namespace project_testing;

namespace {

// Joins the three release columns into one string, so a single comparison covers them all. The old
// file reads "1|00|MAR 2003".
const char* kReleaseOf = "SELECT MAJOR_RELEASE || '|' || MINOR_RELEASE || '|' || RELEASE_DATE FROM PROJECT";

// An old-release project in its own temporary folder, opened and read into a session. The member
// order matters: path is built from dir, and dir is destroyed after the destructor body has closed
// the project, so the folder outlives the connections.
struct Release1Project {
    testing_support::TempDir dir;
    Session session = make_session();
    QString path = dir.path("old.tlq");

    explicit Release1Project(const QStringList& extra_sql = {})
    {
        session.ProjectDbPath = path.toStdString();
        make_release1_project(session, path);
        // Extra SQL goes in before the session connects, so a trigger is already in place when the
        // code under test runs.
        if (!extra_sql.isEmpty()) run_sql(path, extra_sql);
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(open_project_connections(session));
        EXPECT_TRUE(read_project_record(session));
    }
    ~Release1Project() { close_project(session); }
};

// A trigger that makes the final UPDATE fail, after the columns were added.
const QString kRefuseUpdate =
    "CREATE TRIGGER refuse BEFORE UPDATE ON PROJECT BEGIN SELECT RAISE(ABORT, 'refused by the test'); END";

}  // namespace

TEST(UpgradeRelease, AddsThe35ColumnsAndWritesTheProgramRelease)
{
    Release1Project p;
    ASSERT_EQ(table_columns(p.path, "CULVERT").size(), 107);
    const auto r = upgrade_project_release(p.session, "2", "00");
    ASSERT_TRUE(r) << r.message();
    // 107 old columns plus the 35 added make 142.
    EXPECT_EQ(table_columns(p.path, "CULVERT").size(), 142);
    EXPECT_EQ(query_text(p.path, kReleaseOf), "2|00|SEP 2009");
    // The old row keeps its value, and the new C_LENGTH2 is null in it, which ifnull turns into
    // the empty text after the bar.
    EXPECT_EQ(query_text(p.path, "SELECT C_LENGTH || '|' || ifnull(C_LENGTH2, '') FROM CULVERT"), "100.00|");
    EXPECT_EQ(query_text(p.path, "SELECT type FROM pragma_table_info('CULVERT') WHERE name = 'C_SHAPE2'"), "TEXT(15)");
    // The session keeps the old release until the file is opened again.
    EXPECT_EQ(p.session.DbMajorRelease, "1");

    // A second run changes nothing.
    const QByteArray schema_before = query_text(p.path, "SELECT group_concat(sql) FROM sqlite_master").toUtf8();
    ASSERT_TRUE(upgrade_project_release(p.session, "2", "00"));
    // Compares the SQL of the whole schema, so a change to any table, index or trigger would show,
    // not just a different column count.
    EXPECT_EQ(query_text(p.path, "SELECT group_concat(sql) FROM sqlite_master").toUtf8(), schema_before);
    EXPECT_EQ(query_text(p.path, kReleaseOf), "2|00|SEP 2009");
}

TEST(UpgradeRelease, AFailureRollsBackEveryChange)
{
    // The statements were run one by one with failures ignored: a refused
    // release update left the file half-upgraded and reported nothing.
    Release1Project p({kRefuseUpdate});
    const auto r = upgrade_project_release(p.session, "2", "00");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message(), "the file refused the change");  // in the program's words; the log has the database's
    // The trigger only refuses the later UPDATE, so 107 here instead of 142 shows that the added
    // columns were undone too.
    EXPECT_EQ(table_columns(p.path, "CULVERT").size(), 107);
    EXPECT_EQ(query_text(p.path, kReleaseOf), "1|00|MAR 2003");
}

TEST(ConvertToNoaa, StoresTheStationExactlyAndBringsTheFileToRelease21)
{
    // An apostrophe would break SQL that pasted the name in unescaped, and the two trailing spaces
    // would be lost to trimming.
    for (const char* station : {"Stuart's Draft", "Blacksburg  "}) {
        SCOPED_TRACE(station);
        Release1Project p;
        const auto r = convert_to_noaa_release(p.session, station);
        ASSERT_TRUE(r) << r.message();
        EXPECT_EQ(query_text(p.path, "SELECT NOAA_STATION FROM PROJECT").toStdString(), station);
        // Measured inside the database: 14 characters for the first station, 12 for the second
        // with its spaces.
        EXPECT_EQ(query_text(p.path, "SELECT length(NOAA_STATION) FROM PROJECT").toInt(), int(strlen(station)));
        EXPECT_EQ(query_text(p.path, kReleaseOf), "2.1|0.0|JULY 2016");
        EXPECT_EQ(table_columns(p.path, "CULVERT").size(), 142);
        EXPECT_EQ(table_columns(p.path, "PROJECT").size(), 13);
        EXPECT_EQ(p.session.DbMajorRelease, "2.1");
        EXPECT_EQ(p.session.ProjectNoaaStation, station);
        EXPECT_EQ(p.session.ProjectName, "Route 60 crossing");
        EXPECT_TRUE(is_connected(p.session, Connection::Project));
        EXPECT_TRUE(is_connected(p.session, Connection::RainIntensity));
        EXPECT_EQ(p.session.NoaaStationList.size(), 176u);
    }
}

TEST(ConvertToNoaa, AFailureLeavesTheFileAndTheSessionAsTheyWere)
{
    Release1Project p({kRefuseUpdate});
    const auto r = convert_to_noaa_release(p.session, "Abingdon 3 S");
    EXPECT_FALSE(r);
    EXPECT_EQ(table_columns(p.path, "CULVERT").size(), 107);
    // Still 12 and not 13: the NOAA_STATION column is gone again along with the CULVERT columns.
    EXPECT_EQ(table_columns(p.path, "PROJECT").size(), 12);
    EXPECT_EQ(query_text(p.path, kReleaseOf), "1|00|MAR 2003");
    EXPECT_EQ(p.session.DbMajorRelease, "1");
    EXPECT_TRUE(is_connected(p.session, Connection::Project));
}
