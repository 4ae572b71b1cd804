#pragma once

#include <string>
#include <vector>

namespace project {

// The NOAA precipitation stations of Virginia in their stored (alphabetical)
// order, exactly as project files store them: inner and trailing blanks and
// apostrophes are part of the names. Built from the same list that fills the
// station database beside the program.
const std::vector<std::string>& noaa_station_names();

// The station a new project starts with.
inline constexpr const char* kDefaultNoaaStation = "Abingdon 3 S";

}  // namespace project
