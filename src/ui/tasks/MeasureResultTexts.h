// The texts of the measure results bar for one measurement: the three value fields and the
// cursor position, scaled to the page (plain tools) or to the takeoff category (takeoff tools)
// and formatted by the measurement manager. Kept apart from the bar so that a settings change
// can write remembered values again and the values can be checked without windows.
#pragma once

#include "foundation/DLString.h"
#include "markup/model/CMeasureCategory.h"
#include "ui/tasks/IMeasureBarsOwner.h"

namespace OXU {

class MeasurementManager;

struct MeasureResultTexts {
  DLString first, second, third, cursor;
};

// A plain tool's values on page `page` (an index from 0): lengths times the page's scale factor
// in the page's unit, the area likewise squared; the angle in degrees from 0 to 360.
MeasureResultTexts FormatPlainResults(int tool, const MeasuredValues& values, const MeasurementManager& manager,
                                      int page);
// A takeoff tool's values: lengths times `factor`, the area times its square, each in the
// category's unit as value text, a blank and the unit text; the angle with the decimals of the
// first page. Without a category the value fields stay empty.
MeasureResultTexts FormatTakeoffResults(int tool, const MeasuredValues& values, const MeasurementManager& manager,
                                        const MeasureUnitSettings* category, double factor);

}  // namespace OXU
