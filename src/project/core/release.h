#pragma once

// Releases of the project file and the tests that compare them with the program's.

#include <string>
#include <string_view>
#include <vector>

namespace project {

inline constexpr std::string_view kProgramMajorRelease = "2";
inline constexpr std::string_view kProgramMinorRelease = "00";
inline constexpr std::string_view kProgramReleaseDate = "SEP 2009";

// The release written by the conversion to rainfall data by NOAA station.
inline constexpr std::string_view kNoaaMajorRelease = "2.1";
inline constexpr std::string_view kNoaaMinorRelease = "0.0";
inline constexpr std::string_view kNoaaReleaseDate = "JULY 2016";

// Era test, on text: a project file is of the NOAA era when its MAJOR_RELEASE
// is exactly "2.1"; "2.10" or "2" are of the county era.
bool is_noaa_era(std::string_view db_major_release);

// Upgrade test, on numbers: the release-2.00 upgrade is offered when the
// program's major release is greater than the file's, or its minor release
// greater than the file's. A release that is not a number counts as older.
bool upgrade_offered(std::string_view program_major, std::string_view program_minor,
                     std::string_view db_major, std::string_view db_minor);

// A project file saved by a release newer than this program knows: its
// MAJOR_RELEASE, compared with 2.1 as whole numbers part by part, is greater
// ("3.0", "2.2", "2.10"). A text that is not such a release is not newer.
// Such a file is opened for viewing only, so nothing the newer release stored
// is lost.
bool is_newer_release(std::string_view db_major_release);

// Whether a MAJOR_RELEASE text is a release at all: a whole number, or two
// whole numbers joined by a point ("1", "2", "2.1", "2.10"), blanks around it
// aside. "", "abc", "-1" and "2.1.0" are not: the release tests cannot place
// such a file, so it is opened for viewing only and offered no conversion.
bool is_release_text(std::string_view db_major_release);

// A CULVERT column added by the release-2.00 upgrade, with its text width.
struct ColumnWidth {
    const char* name;
    int width;
};

// The 35 columns of culverts 2 to 4 and of depressed beds, in the order the
// upgrade adds them.
const std::vector<ColumnWidth>& release_200_columns();

}  // namespace project
