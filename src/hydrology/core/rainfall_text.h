#pragma once

// Rainfall of the six storms as the flow-data tab shows it: intensities from
// the IDF coefficients of a county or NOAA station, depths as stored, both in
// inches (per hour) in English projects and in whole millimetres otherwise,
// and the message that names the storms the reference data lack.

#include "hydrology/core/storms.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrology {

struct IdfCoefficients {
    double B = 0, D = 0, E = 0;  // i = B / (Tc + D)^E, Tc in minutes, i in in/hr
};

// i = B / (Tc + D)^E rounded to two decimals (the "0.00" text read back);
// none when the formula has no finite value (Tc + D of 0 or below).
std::optional<double> rainfall_intensity(const IdfCoefficients& c, double tc_minutes);

// The text of a rainfall box: the shortest text of the inch value in an
// English project, else the value times 25.4 rounded to whole millimetres with
// halves to even (2.5 in gives "64", 3.5 in "89").
std::string rainfall_box_text(double inches, std::string_view unit_system);

// The rainfall row of the six storms: each storm's box text, empty where the
// reference data hold no value for it, and the storms without one.
struct RainfallRow {
    std::array<std::string, kStormCount> texts;
    std::vector<int> missing;
};
RainfallRow rainfall_row(const std::array<std::optional<double>, kStormCount>& inches, std::string_view unit_system);

// The intensities at Tc of the storms whose coefficients are known.
std::array<std::optional<double>, kStormCount> rainfall_intensities(
    const std::array<std::optional<IdfCoefficients>, kStormCount>& coefficients, double tc_minutes);

// "No rainfall data for Henrico (25- and 50-year intensity coefficients)":
// `what` is the kind of value ("intensity coefficients", "24-hour depths").
std::string missing_rainfall_message(const std::string& where, const std::vector<int>& missing, std::string_view what);

}  // namespace hydrology
