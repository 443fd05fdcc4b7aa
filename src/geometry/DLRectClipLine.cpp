// Clipping of a line segment to a rectangle, in float like the coordinates it moves.
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"

namespace OXU {
namespace {

// Moves `moving` along the segment towards `fixed` so that only the fraction f of the
// segment, measured from `fixed`, remains.
void KeepFractionFrom(const DLPoint& fixed, DLPoint& moving, float fraction) {
  DLVector v(moving.x - fixed.x, moving.y - fixed.y);
  v.SetLength(v.GetLength() * fraction);
  moving = DLPoint(fixed.x + v.x, fixed.y + v.y);
}

// Brings `p` onto the rectangle along the segment from `q`, edge by edge.
void BringInside(const DLRect& r, DLPoint& p, const DLPoint& q) {
  if (r.minX > p.x && r.minX < q.x) KeepFractionFrom(q, p, (q.x - r.minX) / (q.x - p.x));
  if (p.y < r.minY && r.minY < q.y) KeepFractionFrom(q, p, (q.y - r.minY) / (q.y - p.y));
  if (p.x > r.maxX && r.maxX > q.x) KeepFractionFrom(q, p, (r.maxX - q.x) / (p.x - q.x));
  if (p.y > r.maxY && r.maxY > q.y) KeepFractionFrom(q, p, (r.maxY - q.y) / (p.y - q.y));
}

}  // namespace

void DLRect::ClipLine(DLPoint& a, DLPoint& b) const {
  const bool beyondOneEdge = (minX > a.x && minX > b.x) || (a.x > maxX && b.x > maxX) ||
                             (minY > a.y && minY > b.y) || (a.y > maxY && b.y > maxY);
  if (beyondOneEdge) {
    b = a;
    return;
  }
  BringInside(*this, a, b);
  BringInside(*this, b, a);
}

}  // namespace OXU
