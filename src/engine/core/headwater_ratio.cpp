#include "engine/core/headwater_ratio.h"

#include <cmath>

#include "common/checked_math.h"

namespace engine {

std::optional<double> headwater_ratio(double headwater_elevation, double invert, double rise)
{
    // The depth taken to 1e-9, so that the float noise of the difference (about
    // 1e-14) does not follow the digits of the datum: the same headwater over the
    // same invert gives the same ratio at any elevation.
    const double depth = headwater_elevation > invert ? std::round((headwater_elevation - invert) * 1e9) / 1e9 : 0.0;
    return common::divide(depth, rise);
}

}  // namespace engine
