#include "geometry/RectangleClipping.h"

#include <cmath>

namespace OXU {
namespace {

// Shorter pieces left by the cutting are dropped.
constexpr double kShortestPiece = 1e-6;

bool IsAxisParallel(const DLDoubleSegment& s) {
  // The remainder keeps the sign of the angle, so an edge a hair right of straight down does
  // not pass and takes the general path.
  const double r = std::fmod(std::atan2(s.end.y - s.start.y, s.end.x - s.start.x), kPi / 2);
  return std::fabs(r) < kGeometryTolerance || std::fabs(r - kPi / 2) < kGeometryTolerance;
}

// The side of the rectangle a point lies on: 0 bottom, 1 right, 2 top, 3 left.
int SideOf(const DLDoubleRect& r, const DLDoublePoint& p) {
  if (p.y == r.minY) return 0;
  if (p.x == r.maxX) return 1;
  if (p.y == r.maxY) return 2;
  if (p.x == r.minX) return 3;
  return 0;
}

// The corner at the end of a side, going counter-clockwise.
DLDoublePoint CornerAfter(const DLDoubleRect& r, int side) {
  switch (side) {
    case 0: return {r.maxX, r.minY};
    case 1: return {r.maxX, r.maxY};
    case 2: return {r.minX, r.maxY};
    default: return {r.minX, r.minY};
  }
}

// Moves the end of s that lies outside onto the crossing x with edge `edgeIndex`.
void CutAtCrossing(const DLDoubleRect& r, const SegmentLoop& rectangleLoop, size_t edgeIndex, const DLDoublePoint& x,
                   DLDoubleSegment& s) {
  const bool startOutside = r.IsOutside(s.start);
  const bool endOutside = r.IsOutside(s.end);
  if (startOutside != endOutside) {
    // A crossing at the end inside (a corner on the rectangle's edge) is where the segment
    // leaves only when no other edge crosses it.
    const DLDoublePoint& inside = startOutside ? s.end : s.start;
    DLDoublePoint leaves = x;
    for (size_t k = 0; k < rectangleLoop.size() && leaves.IsEqual(inside); ++k) {
      DLDoublePoint other;
      if (rectangleLoop[k].Intersect(s, other, true, false) && !other.IsEqual(inside)) leaves = other;
    }
    (startOutside ? s.start : s.end) = leaves;
  } else if (startOutside && endOutside) {
    // Both ends outside: the segment passes through; cut the end that this crossing is
    // nearer to, leaving the other for the edge of the second crossing.
    const size_t edges = rectangleLoop.size();
    for (size_t k = 1; k < edges; ++k) {
      DLDoublePoint second;
      if (rectangleLoop[(edgeIndex + k) % edges].Intersect(s, second, true, false)) {
        if (s.start.Distance(second) > s.start.Distance(x)) {
          s.start = x;
        } else {
          s.end = x;
        }
        return;
      }
    }
    if (x.Distance(s.end) <= x.Distance(s.start)) {
      s.end = x;
    } else {
      s.start = x;
    }
  }
}

}  // namespace

bool IsAxisAlignedRectangle(const SegmentLoop& loop) {
  if (loop.size() != 4) return false;
  for (const DLDoubleSegment& s : loop) {
    if (!IsAxisParallel(s)) return false;
  }
  return true;
}

void CopyAsPointLoops(const SegmentLoopList& loops, PointLoopList& out) {
  for (const SegmentLoop& loop : loops) {
    PointLoop copy = ToPointLoop(loop);
    if (!copy.empty() && !IsClockwise(copy)) ReversePointLoop(copy);
    out.push_back(std::move(copy));
  }
}

void SetRectangleLoop(const DLDoubleRect& r, SegmentLoop& loop) {
  loop = {{{r.minX, r.minY}, {r.maxX, r.minY}},
          {{r.maxX, r.minY}, {r.maxX, r.maxY}},
          {{r.maxX, r.maxY}, {r.minX, r.maxY}},
          {{r.minX, r.maxY}, {r.minX, r.minY}}};
}

bool ClipLoopsByRectangle(const DLDoubleRect& r, const SegmentLoop& rectangleLoop, std::vector<DLDoubleRect>& boxes,
                          SegmentLoopList& loops) {
  bool changed = false;
  for (size_t k = 0; k < loops.size(); ++k) {
    const DLDoubleRect& box = boxes[k];
    SegmentLoop& loop = loops[k];
    const bool beside = r.maxX <= box.minX || r.minX >= box.maxX || r.maxY <= box.minY || r.minY >= box.maxY;
    if (beside) {
      loop.clear();
      changed = true;
    } else if (box.OverlapsBy(r, kLoopBoxMargin) && !box.LiesWithin(r, kLoopBoxMargin)) {
      changed = true;
      if (IsAxisAlignedRectangle(loop)) {
        DLDoubleRect common = box;
        common.minX = std::max(box.minX, r.minX);
        common.maxX = std::min(box.maxX, r.maxX);
        common.minY = std::max(box.minY, r.minY);
        common.maxY = std::min(box.maxY, r.maxY);
        SetRectangleLoop(common, loop);
      } else {
        const SegmentLoop original = loop;
        if (!ClipLoopByRectangle(r, rectangleLoop, loop) || loop.empty()) {
          // Nothing of the loop's own edges is left inside: it either holds the whole
          // rectangle or lies beside it.
          const DLDoublePoint centre((r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2);
          if (IsPointInSegmentLoop(centre, original, true)) {
            SetRectangleLoop(r, loop);
          } else {
            loop.clear();
          }
        }
      }
    }
  }
  if (changed) {
    std::erase_if(loops, [](const SegmentLoop& loop) { return loop.empty(); });
    boxes.clear();
    for (const SegmentLoop& loop : loops) boxes.push_back(GetLoopBounds(loop));
  }
  return true;
}

bool ClipLoopByRectangle(const DLDoubleRect& r, const SegmentLoop& rectangleLoop, SegmentLoop& loop) {
  bool cut = false;
  for (size_t e = 0; e < rectangleLoop.size(); ++e) {
    for (DLDoubleSegment& s : loop) {
      DLDoublePoint x;
      if (!rectangleLoop[e].Intersect(s, x, true, false)) continue;
      if (!r.IsOutside(s.start) && !r.IsOutside(s.end)) continue;
      CutAtCrossing(r, rectangleLoop, e, x, s);
      cut = true;
    }
  }
  if (!cut) return false;

  std::erase_if(loop, [&r](const DLDoubleSegment& s) { return r.IsOutside(s.start) || s.GetLength() < kShortestPiece; });

  // Where the loop left the rectangle, follow the rectangle counter-clockwise to where it
  // comes back.
  SegmentLoop joined;
  for (size_t i = 0; i < loop.size(); ++i) {
    const DLDoubleSegment& s = loop[i];
    const DLDoublePoint& next = loop[(i + 1) % loop.size()].start;
    joined.push_back(s);
    if (s.end.IsEqual(next)) continue;
    DLDoublePoint at = s.end;
    // Points on one side of the rectangle join straight; points level with each other on two
    // sides (the loop crossed the rectangle between them) go round by its corners.
    const bool oneSide = (at.x == next.x && (at.x == r.minX || at.x == r.maxX)) ||
                         (at.y == next.y && (at.y == r.minY || at.y == r.maxY));
    if (!oneSide) {
      const int target = SideOf(r, next);
      for (int side = SideOf(r, at); side != target; side = (side + 1) % 4) {
        const DLDoublePoint corner = CornerAfter(r, side);
        joined.push_back({at, corner});
        at = corner;
      }
    }
    joined.push_back({at, next});
  }
  loop = joined.size() < 3 ? SegmentLoop() : std::move(joined);
  return true;
}

bool ClipEar(PointLoop& loop, PointLoop& triangle) {
  const size_t n = loop.size();
  if (n < 3) return false;
  if (n == 3) {
    triangle = loop;
    loop.clear();
    return true;
  }
  for (size_t b = 0; b + 2 < n; ++b) {
    const size_t c = b + 1;
    const size_t a = b + 2;
    const DLDoublePoint middle = (loop[b] + loop[a]) / 2.0;
    if (!IsPointInPointLoop(middle, loop, true)) continue;
    const PointLoop candidate = {loop[b], loop[c], loop[a]};
    bool holdsAnother = false;
    for (size_t i = (a + 1) % n; i != b && !holdsAnother; i = (i + 1) % n) {
      holdsAnother = IsPointInPointLoop(loop[i], candidate, false);
    }
    if (holdsAnother) continue;
    loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(c));
    triangle = candidate;
    return true;
  }
  return false;
}

}  // namespace OXU
