#include "geometry/CEvaluatableBezierSegment.h"
#include "geometry/CEvaluatableCubicBezierSegment.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatablePolyCubicBezierSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {

std::unique_ptr<CEvaluatableSegment> CreateSegment(int32_t kind) {
  switch (kind) {
    case kLineSegment: return std::make_unique<CEvaluatableLineSegment>();
    case kPolyLineSegment: return std::make_unique<CEvaluatablePolyLineSegment>();
    case kCubicBezierSegment: return std::make_unique<CEvaluatableCubicBezierSegment>();
    case kPolyCubicBezierSegment: return std::make_unique<CEvaluatablePolyCubicBezierSegment>();
    case kBezierSegment: return std::make_unique<CEvaluatableBezierSegment>();
    case kEllipticalArcSegment: return std::make_unique<CEvaluatableElipticalArcSegment>();
    default: return nullptr;
  }
}

}  // namespace OXU
