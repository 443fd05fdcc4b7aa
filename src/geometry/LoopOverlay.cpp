#include "geometry/LoopOverlay.h"

#include <algorithm>
#include <cstddef>

namespace OXU {
namespace {

bool IsEndOf(const DLDoublePoint& p, const DLDoubleSegment& s) { return p.IsEqual(s.start) || p.IsEqual(s.end); }

bool Contains(const std::vector<DLDoublePoint>& points, const DLDoublePoint& p) {
  return std::any_of(points.begin(), points.end(), [&p](const DLDoublePoint& q) { return q.IsEqual(p); });
}

void Record(std::vector<DLDoublePoint>& points, const DLDoublePoint& p) {
  if (!Contains(points, p)) points.push_back(p);
}

// Splits segment i at p into (start, p) and (p, end), in place.
void SplitAt(SegmentLoop& segments, size_t i, const DLDoublePoint& p) {
  const DLDoubleSegment rest(p, segments[i].end);
  segments[i].end = p;
  segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
}

bool Coincide(const DLDoubleSegment& a, const DLDoubleSegment& b) {
  return (a.start.IsEqual(b.start) && a.end.IsEqual(b.end)) || (a.start.IsEqual(b.end) && a.end.IsEqual(b.start));
}

// The distinct points where the loops meet, counted up to `limit`.
size_t CountMeetingPoints(const SegmentLoop& l1, const SegmentLoop& l2, size_t limit) {
  std::vector<DLDoublePoint> points;
  for (const DLDoubleSegment& s : l1) {
    for (const DLDoubleSegment& t : l2) {
      DLDoublePoint x;
      if (!s.Intersect(t, x, true, false)) continue;
      Record(points, x);
      if (points.size() >= limit) return points.size();
    }
  }
  return points.size();
}

// Splits the loop and the pieces of the line at their crossings; answers the crossings.
// Splitting stops at this many segments, which only degenerate input reaches: each crossing
// adds at most two.
size_t SplitLimit(const SegmentLoop& a, const SegmentLoop& b) { return 4 * (a.size() + 1) * (b.size() + 1); }

// False when the splitting ran away (degenerate input).
bool CutAlongLine(SegmentLoop& loop, SegmentLoop& line, std::vector<DLDoublePoint>& crossings) {
  const size_t limit = SplitLimit(loop, line);
  for (size_t i = 0; i < loop.size(); ++i) {
    for (size_t j = 0; j < line.size(); ++j) {
      DLDoublePoint x;
      if (!loop[i].Intersect(line[j], x, true, false)) continue;
      if (!IsEndOf(x, line[j])) SplitAt(line, j, x);
      if (!IsEndOf(x, loop[i])) SplitAt(loop, i, x);
      Record(crossings, x);
      if (loop.size() + line.size() > limit) return false;
    }
  }
  return true;
}

// Chains of the loop from segment 0, a new one at every segment that starts at a crossing.
void AppendChainsAt(const SegmentLoop& loop, const std::vector<DLDoublePoint>& crossings, std::vector<Chain>& chains) {
  Chain current;
  for (const DLDoubleSegment& s : loop) {
    if (!current.empty() && Contains(crossings, s.start)) {
      chains.push_back(std::move(current));
      current.clear();
    }
    current.push_back(s);
  }
  if (!current.empty()) chains.push_back(std::move(current));
}

// The corners of a loop, where the chains of the loop it overlays must break.
std::vector<DLDoublePoint> VerticesOf(const SegmentLoop& loop) {
  std::vector<DLDoublePoint> vertices;
  vertices.reserve(loop.size());
  for (const DLDoubleSegment& s : loop) vertices.push_back(s.start);
  return vertices;
}

// Walking once around the loop from its first segment that starts at a vertex of the other
// loop, a chain begins at each such segment. Segments in `shared` (edges both loops have) are
// left out, so that the first loop alone traces them.
std::vector<Chain> ChainsAtVertices(const SegmentLoop& loop, const SegmentLoop& other, const SegmentLoop* shared) {
  const std::vector<DLDoublePoint> vertices = VerticesOf(other);
  const size_t n = loop.size();
  size_t first = 0;
  while (first < n && !Contains(vertices, loop[first].start)) ++first;
  if (first == n) first = 0;
  std::vector<Chain> chains;
  Chain current;
  for (size_t k = 0; k < n; ++k) {
    const DLDoubleSegment& s = loop[(first + k) % n];
    const bool isShared = shared != nullptr && std::any_of(shared->begin(), shared->end(), [&s](const DLDoubleSegment& t) {
                            return Coincide(s, t);
                          });
    if (!current.empty() && (isShared || Contains(vertices, s.start))) {
      chains.push_back(std::move(current));
      current.clear();
    }
    if (!isShared) current.push_back(s);
  }
  if (!current.empty()) chains.push_back(std::move(current));
  return chains;
}

std::vector<bool> InsideFlags(const std::vector<Chain>& chains, const SegmentLoop& other) {
  std::vector<bool> inside;
  inside.reserve(chains.size());
  for (const Chain& chain : chains) inside.push_back(IsPointInSegmentLoop(FindInteriorPoint(chain), other, true));
  return inside;
}

}  // namespace

bool SplitRing(const SegmentLoop& l1, const SegmentLoop& l2, SegmentLoopList& out, bool allowTouching) {
  if (l1.empty() || l2.empty()) return false;
  const DLDoubleRect b1 = GetLoopBounds(l1);
  const DLDoubleRect b2 = GetLoopBounds(l2);
  if (!b1.OverlapsBy(b2, kLoopBoxMargin)) return false;
  // Corners inside do not make a loop inner when edges cross between them. With touching
  // allowed, the inner loop may meet the outer one at one point; its inside must still lie
  // inside the outer loop, and the outer loop must reach beyond it.
  if (CountMeetingPoints(l1, l2, 2) > (allowTouching ? 1u : 0u)) return false;
  auto nests = [allowTouching](const SegmentLoop& inner, const SegmentLoop& outer) {
    if (!allowTouching) return AllStartsInside(inner, outer, false);
    return AllStartsInside(inner, outer, true) && IsPointInSegmentLoop(FindInteriorPoint(inner), outer, false) &&
           !AllStartsInside(outer, inner, true);
  };
  bool firstIsOuter;
  if (nests(l2, l1)) {
    firstIsOuter = true;
  } else if (nests(l1, l2)) {
    firstIsOuter = false;
  } else {
    return false;
  }
  SegmentLoop outer = firstIsOuter ? l1 : l2;
  SegmentLoop inner = firstIsOuter ? l2 : l1;
  const DLDoubleRect& innerBox = firstIsOuter ? b2 : b1;

  // A horizontal line through the middle of the inner loop, reaching well beyond both.
  const double y = static_cast<float>((innerBox.minY + innerBox.maxY) / 2);
  const double xMin = std::min(b1.minX, b2.minX);
  const double xMax = std::max(b1.maxX, b2.maxX);
  const double reach = (xMax - xMin) / 2;
  SegmentLoop line = {{{xMin - reach, y}, {xMax + reach, y}}};

  // The ring runs counter-clockwise outside and clockwise inside.
  ReverseSegmentLoop(inner);
  std::vector<DLDoublePoint> outerCrossings;
  std::vector<DLDoublePoint> innerCrossings;
  if (!CutAlongLine(outer, line, outerCrossings) || !CutAlongLine(inner, line, innerCrossings)) return false;
  if (line.size() < 4 || innerCrossings.size() % 2 == 1) return false;
  std::vector<Chain> ring;
  AppendChainsAt(outer, outerCrossings, ring);
  AppendChainsAt(inner, innerCrossings, ring);

  // The pieces of the line that run through the ring, outwards from the hole, become bridges.
  std::vector<size_t> inHole;
  for (size_t j = 0; j < line.size(); ++j) {
    if (IsPointInSegmentLoop((line[j].start + line[j].end) / 2.0, inner, false)) inHole.push_back(j);
  }
  std::vector<Chain> bridges;
  if (!inHole.empty() && inHole.front() > 0 && inHole.back() + 1 < line.size()) {
    for (std::ptrdiff_t left = static_cast<std::ptrdiff_t>(inHole.front()) - 1, right = static_cast<std::ptrdiff_t>(inHole.back()) + 1;
         right >= left; left += 2, right -= 2) {
      bridges.push_back({line[static_cast<size_t>(left)]});
      if (right != left) bridges.push_back({line[static_cast<size_t>(right)]});
    }
  }

  std::vector<uint8_t> bridgeUse(bridges.size(), 0);
  std::vector<uint8_t> ringUse(ring.size(), 0);
  const std::vector<bool> noneInside(bridges.size(), false);
  TraceFaces(bridges, ring, bridgeUse, ringUse, noneInside, out, false);
  for (Chain& bridge : bridges) ReverseSegmentLoop(bridge);
  std::fill(bridgeUse.begin(), bridgeUse.end(), 0);
  TraceFaces(bridges, ring, bridgeUse, ringUse, noneInside, out, false);
  return !out.empty();
}

bool OverlayLoops(SegmentLoop& l1, SegmentLoop& l2, SegmentLoopList& out) {
  const size_t splitLimit = SplitLimit(l1, l2);
  std::vector<DLDoublePoint> crossings;
  for (size_t i = 0; i < l1.size(); ++i) {
    for (size_t j = 0; j < l2.size(); ++j) {
      DLDoublePoint x;
      if (!l1[i].Intersect(l2[j], x, true, true)) continue;
      if (!IsEndOf(x, l2[j])) SplitAt(l2, j, x);
      if (!IsEndOf(x, l1[i])) SplitAt(l1, i, x);
      Record(crossings, x);
      if (l1.size() + l2.size() > splitLimit) return false;
    }
  }
  // Edges that overlap need no nesting: the shared pieces are traced once, by the first loop.
  if (crossings.size() < 2) return false;

  const std::vector<Chain> chains1 = ChainsAtVertices(l1, l2, nullptr);
  const std::vector<Chain> chains2 = ChainsAtVertices(l2, l1, &l1);
  const std::vector<bool> inside1 = InsideFlags(chains1, l2);
  const std::vector<bool> inside2 = InsideFlags(chains2, l1);
  std::vector<uint8_t> used1(chains1.size(), 0);
  std::vector<uint8_t> used2(chains2.size(), 0);
  SegmentLoopList faces;
  const bool tookFrom2 = TraceFaces(chains1, chains2, used1, used2, inside1, faces, true);
  const bool tookFrom1 = TraceFaces(chains2, chains1, used2, used1, inside2, faces, false);
  if (!tookFrom2 && !tookFrom1) return false;
  for (SegmentLoop& face : faces) out.push_back(std::move(face));
  return !out.empty();
}

}  // namespace OXU
