/*
 * Maps a numeric segment kind to a newly allocated, default-constructed evaluatable segment and
 * reports the memory reckoned for it. The switch picks the concrete class, and Make then does both
 * jobs from that one type, so the size and the object cannot disagree.
 */
#include <algorithm>

#include "geometry/CEvaluatableBezierSegment.h"
#include "geometry/CEvaluatableCubicBezierSegment.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatablePolyCubicBezierSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {

namespace {

// What the allocator adds to each object: its header, rounded to its alignment.
constexpr int64_t kAllocationOverhead = 16;

template <class Segment>
constexpr int64_t Footprint() {
  // Counts the object, the allocator's share and the owning pointer: with 8-byte pointers, a
  // 40-byte segment gives 40 + 16 + 8 = 64.
  return sizeof(Segment) + kAllocationOverhead + sizeof(std::unique_ptr<CEvaluatableSegment>);
}

template <class Segment>
std::unique_ptr<CEvaluatableSegment> Make(int64_t* footprint) {
  if (footprint) *footprint = Footprint<Segment>();
  return std::make_unique<Segment>();
}

}  // namespace

int64_t SmallestSegmentFootprint() {
  // A class added to the switch below belongs in this list too, or the minimum may come out too
  // high.
  return std::min({Footprint<CEvaluatableLineSegment>(), Footprint<CEvaluatablePolyLineSegment>(),
                   Footprint<CEvaluatableCubicBezierSegment>(), Footprint<CEvaluatablePolyCubicBezierSegment>(),
                   Footprint<CEvaluatableBezierSegment>(), Footprint<CEvaluatableElipticalArcSegment>()});
}

std::unique_ptr<CEvaluatableSegment> CreateSegment(int32_t kind, int64_t* footprint) {
  switch (kind) {
    case kLineSegment: return Make<CEvaluatableLineSegment>(footprint);
    case kPolyLineSegment: return Make<CEvaluatablePolyLineSegment>(footprint);
    case kCubicBezierSegment: return Make<CEvaluatableCubicBezierSegment>(footprint);
    case kPolyCubicBezierSegment: return Make<CEvaluatablePolyCubicBezierSegment>(footprint);
    case kBezierSegment: return Make<CEvaluatableBezierSegment>(footprint);
    case kEllipticalArcSegment: return Make<CEvaluatableElipticalArcSegment>(footprint);
    // An unknown kind leaves *footprint unwritten.
    default: return nullptr;
  }
}

}  // namespace OXU
