// A direction or size in display-list coordinates.
#pragma once

#include <cmath>

namespace OXU {

// The length is derived from x and y whenever it is asked for, so it can never be stale
// after a direct change of a coordinate.
struct DLVector {
  float x = 0.0f;
  float y = 0.0f;

  constexpr DLVector() = default;
  constexpr DLVector(float vx, float vy) : x(vx), y(vy) {}

  float GetLength() const { return std::sqrt(x * x + y * y); }

  // Points the vector along the angle, keeping its length.
  void SetAngle(double angle);
  // Turns the vector by the angle, keeping its length.
  void Rotate(float angle);
  // Scales the vector to the length; a zero vector becomes (length, 0).
  void SetLength(float length);
  // A copy in the same direction whose length is this length times the factor.
  DLVector Scaled(float factor) const;
};

}  // namespace OXU
