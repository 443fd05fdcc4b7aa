// Which controls of the measure results bar show for the measuring tool in use: each value field
// and its icon for the shapes that have that value, the count buttons for the count tool, and the
// three check boxes by what the view and the takeoff category offer.
#pragma once

#include <cstdint>

namespace OXU::MeasureResultFields {

// The bar's dialog items.
inline constexpr int32_t kFirstValue = 2903, kSecondValue = 2904, kThirdValue = 2905, kCursor = 2906;
inline constexpr int32_t kTotalIcon = 2953, kRectangleAreaIcon = 2954, kPolygonAreaIcon = 2955,
                         kPerimeterIcon = 2956, kHeightIcon = 2957, kLengthIcon = 2958, kCursorIcon = 2959,
                         kCountIcon = 2960, kCircumferenceIcon = 2961, kRadiusIcon = 2962, kCircleAreaIcon = 2963,
                         kAngleIcon = 2964;
inline constexpr int32_t kRemoveLastCount = 2969, kRemoveAllCounts = 2970;
inline constexpr int32_t kSnap = 241, kNegativeArea = 3026, kShowLeader = 3028;

// What besides the tool decides the check boxes.
struct Offers {
  bool snapping = false;
  // The default markup properties allow subtractive areas.
  bool subtractiveAreas = false;
  bool hasCategory = false;
  bool areaCategory = false;
};

bool IsShown(int32_t controlId, int tool, const Offers& offers);

}  // namespace OXU::MeasureResultFields
