// Double-precision points and boxes, the working geometry of the loop analyzer.
#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/BoundsGrowth.h"
#include "geometry/DLPoint.h"
#include "geometry/GeometryTolerance.h"

namespace OXU {

struct DLDoublePoint {
  double x = 0.0;
  double y = 0.0;

  constexpr DLDoublePoint() = default;
  constexpr DLDoublePoint(double px, double py) : x(px), y(py) {}
  constexpr explicit DLDoublePoint(const DLPoint& p) : x(p.x), y(p.y) {}

  // Exactly the same coordinates; IsEqual allows the loop analyzer's tolerance.
  bool operator==(const DLDoublePoint&) const = default;
  bool IsEqual(const DLDoublePoint& other) const { return NearlyEqual(x, other.x) && NearlyEqual(y, other.y); }
  bool IsNotEqual(const DLDoublePoint& other) const { return !IsEqual(other); }

  double Distance(const DLDoublePoint& other) const {
    const double dx = x - other.x;
    const double dy = y - other.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  double Distance(const DLPoint& other) const { return Distance(DLDoublePoint(other)); }

  DLDoublePoint operator+(const DLDoublePoint& o) const { return {x + o.x, y + o.y}; }
  DLDoublePoint operator-(const DLDoublePoint& o) const { return {x - o.x, y - o.y}; }
  DLDoublePoint operator*(double f) const { return {x * f, y * f}; }
  DLDoublePoint operator/(double f) const { return {x / f, y / f}; }
};

// The double-precision counterpart of DLRect; width and height are derived on demand.
struct DLDoubleRect {
  double minX = 0.0;
  double maxX = 0.0;
  double minY = 0.0;
  double maxY = 0.0;

  constexpr DLDoubleRect() = default;
  constexpr explicit DLDoubleRect(const DLDoublePoint& p) : minX(p.x), maxX(p.x), minY(p.y), maxY(p.y) {}

  double GetWidth() const { return std::fabs(maxX - minX); }
  double GetHeight() const { return std::fabs(maxY - minY); }
  double GetArea() const { return GetWidth() * GetHeight(); }

  void AddPoint(const DLDoublePoint& p) { GrowBounds(*this, p); }
  bool ContainsPoint(const DLDoublePoint& p) const {
    return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
  }
  // True when the boxes share an area at least `margin` deep on both axes.
  bool OverlapsBy(const DLDoubleRect& r, double margin) const {
    return r.minX <= maxX - margin && minX + margin <= r.maxX && r.minY <= maxY - margin &&
           minY + margin <= r.maxY;
  }
  // True when this box lies within `outer` widened by `margin` on every side.
  bool LiesWithin(const DLDoubleRect& outer, double margin) const {
    return minX >= outer.minX - margin && maxX <= outer.maxX + margin && minY >= outer.minY - margin &&
           maxY <= outer.maxY + margin;
  }
  // Strictly beyond one of the sides.
  bool IsOutside(const DLDoublePoint& p) const { return p.x < minX || p.x > maxX || p.y < minY || p.y > maxY; }
};

// The box holding both boxes, `a`'s coordinates kept where they tie (or are no number).
inline DLDoubleRect UnionOf(DLDoubleRect a, const DLDoubleRect& b) {
  a.minX = std::min(a.minX, b.minX);
  a.maxX = std::max(a.maxX, b.maxX);
  a.minY = std::min(a.minY, b.minY);
  a.maxY = std::max(a.maxY, b.maxY);
  return a;
}

// Two boxes of loops interact when they overlap by this much on both axes.
inline constexpr double kLoopBoxMargin = 1e-8;

}  // namespace OXU
