// The mouse tools that measure: the calibrate tool, the plain measuring tools, which only show
// their values, and the takeoff tools, which make measurement markups of a takeoff category.
#pragma once

#include <cstdint>

#include "markup/model/RedlineElementTypes.h"

namespace OXU::MeasureTools {

inline constexpr int kSelect = 10;
inline constexpr int kCalibrate = 6, kLine = 7, kPolygon = 8, kRectangle = 9, kCount = 32, kPolyline = 35,
                     kCircle = 37;
inline constexpr int kTakeoffLine = 42, kTakeoffPolyline = 43, kTakeoffPolygon = 44, kTakeoffRectangle = 45,
                     kTakeoffCircle = 46, kTakeoffCount = 47;

inline bool IsTakeoffTool(int tool) { return tool >= kTakeoffLine && tool <= kTakeoffCount; }

inline bool IsMeasureTool(int tool) {
  switch (tool) {
    case kCalibrate:
    case kLine:
    case kPolygon:
    case kRectangle:
    case kCount:
    case kPolyline:
    case kCircle: return true;
    default: return IsTakeoffTool(tool);
  }
}

// The takeoff tool that makes measurement markups of the type; 0 for other types.
inline int TakeoffToolOfMarkupType(int32_t type) {
  switch (type) {
    case kRedlineMeasureLine: return kTakeoffLine;
    case kRedlineMeasurePolyline: return kTakeoffPolyline;
    case kRedlineMeasurePolygon:
    case kRedlineMeasureRectangle: return kTakeoffPolygon;
    case kRedlineMeasureCircle: return kTakeoffCircle;
    case kRedlineMeasureCount: return kTakeoffCount;
    default: return 0;
  }
}

}  // namespace OXU::MeasureTools
