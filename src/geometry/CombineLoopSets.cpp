#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <utility>

#include "geometry/LoopOverlay.h"
#include "geometry/OperandIndex.h"
#include "geometry/SegmentLoopIndex.h"

namespace OXU {
namespace {

// Where a loop under work came from: an operand's loop, whose index the operand holds, or a
// piece (no operand).
struct Origin {
  OperandIndex* operand = nullptr;
  size_t loop = 0;
};

// Loops under work, each prepared once for all its pairings, and whether a combination has used
// them up. A deque keeps the loops in place while pieces are added.
struct WorkingList {
  std::deque<PreparedLoop> loops;
  std::vector<bool> consumed;
  std::vector<Origin> origins;

  void Add(SegmentLoop loop) {
    loops.emplace_back(std::move(loop));
    consumed.push_back(false);
    origins.emplace_back();
  }
  void AddAll(const SegmentLoopList& source, const std::vector<DLDoubleRect>& sourceBoxes, OperandIndex& index) {
    for (size_t i = 0; i < source.size(); ++i) {
      loops.emplace_back(source[i], sourceBoxes[i]);
      origins.push_back({&index, i});
    }
    consumed.resize(loops.size(), false);
  }
  // A loop a combination has used up is never paired or kept again: its segments are handed
  // out for placing the pieces (moved to `store` when the list held them), and all that was
  // built for it goes.
  const SegmentLoop& Consume(size_t i, SegmentLoop& store) {
    consumed[i] = true;
    return loops[i].Release(store);
  }
  bool Interact(size_t i, const WorkingList& other, size_t j) const {
    return loops[i].Bounds().OverlapsBy(other.loops[j].Bounds(), kLoopBoxMargin);
  }
};

std::vector<DLDoublePoint> InteriorPointsOf(const SegmentLoopList& pieces) {
  std::vector<DLDoublePoint> points;
  points.reserve(pieces.size());
  for (const SegmentLoop& piece : pieces) points.push_back(FindInteriorPoint(piece));
  return points;
}

void MakeCounterClockwise(SegmentLoop& loop) {
  if (GetSignedAreaSum(loop) < 0.0) ReverseSegmentLoop(loop);
}

// The two loops a combination used up, taken out of their lists before their pieces are placed
// (the search for crossings built a tree for one of them, which is not needed again), each
// indexed when a piece is first placed by it; an operand's loop uses the operand's index.
class UsedPair {
 public:
  UsedPair(WorkingList& w, size_t i, WorkingList& w2, size_t j)
      : loops_{&w.Consume(i, stored_[0]), &w2.Consume(j, stored_[1])}, origins_{w.origins[i], w2.origins[j]} {}
  // Whether each of the pieces' inner points lies inside the first (0) or second (1) loop of
  // the pair.
  std::vector<bool> HoldEach(size_t k, std::span<const DLDoublePoint> points) {
    return Index(k).ContainsEach(points, false);
  }

 private:
  const SegmentLoopIndex& Index(size_t k) {
    if (origins_[k].operand) return origins_[k].operand->At(origins_[k].loop);
    if (!indexes_[k]) indexes_[k].emplace(*loops_[k]);
    return *indexes_[k];
  }

  // The pair's loops, borrowed from the operands or, for pieces, moved here.
  SegmentLoop stored_[2];
  const SegmentLoop* loops_[2];
  Origin origins_[2];
  std::optional<SegmentLoopIndex> indexes_[2];
};

// One pass of the single-list scan: each unconsumed loop with the first later one it combines
// with. Combined loops are used up and their pieces, counter-clockwise, handed to `place`.
template <typename Combine, typename Place>
bool ScanPairs(WorkingList& w, size_t bound, Combine combine, Place place) {
  bool combined = false;
  for (size_t i = 0; i <= bound && i < w.loops.size(); ++i) {
    for (size_t h = i + 1; !w.consumed[i] && h < w.loops.size(); ++h) {
      if (w.consumed[h] || !w.Interact(i, w, h)) continue;
      SegmentLoopList produced;
      if (!combine(w.loops[i], w.loops[h], produced)) continue;
      combined = true;
      UsedPair pair(w, i, w, h);
      for (SegmentLoop& loop : produced) MakeCounterClockwise(loop);
      place(produced, pair);
    }
  }
  return combined;
}

// Single list: first cut rings between nested loops, then overlay crossing loops, then cut
// rings whose inner loop touches the outer one. Overlay pieces inside both loops of a pair
// are final; all other pieces go back into the list.
bool CombineInOneList(WorkingList& w, SegmentLoopList& finals) {
  const size_t bound = 100 * w.loops.size();
  auto backIntoList = [&w](SegmentLoopList& pieces, UsedPair&) {
    for (SegmentLoop& loop : pieces) w.Add(std::move(loop));
  };
  auto ring = [](const PreparedLoop& l1, const PreparedLoop& l2, SegmentLoopList& out) {
    return SplitRing(l1, l2, out, false);
  };
  auto touchingRing = [](const PreparedLoop& l1, const PreparedLoop& l2, SegmentLoopList& out) {
    return SplitRing(l1, l2, out, true);
  };
  const bool rings = ScanPairs(w, bound, ring, backIntoList);
  // Pieces are placed by the pair's loops as they were before the overlay split them.
  const bool overlays = ScanPairs(w, bound, OverlayLoops, [&](SegmentLoopList& pieces, UsedPair& pair) {
    const std::vector<DLDoublePoint> points = InteriorPointsOf(pieces);
    const std::vector<bool> inFirst = pair.HoldEach(0, points);
    const std::vector<bool> inSecond = pair.HoldEach(1, points);
    for (size_t k = 0; k < pieces.size(); ++k) {
      if (inFirst[k] && inSecond[k]) {
        finals.push_back(std::move(pieces[k]));
      } else {
        w.Add(std::move(pieces[k]));
      }
    }
  });
  const bool touchingRings = ScanPairs(w, bound, touchingRing, backIntoList);
  return rings || overlays || touchingRings;
}

// Two lists: overlay each loop of one with each of the other. Pieces inside both are final,
// pieces inside one go back into that one's list, pieces inside neither are dropped.
bool CombineInTwoLists(WorkingList& w, WorkingList& w2, SegmentLoopList& finals) {
  const size_t bound = 100 * (w.loops.size() + w2.loops.size());
  bool combined = false;
  for (size_t i = 0; i <= bound && i < w.loops.size(); ++i) {
    for (size_t j = 0; !w.consumed[i] && j < w2.loops.size(); ++j) {
      if (w2.consumed[j] || !w.Interact(i, w2, j)) continue;
      SegmentLoopList produced;
      if (!OverlayLoops(w.loops[i], w2.loops[j], produced)) continue;
      combined = true;
      UsedPair pair(w, i, w2, j);
      const std::vector<DLDoublePoint> points = InteriorPointsOf(produced);
      const std::vector<bool> inFirst = pair.HoldEach(0, points);
      const std::vector<bool> inSecond = pair.HoldEach(1, points);
      for (size_t k = 0; k < produced.size(); ++k) {
        SegmentLoop& loop = produced[k];
        if (inFirst[k] && inSecond[k]) {
          finals.push_back(std::move(loop));
        } else if (inFirst[k] || inSecond[k]) {
          MakeCounterClockwise(loop);
          (inFirst[k] ? w : w2).Add(std::move(loop));
        }
      }
    }
  }
  return combined;
}

// Pieces are compared only with those of nearly the same area: in the order of their areas,
// each finds its partners next to it, so that many pieces cost no comparison of every pair.
void RemoveRepeatedPieces(SegmentLoopList& pieces) {
  constexpr double kSameArea = 1e-8;
  const size_t n = pieces.size();
  std::vector<double> areas;
  areas.reserve(n);
  for (const SegmentLoop& loop : pieces) areas.push_back(std::fabs(GetSignedAreaSum(loop)));
  // Areas that are no number match none.
  std::vector<size_t> byArea;
  for (size_t k = 0; k < n; ++k) {
    if (!std::isnan(areas[k])) byArea.push_back(k);
  }
  std::stable_sort(byArea.begin(), byArea.end(), [&areas](size_t a, size_t b) { return areas[a] < areas[b]; });
  constexpr size_t kNoRank = SIZE_MAX;
  std::vector<size_t> rank(n, kNoRank);
  for (size_t r = 0; r < byArea.size(); ++r) rank[byArea[r]] = r;
  std::vector<size_t> partners;
  for (size_t k = 0; k < n; ++k) {
    if (pieces[k].empty() || rank[k] == kNoRank) continue;
    partners.clear();
    for (size_t r = rank[k] + 1; r < byArea.size() && areas[byArea[r]] - areas[k] < kSameArea; ++r) {
      partners.push_back(byArea[r]);
    }
    for (size_t r = rank[k]; r-- > 0 && areas[k] - areas[byArea[r]] < kSameArea;) partners.push_back(byArea[r]);
    std::sort(partners.begin(), partners.end());
    std::optional<DLDoublePoint> p;
    for (size_t j : partners) {
      if (j <= k || pieces[j].empty() || !(std::fabs(areas[k] - areas[j]) < kSameArea)) continue;
      if (!p) p = FindInteriorPoint(pieces[k]);
      if (IsPointInSegmentLoop(*p, pieces[j], false)) pieces[j].clear();
    }
  }
}

}  // namespace

void CombineLoopSets(const SegmentLoopList& a, const SegmentLoopList& b, OperandIndex& indexA, OperandIndex& indexB,
                     PointLoopList& candidates, bool singleList, const std::vector<DLDoubleRect>& boxesA,
                     const std::vector<DLDoubleRect>& boxesB) {
  WorkingList w;
  WorkingList w2;
  w.AddAll(a, boxesA, indexA);
  (singleList ? w : w2).AddAll(b, boxesB, indexB);
  SegmentLoopList finals;
  const bool combined = singleList ? CombineInOneList(w, finals) : CombineInTwoLists(w, w2, finals);
  if (!combined) return;

  // What is left in the lists is final too: pieces move there, the operands' loops are copied.
  for (WorkingList* list : {&w, &w2}) {
    for (size_t i = 0; i < list->loops.size(); ++i) {
      if (list->consumed[i]) continue;
      SegmentLoop store;
      const SegmentLoop& loop = list->Consume(i, store);
      finals.push_back(&loop == &store ? std::move(store) : loop);
    }
  }
  // The same piece may have come out of two pairs: a later piece of the same area (within
  // kSameArea) holding an inner point of an earlier one goes.
  RemoveRepeatedPieces(finals);
  // Each piece goes once its points are taken, making room for the next one's.
  for (SegmentLoop& loop : finals) {
    if (loop.empty()) continue;
    PointLoop points = ToPointLoop(loop);
    SegmentLoop().swap(loop);
    if (points.back().IsNotEqual(points.front())) points.push_back(points.front());
    candidates.push_back(std::move(points));
  }
}

}  // namespace OXU
