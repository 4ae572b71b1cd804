#pragma once

// Rainfall of the six storms (2, 5, 10, 25, 50 and 100 years) from the
// reference databases of the project's era. A county or station without a row,
// or a storm whose value is not in the data yet, is reported by name; it is
// never read as 0.

#include "common/outcome.h"
#include "project/store/session.h"

#include <array>

namespace hydrology {

inline constexpr std::array<int, 6> kReturnPeriods{2, 5, 10, 25, 50, 100};

struct RainfallDepths {
    common::Outcome outcome = common::Outcome::success();
    std::array<double, 6> inches{};  // 24-hour depths, index 0 to 5
};

// The 24-hour depths of the project's county (ProjectCounty), through
// RainDepthConnection. Depths go by county in both eras.
RainfallDepths read_rainfall_depths(const project::Session& session);

struct IntensityCoefficients {
    common::Outcome outcome = common::Outcome::success();
    double B = 0, D = 0, E = 0;  // i = B / (Tc + D)^E, Tc in minutes, i in in/hr
};

// The coefficients of one storm, through RainIntensityConnection: by NOAA
// station (ProjectNoaaStation) when the project is of the NOAA era, otherwise
// by county.
IntensityCoefficients read_intensity_coefficients(const project::Session& session, int years);

}  // namespace hydrology
