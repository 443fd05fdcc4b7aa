/*
 * Cuts a convex polygon by one half-plane at a time, building the result in a fresh polygon
 * through Add, which drops near-repeats and enforces the point limit.
 */
#include "pdfengine/shade/shadeclip.h"

#include <cmath>

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

namespace {
constexpr double kSamePoint = 1e-4;
}

void Shade_CheckLimit(bool within, const char* limit) {
  if (!within) RaiseErrorMsg<GXE>(GXE::LimitCheck, limit);
}

void ShadePolygon::Add(double x, double y) {
  if (count > 0 && std::fabs(points[2 * count - 2] - x) < kSamePoint &&
      std::fabs(points[2 * count - 1] - y) < kSamePoint) {
    return;
  }
  // Add stops at 16 points, two below the array's room of 18.
  Shade_CheckLimit(count < kMaxPoints - 2, "points of a shading polygon");
  points[2 * count] = x;
  points[2 * count + 1] = y;
  ++count;
}

void ShadePolygon::ClipHalfPlane(double a, double b, double c) {
  ShadePolygon out;
  for (int i = 0; i < count; ++i) {
    const double* p = points + 2 * i;
    const double* q = points + 2 * ((i + 1) % count);
    const double sp = a * p[0] + b * p[1] + c, sq = a * q[0] + b * q[1] + c;
    if (sp >= 0) out.Add(p[0], p[1]);
    if ((sp >= 0) != (sq >= 0)) {
      // The signs differ here, so the divisor is never zero; sp = 3 and sq = -1 put the crossing
      // 0.75 of the way from p to q.
      const double f = sp / (sp - sq);
      out.Add(p[0] + f * (q[0] - p[0]), p[1] + f * (q[1] - p[1]));
    }
  }
  // The last point may repeat the first.
  if (out.count > 1 && std::fabs(out.points[0] - out.points[2 * out.count - 2]) < kSamePoint &&
      std::fabs(out.points[1] - out.points[2 * out.count - 1]) < kSamePoint) {
    --out.count;
  }
  *this = out;
}

}  // namespace pdfengine
