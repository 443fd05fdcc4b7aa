/*
 * Turns or rescales a vector by rewriting x and y. The length is read before either coordinate
 * changes, since it is derived from both.
 */
#include "geometry/DLVector.h"

#include "geometry/GeometryTolerance.h"

namespace OXU {

void DLVector::SetAngle(double angle) {
  const float length = GetLength();
  x = static_cast<float>(std::cos(angle) * length);
  y = static_cast<float>(std::sin(angle) * length);
}

void DLVector::Rotate(float angle) {
  const float length = GetLength();
  const float turned = std::atan2(y, x) + angle;
  x = static_cast<float>(std::cos(static_cast<double>(turned)) * length);
  y = static_cast<float>(std::sin(static_cast<double>(turned)) * length);
}

void DLVector::SetLength(float length) {
  const float current = GetLength();
  // Dividing by a length under 1e-6 would give a huge or infinite factor, so the old direction is
  // dropped: (0, 0) set to 5 becomes (5, 0).
  if (NearlyZero(current)) {
    x = length;
    y = 0.0f;
    return;
  }
  const float factor = length / current;
  x *= factor;
  y *= factor;
}

DLVector DLVector::Scaled(float factor) const {
  DLVector copy = *this;
  copy.SetLength(GetLength() * factor);
  return copy;
}

}  // namespace OXU
