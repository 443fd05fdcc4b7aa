// A tree of boxes over a sequence of edges, for finding, in their order, the edges that may
// come near a probe. Each node holds the box of a run of consecutive edges: the edges of an
// outline follow one another through space, so a probe passes over most runs at once.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/DLDoublePoint.h"

namespace OXU {

class EdgeBoxTree {
 public:
  EdgeBoxTree() = default;
  // The tree over `count` edges, edge i held by boxOf(i).
  template <class BoxOf>
  EdgeBoxTree(size_t count, BoxOf&& boxOf) : count_(count) {
    if (count_ == 0) return;
    boxes_.resize(2 * count_ - 1);
    // A sum of the coordinates is not a number when one of them is not (or when infinities of
    // both signs meet, which only costs the shortcut): one test per box, without a branch.
    bool numbers = true;
    // The runs are joined in one pass over the edges: the edge that ends a run's right half
    // closes it. At each height, the box of the last whole run there that is a left half and
    // still waits for its right one.
    DLDoubleRect waiting[64];
    for (size_t i = 0; i < count_; ++i) {
      DLDoubleRect run = boxOf(i);
      boxes_[2 * i] = run;
      numbers &= !std::isnan(run.minX + run.maxX + run.minY + run.maxY);
      const size_t end = i + 1;
      int height = 0;
      for (; ((end >> height) & 1) == 0; ++height) {
        const size_t middle = end - (size_t{1} << height);
        run = UnionOf(waiting[height], run);
        boxes_[2 * middle - 1] = run;
      }
      waiting[height] = run;
    }
    runsHoldEdges_ = numbers;
    // The runs the end cuts short: those left waiting (one per set bit of the count, the
    // highest first), each joined with all the runs after it.
    int height = std::countr_zero(count_);
    DLDoubleRect rest = waiting[height];
    size_t restFirst = count_ - (size_t{1} << height);
    for (++height; (count_ >> height) != 0; ++height) {
      if (((count_ >> height) & 1) == 0) continue;
      rest = UnionOf(waiting[height], rest);
      boxes_[2 * restFirst - 1] = rest;
      restFirst -= size_t{1} << height;
    }
  }

  size_t Size() const { return count_; }
  // The box of every edge, as widened so far; only for a tree of at least one edge.
  const DLDoubleRect& Bounds() const { return boxes_[NodeOf(0, count_)]; }
  // The box of one edge, as widened so far.
  const DLDoubleRect& BoxOf(size_t edge) const { return boxes_[2 * edge]; }
  // True when every run's box is known to hold the boxes of its edges, as it does unless an
  // edge's box has a coordinate that is not a number (which a run's box leaves out).
  bool RunsHoldTheirEdges() const { return runsHoldEdges_; }
  // Widens the box of one edge, and those of the runs holding it, to hold the point.
  void Grow(size_t edge, const DLDoublePoint& p);

  // Calls visit(i) in increasing order for each edge i whose box `near` accepts, along with
  // the boxes of every run holding it; stops early when visit answers false (and then answers
  // false). `near` is asked as the walk goes, so it may change its mind between visits.
  template <class Near, class Visit>
  bool Walk(Near&& near, Visit&& visit) const {
    return count_ == 0 || WalkNode(0, count_, near, visit);
  }

 private:
  // A run of more than one edge splits after the largest power of two of them that leaves at
  // least one on the right, so runs start at multiples of their size as in a tree over a power
  // of two leaves, without the runs that would hold no edge.
  static size_t MiddleOf(size_t first, size_t end) { return first + std::bit_floor(end - first - 1); }
  // The nodes lie in the order of a walk from left to right: edge i at 2i, and the run that
  // splits at m between the edges m - 1 and m, at 2m - 1; 2n - 1 nodes for n edges.
  static size_t NodeOf(size_t first, size_t end) { return end - first == 1 ? 2 * first : 2 * MiddleOf(first, end) - 1; }


  template <class Near, class Visit>
  bool WalkNode(size_t first, size_t end, Near& near, Visit& visit) const {
    if (!near(boxes_[NodeOf(first, end)])) return true;
    if (end - first == 1) return visit(first);
    const size_t middle = MiddleOf(first, end);
    return WalkNode(first, middle, near, visit) && WalkNode(middle, end, near, visit);
  }

  size_t count_ = 0;
  bool runsHoldEdges_ = true;
  std::vector<DLDoubleRect> boxes_;
};

}  // namespace OXU
