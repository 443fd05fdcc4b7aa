/*
 * Reads, writes, bounds, transforms and compares the point arrays of records. ReadPointArray is
 * given the count and WritePointArray writes none, so storing it is up to the caller. The bounds
 * of vectors and of initializer lists come from one pointer-based loop.
 */
#include "displaylist/elements/ZODCountedArrays.h"

#include <cmath>

#include "geometry/DLMatrix.h"

namespace OXU {

bool ReadPointArray(CDLIOIn& in, int32_t count, std::vector<DLPoint>& points, DLRect* extents) {
  // The tests run left to right, so a count of zero or less charges nothing and a refused charge
  // reads nothing.
  const bool read = count > 0 && in.ChargePoints(count) &&
                    ReadCountedArray(in, count, CDLIOSizes::SizeOfPoint(), points, [&](DLPoint& p) { in.ReadPoint(p); });
  if (read && extents) *extents = BoundsOf(points);
  return read;
}

void WritePointArray(CDLIOOut& out, const std::vector<DLPoint>& points) {
  for (const DLPoint& p : points) out.WritePoint(p);
}

namespace {

DLRect BoundsOf(const DLPoint* points, size_t count) {
  if (count == 0) return DLRect();
  // Starting from the first point keeps the origin out: (5,5) and (8,9) give x 5..8, not 0..8.
  DLRect bounds(points[0]);
  for (size_t i = 1; i < count; ++i) bounds.AddPoint(points[i]);
  return bounds;
}

}  // namespace

DLRect BoundsOf(const std::vector<DLPoint>& points) { return BoundsOf(points.data(), points.size()); }

// Without a vector: lines take their boxes this way as a page is read.
DLRect BoundsOf(std::initializer_list<DLPoint> points) { return BoundsOf(points.begin(), points.size()); }

std::vector<DLPoint> TransformedPoints(const DLPoint* points, int32_t count, const DLMatrix& matrix) {
  std::vector<DLPoint> out;
  if (!points || count < 1) return out;
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.push_back(matrix.TransformPoint(points[i]));
  return out;
}

bool SamePoints(const std::vector<DLPoint>& a, const std::vector<DLPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Neighbouring floats from 16 upwards lie more than 1e-6 apart, so there only equal values
    // pass.
    if (std::fabs(static_cast<double>(a[i].x) - b[i].x) >= 1e-6) return false;
    if (std::fabs(static_cast<double>(a[i].y) - b[i].y) >= 1e-6) return false;
  }
  return true;
}

}  // namespace OXU
