// The loops of one operand of the loop analyzer, each indexed for point-in-loop tests when first
// asked about: the overlay that places its pieces and the analyzer that keeps the candidates
// share one index per loop, so that neither builds it again.
#pragma once

#include <optional>
#include <span>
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
  // For each point, whether it lies inside any of the loops; each loop is asked only about the
  // points no loop before it holds.
  std::vector<bool> InsideAnyOf(std::span<const DLDoublePoint> points) {
    std::vector<bool> inside(points.size(), false);
    std::vector<DLDoublePoint> asked;
    std::vector<size_t> askedAt;
    for (size_t i = 0; i < loops_.size(); ++i) {
      asked.clear();
      askedAt.clear();
      for (size_t k = 0; k < points.size(); ++k) {
        if (inside[k]) continue;
        asked.push_back(points[k]);
        askedAt.push_back(k);
      }
      if (asked.empty()) break;
      const std::vector<bool> held = At(i).ContainsEach(asked, false);
      for (size_t j = 0; j < asked.size(); ++j) {
        if (held[j]) inside[askedAt[j]] = true;
      }
    }
    return inside;
  }

 private:
  const SegmentLoopList& loops_;
  std::vector<std::optional<SegmentLoopIndex>> indexes_;
};

}  // namespace OXU
