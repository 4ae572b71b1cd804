#pragma once

#include "common/outcome.h"
#include "project/store/session.h"

#include <string>

namespace project {

// The release-2.00 upgrade of the open project: when `major` is "2" and
// `minor` "00", adds each of the 35 columns of culverts 2 to 4 and of depressed
// beds that CULVERT lacks, then writes the program's release into every
// PROJECT row. One transaction: on any failure nothing changes and the error
// is returned. Running it twice changes nothing more. The session keeps the
// old release values until the file is opened again.
common::Outcome upgrade_project_release(Session& session, const std::string& major, const std::string& minor);

// The conversion to rainfall data by NOAA station: makes sure the 35
// release-2.00 columns exist, adds NOAA_STATION, and writes release "2.1" and
// the station, in one transaction (a failure leaves the file as it was). Then
// the session takes the new release and station, and the project and the
// NOAA-era reference databases are opened anew.
common::Outcome convert_to_noaa_release(Session& session, const std::string& station);

}  // namespace project
