/*
 * Looks names up in the rainfall data's lists and words the notices for those not found. The
 * notice functions speak only when both the name and the list are non-empty; stations go through
 * the same county_in_list as counties.
 */
#include "project/core/county_list.h"

#include <algorithm>
#include <cctype>

namespace project {

bool county_in_list(const std::vector<std::string>& list, std::string_view county)
{
    const auto same = [county](const std::string& listed) {
        // The size test must come first: std::equal reads as many characters of county as listed
        // has and would run past a shorter one.
        return listed.size() == county.size() &&
               std::equal(listed.begin(), listed.end(), county.begin(), [](char a, char b) {
                   // std::tolower is undefined for a negative char, hence the casts.
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return std::any_of(list.begin(), list.end(), same);
}

std::string county_not_in_list_text(std::string_view county)
{
    return "The project's county, \"" + std::string(county) +
           "\", is not a county of the rainfall data's list: no rainfall can be looked up for it.";
}

std::string station_not_in_list_text(std::string_view station)
{
    return "The project's NOAA station, \"" + std::string(station) +
           "\", is not a station of the rainfall data's list: no rainfall can be looked up for it.";
}

std::optional<std::string> unlisted_county_notice(const std::vector<std::string>& list, std::string_view county)
{
    if (county.empty() || list.empty() || county_in_list(list, county)) return std::nullopt;
    return county_not_in_list_text(county);
}

std::optional<std::string> unlisted_station_notice(const std::vector<std::string>& list, std::string_view station)
{
    if (station.empty() || list.empty() || county_in_list(list, station)) return std::nullopt;
    return station_not_in_list_text(station);
}

}  // namespace project
