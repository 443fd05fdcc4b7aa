#include "geometry/EdgeBoxTree.h"

#include <algorithm>
#include <bit>

namespace OXU {

EdgeBoxTree::EdgeBoxTree(const std::vector<DLDoubleRect>& boxes) : count_(boxes.size()), width_(1) {
  while (width_ < count_) width_ *= 2;
  boxes_.resize(2 * width_);
  std::copy(boxes.begin(), boxes.end(), boxes_.begin() + static_cast<std::ptrdiff_t>(width_));
  // A run's box holds the boxes of its edges; runs past the last edge are never entered.
  for (size_t node = width_ - 1; node >= 1; --node) {
    DLDoubleRect& box = boxes_[node];
    box = boxes_[2 * node];
    const size_t right = 2 * node + 1;
    const size_t rightFirstEdge = (right << (std::bit_width(width_) - std::bit_width(right))) - width_;
    if (rightFirstEdge < count_) {
      const DLDoubleRect& other = boxes_[right];
      box.minX = std::min(box.minX, other.minX);
      box.maxX = std::max(box.maxX, other.maxX);
      box.minY = std::min(box.minY, other.minY);
      box.maxY = std::max(box.maxY, other.maxY);
    }
  }
}

void EdgeBoxTree::Grow(size_t edge, const DLDoublePoint& p) {
  for (size_t node = width_ + edge; node >= 1; node /= 2) boxes_[node].AddPoint(p);
}

}  // namespace OXU
