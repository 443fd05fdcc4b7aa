// A tree of boxes over a sequence of edges, for finding, in their order, the edges that may
// come near a probe. Each node holds the box of a run of consecutive edges: the edges of an
// outline follow one another through space, so a probe passes over most runs at once.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/DLDoublePoint.h"

namespace OXU {

class EdgeBoxTree {
 public:
  EdgeBoxTree() = default;
  explicit EdgeBoxTree(const std::vector<DLDoubleRect>& boxes);

  size_t Size() const { return count_; }
  // The box holding every edge; meaningless without edges.
  const DLDoubleRect& Bounds() const { return boxes_[1]; }
  // Widens the box of one edge, and those of the runs holding it, to hold the point.
  void Grow(size_t edge, const DLDoublePoint& p);

  // Calls visit(i) in increasing order for each edge i whose box `near` accepts, along with
  // the boxes of every run holding it; stops early when visit answers false (and then answers
  // false). `near` is asked as the walk goes, so it may change its mind between visits.
  template <class Near, class Visit>
  bool Walk(Near&& near, Visit&& visit) const {
    return count_ == 0 || WalkNode(1, 0, width_, near, visit);
  }

 private:
  template <class Near, class Visit>
  bool WalkNode(size_t node, size_t first, size_t end, Near& near, Visit& visit) const {
    if (first >= count_ || !near(boxes_[node])) return true;
    if (end - first == 1) return visit(first);
    const size_t middle = first + (end - first) / 2;
    return WalkNode(2 * node, first, middle, near, visit) && WalkNode(2 * node + 1, middle, end, near, visit);
  }

  size_t count_ = 0;
  size_t width_ = 0;  // leaves: a power of two, at least count_
  // Root at 1; node n holds runs 2n and 2n + 1; edge i is leaf width_ + i.
  std::vector<DLDoubleRect> boxes_;
};

}  // namespace OXU
