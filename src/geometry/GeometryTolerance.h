// The tolerances every geometric comparison of the display list shares.
#pragma once

#include <cmath>
#include <numbers>

namespace OXU {

// Two coordinates closer than this are the same coordinate.
inline constexpr double kGeometryTolerance = 1e-6;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Angles are stored in radians and shown, logged and exported in degrees.
inline constexpr double kDegreesPerRadian = 57.29577951308232;

inline bool NearlyZero(double d) { return std::fabs(d) < kGeometryTolerance; }
inline bool NearlyEqual(double a, double b) { return std::fabs(a - b) < kGeometryTolerance; }

// Folds an angle into [0, 2pi); angles a hair below a full turn come back as a hair below zero
// rather than as 2pi, so that a full turn never reads as "almost one more turn".
double NormalizeAngle(double angle);

}  // namespace OXU
