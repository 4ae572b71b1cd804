/*
 * Checks the rules that place a stored release text, two built-in lists, and the recognition of a
 * file by its first bytes. Nothing here opens a project or a database: the tests pass literals and
 * constants to the functions or read the lists, so they share no state and can run in any order.
 * The release rules are checked through a table whose rows give one stored major and minor release
 * and the answer expected from each rule.
 */
#include "project/core/file_signature.h"
#include "project/core/noaa_stations.h"
#include "project/core/release.h"

#include <gtest/gtest.h>

#include <set>

using namespace project;

TEST(Release, EraUpgradeAndNewerReleaseTestsForEachStoredRelease)
{
    struct Case {
        const char* major;
        const char* minor;  // as read_project_record leaves it
        bool noaa_era;
        bool upgrade;
        bool newer;
        bool release = true;  // a text the release tests can place
    };
    // The minor release alone can decide: "2" with "0" gets no upgrade offer, but with "" or "-1"
    // it does. The upgrade and newer answers do not depend on the text being a release: "2.1.1" is
    // none and still gives true for both.
    const Case cases[] = {
        {"1", "0", false, true, false},     // before release 2.00
        {"2", "0", false, false, false},    // release 2.00, county era
        {"2.10", "0", false, false, true},  // not the NOAA era by its text; part by part newer than 2.1
        {"2.9", "0", false, false, true},
        {"2.1.0", "0", false, true, false, false},  // no release: the open lets it be viewed only, asks nothing
        {"2.1.1", "0", false, true, true, false},
        {"2.1", "0", true, false, false},   // NOAA era
        {"", "0", false, true, false, false},  // the same
        {"abc", "0", false, true, false, false},
        {"-1", "0", false, true, false, false},
        {"2", "", false, true, false},      // minor release that was not a number
        {"2", "-1", false, true, false},
        {"2.2", "0", false, false, true},   // saved by releases this program does not know
        {"3.0", "0", false, false, true},
        {"3", "0", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.major) + "|" + c.minor);
        EXPECT_EQ(is_noaa_era(c.major), c.noaa_era);
        EXPECT_EQ(upgrade_offered(kProgramMajorRelease, kProgramMinorRelease, c.major, c.minor), c.upgrade);
        EXPECT_EQ(is_newer_release(c.major), c.newer);
        EXPECT_EQ(is_release_text(c.major), c.release);
    }
}

TEST(Release, TheRelease200ColumnsAreThe35OfCulverts2To4AndDepressedBeds)
{
    const auto& columns = release_200_columns();
    ASSERT_EQ(columns.size(), 35u);
    // A set drops repeats, so 35 names here as well mean that no column is listed twice.
    std::set<std::string> names;
    for (const auto& c : columns) names.insert(c.name);
    EXPECT_EQ(names.size(), 35u);
    EXPECT_EQ(std::string(columns.front().name), "C_LENGTH2");
    EXPECT_EQ(std::string(columns.back().name), "C_N_BED4");
}

TEST(NoaaStations, TheListKeepsBlanksAndApostrophes)
{
    const auto& names = noaa_station_names();
    ASSERT_EQ(names.size(), 176u);
    EXPECT_EQ(names.front(), kDefaultNoaaStation);
    EXPECT_EQ(names.back(), "Wytheville Post Office");
    // The lookup is exact to the blank: "Culpeper" without its trailing blank would not match the
    // entry checked here.
    const std::set<std::string> all(names.begin(), names.end());
    for (const char* kept : {"Blacksburg  ", "Culpeper ", "Newport  2 NNW", "Stuart's Draft", "MC Gaheysville 3 S"})
        EXPECT_EQ(all.count(kept), 1u) << '"' << kept << '"';
}

TEST(FileSignature, TellsSqliteAccessAndOtherFilesApart)
{
    using namespace std::string_literals;
    // The s suffix keeps the bytes after a \0; made from a plain literal, the Jet text below,
    // which begins with \0, would arrive empty.
    EXPECT_EQ(classify_file_start("SQLite format 3\0rest"s), FileSignature::Sqlite);
    EXPECT_EQ(classify_file_start("\0\1\0\0Standard Jet DB\0"s), FileSignature::Jet);
    EXPECT_EQ(classify_file_start("\0\1\0\0Standard ACE DB\0"s), FileSignature::Jet);
    EXPECT_EQ(classify_file_start(""s), FileSignature::Empty);
    EXPECT_EQ(classify_file_start("CULVERT_NUMBER,ROADWAY\n"s), FileSignature::Other);
    EXPECT_EQ(classify_file_start("SQLite format 2"s), FileSignature::Other);
}
