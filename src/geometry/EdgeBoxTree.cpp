/*
 * Widens one edge's box and, on the way down from the root, the box of each run holding that edge.
 */
#include "geometry/EdgeBoxTree.h"

#include <algorithm>

namespace OXU {

void EdgeBoxTree::Grow(size_t edge, const DLDoublePoint& p) {
  size_t first = 0;
  size_t end = count_;
  while (end - first > 1) {
    const size_t middle = MiddleOf(first, end);
    boxes_[2 * middle - 1].AddPoint(p);
    if (edge < middle) {
      end = middle;
    } else {
      first = middle;
    }
  }
  boxes_[2 * edge].AddPoint(p);
}

}  // namespace OXU
