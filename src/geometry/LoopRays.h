// The ray of the point-in-loop tests. A ray from the point along an axis counts an edge when
// the edge's ends lie on opposite sides of the ray's line, an end on the line counting with the
// side below it (half-open): a ray through a corner then counts it once where the outline
// passes through the corner and never or twice where it only touches it. Every ray so gives the
// parity of the outline itself, and one ray decides. Rounding could put an edge on the wrong
// side only for a point a hair from the edge's line, and within its box: such a point lies on
// the edge by the tolerance, and gets the boundary answer whatever the ray. Consecutive edges
// that meet within the tolerance but not exactly are bridged, so that a ray through the gap is
// still counted once.
#pragma once

#include "geometry/DLDoubleSegment.h"
#include "geometry/Loops.h"

namespace OXU {

// A point this close to an edge lies on it.
inline constexpr double kOnEdge = 1e-8;

// How a ray from a point meets one edge.
enum class RayMeeting {
  Misses,
  Crosses,
  StartsOnEdge,  // the point lies on the edge: the count is settled by the caller's boundary answer
};

// The ray from p towards increasing x, and an edge from a to b within the tolerance of p's
// row and not wholly behind or ahead of p.
RayMeeting RightwardRayMeetsNearby(const DLDoublePoint& p, const DLDoublePoint& a, const DLDoublePoint& b);

// The ray from a point towards increasing x, met by edge after edge. Most edges of a loop lie
// wholly above, below or behind the ray, or cross its line ahead of the point: they are told
// here, by the point's coordinates and the tolerance's bounds about them, taken once for all
// the edges; the rest are told out of line, given copies of the ends, so that a caller's
// points need not be kept in memory for that call's sake.
class RightwardRay {
 public:
  explicit RightwardRay(const DLDoublePoint& p)
      : x_(p.x), y_(p.y), above_(p.y + kOnEdge), below_(p.y - kOnEdge), behind_(p.x - kOnEdge), ahead_(p.x + kOnEdge) {}

  RayMeeting Meets(const DLDoublePoint& a, const DLDoublePoint& b) const {
    if ((a.y > above_ && b.y > above_) || (a.y < below_ && b.y < below_) || (a.x < behind_ && b.x < behind_)) {
      return RayMeeting::Misses;
    }
    if (a.x > ahead_ && b.x > ahead_) return (a.y > y_) != (b.y > y_) ? RayMeeting::Crosses : RayMeeting::Misses;
    return RightwardRayMeetsNearby({x_, y_}, a, b);
  }

 private:
  double x_;
  double y_;
  double above_;
  double below_;
  double behind_;
  double ahead_;
};

// The ray from p towards increasing x, and the edge from a to b.
inline RayMeeting RightwardRayMeets(const DLDoublePoint& p, const DLDoublePoint& a, const DLDoublePoint& b) {
  return RightwardRay(p).Meets(a, b);
}

// The ray from p towards increasing y: the rightward ray with the axes swapped.
inline RayMeeting UpwardRayMeets(const DLDoublePoint& p, const DLDoublePoint& a, const DLDoublePoint& b) {
  return RightwardRayMeets({p.y, p.x}, {a.y, a.x}, {b.y, b.x});
}

// Calls piece(a, b, number) for each edge of the loop, and before it, where the edge does not
// start exactly where the one before it ends, for the gap between them; stops once piece answers
// false. Edge i is piece number 2i + 1 and the gap before it number 2i, so that the numbers rise
// in the order of the calls and LoopPieceAt finds a piece again without a copy of its ends.
template <class Piece>
void ForEachLoopPiece(const SegmentLoop& loop, Piece&& piece) {
  const size_t n = loop.size();
  if (n == 0) return;
  const DLDoubleSegment* edges = loop.data();
  // The end of the edge before, kept rather than found again for each edge.
  DLDoublePoint before = edges[n - 1].end;
  for (size_t i = 0; i < n; ++i) {
    const DLDoublePoint& start = edges[i].start;
    if (!(before.x == start.x && before.y == start.y) && !piece(before, start, 2 * i)) return;
    if (!piece(start, edges[i].end, 2 * i + 1)) return;
    before = edges[i].end;
  }
}

// The ends of the piece numbered as ForEachLoopPiece numbers them.
struct LoopPiece {
  const DLDoublePoint& a;
  const DLDoublePoint& b;
};
inline LoopPiece LoopPieceAt(const SegmentLoop& loop, size_t number) {
  const size_t i = number / 2;
  if (number % 2 == 1) return {loop[i].start, loop[i].end};
  return {loop[i == 0 ? loop.size() - 1 : i - 1].end, loop[i].start};
}

// Inside by the edges given to Add: an odd count, or the boundary answer once the point lies on
// an edge.
class RayParity {
 public:
  explicit RayParity(bool onBoundary) : onBoundary_(onBoundary) {}
  // False once the answer is settled.
  bool Add(RayMeeting meeting) {
    if (meeting == RayMeeting::StartsOnEdge) {
      settled_ = true;
      return false;
    }
    odd_ = odd_ != (meeting == RayMeeting::Crosses);
    return true;
  }
  bool Inside() const { return settled_ ? onBoundary_ : odd_; }

 private:
  bool onBoundary_;
  bool settled_ = false;
  bool odd_ = false;
};

}  // namespace OXU
