// One piece of an evaluatable path: it evaluates, measures, transforms, reverses, copies and
// emits itself into a point collector.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/CPointCollector.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"

class DLBinaryInFile;
class DLBinaryOutFile;

namespace OXU {

// The kind byte of the stored loop record.
enum SegmentKind : int32_t {
  kLineSegment = 0,
  kPolyLineSegment = 1,
  kCubicBezierSegment = 2,
  kPolyCubicBezierSegment = 3,
  kBezierSegment = 4,
  kEllipticalArcSegment = 5,
};

class CEvaluatableSegment {
 public:
  virtual ~CEvaluatableSegment() = default;

  int32_t GetKind() const { return kind_; }

  // The point at t in [0, 1].
  virtual void Evaluate(DLPoint& out, float t) const = 0;
  // The segment as points (curves flattened within tolerance, in the segment's own units) or,
  // for a collector that does not want points, as whole curves.
  virtual void Emit(CPointCollector& collector, float tolerance) const = 0;
  // The stored payload. A payload cut short keeps what arrived and leaves the file's end flag
  // set; callers check the file after the whole record.
  virtual void Read(DLBinaryInFile& file) = 0;
  virtual void Write(DLBinaryOutFile& file) const = 0;
  // Size of the stored payload in bytes.
  virtual int32_t GetSize() const = 0;
  // The bounds of the stored points (control points included); an empty segment leaves out.
  virtual void GetExtents(DLRect& out) const = 0;
  virtual std::unique_ptr<CEvaluatableSegment> Clone() const = 0;
  // Replaces the points of a polyline or chain of cubics; other kinds ignore it.
  virtual void SetPointVector(const std::vector<DLPoint>& /*points*/) {}
  virtual void Transform(const DLMatrix& m) = 0;
  // Runs the segment the other way.
  virtual void Reverse() = 0;

 protected:
  explicit CEvaluatableSegment(SegmentKind kind) : kind_(kind) {}
  CEvaluatableSegment(const CEvaluatableSegment&) = default;
  CEvaluatableSegment& operator=(const CEvaluatableSegment&) = default;

 private:
  int32_t kind_;
};

// An empty segment of the kind; null for a kind outside 0 to 5. `footprint`, when given, receives
// the memory the segment takes in a loop: its object, the allocator's share and its slot.
std::unique_ptr<CEvaluatableSegment> CreateSegment(int32_t kind, int64_t* footprint = nullptr);
// The least memory a segment of any kind takes in a loop.
int64_t SmallestSegmentFootprint();

}  // namespace OXU
