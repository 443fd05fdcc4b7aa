/*
 * Measures, combines, subtracts and transforms axis-aligned boxes in float. Containment of points
 * and overlap are tested exactly, while ContainsRect allows a margin that can scale with the
 * boxes. MergeNested and the subtractions succeed only when the result is again a single box; when
 * they return false, the box is unchanged.
 */
#include "geometry/DLRect.h"

#include <algorithm>
#include <cmath>

#include "geometry/BoundsGrowth.h"
#include "geometry/DLMatrix.h"

namespace OXU {

float DLRect::GetWidth() const { return std::fabs(maxX - minX); }
float DLRect::GetHeight() const { return std::fabs(maxY - minY); }

void DLRect::AddPoint(const DLPoint& p) { GrowBounds(*this, p); }

void DLRect::Union(const DLRect& r) {
  minX = std::min(minX, r.minX);
  maxX = std::max(maxX, r.maxX);
  minY = std::min(minY, r.minY);
  maxY = std::max(maxY, r.maxY);
}

bool DLRect::IsEqual(const DLRect& r) const {
  return NearlyEqual(minX, r.minX) && NearlyEqual(maxX, r.maxX) && NearlyEqual(minY, r.minY) &&
         NearlyEqual(maxY, r.maxY);
}

bool DLRect::ContainsPoint(const DLPoint& p) const {
  return minX <= p.x && p.x <= maxX && minY <= p.y && p.y <= maxY;
}

bool DLRect::Overlaps(const DLRect& r) const {
  // Boxes that merely share an edge do not overlap.
  return !(r.minX >= maxX || minX >= r.maxX || r.minY >= maxY || minY >= r.maxY);
}

bool DLRect::GetIntersection(const DLRect& r, DLRect& out) const {
  if (!Overlaps(r)) return false;
  // The result is computed from the old sides before it is stored, which lets Intersect pass this
  // box as out.
  out = FromBounds(std::max(minX, r.minX), std::max(minY, r.minY), std::min(maxX, r.maxX),
                   std::min(maxY, r.maxY));
  return true;
}

bool DLRect::Intersect(const DLRect& r) { return GetIntersection(r, *this); }

bool DLRect::ContainsRect(const DLRect& r, float tolerance) const {
  // Zero asks for a margin in proportion to the largest side of either box: 0.06 for a side of
  // 1000.
  if (tolerance == 0.0f) {
    const float larger = std::max(std::max(r.GetWidth(), r.GetHeight()), std::max(GetWidth(), GetHeight()));
    tolerance = 6e-5f * larger;
  }
  return r.minX >= minX - tolerance && maxX + tolerance >= r.maxX && r.minY >= minY - tolerance &&
         maxY + tolerance >= r.maxY;
}

bool DLRect::MergeNested(const DLRect& r) {
  if (ContainsRect(r, 0.0f)) return true;
  if (r.ContainsRect(*this, 0.0f)) {
    *this = r;
    return true;
  }
  return false;
}

bool DLRect::SubtractInner(const DLRect& r) {
  if (!ContainsRect(r, 0.0f)) return false;
  const bool sameMinX = NearlyEqual(minX, r.minX);
  const bool sameMaxX = NearlyEqual(maxX, r.maxX);
  const bool sameMinY = NearlyEqual(minY, r.minY);
  const bool sameMaxY = NearlyEqual(maxY, r.maxY);
  const int shared = sameMinX + sameMaxX + sameMinY + sameMaxY;
  if (shared == 4) {
    *this = DLRect();
    return true;
  }
  // With three sides shared, r is a strip along the fourth and one box remains; with fewer, the
  // remainder would not be a rectangle.
  if (shared != 3) return false;
  if (!sameMinX) {
    // From 0..10 less 4..10, the side not shared is minX, so 0..4 remains.
    maxX = r.minX;
  } else if (!sameMaxX) {
    minX = r.maxX;
  } else if (!sameMaxY) {
    minY = r.maxY;
  } else {
    maxY = r.minY;
  }
  return true;
}

bool DLRect::SubtractStrip(const DLRect& r) {
  const bool fullHeight = r.maxY >= maxY && minY >= r.minY;
  const bool fullWidth = r.maxX >= maxX && minX >= r.minX;
  // r must reach strictly past one side and end inside: 0..10 less -2..3 leaves 3..10. A strip
  // through the middle would leave two boxes and is refused.
  if (r.maxX > minX && minX > r.minX && maxX > r.maxX && fullHeight) {
    minX = r.maxX;
  } else if (maxX > r.minX && r.maxX > maxX && r.minX > minX && fullHeight) {
    maxX = r.minX;
  } else if (r.maxY > minY && minY > r.minY && maxY > r.maxY && fullWidth) {
    minY = r.maxY;
  } else if (maxY > r.minY && r.maxY > maxY && r.minY > minY && fullWidth) {
    maxY = r.minY;
  } else if (r.ContainsRect(*this, 0.0f)) {
    *this = DLRect();
  } else {
    return false;
  }
  return true;
}

void DLRect::Transform(const DLMatrix& m) {
  // All four corners are needed, since under rotation any of them can become an extreme. The
  // result encloses the turned box and may be larger: a unit square turned by 45 degrees gives a
  // side of about 1.41.
  DLRect bounds(m.TransformPoint(DLPoint(minX, minY)));
  bounds.AddPoint(m.TransformPoint(DLPoint(maxX, minY)));
  bounds.AddPoint(m.TransformPoint(DLPoint(maxX, maxY)));
  bounds.AddPoint(m.TransformPoint(DLPoint(minX, maxY)));
  *this = bounds;
}

}  // namespace OXU
