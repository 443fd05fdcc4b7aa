/*
 * Decides whether a second image abuts a first one and, if so, works out the size, pixel offsets
 * and matrix of one image holding both. The other image's corners go through its own matrix and
 * the inverse of this one's, so the edge tests are made in this image's pixels. Right, left,
 * before and after are tried in that order, and the first match fills the plan.
 */
#include "displaylist/elements/ZODEmbeddedRasterJoin.h"

#include <algorithm>
#include <cmath>

namespace OXU {

namespace {

bool Tiny(double v) { return std::fabs(static_cast<float>(v)) < 1e-6f; }

bool Unrotated(const DLMatrix& a) { return Tiny(a.m01()) && Tiny(a.m10()); }
bool QuarterTurned(const DLMatrix& a) { return Tiny(a.m00()) && Tiny(a.m11()); }

struct Box {
  double x0, y0, x1, y1;
};

// The other image's corners in this image's pixels.
bool OtherInThisPixels(const DLMatrix& m, const DLMatrix& o, int ow, int oh, Box& box) {
  DLMatrix inverse(m);
  if (!inverse.Invert()) return false;
  DLMatrix b;
  DLMatrix::Multiply(b, o, inverse);
  const DLPoint corners[4] = {b.TransformPoint({0, 0}), b.TransformPoint({float(ow), 0}),
                              b.TransformPoint({float(ow), float(oh)}), b.TransformPoint({0, float(oh)})};
  box = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const DLPoint& p : corners) {
    box.x0 = std::min<double>(box.x0, p.x);
    box.x1 = std::max<double>(box.x1, p.x);
    box.y0 = std::min<double>(box.y0, p.y);
    box.y1 = std::max<double>(box.y1, p.y);
  }
  return true;
}

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

bool PlanRasterJoin(const DLMatrix& m, int w, int h, const DLMatrix& o, int ow, int oh, bool monochrome,
                    RasterJoinPlan& plan) {
  if (w <= 0 || h <= 0 || ow <= 0 || oh <= 0) return false;
  const bool aligned = monochrome ? (Unrotated(m) && Unrotated(o)) || (QuarterTurned(m) && QuarterTurned(o))
                                  : Unrotated(m) && Unrotated(o);
  Box b;
  // The box is a bounding box, so it equals the other image's outline only for aligned matrices. A
  // matrix without an inverse also ends here.
  if (!aligned || !OtherInThisPixels(m, o, ow, oh, b)) return false;
  double m00 = m.m00(), m11 = m.m11(), m20 = m.m20(), m21 = m.m21();
  const double o00 = o.m00(), o11 = o.m11(), o20 = o.m20(), o21 = o.m21();

  // Heights are whole numbers, so a difference below 0.5 means oh must equal h.
  const bool rowsMatch = std::fabs(m11 - o11) < 1 && std::fabs((b.y1 - b.y0) - h) < 0.5 && std::fabs(oh - h) < 0.5 &&
                         std::fabs(b.y0) < 0.001;
  const bool columnsMatch = std::fabs(m00 - o00) < 1 && std::fabs((b.x1 - b.x0) - w) < 0.5 &&
                            std::fabs(ow - w) < 0.5 && std::fabs(b.x0) < 0.001;
  if (rowsMatch && b.x0 >= w - 1.5 && b.x0 <= w + 0.5) {  // on the right
    plan.width = std::max(1, Trunc(b.x1 + 0.5));
    plan.height = h;
    // The limit w keeps a rounded gap from opening: with w = 100 and b.x0 = 100.5 the strip starts
    // at column 100, not 101.
    plan.otherX = Trunc(std::min<double>(b.x0, w) + 0.5);
    plan.otherY = Trunc(b.y0 + 0.5);
    m00 = (ow * o00 + o20 - m20) / plan.width;
  } else if (rowsMatch && b.x1 >= -0.5 && b.x1 <= 1.5) {  // on the left
    // With w = 100 and a box from -50 to 0, n is 50: the joined width is 150, this image moves to
    // column 50 and the other starts at 0.
    const int n = Trunc(0.5 - b.x0);
    plan.width = w + n > 0 ? w + n : 1;
    plan.height = h;
    plan.thisX = n;
    plan.otherX = Trunc(b.x0 + n + 0.5);
    plan.otherY = Trunc(b.y0 + 0.5);
    // This needs this image's own m20, so it has to come before m20 takes the other's origin.
    m00 = (w * m00 + m20 - o20) / plan.width;
    m20 = o20;
    m21 = o21;
  } else if (columnsMatch && (monochrome ? b.y1 >= -0.5 && b.y1 <= 0.5
                                         : b.y1 >= -0.5 && b.y1 <= 1.5 && m21 > o21 && m11 > 0)) {  // before row 0
    // A strip that is not one-bit adds at least one row, however thin: b.y0 = -0.1 gives 0 before
    // the maximum. A one-bit strip of that size adds none.
    int n = monochrome ? Trunc(0.5 - b.y0) : std::max(1, Trunc(0.8 - b.y0));
    if (monochrome && h + n < 1) n = 1 - h;
    plan.width = w;
    plan.height = h + n > 0 ? h + n : 1;
    plan.thisY = n;
    plan.otherX = Trunc(b.x0 + 0.5);
    plan.otherY = Trunc(n + b.y0 + 0.5);
    m11 = (h * m11 + m21 - o21) / plan.height;
    m20 = o20;
    m21 = o21;
  } else if (columnsMatch && Trunc(b.y1 - h + 0.8) > 0 &&
             (monochrome ? b.y0 >= h - 2 && b.y0 <= h + 2
                         : b.y0 >= h - 1.5 && b.y0 <= h + 0.5 && o21 > m21 && m11 > 0)) {  // after the last row
    plan.width = w;
    plan.height = std::max(1, Trunc(b.y1 + 0.5));
    plan.otherX = Trunc(b.x0 + 0.5);
    plan.otherY = Trunc(std::min<double>(b.y0, h) + 0.5);
    m11 = (oh * o11 + o21 - m21) / plan.height;
  } else {
    return false;
  }
  // The offsets thisX and thisY are written only where this image moves, so the caller passes a
  // fresh plan with both at zero.
  plan.matrix.SetAffine(m00, m.m01(), m.m10(), m11, m20, m21);
  return true;
}

}  // namespace OXU
