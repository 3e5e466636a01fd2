#pragma once

#include <cmath>
#include <limits>
#include <numbers>

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadiansToDegrees = 1.0f / kDegreesToRadians;

/// A cast to an integer that is defined for every value: it stops at the ends of the range, and NaN gives 0.
template <class Integer>
Integer TruncateSaturated(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value > static_cast<double>(Limits::min()) && value < static_cast<double>(Limits::max()))
    {
        return static_cast<Integer>(value);
    }
    return std::isnan(value) ? 0 : value > 0.0 ? Limits::max() : Limits::min();
}

/// The value held to 0 to 1; NaN gives 0.
inline float HoldToUnit(float value)
{
    return std::isnan(value) ? 0.0f : std::fmin(std::fmax(value, 0.0f), 1.0f);
}
