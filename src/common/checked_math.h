#pragma once

// Arithmetic that reports, instead of producing inf or NaN, the places where a
// computation has no value: a division by zero, the root of a negative number,
// a fractional power of a negative base, or a result too large to hold.
// Each solver step decides what a missing value means for it (skip the
// statement, or end the step) and records a diagnostic.

#include <cmath>
#include <optional>

namespace common {

inline std::optional<double> finite(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

inline std::optional<double> divide(double numerator, double denominator)
{
    if (denominator == 0.0) return std::nullopt;
    return finite(numerator / denominator);
}

inline std::optional<double> square_root(double value)
{
    if (value < 0.0 || !std::isfinite(value)) return std::nullopt;
    return std::sqrt(value);
}

// base^exponent; a negative base takes only whole exponents.
inline std::optional<double> power(double base, double exponent)
{
    if (base < 0.0 && exponent != std::floor(exponent)) return std::nullopt;
    if (base == 0.0 && exponent < 0.0) return std::nullopt;
    return finite(std::pow(base, exponent));
}

// tan(angle in radians); none where the tangent is undefined or too large.
inline std::optional<double> tangent(double radians)
{
    if (!std::isfinite(radians)) return std::nullopt;
    if (std::cos(radians) == 0.0) return std::nullopt;
    return finite(std::tan(radians));
}

}  // namespace common
