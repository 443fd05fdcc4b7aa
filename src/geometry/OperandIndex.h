// The loops of one operand of the loop analyzer, each indexed for point-in-loop tests when first
// asked about: the overlay that places its pieces and the analyzer that keeps the candidates
// share one index per loop, so that neither builds it again.
#pragma once

#include <optional>
#include <vector>

#include "geometry/Loops.h"
#include "geometry/SegmentLoopIndex.h"

namespace OXU {

class OperandIndex {
 public:
  // The loops must outlive this and stay unchanged while it is asked.
  explicit OperandIndex(const SegmentLoopList& loops) : loops_(loops), indexes_(loops.size()) {}
  OperandIndex(const OperandIndex&) = delete;
  OperandIndex& operator=(const OperandIndex&) = delete;

  size_t Size() const { return loops_.size(); }
  const SegmentLoopIndex& At(size_t i) {
    if (!indexes_[i]) indexes_[i].emplace(loops_[i]);
    return *indexes_[i];
  }
  bool InsideAny(const DLDoublePoint& p) {
    for (size_t i = 0; i < loops_.size(); ++i) {
      if (At(i).Contains(p, false)) return true;
    }
    return false;
  }

 private:
  const SegmentLoopList& loops_;
  std::vector<std::optional<SegmentLoopIndex>> indexes_;
};

}  // namespace OXU
