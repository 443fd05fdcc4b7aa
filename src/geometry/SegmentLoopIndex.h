// A loop prepared for many point-in-loop tests: the answers of IsPointInSegmentLoop, found from
// the edges near the point's ray. The loop's extent is cut into rows (bands across y) and
// columns (bands across x), each listing by number the edges (and gaps between edges, see
// ForEachLoopPiece) that reach into it, which stay in the loop itself; a test casts its ray
// along the shorter of its row and its column (the columns are built only once the rows have
// cost as much), and looks at that list alone. Every ray gives the same answer (see
// LoopRays.h), so the choice changes only the cost. The bands cost about as much as ten tests
// walking every edge, so the first few tests walk the edges and the bands are built when more
// follow. Points asked about together are answered in one pass over the edges, each edge
// meeting only the points level with it: where few edges reach each height, that costs a few
// hundred points less than the bands. A loop whose edges crowd the heights, or that is asked
// about in many batches, builds its bands after all.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/Loops.h"

namespace OXU {

class SegmentLoopIndex {
 public:
  // The loop must outlive this.
  explicit SegmentLoopIndex(const SegmentLoop& loop) : loop_(loop) {}

  bool Contains(const DLDoublePoint& p, bool onBoundary) const;
  // Contains for each of the points, in their order.
  std::vector<bool> ContainsEach(std::span<const DLDoublePoint> points, bool onBoundary) const;
  const SegmentLoop& Loop() const { return loop_; }

 private:
  // Bands of equal width over one axis, each listing in order the numbers of the loop's pieces
  // within the edge tolerance of it.
  class Bands {
   public:
    Bands() = default;
    // The bands over the loop's `pieceCount` pieces; `across` gives a point's coordinate on the
    // banded axis, from `low` to `high`; `reach` is the sum of the pieces' extents along it.
    template <class Across>
    Bands(const SegmentLoop& loop, size_t pieceCount, double low, double high, double reach, Across across);
    std::span<const uint32_t> At(double v) const;

   private:
    uint32_t BandOf(double v) const;

    double low_ = 0.0;
    double bandsPerUnit_ = 0.0;
    size_t count_ = 1;
    std::vector<uint32_t> firsts_;  // band k lists pieces_[firsts_[k]] up to pieces_[firsts_[k + 1]]
    std::vector<uint32_t> pieces_;
  };

  void Band() const;
  void BandColumns() const;

  const SegmentLoop& loop_;
  mutable size_t tests_ = 0;
  mutable size_t passes_ = 0;  // batches answered in one pass over the edges
  mutable DLDoubleRect bounds_;
  mutable bool banded_ = false;  // never for an empty loop or coordinates that are not finite
  mutable Bands rows_;
  // What the columns are built from, kept from the rows' building, and the entries of the rows
  // walked before they are.
  mutable size_t pieceCount_ = 0;
  mutable double reachX_ = 0.0;
  mutable size_t rowEntriesWalked_ = 0;
  mutable bool columnsBanded_ = false;
  mutable Bands columns_;
};

// True when every segment start of `loop` lies inside the indexed container.
bool AllStartsInside(const SegmentLoop& loop, const SegmentLoopIndex& container, bool onBoundary);

}  // namespace OXU
