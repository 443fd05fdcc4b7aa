// A position in display-list coordinates.
#pragma once

#include <cmath>

#include "geometry/GeometryTolerance.h"

namespace OXU {

struct DLPoint {
  float x = 0.0f;
  float y = 0.0f;

  constexpr DLPoint() = default;
  constexpr DLPoint(float px, float py) : x(px), y(py) {}

  // Each axis is tested separately, and closeness does not chain: a may equal b and b equal c
  // while a and c differ.
  bool IsEqual(const DLPoint& other) const { return NearlyEqual(x, other.x) && NearlyEqual(y, other.y); }
  bool IsNotEqual(const DLPoint& other) const { return !IsEqual(other); }

  // Differences beyond about 1.8e19 overflow when squared as float.
  float Distance(const DLPoint& other) const {
    const float dx = x - other.x;
    const float dy = y - other.y;
    return std::sqrt(dx * dx + dy * dy);
  }
};

}  // namespace OXU
