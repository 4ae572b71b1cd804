#pragma once

// The project's COUNTY and NOAA_STATION against the lists of its rainfall data: a
// name that is not in its list (typed over it, or stored by a file from elsewhere)
// has no rainfall row, and every look-up would fail on it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// Whether `county` is a county of `list`, compared without case as the rainfall
// look-ups compare it. Blanks around it count: " Albemarle" is not in the list.
bool county_in_list(const std::vector<std::string>& list, std::string_view county);

// What is said of a county that is not in the list, naming it as stored.
std::string county_not_in_list_text(std::string_view county);

// The same for a project's county: no text when the county is empty (said
// elsewhere), in the list, or when the list is empty (the rainfall data could
// not be read: nothing to compare with).
std::optional<std::string> unlisted_county_notice(const std::vector<std::string>& list, std::string_view county);

// The same for a project's NOAA station against the station list.
std::string station_not_in_list_text(std::string_view station);
std::optional<std::string> unlisted_station_notice(const std::vector<std::string>& list, std::string_view station);

}  // namespace project
