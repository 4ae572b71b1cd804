#pragma once

// Riprap basin below the culvert outlet (HEC-14, riprap basin): pool depth from
// the scour relation, pool and basin lengths, riprap thicknesses, and the width
// and velocity at the basin exit, for the chosen riprap class.

#include "energy/core/dissipator_method.h"

#include <optional>
#include <string>
#include <string_view>

namespace energy {

// The tailwater coefficient C0 of the ratio TW / yo: 1.4 below 0.75, 4 TW/yo - 1.6
// up to 1.0, 2.4 from 1.0 on.
double riprap_basin_tailwater_coefficient(double tailwater_ratio);

// The range of the tests the basin's pool-depth relation rests on (HEC-14):
// D50 / yo from 0.1 to 0.7, and a pool at least 2 D50 deep.
// The largest Froude number FRo at dE (as shown) the riprap basin is designed for.
inline constexpr double kRiprapBasinFroudeLimit = 3.0;
inline constexpr double kRiprapBasinLeastStoneRatio = 0.1;
inline constexpr double kRiprapBasinMostStoneRatio = 0.7;
inline constexpr double kRiprapBasinLeastPoolStones = 2;

// The words that say a basin lies outside that range (they open with
// kRiprapBasinOutsideRange), or none when it lies inside: D50 and the outlet
// depth yo and pool depth hs in the project's unit.
inline constexpr std::string_view kRiprapBasinOutsideRange =
    "The riprap basin lies outside the range of the tests its method rests on";
std::optional<std::string> riprap_basin_range_warning(double D50, double yo, double hs, bool english);

// The whole method: dE and FRo (txtdE[2], txtFRo[2]); refused when FRo as shown
// (two decimals) is above 3.0; then the class's D50 and the basin, with a warning
// (the figures still shown) when the basin lies outside the method's range.
MethodResult design_riprap_basin(const DissipatorInputs& in);

}  // namespace energy
