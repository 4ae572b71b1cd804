/*
 * Copies the externally linked station name array into a vector on the first call; later calls
 * return that same vector.
 */
#include "project/core/noaa_stations.h"

#include <cstddef>

namespace project {

extern const char* const kNoaaStationNameList[];
extern const std::size_t kNoaaStationNameListCount;

const std::vector<std::string>& noaa_station_names()
{
    static const std::vector<std::string> names(kNoaaStationNameList,
                                                kNoaaStationNameList + kNoaaStationNameListCount);
    return names;
}

}  // namespace project
