// Loops of doubles held as a clip outline, with the fill rule they are clipped by.
#pragma once

#include <memory>

#include "geometry/Loops.h"

namespace OXU {

// When a list is held it has at least one loop and every loop at least one point.
class ZODDoublePointLoopListHolder {
 public:
  ZODDoublePointLoopListHolder() = default;
  ZODDoublePointLoopListHolder(const ZODDoublePointLoopListHolder& other) : nonZeroWinding(other.nonZeroWinding) {
    Assign(other.loopList.get());
  }
  ZODDoublePointLoopListHolder& operator=(const ZODDoublePointLoopListHolder& other) {
    if (this != &other) {
      Assign(other.loopList.get());
      nonZeroWinding = other.nonZeroWinding;
    }
    return *this;
  }

  void Clear() { loopList.reset(); }
  // Deep copies of the non-empty loops; null clears.
  void Assign(const PointLoopList* source) {
    Clear();
    if (source == nullptr) return;
    auto copy = std::make_unique<PointLoopList>();
    for (const PointLoop& loop : *source) {
      if (!loop.empty()) copy->push_back(loop);
    }
    if (!copy->empty()) loopList = std::move(copy);
  }

  std::unique_ptr<PointLoopList> loopList;
  // True: filled and clipped by the nonzero winding rule; false: by the even-odd rule.
  bool nonZeroWinding = false;
};

}  // namespace OXU
