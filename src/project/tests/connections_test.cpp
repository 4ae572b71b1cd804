// Opening the connections, reading the PROJECT row, and closing a project.
#include "project_fixture.h"

#include "project/store/connections.h"

#include <gtest/gtest.h>

using namespace project;
using namespace project_testing;

namespace {

// Only the station has its quotes doubled, so "Stuart's Draft" enters the SQL as 'Stuart''s Draft'
// and is stored with one quote; major and minor must hold none. The three texts are put in by one
// arg() call, so a "%1" inside one of them would not be replaced again.
QString project_row(const char* major, const char* minor, const char* station)
{
    return QStringLiteral("INSERT INTO PROJECT (PROJECT_ID, PROJECT_NAME, COUNTY, STATE, LOCATION, UNITS, DESIGNER, "
                          "MAJOR_RELEASE, MINOR_RELEASE, NOAA_STATION) VALUES ('P1', 'Route 29', 'Albemarle', 'VA', "
                          "'Charlottesville', 'METRIC', 'J. Doe', '%1', '%2', '%3')")
        .arg(major, minor, QString(station).replace("'", "''"));
}

// A project file in a folder of its own, opened for the length of a test. The destructor's body
// runs before the members are destroyed, so the connections are closed while the folder still
// exists.
struct OpenedProject {
    testing_support::TempDir dir;
    Session session = make_session();

    explicit OpenedProject(const QStringList& sql)
    {
        session.ProjectDbPath = dir.path("p.tlq").toStdString();
        make_project(session, QString::fromStdString(session.ProjectDbPath), sql);
        // EXPECT and not ASSERT: a failed ASSERT returns from its function, which a constructor
        // cannot do that way. After a failure here the test goes on with a project that is not
        // open.
        const auto r = open_project_connections(session);
        EXPECT_TRUE(r) << r.message();
    }
    ~OpenedProject() { close_project(session); }
};

}  // namespace

TEST(ReadProjectRecord, CopiesTheRowIntoTheSession)
{
    OpenedProject p({project_row("2.1", "0.0", "Stuart's Draft")});
    ASSERT_TRUE(read_project_record(p.session));
    const Session& s = p.session;
    EXPECT_EQ(s.ProjectId, "P1");
    EXPECT_EQ(s.ProjectName, "Route 29");
    EXPECT_EQ(s.ProjectCounty, "Albemarle");
    EXPECT_EQ(s.ProjectState, "VA");
    EXPECT_EQ(s.ProjectLocation, "Charlottesville");
    EXPECT_EQ(s.UnitSystem, "METRIC");
    EXPECT_EQ(s.ProjectDesigner, "J. Doe");
    EXPECT_EQ(s.ProjectProductName, "TESSALINEVA");
    EXPECT_EQ(s.ProjectNoaaStation, "Stuart's Draft");
    EXPECT_EQ(s.DbMajorRelease, "2.1");
    EXPECT_EQ(s.DbMajorReleaseCopy, "2.1");
    // The row holds "0.0" but the session gets "0": the minor release is rewritten as a number,
    // while the major release above stays the stored text.
    EXPECT_EQ(s.DbMinorRelease, "0");
}

TEST(ReadProjectRecord, ReleaseCases)
{
    struct Case {
        const char* major;
        const char* minor;
        const char* station_after;  // the session held "Previous" before
        const char* minor_after;
    };
    // "2.10" must keep "Previous" just as "2" does. Compared as decimal numbers 2.10 and 2.1 would
    // be equal, the station would be copied, and the last row would fail.
    const Case cases[] = {
        {"2", "00", "Previous", "0"},         // county era leaves the station alone
        {"2.1", "0.0", "Abingdon 3 S", "0"},  // NOAA era copies it
        {"2", "", "Previous", ""},            // no number: kept empty, counted as older
        {"2.10", "5", "Previous", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.major) + "|" + c.minor);
        OpenedProject p({project_row(c.major, c.minor, "Abingdon 3 S")});
        // Set after opening and before reading, so that a station left alone ("Previous") can be
        // told from one that was copied or emptied.
        p.session.ProjectNoaaStation = "Previous";
        EXPECT_TRUE(read_project_record(p.session));
        EXPECT_EQ(p.session.ProjectNoaaStation, c.station_after);
        EXPECT_EQ(p.session.DbMinorRelease, c.minor_after);
        EXPECT_EQ(p.session.DbMajorRelease, c.major);
    }
}

TEST(ReadProjectRecord, AnEmptyProjectTableLeavesEveryValueAsItWas)
{
    // No statements, so PROJECT has no row. Reading must still succeed: a missing row is a normal
    // state and not a failure.
    OpenedProject p({});
    p.session.ProjectName = "earlier";
    p.session.UnitSystem = "ENGLISH";
    p.session.DbMajorRelease = "2";
    EXPECT_TRUE(read_project_record(p.session));
    EXPECT_EQ(p.session.ProjectName, "earlier");
    EXPECT_EQ(p.session.UnitSystem, "ENGLISH");
    EXPECT_EQ(p.session.DbMajorRelease, "2");
}

TEST(Connections, EachEraOpensItsReferenceDatabasesAndLists)
{
    OpenedProject noaa({});
    ASSERT_TRUE(open_noaa_rainfall_databases(noaa.session));
    EXPECT_TRUE(is_connected(noaa.session, Connection::RainDepth));
    EXPECT_TRUE(is_connected(noaa.session, Connection::RainIntensity));
    EXPECT_TRUE(is_connected(noaa.session, Connection::UsdaCoeff));
    // Exact sizes, so a list that was only partly read fails as well as an empty one.
    EXPECT_EQ(noaa.session.NoaaStationList.size(), 176u);
    EXPECT_EQ(noaa.session.NoaaCountyList.size(), 133u);
    EXPECT_EQ(noaa.session.NoaaCountyList.front(), "Accomack");
    EXPECT_NE(noaa.session.RainDepthDbPath.find("VATR55NOAA.rdb"), std::string::npos);

    OpenedProject county({});
    ASSERT_TRUE(open_county_rainfall_databases(county.session));
    EXPECT_EQ(county.session.CountyList.size(), 133u);
    // The two eras take rain depths from different files under the same session field. Only the
    // file name is compared, since the folder before it depends on the machine.
    EXPECT_NE(county.session.RainDepthDbPath.find("VATR55STORM.rdb"), std::string::npos);
}

TEST(Connections, AMissingReferenceDatabaseIsReportedByName)
{
    testing_support::TempDir dir;
    Session s = make_session();
    // An empty folder takes the place of the program's, so none of the reference databases can be
    // found. No project is needed for this call.
    s.ProgramDir = dir.root().toStdString();
    const auto r = open_noaa_rainfall_databases(s);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message().find("VATR55NOAA.rdb"), std::string::npos) << r.message();
}

TEST(CloseProject, ClosesWhatIsOpenAndAlwaysMarksNoProjectOpen)
{
    OpenedProject p({project_row("2", "00", "")});
    // Reading the row first fills the session; otherwise the checks for emptied and kept values
    // below would prove nothing.
    ASSERT_TRUE(read_project_record(p.session));
    p.session.ProjectRecordExists = true;
    // The rainfall connections were never opened: closing is still no error.
    close_project(p.session);
    EXPECT_FALSE(is_connected(p.session, Connection::Project));
    EXPECT_FALSE(is_connected(p.session, Connection::UsdaCoeff));
    EXPECT_TRUE(p.session.ProjectId.empty());
    EXPECT_TRUE(p.session.ProjectName.empty());
    EXPECT_FALSE(p.session.ProjectRecordExists);
    // The other values keep the closed project's texts.
    EXPECT_EQ(p.session.ProjectCounty, "Albemarle");
    EXPECT_EQ(p.session.UnitSystem, "METRIC");
    EXPECT_EQ(p.session.DbMajorRelease, "2");
    // The fixture's destructor closes it a third time.
    close_project(p.session);  // twice is harmless
}

TEST(UnitConstantsOfTheSession, FollowTheProjectUnits)
{
    Session s;
    s.UnitSystem = "ENGLISH";
    set_unit_constants(s);
    EXPECT_EQ(s.UnitConstants.SizeUnitsPerLength, 12);
    // The comparison heeds case: "english" is not "ENGLISH" and gets 1000, not 12.
    s.UnitSystem = "english";
    set_unit_constants(s);
    EXPECT_EQ(s.UnitConstants.SizeUnitsPerLength, 1000);
}
