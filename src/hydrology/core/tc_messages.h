#pragma once

// Messages that both time-of-concentration windows (Rational Method and TR-55) give for the same
// faults of a flow segment's inputs.

#include <string_view>

namespace hydrology {

inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kDistanceZero = "Compute Error!  Flow Distance is zero";
inline constexpr std::string_view kUpperBelowLower = "Compute Error!  Upper Elevation is lower than Lower Elevation";

// A segment's slope box after its lower elevation is left, when (upper - lower) / L cannot be formed.
inline constexpr std::string_view kSlopeError = "Divide by Zero Error! Check Flow Data again";
// The elevation-order guard of a segment.
inline constexpr std::string_view kLowerAboveUpper = "Lower Elevation cannot be more than Upper Elevation!";

}  // namespace hydrology
