/*
 * Gives each session its own connection names and derives its release texts, unit constants and
 * county list.
 */
#include "project/store/session.h"

#include "project/core/release.h"

#include <atomic>

namespace project {
namespace {
// Atomic, so sessions created on different threads still get different numbers.
std::atomic<int> next_serial{1};
}

Session::Session() : serial_(next_serial++) {}

void Session::set_program_release()
{
    ProgramMajorRelease = std::string(kProgramMajorRelease);
    ProgramMinorRelease = std::string(kProgramMinorRelease);
    ProgramReleaseDate = std::string(kProgramReleaseDate);
}

std::string Session::connection_name(Connection which) const
{
    const char* base = "";
    switch (which) {
    case Connection::Project: base = "ProjectConnection"; break;
    case Connection::RainDepth: base = "RainDepthConnection"; break;
    case Connection::RainIntensity: base = "RainIntensityConnection"; break;
    case Connection::UsdaCoeff: base = "UsdaCoeffConnection"; break;
    }
    // The first session's project connection is "ProjectConnection#1", the second's
    // "ProjectConnection#2".
    return std::string(base) + "#" + std::to_string(serial_);
}

// The constants are a snapshot: call this again after UnitSystem changes.
void set_unit_constants(Session& session) { session.UnitConstants = common::unit_constants_for(session.UnitSystem); }

const std::vector<std::string>& project_county_list(const Session& session)
{
    // The result refers to the session's own list, so it follows later changes and must not
    // outlive the session.
    return is_noaa_era(session.DbMajorRelease) ? session.NoaaCountyList : session.CountyList;
}

}  // namespace project
