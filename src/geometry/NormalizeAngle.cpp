#include "geometry/GeometryTolerance.h"

namespace OXU {

double NormalizeAngle(double angle) {
  if (angle < 0.0) {
    return std::fmod(angle + kGeometryTolerance, kTwoPi) + kTwoPi - kGeometryTolerance;
  }
  return std::fmod(angle + kGeometryTolerance, kTwoPi) - kGeometryTolerance;
}

}  // namespace OXU
