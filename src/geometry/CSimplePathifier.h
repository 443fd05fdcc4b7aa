// Gathers every point of a path into one array, in arrival order.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/CPathifier.h"

namespace OXU {

class CSimplePathifier : public CPathifier {
 public:
  void AddPoint(const DLPoint& p) override;
  // Closing repeats the very first point collected since construction or Reset, not the
  // first point of the figure.
  void EndFigure(bool close) override;

  void Reset();
  const DLPoint* GetPoints() const { return points_.data(); }
  int32_t GetCount() const { return static_cast<int32_t>(points_.size()); }
  int32_t GetCapacity() const { return capacity_; }

 private:
  std::vector<DLPoint> points_;
  // Grows by the larger of 10 and a fifth of the count, so long outlines reallocate rarely.
  int32_t capacity_ = 0;
};

}  // namespace OXU
