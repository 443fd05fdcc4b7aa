// Evaluatable paths: a loop list holds loops, a loop holds segments in path order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/CEvaluatableSegment.h"

namespace OXU {

class CEvaluatableLoop {
 public:
  CEvaluatableLoop() = default;
  CEvaluatableLoop(const CEvaluatableLoop& other);
  CEvaluatableLoop& operator=(const CEvaluatableLoop& other);
  CEvaluatableLoop(CEvaluatableLoop&&) noexcept = default;
  CEvaluatableLoop& operator=(CEvaluatableLoop&&) noexcept = default;

  bool IsClosed() const { return closed_; }
  void SetClosed(bool closed) { closed_ = closed; }
  const std::vector<std::unique_ptr<CEvaluatableSegment>>& GetSegments() const { return segments_; }
  void AddSegment(std::unique_ptr<CEvaluatableSegment> segment) { segments_.push_back(std::move(segment)); }

  // Every segment's emission in order.
  void Emit(CPointCollector& collector, float tolerance) const;
  // The bounds of all segments; an empty loop leaves out unchanged.
  void GetExtents(DLRect& out) const;
  // The same over the segments whose extents have a width or a height.
  void GetNonDegenerateExtents(DLRect& out) const;
  // A single polyline answers by its shoelace sum (no closing pair); any other loop is clockwise.
  bool IsClockwise() const;
  void Transform(const DLMatrix& m);
  // Closed byte, segment count, kind bytes and payloads. A count below zero or a kind outside
  // 0 to 5 marks the file as ended; segments before the unknown kind keep their payloads.
  // Each segment spends the memory it takes (its object, not yet its points) of the budget, in
  // bytes; running out of it marks the file as ended too.
  void Read(DLBinaryInFile& file, int64_t& memoryBudget);
  void Write(DLBinaryOutFile& file) const;
  int32_t GetRecordSize() const;

 private:
  std::vector<std::unique_ptr<CEvaluatableSegment>> segments_;
  bool closed_ = false;
};

class CEvaluatableLoopList {
 public:
  std::vector<CEvaluatableLoop>& GetLoops() { return loops_; }
  const std::vector<CEvaluatableLoop>& GetLoops() const { return loops_; }

  void Transform(const DLMatrix& m);
  // The bounds of the loops whose extents have a width or a height; false when there is none.
  bool GetExtents(DLRect& out) const;
  // Loop count and loops; reading appends to the list. Every loop and segment spends the memory
  // it takes of the budget, in bytes: a file whose small records announce millions of them ends
  // (as damaged) once it is spent, and the caller sees the budget below zero.
  void Read(DLBinaryInFile& file, int64_t& memoryBudget);
  void Read(DLBinaryInFile& file) {
    int64_t unbounded = INT64_MAX;
    Read(file, unbounded);
  }
  void Write(DLBinaryOutFile& file) const;
  int32_t GetRecordSize() const;

 private:
  std::vector<CEvaluatableLoop> loops_;
};

}  // namespace OXU
