// Small plane-vector helpers for the text markup's box arithmetic (world or element points).
#pragma once

#include <cmath>

#include "geometry/DLPoint.h"

namespace OXU::RedlineText {

inline DLPoint Plus(const DLPoint& a, const DLPoint& b) { return DLPoint(a.x + b.x, a.y + b.y); }
inline DLPoint Minus(const DLPoint& a, const DLPoint& b) { return DLPoint(a.x - b.x, a.y - b.y); }
inline DLPoint Times(const DLPoint& a, float f) { return DLPoint(a.x * f, a.y * f); }
inline float LengthOf(const DLPoint& a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// The unit vector of a, or the fallback when a has no length.
inline DLPoint UnitOr(const DLPoint& a, const DLPoint& fallback) {
  const float length = LengthOf(a);
  return length > 0.0f ? Times(a, 1.0f / length) : fallback;
}

}  // namespace OXU::RedlineText
