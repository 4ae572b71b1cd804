#pragma once

// Rainfall of the six storms (2, 5, 10, 25, 50 and 100 years) from the
// reference databases of the project's era. A look-up reads every storm of
// its row: a storm whose value is not in the data (empty, or not a number) is
// returned as missing, never as 0. The look-up fails only when the database
// cannot be read or holds no row for the county or station.

#include "common/outcome.h"
#include "hydrology/core/rainfall_text.h"
#include "project/store/session.h"

#include <array>
#include <optional>
#include <string>

namespace hydrology {

struct RainfallDepths {
    common::Outcome outcome = common::Outcome::success();
    std::string where;                                   // the county
    std::array<std::optional<double>, kStormCount> inches;  // 24-hour depths
};

// The 24-hour depths of the project's county (ProjectCounty), through
// RainDepthConnection. Depths go by county in both eras.
RainfallDepths read_rainfall_depths(const project::Session& session);

struct IntensityCoefficientRow {
    common::Outcome outcome = common::Outcome::success();
    std::string where;  // the station or county
    std::array<std::optional<IdfCoefficients>, kStormCount> storms;
};

// The IDF coefficients of the six storms, through RainIntensityConnection: by
// NOAA station (ProjectNoaaStation) when the project is of the NOAA era,
// otherwise by county.
IntensityCoefficientRow read_intensity_coefficients(const project::Session& session);

// The rainfall row that the flow-data tab writes: each storm's box text
// (empty for a storm without data) and, when storms lack data, one message
// naming the county or station and all of them. A failed look-up carries its
// failure and no texts.
struct RainfallFill {
    common::Outcome outcome = common::Outcome::success();
    std::array<std::string, kStormCount> texts;
    std::vector<int> missing;
    std::string missing_message;
};

// The intensities at `tc_minutes`, in the project's units.
RainfallFill rainfall_intensity_fill(const project::Session& session, double tc_minutes);
// The 24-hour depths, in the project's units.
RainfallFill rainfall_depth_fill(const project::Session& session);

}  // namespace hydrology
