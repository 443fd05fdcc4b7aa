/*
 * Appends points to one array and keeps its planned capacity in a separate count that decides when
 * to reserve.
 */
#include "geometry/CSimplePathifier.h"

#include <algorithm>

namespace OXU {

void CSimplePathifier::AddPoint(const DLPoint& p) {
  if (GetCount() == capacity_) {
    // From zero the capacity goes 10, 20 and so on to 60, then 72, as a fifth of 60 exceeds 10.
    capacity_ += std::max(10, static_cast<int32_t>(0.2 * static_cast<double>(GetCount())));
    points_.reserve(static_cast<size_t>(capacity_));
  }
  points_.push_back(p);
}

void CSimplePathifier::EndFigure(bool close) {
  if (close && !points_.empty()) AddPoint(points_.front());
}

void CSimplePathifier::Reset() {
  std::vector<DLPoint>().swap(points_);
  capacity_ = 0;
}

}  // namespace OXU
