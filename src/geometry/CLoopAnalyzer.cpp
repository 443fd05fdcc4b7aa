/*
 * Combines two sets of outlines by first turning them into counter-clockwise segment loops and
 * then working in stages, each used when the one before gave no result. Operands whose boxes meet
 * go through a rectangle shortcut (intersection only) or a full overlay, whose candidate loops are
 * filtered by testing a point inside them. If that leaves nothing, a fallback decides by
 * containment alone. Results gather in resultLoops_, which Analyze does not clear, and the
 * shortcut may overwrite an operand, so an object serves one analysis.
 */
#include "geometry/CLoopAnalyzer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "foundation/KeptHeap.h"
#include "geometry/LoopDoubledRuns.h"
#include "geometry/LoopOverlay.h"
#include "geometry/OperandIndex.h"
#include "geometry/RectangleClipping.h"
#include "geometry/SegmentLoopIndex.h"

namespace OXU {
namespace {

// The working structures of an operation on loops of up to some 60,000 corners come from the
// heap, and up to 8 MB of it is kept once freed, so repeated operations reuse pages already
// mapped; a larger operation's memory is given back as before.
constexpr size_t kKeptBlockBelow = size_t{4} << 20;
constexpr size_t kKeptHeapTop = size_t{8} << 20;

// Segments shorter than this are dropped from the input.
constexpr double kShortestSegment = 1e-8;

// The loop's segments, counter-clockwise, without zero-length pieces, runs that double back or
// a closing segment that would repeat the first point.
SegmentLoop PrepareLoop(const PointLoop& points) {
  // The closing test below reads front() and back(), which an empty vector does not have.
  if (points.empty()) throw std::out_of_range("CLoopAnalyzer: a loop without points");
  SegmentLoop loop;
  loop.reserve(points.size());
  auto add = [&loop](const DLDoublePoint& from, const DLDoublePoint& to) {
    if (from.Distance(to) > kShortestSegment) loop.emplace_back(from, to);
  };
  for (size_t j = 0; j + 1 < points.size(); ++j) add(points[j], points[j + 1]);
  // A square given as 4 points gets its fourth side here; given as 5 points, the last repeating
  // the first, it already has it.
  if (points.back().IsNotEqual(points.front())) add(points.back(), points.front());
  DropDoubledRuns(loop);
  if (GetSignedAreaSum(loop) < 0.0) ReverseSegmentLoop(loop);
  // The result can be empty: a single point yields no segment. The empty loop keeps its place in
  // the operand, which is why later steps test for it.
  return loop;
}

std::vector<DLDoubleRect> BoxesOf(const SegmentLoopList& loops) {
  std::vector<DLDoubleRect> boxes;
  boxes.reserve(loops.size());
  for (const SegmentLoop& loop : loops) boxes.push_back(GetLoopBounds(loop));
  return boxes;
}

DLDoubleRect UnionOf(const std::vector<DLDoubleRect>& boxes) {
  // Needs at least one box. The rectangle shortcut runs only after a box of A has met a box of B,
  // so both lists hold one.
  DLDoubleRect all = boxes.front();
  for (const DLDoubleRect& b : boxes) all = UnionOf(all, b);
  return all;
}

// True when the loop lies wholly within the container (touching its boundary allowed).
bool LiesWithin(const SegmentLoop& loop, const SegmentLoop& container) {
  if (loop.empty() || container.empty()) return false;
  const SegmentLoopIndex index(container);
  // Corners alone do not settle it: a loop that exactly fills the notch of a U-shaped container
  // has all its corners on the boundary, yet its interior point is outside.
  return AllStartsInside(loop, index, true) && index.Contains(FindInteriorPoint(loop), false);
}

void MakeClockwise(PointLoopList& loops) {
  for (PointLoop& loop : loops) {
    if (!IsClockwise(loop)) ReversePointLoop(loop);
  }
}

}  // namespace

CLoopAnalyzer::CLoopAnalyzer(const PointLoopList& a, const PointLoopList& b) {
  // A static initializer runs once per process, so the heap is set up by the first analyzer and
  // left alone by later ones.
  static const bool heapKept = (KeepFreedHeap(kKeptBlockBelow, kKeptHeapTop), true);
  (void)heapKept;
  for (const PointLoop& loop : a) loopsA_.push_back(PrepareLoop(loop));
  for (const PointLoop& loop : b) loopsB_.push_back(PrepareLoop(loop));
}

bool CLoopAnalyzer::Analyze(LoopOperation operation) {
  const std::vector<DLDoubleRect> boxesA = BoxesOf(loopsA_);
  std::vector<DLDoubleRect> boxesB = BoxesOf(loopsB_);
  // One pair of meeting boxes is enough. If an operand has no loops it stays false, and the
  // fallback alone gives the answer.
  bool interact = false;
  for (const DLDoubleRect& a : boxesA) {
    for (const DLDoubleRect& b : boxesB) interact = interact || a.OverlapsBy(b, kLoopBoxMargin);
  }
  PointLoopList candidates;
  // Made after the rectangle clipping, which changes the operands.
  std::optional<OperandIndex> indexA;
  std::optional<OperandIndex> indexB;
  if (interact) {
    if (operation != LoopOperation::Intersection || !IntersectWithRectangle(boxesA, boxesB)) {
      const bool singleList =
          operation == LoopOperation::SymmetricDifference || operation == LoopOperation::Difference;
      indexA.emplace(loopsA_);
      indexB.emplace(loopsB_);
      CombineLoopSets(loopsA_, loopsB_, *indexA, *indexB, candidates, singleList, boxesA, boxesB);
    }
  }
  // Candidates exist only if CombineLoopSets ran, and the indexes were made just before it, so
  // both optionals hold a value here.
  if (resultLoops_.empty() && !candidates.empty()) KeepCandidates(candidates, operation, *indexA, *indexB);
  // The boxes are computed again because the rectangle shortcut may have clipped the loops since.
  if (resultLoops_.empty()) ApplyFallback(operation, BoxesOf(loopsA_), BoxesOf(loopsB_));
  return !resultLoops_.empty();
}

bool CLoopAnalyzer::IntersectWithRectangle(const std::vector<DLDoubleRect>& boxesA, std::vector<DLDoubleRect>& boxesB) {
  const bool aIsRectangle = loopsA_.size() == 1 && IsAxisAlignedRectangle(loopsA_.front());
  const bool bIsRectangle = loopsB_.size() == 1 && IsAxisAlignedRectangle(loopsB_.front());
  // Nothing has been changed at this point, so the caller can still run the full overlay on the
  // same operands.
  if (!aIsRectangle && !bIsRectangle) return false;
  const DLDoubleRect allA = UnionOf(boxesA);
  const DLDoubleRect allB = UnionOf(boxesB);
  // Containment is tried first because it needs no clipping: a rectangle from 0 to 10 leaves loops
  // within 2 to 5 as they are.
  if (aIsRectangle && allB.LiesWithin(allA, kLoopBoxMargin)) {
    CopyAsPointLoops(loopsB_, resultLoops_);
  } else if (bIsRectangle && allA.LiesWithin(allB, kLoopBoxMargin)) {
    CopyAsPointLoops(loopsA_, resultLoops_);
  } else if (aIsRectangle) {
    // Overwrites loopsB_ with its clipped form. If both operands are rectangles and neither
    // contains the other, this branch is taken and A clips B.
    ClipLoopsByRectangle(allA, loopsA_.front(), boxesB, loopsB_);
    CopyAsPointLoops(loopsB_, resultLoops_);
  } else {
    // The caller's boxes of A are const, so the clipping works on a copy.
    std::vector<DLDoubleRect> clippedBoxesA = boxesA;
    ClipLoopsByRectangle(allB, loopsB_.front(), clippedBoxesA, loopsA_);
    CopyAsPointLoops(loopsA_, resultLoops_);
  }
  // True means the shortcut was applied, even if nothing was left; Analyze then goes on to the
  // fallback with the clipped loops.
  return true;
}

void CLoopAnalyzer::KeepCandidates(PointLoopList& candidates, LoopOperation operation, OperandIndex& a,
                                   OperandIndex& b) {
  if (operation == LoopOperation::Union) {
    for (PointLoop& candidate : candidates) resultLoops_.push_back(std::move(candidate));
    return;
  }
  std::vector<DLDoublePoint> points;
  points.reserve(candidates.size());
  // One point speaks for the whole candidate. The points keep the candidates' order, so inA[k] and
  // inB[k] belong to candidates[k].
  for (const PointLoop& candidate : candidates) points.push_back(FindInteriorPoint(candidate));
  const std::vector<bool> inA = a.InsideAnyOf(points);
  const std::vector<bool> inB = b.InsideAnyOf(points);
  for (size_t k = 0; k < candidates.size(); ++k) {
    bool keep = true;
    switch (operation) {
      case LoopOperation::Intersection: keep = inA[k] && inB[k]; break;
      case LoopOperation::SymmetricDifference: keep = !(inA[k] && inB[k]); break;
      case LoopOperation::Difference: keep = inA[k] && !inB[k]; break;
      case LoopOperation::Union: break;
    }
    if (keep) resultLoops_.push_back(std::move(candidates[k]));
  }
}

void CLoopAnalyzer::ApplyFallback(LoopOperation operation, const std::vector<DLDoubleRect>& boxesA,
                                  const std::vector<DLDoubleRect>& boxesB) {
  switch (operation) {
    case LoopOperation::Union:
    case LoopOperation::SymmetricDifference: {
      // Loops that cover each other (the same outline twice) cancel in a symmetric difference.
      const bool cancel = operation == LoopOperation::SymmetricDifference;
      for (const auto& [operand, other] : {std::pair{&loopsA_, &loopsB_}, std::pair{&loopsB_, &loopsA_}}) {
        for (const SegmentLoop& loop : *operand) {
          // With the same square in A and B, the first pass drops A's copy and the second drops
          // B's, so the result is empty and Analyze returns false.
          const bool twin = cancel && std::any_of(other->begin(), other->end(), [&loop](const SegmentLoop& o) {
                              return LiesWithin(loop, o) && LiesWithin(o, loop);
                            });
          if (!loop.empty() && !twin) resultLoops_.push_back(ToPointLoop(loop));
        }
      }
      MakeClockwise(resultLoops_);
      break;
    }
    case LoopOperation::Difference: {
      // One loop through all loops of A that B does not cover; each returns to where it
      // started, so the edges between them enclose nothing.
      PointLoop all;
      for (const SegmentLoop& loop : loopsA_) {
        // A loop counts as covered only if a single loop of B contains it; several that cover it
        // together do not count.
        const bool covered = std::any_of(loopsB_.begin(), loopsB_.end(),
                                         [&loop](const SegmentLoop& b) { return LiesWithin(loop, b); });
        if (loop.empty() || covered) continue;
        const PointLoop points = ToPointLoop(loop);
        all.insert(all.end(), points.begin(), points.end());
      }
      if (!all.empty()) resultLoops_.push_back(std::move(all));
      MakeClockwise(resultLoops_);
      break;
    }
    case LoopOperation::Intersection:
      IntersectionFallback(boxesA, boxesB);
      break;
  }
}

void CLoopAnalyzer::IntersectionFallback(const std::vector<DLDoubleRect>& boxesA,
                                         const std::vector<DLDoubleRect>& boxesB) {
  // Loops that did not cross: what lies within a loop of the other operand is the overlap.
  std::vector<bool> goneA(loopsA_.size(), false);
  // The marks keep a loop from being reported twice, as when two loops of A both contain the same
  // loop of B.
  std::vector<bool> goneB(loopsB_.size(), false);
  for (size_t i = 0; i < loopsA_.size(); ++i) {
    for (size_t k = 0; k < loopsB_.size(); ++k) {
      if (goneA[i]) break;
      // The box test is cheap and comes first, since LiesWithin builds an index on each call. For
      // two equal loops this branch takes B's copy and the other is skipped, so the outline
      // appears once. goneA stays unset here because one loop of A may contain several of B.
      if (!goneB[k] && !loopsB_[k].empty() && boxesB[k].LiesWithin(boxesA[i], kLoopBoxMargin) &&
          LiesWithin(loopsB_[k], loopsA_[i])) {
        resultLoops_.push_back(ToPointLoop(loopsB_[k]));
        goneB[k] = true;
      } else if (!goneB[k] && boxesA[i].LiesWithin(boxesB[k], kLoopBoxMargin) && LiesWithin(loopsA_[i], loopsB_[k])) {
        resultLoops_.push_back(ToPointLoop(loopsA_[i]));
        goneA[i] = true;
      }
    }
  }
}

bool CLoopAnalyzer::TriangulateResult() {
  if (resultLoops_.empty()) return false;
  PointLoopList triangles;
  // The inner loop ends when ClipEar uses up the outline or finds no further ear. Once there are
  // triangles they replace the whole list, along with any remainder of an outline.
  for (PointLoop& loop : resultLoops_) {
    PointLoop triangle;
    while (!loop.empty() && ClipEar(loop, triangle)) triangles.push_back(triangle);
  }
  if (!triangles.empty()) resultLoops_ = std::move(triangles);
  return true;
}

}  // namespace OXU
