#include "geometry/LoopOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "geometry/LoopCrossings.h"
#include "geometry/NearPointSet.h"
#include "geometry/SegmentLoopIndex.h"

namespace OXU {
namespace {

// Splitting stops at this many segments, which only degenerate input reaches: each crossing
// adds at most two.
size_t SplitLimit(const SegmentLoop& a, const SegmentLoop& b) { return 4 * (a.size() + 1) * (b.size() + 1); }

// Chains of the loop from segment 0, a new one at every segment that starts at a crossing.
void AppendChainsAt(const SegmentLoop& loop, const NearPointSet& crossings, std::vector<Chain>& chains) {
  size_t first = 0;
  for (size_t i = 1; i < loop.size(); ++i) {
    if (crossings.Contains(loop[i].start)) {
      chains.emplace_back(loop, first, i - first);
      first = i;
    }
  }
  if (first < loop.size()) chains.emplace_back(loop, first, loop.size() - first);
}

// Where each segment of a loop stands against another loop: whether it starts at one of the
// other's corners, and, when asked, whether the other loop has it too (both ends equal, either
// way round). `otherCorners` are the other loop's corners near the loop, and `near` flags the
// loop's segments near the other (see NearSegments): the ends of the others equal no corner of
// the other loop and are not looked up. Each corner is looked up once: a segment ends where the
// next one starts.
constexpr uint8_t kAtCorner = 1;
constexpr uint8_t kShared = 2;
std::vector<uint8_t> StandingOf(const SegmentLoop& loop, const SegmentLoop& other, const NearPointSet& otherCorners,
                                const std::vector<uint8_t>& near, bool findShared) {
  const size_t n = loop.size();
  std::vector<uint8_t> standing(n, 0);
  if (!findShared) {
    for (size_t i = 0; i < n; ++i) {
      if (near[i] && otherCorners.Contains(loop[i].start)) standing[i] = kAtCorner;
    }
    return standing;
  }
  if (n == 0) return standing;
  // The other's corners equal to the segment's start, and to its end; those of the start are
  // not yet known after a segment far from the other loop.
  std::vector<size_t> atStart;
  std::vector<size_t> atEnd;
  bool startKnown = false;
  for (size_t i = 0; i < n; ++i) {
    if (!near[i]) {
      startKnown = false;
      continue;
    }
    const DLDoubleSegment& s = loop[i];
    if (!startKnown) {
      atStart.clear();
      otherCorners.CollectEqual(s.start, atStart);
    }
    const DLDoublePoint& nextStart = loop[(i + 1) % n].start;
    const bool endsAtNext = s.end.x == nextStart.x && s.end.y == nextStart.y;
    atEnd.clear();
    otherCorners.CollectEqual(s.end, atEnd);
    auto sameEdge = [&](size_t j) {
      const DLDoubleSegment& t = other[j];
      return (s.start.IsEqual(t.start) && s.end.IsEqual(t.end)) || (s.start.IsEqual(t.end) && s.end.IsEqual(t.start));
    };
    if (!atStart.empty()) standing[i] |= kAtCorner;
    if (std::any_of(atStart.begin(), atStart.end(), sameEdge) || std::any_of(atEnd.begin(), atEnd.end(), sameEdge)) {
      standing[i] |= kShared;
    }
    if (endsAtNext) atStart.swap(atEnd);
    startKnown = endsAtNext;
  }
  return standing;
}

// Walking once around the loop from its first segment that starts at one of the other loop's
// corners, a chain begins at each such segment. With `leaveOutShared`, segments the other loop
// has too are left out, so that the other loop alone traces them.
std::vector<Chain> ChainsAtVertices(const SegmentLoop& loop, const SegmentLoop& other, const NearPointSet& otherCorners,
                                    const std::vector<uint8_t>& near, bool leaveOutShared) {
  const std::vector<uint8_t> standing = StandingOf(loop, other, otherCorners, near, leaveOutShared);
  const size_t n = loop.size();
  size_t first = 0;
  while (first < n && !(standing[first] & kAtCorner)) ++first;
  if (first == n) first = 0;
  std::vector<Chain> chains;
  // The walk's k-th segment is the loop's (first + k) % n-th.
  auto addRun = [&](size_t k, size_t length) { chains.emplace_back(loop, (first + k - length) % n, length); };
  size_t length = 0;
  for (size_t k = 0; k < n; ++k) {
    // The walk wraps past the loop's end without a division per segment.
    const size_t i = first + k < n ? first + k : first + k - n;
    const uint8_t at = standing[i];
    const bool isShared = (at & kShared) != 0;
    if (length > 0 && (isShared || (at & kAtCorner) != 0)) {
      addRun(k, length);
      length = 0;
    }
    if (!isShared) ++length;
  }
  if (length > 0) addRun(n, length);
  return chains;
}

// How a loop passes a corner of the other loop where two of its chains meet.
enum class Passage { Crosses, Stays, Unclear };

// The passages of a loop through the corners of another. A passage is told only where it is
// plain: the point is a single corner of the other loop, the four edges meeting there are long
// enough and leave in directions clearly apart. The loop then crosses the other where their
// directions alternate around the point.
class CornerPassages {
 public:
  // `corners` are the other loop's corners, those near the loop at least.
  CornerPassages(const SegmentLoop& other, const NearPointSet& corners) : other_(other), starts_(corners) {}

  Passage Between(const DLDoubleSegment& in, const DLDoubleSegment& out) {
    const DLDoublePoint p = out.start;
    if (!in.end.IsEqual(p)) return Passage::Unclear;
    found_.clear();
    starts_.CollectEqual(p, found_);
    if (found_.size() != 1) return Passage::Unclear;
    const size_t n = other_.size();
    const DLDoubleSegment& otherIn = other_[(found_.front() + n - 1) % n];
    const DLDoubleSegment& otherOut = other_[found_.front()];
    if (!otherIn.end.IsEqual(p)) return Passage::Unclear;
    const DLDoublePoint directions[] = {in.start - p, out.end - p, otherIn.start - p, otherOut.end - p};
    struct Leaving {
      double angle;
      bool ofOther;
    };
    Leaving leaving[4];
    double shortest = kClearLength * 2;
    for (int k = 0; k < 4; ++k) {
      const DLDoublePoint& d = directions[k];
      shortest = std::min(shortest, std::hypot(d.x, d.y));
      leaving[k] = {std::atan2(d.y, d.x), k >= 2};
    }
    // Corners move by up to the tolerance, which turns a short edge by more.
    if (!(shortest > kClearLength)) return Passage::Unclear;
    const double apart = kClearTurn + 100 * kGeometryTolerance / shortest;
    std::sort(std::begin(leaving), std::end(leaving), [](const Leaving& a, const Leaving& b) { return a.angle < b.angle; });
    for (int k = 0; k < 4; ++k) {
      const double gap = k < 3 ? leaving[k + 1].angle - leaving[k].angle : leaving[0].angle + kTwoPi - leaving[3].angle;
      if (!(gap > apart)) return Passage::Unclear;
    }
    const bool alternate = leaving[0].ofOther != leaving[1].ofOther && leaving[1].ofOther != leaving[2].ofOther &&
                           leaving[2].ofOther != leaving[3].ofOther;
    return alternate ? Passage::Crosses : Passage::Stays;
  }

 private:
  static constexpr double kClearLength = 1e-3;
  static constexpr double kClearTurn = 1e-4;

  const SegmentLoop& other_;
  const NearPointSet& starts_;
  std::vector<size_t> found_;
};

// Whether each chain lies inside the other loop (its boundary counting as inside). Between two
// chains the answer changes exactly where the loop crosses the other, since the splitting made
// every meeting a corner of both: a ray is cast only for the first chain and after a corner
// whose passage is unclear. Should the passages not close up around the loop, every chain gets
// its ray.
// `index` holds the other loop, `otherCorners` are its corners near the loop.
std::vector<bool> InsideFlags(const std::vector<Chain>& chains, const SegmentLoopIndex& index,
                              const NearPointSet& otherCorners) {
  SegmentLoop segments;
  auto byRay = [&](const Chain& chain) {
    chain.CopyTo(segments);
    return index.Contains(FindInteriorPoint(segments), true);
  };
  CornerPassages passages(index.Loop(), otherCorners);
  const size_t n = chains.size();
  std::vector<bool> inside(n);
  for (size_t k = 0; k < n; ++k) {
    const Passage passage = k == 0 ? Passage::Unclear : passages.Between(chains[k - 1].back(), chains[k].front());
    inside[k] = passage == Passage::Unclear ? byRay(chains[k]) : inside[k - 1] != (passage == Passage::Crosses);
  }
  if (n > 1) {
    const Passage closing = passages.Between(chains[n - 1].back(), chains[0].front());
    if (closing != Passage::Unclear && (inside[n - 1] != (closing == Passage::Crosses)) != inside[0]) {
      for (size_t k = 0; k < n; ++k) inside[k] = byRay(chains[k]);
    }
  }
  return inside;
}

// The chains of two split loops, each loop's broken at the other's corners and seen in place,
// and whether each lies inside the other loop. The loops' corners go once the chains are placed.
// `near1` and `near2` flag the segments of each loop near the other (see NearSegments).
struct ChainedLoops {
  ChainedLoops(SegmentLoop joined1, SegmentLoop joined2, const std::vector<uint8_t>& near1,
               const std::vector<uint8_t>& near2)
      : loop1(std::move(joined1)), loop2(std::move(joined2)) {
    // Each loop gets an index that tells what lies inside it (which builds its bands only when
    // many points are asked about); the second loop's goes once the first loop's chains are placed.
    const SegmentLoopIndex index1(loop1);
    auto index2 = std::make_unique<SegmentLoopIndex>(loop2);
    // The corners of each loop near the other, tagged with the segments that start there: one
    // set serves every question the other loop's corners ask of them.
    const NearPointSet corners1(loop1, &near1);
    auto corners2 = std::make_unique<NearPointSet>(loop2, &near2);
    chains1 = ChainsAtVertices(loop1, loop2, *corners2, near1, false);
    chains2 = ChainsAtVertices(loop2, loop1, corners1, near2, true);
    inside1 = InsideFlags(chains1, *index2, *corners2);
    corners2.reset();
    index2.reset();
    inside2 = InsideFlags(chains2, index1, corners1);
  }
  // The chains see the loops held here.
  ChainedLoops(const ChainedLoops&) = delete;
  ChainedLoops& operator=(const ChainedLoops&) = delete;

  SegmentLoop loop1;
  SegmentLoop loop2;
  std::vector<Chain> chains1;
  std::vector<Chain> chains2;
  std::vector<bool> inside1;
  std::vector<bool> inside2;
};

}  // namespace

void Chain::CopyTo(SegmentLoop& segments) const {
  segments.clear();
  AppendFirst(length_, segments);
}

void Chain::AppendFirst(size_t count, SegmentLoop& segments) const {
  // A run starts within its loop (first_ < loopSize_) and is at most the loop long.
  const size_t beforeEnd = std::min(count, loopSize_ - first_);
  segments.insert(segments.end(), segments_ + first_, segments_ + first_ + beforeEnd);
  segments.insert(segments.end(), segments_, segments_ + (count - beforeEnd));
}

namespace {

// How far the corners of a loop nested in another may lie beyond the other's bounds: ten times
// the tolerance under which the pieces of a loop meet.
constexpr double kNestingSlack = 10 * kGeometryTolerance;

bool AreFinite(const DLDoubleRect& box) {
  return std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) && std::isfinite(box.maxY);
}

// How far, relative to the ring's area, the faces cut from it may differ from it in area.
constexpr double kSameRingArea = 1e-9;

// Cuts the ring between `outer` (counter-clockwise) and `inner` (clockwise), both within
// [xMin, xMax], along the horizontal line at y into simple loops appended to `out`; false, with
// nothing appended, when the line does not cut it cleanly.
bool CutRingAlong(SegmentLoop outer, SegmentLoop inner, double y, double xMin, double xMax, SegmentLoopList& out) {
  // The line reaches well beyond both loops.
  const double reach = (xMax - xMin) / 2;
  SegmentLoop line = {{{xMin - reach, y}, {xMax + reach, y}}};

  NearPointSet outerCrossings;
  NearPointSet innerCrossings;
  if (!SplitAtCrossings(outer, line, false, SplitLimit(outer, line), outerCrossings) ||
      !SplitAtCrossings(inner, line, false, SplitLimit(inner, line), innerCrossings)) {
    return false;
  }
  if (line.size() < 4 || innerCrossings.Size() % 2 == 1) return false;
  std::vector<Chain> ring;
  AppendChainsAt(outer, outerCrossings, ring);
  AppendChainsAt(inner, innerCrossings, ring);

  // The pieces of the line that run through the ring, outwards from the hole, become bridges.
  const size_t firstFace = out.size();
  const SegmentLoopIndex hole(inner);
  std::vector<size_t> inHole;
  for (size_t j = 0; j < line.size(); ++j) {
    if (hole.Contains((line[j].start + line[j].end) / 2.0, false)) inHole.push_back(j);
  }
  std::vector<size_t> bridgePieces;
  if (!inHole.empty() && inHole.front() > 0 && inHole.back() + 1 < line.size()) {
    for (std::ptrdiff_t left = static_cast<std::ptrdiff_t>(inHole.front()) - 1, right = static_cast<std::ptrdiff_t>(inHole.back()) + 1;
         right >= left; left += 2, right -= 2) {
      bridgePieces.push_back(static_cast<size_t>(left));
      if (right != left) bridgePieces.push_back(static_cast<size_t>(right));
    }
  }
  // The bridges are walked once each way.
  SegmentLoop lineBack;
  lineBack.reserve(line.size());
  for (const DLDoubleSegment& s : line) lineBack.push_back(s.Reversed());
  std::vector<uint8_t> bridgeUse(bridgePieces.size(), 0);
  std::vector<uint8_t> ringUse(ring.size(), 0);
  const std::vector<bool> noneInside(bridgePieces.size(), false);
  for (const SegmentLoop* pieces : {&line, &lineBack}) {
    std::vector<Chain> bridges;
    bridges.reserve(bridgePieces.size());
    for (size_t j : bridgePieces) bridges.emplace_back(*pieces, j, 1);
    std::fill(bridgeUse.begin(), bridgeUse.end(), 0);
    TraceFaces(bridges, ring, bridgeUse, ringUse, noneInside, out, false);
  }
  // A piece next to the hole that runs along one of its edges lies in neither the hole nor the
  // ring; taken for a bridge it joins the hole's edge to itself, and the faces come out as the
  // hole both ways round. Faces that do not cover the ring's area exactly once are not a cut.
  const double ringArea = std::fabs(GetSignedAreaSum(outer)) - std::fabs(GetSignedAreaSum(inner));
  double facesArea = 0.0;
  for (size_t k = firstFace; k < out.size(); ++k) facesArea += std::fabs(GetSignedAreaSum(out[k]));
  if (!(std::fabs(facesArea - ringArea) <= kSameRingArea * ringArea)) {
    out.resize(firstFace);
    return false;
  }
  return out.size() > firstFace;
}

// The height halfway across the widest gap between the heights of the loops' corners within
// the box.
double ClearHeight(const SegmentLoop& outer, const SegmentLoop& inner, const DLDoubleRect& box) {
  std::vector<double> heights = {box.minY, box.maxY};
  for (const SegmentLoop* loop : {&outer, &inner}) {
    for (const DLDoubleSegment& s : *loop) {
      if (s.start.y > box.minY && s.start.y < box.maxY) heights.push_back(s.start.y);
    }
  }
  std::sort(heights.begin(), heights.end());
  double clear = (box.minY + box.maxY) / 2;
  double widest = 0.0;
  for (size_t k = 0; k + 1 < heights.size(); ++k) {
    if (heights[k + 1] - heights[k] > widest) {
      widest = heights[k + 1] - heights[k];
      clear = (heights[k] + heights[k + 1]) / 2;
    }
  }
  return clear;
}

}  // namespace

bool SplitRing(const PreparedLoop& prepared1, const PreparedLoop& prepared2, SegmentLoopList& out, bool allowTouching) {
  const SegmentLoop& l1 = prepared1.Loop();
  const SegmentLoop& l2 = prepared2.Loop();
  if (l1.empty() || l2.empty()) return false;
  const DLDoubleRect& b1 = prepared1.Bounds();
  const DLDoubleRect& b2 = prepared2.Bounds();
  if (!b1.OverlapsBy(b2, kLoopBoxMargin)) return false;
  // The inner loop's corners all lie inside or on the outer loop, so within its bounds give or
  // take the gaps, under the tolerance, where its pieces meet: loops neither of whose bounds hold
  // the other's nest neither way.
  if (AreFinite(b1) && AreFinite(b2) && !b2.LiesWithin(b1, kNestingSlack) && !b1.LiesWithin(b2, kNestingSlack)) {
    return false;
  }
  // Corners inside do not make a loop inner when edges cross between them. With touching
  // allowed, the inner loop may meet the outer one at one point; its inside must still lie
  // inside the outer loop, and the outer loop must reach beyond it.
  const SegmentLoopIndex& index1 = prepared1.Index();
  const SegmentLoopIndex& index2 = prepared2.Index();
  // Neighbours that merely overlap in their boxes are told apart by one point before their
  // crossings are counted: an inner loop's first corner lies inside or on the outer loop.
  if (!index1.Contains(l2.front().start, true) && !index2.Contains(l1.front().start, true)) return false;
  const size_t meetingsAllowed = allowTouching ? 1 : 0;
  if (CountMeetingPoints(l1, l2, prepared2.SegmentBoxes(), prepared1.GroupBoxes(), meetingsAllowed + 1) > meetingsAllowed) {
    return false;
  }
  auto nests = [allowTouching](const SegmentLoopIndex& inner, const SegmentLoopIndex& outer) {
    if (!allowTouching) return AllStartsInside(inner.Loop(), outer, false);
    return AllStartsInside(inner.Loop(), outer, true) && outer.Contains(FindInteriorPoint(inner.Loop()), false) &&
           !AllStartsInside(outer.Loop(), inner, true);
  };
  bool firstIsOuter;
  if (nests(index2, index1)) {
    firstIsOuter = true;
  } else if (nests(index1, index2)) {
    firstIsOuter = false;
  } else {
    return false;
  }
  SegmentLoop outer = firstIsOuter ? l1 : l2;
  SegmentLoop inner = firstIsOuter ? l2 : l1;
  const DLDoubleRect& innerBox = firstIsOuter ? b2 : b1;

  // The ring runs counter-clockwise outside and clockwise inside.
  ReverseSegmentLoop(inner);
  const double xMin = std::min(b1.minX, b2.minX);
  const double xMax = std::max(b1.maxX, b2.maxX);
  const double middle = static_cast<float>((innerBox.minY + innerBox.maxY) / 2);
  if (CutRingAlong(outer, inner, middle, xMin, xMax, out)) return true;
  // A line through a corner or along an edge (common with corners on a grid) may not cut the
  // ring cleanly; one halfway across the widest gap between the heights of both loops' corners
  // within the inner loop passes none.
  const double clear = ClearHeight(outer, inner, innerBox);
  return clear != middle && CutRingAlong(outer, inner, clear, xMin, xMax, out);
}

bool OverlayLoops(const PreparedLoop& prepared1, const PreparedLoop& prepared2, SegmentLoopList& out) {
  // The split loops, joined once the crossings are found; the splitting's own copy of the box
  // tree goes with it.
  SegmentLoop joined1;
  SegmentLoop joined2;
  std::vector<uint8_t> near1;
  std::vector<uint8_t> near2;
  {
    SplittableLoop split1(prepared1.Loop());
    SplittableLoop split2(prepared2.Loop(), prepared2.SegmentBoxes());
    NearPointSet crossings;
    NearSegments near;
    if (!SplitAtCrossings(split1, split2, prepared1.GroupBoxes(), true, SplitLimit(prepared1.Loop(), prepared2.Loop()),
                          crossings, &near)) {
      return false;
    }
    // Edges that overlap need no nesting: the shared pieces are traced once, by the first loop.
    if (crossings.Size() < 2) return false;
    joined1 = split1.Joined();
    joined2 = split2.Joined();
    near1 = split1.JoinedFlags(near.ofA);
    near2 = split2.JoinedFlags(near.ofB);
  }
  // Loops that cross are nearly always used up by the pairing: the tree of the second one's
  // segments makes room for the chains and faces.
  prepared2.DropSegmentBoxes();
  const ChainedLoops chained(std::move(joined1), std::move(joined2), near1, near2);
  const std::vector<Chain>& chains1 = chained.chains1;
  const std::vector<Chain>& chains2 = chained.chains2;
  const std::vector<bool>& inside1 = chained.inside1;
  const std::vector<bool>& inside2 = chained.inside2;
  std::vector<uint8_t> used1(chains1.size(), 0);
  std::vector<uint8_t> used2(chains2.size(), 0);
  SegmentLoopList faces;
  const bool tookFrom2 = TraceFaces(chains1, chains2, used1, used2, inside1, faces, true);
  const bool tookFrom1 = TraceFaces(chains2, chains1, used2, used1, inside2, faces, false);
  if (!tookFrom2 && !tookFrom1) return false;
  // A face inside both loops is walked from the first loop's chains inside the second. Where
  // the second loop lies within the first one, touching it at corners, the face inside both is
  // bounded by the second loop's chains alone and no walk reached it. Walks from the second
  // loop's inside chains that no inside walk took find such faces; one that has a segment some
  // face already has, in the same direction, is that face again and goes. The faces found
  // before keep their order and starting corners.
  SegmentLoopList missed;
  TraceFaces(chains2, chains1, used2, used1, inside2, missed, true);
  const SegmentLoop& loop2 = chained.loop2;
  for (SegmentLoop& face : missed) {
    const DLDoubleSegment& first = face.front();
    const bool known = std::any_of(faces.begin(), faces.end(), [&first](const SegmentLoop& f) {
      return std::any_of(f.begin(), f.end(), [&first](const DLDoubleSegment& s) {
        return s.start.IsEqual(first.start) && s.end.IsEqual(first.end);
      });
    });
    if (known) continue;
    // The face that is the whole second loop is that loop as given, from its own first corner
    // and without the corners where the first loop touches it: the loop an intersection answers
    // when it finds only the one inside the other.
    const auto atStart2 = std::find_if(face.begin(), face.end(),
                                       [&loop2](const DLDoubleSegment& s) { return s.start == loop2.front().start; });
    if (atStart2 != face.end()) std::rotate(face.begin(), atStart2, face.end());
    if (face == loop2) face = prepared2.Loop();
    faces.push_back(std::move(face));
  }
  for (SegmentLoop& face : faces) out.push_back(std::move(face));
  return !out.empty();
}

}  // namespace OXU
