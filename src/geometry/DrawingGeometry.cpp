/*
 * Finds colours inside a triangle, shifts the outline of a quadrilateral or triangle, and trims
 * one outline against the box of another. Points come in and go out as floats, while line
 * crossings are worked out on double segments. The three routines share no state. The colour
 * routine must sort its edges before its two searches, which both run from the back of the array;
 * the trimming routine edits its list in place.
 */
#include "geometry/DrawingGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/DLDoubleSegment.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"

namespace OXU {
namespace {

// Points within this distance of an edge lie on it.
constexpr double kOnEdge = 1e-6;

DLDoubleSegment ToDouble(const DLPoint& s, const DLPoint& e) { return {DLDoublePoint(s), DLDoublePoint(e)}; }
DLDoubleSegment ToDouble(const DLSegment& s) { return ToDouble(s.start, s.end); }
DLPoint ToFloat(const DLDoublePoint& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

struct ColoredEdge {
  DLDoubleSegment line;
  DLColor from;
  DLColor to;
  double signedDistance = 0.0;

  // The mix is the distance from the start over the edge's length: a point 1 along an edge of
  // length 4 passes 0.25.
  DLColor ColorAt(const DLDoublePoint& p) const {
    return from.Interpolate(to, static_cast<float>(line.start.Distance(p) / line.GetLength()));
  }
};

// The edge, among those not excluded, that the line crosses first when going from the
// largest signed distance down.
const ColoredEdge* CrossedEdge(const std::array<ColoredEdge, 3>& edges, const DLDoubleSegment& line,
                               const ColoredEdge* excluded, DLDoublePoint& at) {
  for (auto it = edges.rbegin(); it != edges.rend(); ++it) {
    if (&*it == excluded) continue;
    if (it->line.Intersect(line, at, false, false) && it->line.Contains(kOnEdge, at)) return &*it;
  }
  return nullptr;
}

}  // namespace

DLColor InterpolateTriangleColor(const DLPoint& a, const DLPoint& b, const DLPoint& c, const DLPoint& q,
                                 const DLColor& ca, const DLColor& cb, const DLColor& cc) {
  if (q.IsEqual(a)) return ca;
  if (q.IsEqual(b)) return cb;
  if (q.IsEqual(c)) return cc;

  const DLDoublePoint dq(q);
  std::array<ColoredEdge, 3> edges = {
      ColoredEdge{ToDouble(a, b), ca, cb}, ColoredEdge{ToDouble(b, c), cb, cc}, ColoredEdge{ToDouble(c, a), cc, ca}};
  // On an edge the colour depends on its two ends alone, so no line across the triangle is needed.
  for (const ColoredEdge& e : edges) {
    if (e.line.Contains(kOnEdge, dq)) return e.ColorAt(dq);
  }
  for (ColoredEdge& e : edges) {
    const DLDoublePoint& s = e.line.start;
    const DLDoublePoint& t = e.line.end;
    // The sign tells the side of the edge and depends on the winding: for s = (0, 0), t = (4, 0)
    // and q = (1, 1) this is -4 / 4 = -1.
    e.signedDistance = ((s.y - dq.y) * (t.x - s.x) - (s.x - dq.x) * (t.y - s.y)) / e.line.GetLength();
  }
  // Sorting comes before any pointer into the array is taken, because `first` is later compared by
  // address to exclude its edge.
  std::stable_sort(edges.begin(), edges.end(),
                   [](const ColoredEdge& l, const ColoredEdge& r) { return l.signedDistance < r.signedDistance; });

  // The perpendicular through q to the first edge it meets crosses a second edge; the colour
  // runs along that line between the two crossings.
  const ColoredEdge* first = nullptr;
  DLDoubleSegment across;
  DLDoublePoint p1;
  for (auto it = edges.rbegin(); it != edges.rend() && first == nullptr; ++it) {
    DLDoubleSegment perpendicular;
    if (!it->line.PerpendicularThrough(dq, perpendicular)) continue;
    if (it->line.Intersect(perpendicular, p1, false, false) && it->line.Contains(kOnEdge, p1)) {
      first = &*it;
      across = perpendicular;
    }
  }
  if (first == nullptr) return DLColor();
  DLDoublePoint p2;
  const ColoredEdge* second = CrossedEdge(edges, across, first, p2);
  if (second == nullptr) return DLColor();
  // The share of the way from p1 to p2 at which q lies: 1 from p1 on a crossing line of length 4
  // gives 0.25.
  const float t = static_cast<float>(p1.Distance(dq) / p1.Distance(p2));
  return first->ColorAt(p1).Interpolate(second->ColorAt(p2), t);
}

void OffsetQuadrilateral(const DLPoint corners[4], DLPoint out[4], float d) {
  std::array<DLSegment, 4> edges = {DLSegment{corners[0], corners[1]}, DLSegment{corners[1], corners[2]},
                                    DLSegment{corners[2], corners[3]}, DLSegment{corners[3], corners[0]}};
  // A repeated last corner makes the fourth edge a point without direction, so it is left out, and
  // out[3] is then not written.
  const size_t edgeCount = corners[3].IsEqual(corners[0]) ? 3 : 4;

  auto cross = [](const DLSegment& u, const DLSegment& v) {
    return (u.end.x - u.start.x) * (v.end.y - v.start.y) - (u.end.y - u.start.y) * (v.end.x - v.start.x);
  };
  // The sign of w gives the winding. The square (0, 0), (1, 0), (1, 1), (0, 1) has w = 1, so its
  // first edge, heading (1, 0), is turned by -90 degrees to (0, -1), away from the square.
  const float w = cross(edges[0], edges[1]) + cross(edges[2], edges[0]);
  const float turn = static_cast<float>(w < 0.0f ? kPi / 2 : -kPi / 2);

  for (size_t i = 0; i < edgeCount; ++i) {
    DLSegment& e = edges[i];
    DLVector move(e.end.x - e.start.x, e.end.y - e.start.y);
    move.SetAngle(std::atan2(move.y, move.x) + turn);
    move.SetLength(d);
    e.start = DLPoint(e.start.x + move.x, e.start.y + move.y);
    e.end = DLPoint(e.end.x + move.x, e.end.y + move.y);
  }
  // Every edge has to be shifted before corners are taken, as each corner is where two shifted
  // edges meet. Corner 0 uses the last edge; adding edgeCount keeps the unsigned index from
  // wrapping. The unit square moved by 1 gets (-1, -1) here.
  for (size_t c = 0; c < edgeCount; ++c) {
    const DLSegment& before = edges[(c + edgeCount - 1) % edgeCount];
    DLDoublePoint corner;
    if (ToDouble(before).Intersect(ToDouble(edges[c]), corner, false, false)) out[c] = ToFloat(corner);
  }
}

void TrimEdgesInsideBox(std::vector<DLSegment>& edges, const std::vector<DLSegment>& other) {
  // The boxes below start from the first element, so both lists need one.
  if (edges.empty() || other.empty()) return;
  // Start points alone suffice for a closed outline, where each edge ends at the start of another.
  auto boxOfStarts = [](const std::vector<DLSegment>& list) {
    DLRect box(list.front().start);
    for (const DLSegment& s : list) box.AddPoint(s.start);
    return box;
  };
  const DLRect box = boxOfStarts(edges);
  const DLRect otherBox = boxOfStarts(other);
  if (!box.Overlaps(otherBox)) return;

  auto withinRanges = [](const DLDoublePoint& p, const DLSegment& s) {
    return p.x >= std::min(s.start.x, s.end.x) && p.x <= std::max(s.start.x, s.end.x) &&
           p.y >= std::min(s.start.y, s.end.y) && p.y <= std::max(s.start.y, s.end.y);
  };
  // The size is read anew each round, so pieces appended below are tested against `other` too.
  // Edges are reached by index because push_back may move the storage.
  for (size_t i = 0; i < edges.size(); ++i) {
    for (const DLSegment& f : other) {
      DLDoublePoint crossing;
      if (!ToDouble(edges[i]).Intersect(ToDouble(f), crossing, false, false)) continue;
      const DLPoint at = ToFloat(crossing);
      if (!withinRanges(crossing, edges[i]) || !withinRanges(crossing, f)) continue;
      // A crossing at an end would give a piece without length, and the shortened edge could be
      // split at its new end again.
      if (at.IsEqual(edges[i].start) || at.IsEqual(edges[i].end)) continue;
      const DLPoint oldEnd = edges[i].end;
      edges[i].end = at;
      edges.push_back(DLSegment{at, oldEnd});
    }
  }
  // The midpoint stands for the whole piece. With a box from (2, 0) to (6, 4), the edge (0, 1) to
  // (4, 1) is split at x = 2; the midpoint at x = 3 is dropped, the one at x = 1 stays.
  std::erase_if(edges, [&otherBox](const DLSegment& s) {
    return otherBox.ContainsPoint(DLPoint((s.start.x + s.end.x) * 0.5f, (s.start.y + s.end.y) * 0.5f));
  });
}

}  // namespace OXU
