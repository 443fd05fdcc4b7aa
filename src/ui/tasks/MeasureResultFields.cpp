/*
 * Decides from the control id, the tool and the offers whether one item of the results bar is
 * visible. It keeps no state, so the answer has to be asked for again whenever the tool, the
 * category or the snapping offer changes. The lists of value fields and icons have to agree, or a
 * number would stand without its icon.
 */
#include "ui/tasks/MeasureResultFields.h"

#include <initializer_list>

#include "ui/tasks/MeasureTools.h"

namespace OXU::MeasureResultFields {
namespace {

namespace T = MeasureTools;

bool OneOf(int tool, std::initializer_list<int> tools) {
  for (int each : tools)
    if (each == tool) return true;
  return false;
}

}  // namespace

bool IsShown(int32_t controlId, int tool, const Offers& offers) {
  // The takeoff check boxes follow the category, not the tool.
  if (controlId == kNegativeArea) return offers.subtractiveAreas && (!offers.hasCategory || offers.areaCategory);
  // Both takeoff boxes are answered before the tool test below, which hides everything else for a
  // tool that doesn't measure.
  if (controlId == kShowLeader) return offers.hasCategory;
  if (!T::IsMeasureTool(tool)) return false;
  switch (controlId) {
    // Takeoff polylines and polygons show their total but not the first value, so kLengthIcon
    // leaves them out too.
    case kFirstValue: return !OneOf(tool, {T::kTakeoffPolyline, T::kTakeoffPolygon, T::kTakeoffCount});
    case kSecondValue: return !OneOf(tool, {T::kCount, T::kTakeoffCount});
    case kThirdValue:
      return OneOf(tool, {T::kPolygon, T::kRectangle, T::kCircle, T::kTakeoffPolygon, T::kTakeoffRectangle,
                          T::kTakeoffCircle});
    case kRectangleAreaIcon:
    case kHeightIcon: return OneOf(tool, {T::kRectangle, T::kTakeoffRectangle});
    case kCursor:
    // kTakeoffCount isn't listed, so it keeps the cursor while its three value fields are hidden.
    case kCursorIcon: return !OneOf(tool, {T::kTakeoffLine, T::kTakeoffPolyline, T::kTakeoffPolygon,
                                           T::kTakeoffRectangle, T::kTakeoffCircle});
    case kTotalIcon: return OneOf(tool, {T::kPolyline, T::kTakeoffPolyline});
    case kPolygonAreaIcon:
    case kPerimeterIcon: return OneOf(tool, {T::kPolygon, T::kTakeoffPolygon});
    case kLengthIcon:
      return OneOf(tool, {T::kLine, T::kPolygon, T::kRectangle, T::kPolyline, T::kTakeoffLine, T::kTakeoffRectangle});
    case kCountIcon:
    case kRemoveLastCount:
    case kRemoveAllCounts: return tool == T::kCount;
    case kCircumferenceIcon:
    case kRadiusIcon:
    case kCircleAreaIcon: return OneOf(tool, {T::kCircle, T::kTakeoffCircle});
    case kAngleIcon: return OneOf(tool, {T::kLine, T::kTakeoffLine});
    case kSnap: return offers.snapping && !OneOf(tool, {T::kCount, T::kTakeoffCount});
    // An id without a case shows for every measuring tool.
    default: return true;
  }
}

}  // namespace OXU::MeasureResultFields
