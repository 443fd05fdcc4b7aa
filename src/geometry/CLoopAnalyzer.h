// Boolean operations on two sets of closed outlines, answered as simple closed loops without
// holes for the nonzero winding rule.
#pragma once

#include <cstdint>

#include "geometry/Loops.h"

namespace OXU {

class OperandIndex;

enum class LoopOperation : int32_t {
  Intersection = 0,       // in A and in B
  Union = 1,              // in A or in B
  SymmetricDifference = 2,  // in exactly one of A and B
  Difference = 3,         // in A and not in B
};

// Construct with both operands, Analyze once, optionally TriangulateResult, then read the
// result loops.
class CLoopAnalyzer {
 public:
  // Every input loop must hold at least one point (std::out_of_range otherwise).
  CLoopAnalyzer(const PointLoopList& a, const PointLoopList& b);

  // True when the outcome is not empty.
  bool Analyze(LoopOperation operation);
  // Cuts the result loops into triangles; true when the result held a loop.
  bool TriangulateResult();

  const PointLoopList& GetResultLoops() const { return resultLoops_; }
  PointLoopList TakeResultLoops() { return std::move(resultLoops_); }

 private:
  void KeepCandidates(PointLoopList& candidates, LoopOperation operation, OperandIndex& a, OperandIndex& b);
  bool IntersectWithRectangle(const std::vector<DLDoubleRect>& boxesA, std::vector<DLDoubleRect>& boxesB);
  void ApplyFallback(LoopOperation operation, const std::vector<DLDoubleRect>& boxesA,
                     const std::vector<DLDoubleRect>& boxesB);
  void IntersectionFallback(const std::vector<DLDoubleRect>& boxesA, const std::vector<DLDoubleRect>& boxesB);

  SegmentLoopList loopsA_;
  SegmentLoopList loopsB_;
  PointLoopList resultLoops_;
};

}  // namespace OXU
