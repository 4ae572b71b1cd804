#include "engine/core/headwater_ratio.h"

#include "common/checked_math.h"

namespace engine {

std::optional<double> headwater_ratio(double headwater_elevation, double invert, double rise)
{
    const double depth = headwater_elevation > invert ? headwater_elevation - invert : 0.0;
    return common::divide(depth, rise);
}

}  // namespace engine
