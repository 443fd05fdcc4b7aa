#include "geometry/EdgeBoxTree.h"

#include <algorithm>

namespace OXU {

// A run's box holds the boxes of its edges, the left run's taken first.
DLDoubleRect EdgeBoxTree::Build(size_t first, size_t end) {
  if (end - first == 1) return boxes_[2 * first];
  const size_t middle = MiddleOf(first, end);
  DLDoubleRect box = Build(first, middle);
  const DLDoubleRect other = Build(middle, end);
  box.minX = std::min(box.minX, other.minX);
  box.maxX = std::max(box.maxX, other.maxX);
  box.minY = std::min(box.minY, other.minY);
  box.maxY = std::max(box.maxY, other.maxY);
  boxes_[2 * middle - 1] = box;
  return box;
}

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
