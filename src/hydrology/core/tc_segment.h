#pragma once

// What both time-of-concentration windows (Rational Method and TR-55) check alike on a flow
// segment's inputs, and the messages they give for the same faults.

#include <optional>
#include <string_view>

namespace hydrology {

inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kDistanceZero = "Compute Error!  Flow Distance is zero";
inline constexpr std::string_view kUpperBelowLower = "Compute Error!  Upper Elevation is lower than Lower Elevation";

// A segment's slope (upper - lower) / L from its texts; none when a text is not a number or L is 0,
// told as kSlopeError when the lower elevation is left.
inline constexpr std::string_view kSlopeError = "Divide by Zero Error! Check Flow Data again";
std::optional<double> flow_slope(std::string_view length, std::string_view upper, std::string_view lower);

// The elevation-order guard of a segment, told as kLowerAboveUpper.
enum class ElevationOrder { Fine, LowerAboveUpper, NotNumbers };
inline constexpr std::string_view kLowerAboveUpper = "Lower Elevation cannot be more than Upper Elevation!";
ElevationOrder elevation_order(std::string_view upper, std::string_view lower);

}  // namespace hydrology
