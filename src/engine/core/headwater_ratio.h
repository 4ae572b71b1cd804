#pragma once

// HW/D of a culvert, as the solve writes it and the culvert report prints it.

#include <optional>

namespace engine {

// HW/D of a culvert: the depth of water over its inlet invert over its rise. A
// headwater at or below the invert puts no water over the inlet (the culvert
// carries nothing, and its inlet depth shows 0.00), so the ratio is 0, never
// negative. No value for a zero rise.
std::optional<double> headwater_ratio(double headwater_elevation, double invert, double rise);

}  // namespace engine
