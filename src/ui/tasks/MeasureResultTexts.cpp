/*
 * Turns one measurement in drawing inches into the bar's texts. Both public functions build small
 * formatters for length, area and angle and hand them to FillByShape, which alone knows which
 * value belongs in which field. Plain tools take scale and unit from the page, takeoff tools from
 * the factor and category passed in. Nothing is kept between calls, so the same values can be
 * formatted again after a settings change.
 */
#include "ui/tasks/MeasureResultTexts.h"

#include <cstdio>

#include "ui/tasks/MeasureTools.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {
namespace {

namespace T = MeasureTools;

// The controller measures angles from -180 to 180 degrees; the bar shows them from 0 to 360.
double ShownAngle(double degrees) { return degrees < 0 ? degrees + 360.0 : degrees; }

DLString Number(const MeasurementManager& manager, int page, double value) {
  DLString text;
  manager.FormatNumber(value, page, text);
  return text;
}

DLString CursorText(const DLString& x, const DLString& y) {
  DLString text = x;
  text += u" : ";
  text += y;
  return text;
}

DLString CountText(int count) {
  char digits[16];
  // Sixteen bytes hold the longest 32-bit int, "-2147483648", with its terminator.
  std::snprintf(digits, sizeof digits, "%d", count);
  return DLString(digits);
}

// The texts by shape; `length`, `area` and `angle` write one value of the tool's kind.
template <typename Length, typename Area, typename Angle>
void FillByShape(int tool, const MeasuredValues& v, MeasureResultTexts& out, Length length, Area area, Angle angle) {
  switch (tool) {
    case T::kCalibrate:
    case T::kLine:
    case T::kTakeoffLine:
      out.first = length(v.length);
      // An angle of -90 is shown as 270; 0 to 180 stay as they are.
      out.second = angle(ShownAngle(v.angle));
      break;
    case T::kPolygon:
    case T::kTakeoffPolygon:
      out.first = length(v.length);
      out.second = length(v.total);
      out.third = area(v.area);
      break;
    case T::kRectangle:
    case T::kTakeoffRectangle:
      out.first = length(v.width);
      out.second = length(v.height);
      out.third = area(v.area);
      break;
    case T::kPolyline:
    case T::kTakeoffPolyline:
      out.first = length(v.length);
      out.second = length(v.total);
      break;
    case T::kCircle:
    case T::kTakeoffCircle:
      out.first = length(v.length);
      out.second = length(v.total);
      out.third = area(v.area);
      break;
    case T::kCount: out.first = CountText(v.count); break;
    // Tools without a case, kTakeoffCount among them, leave all three fields empty; the cursor
    // text is set by the callers.
    default: break;
  }
}

}  // namespace

MeasureResultTexts FormatPlainResults(int tool, const MeasuredValues& values, const MeasurementManager& manager,
                                      int page) {
  const double f = manager.GetPageScaleFactor(page);
  // The second argument is the dimension: 1 for lengths, 2 for areas.
  auto inUnit = [&](double inches) { return manager.ConvertFromInches(page, 1, inches * f); };
  MeasureResultTexts out;
  out.cursor = CursorText(Number(manager, page, inUnit(values.x)), Number(manager, page, inUnit(values.y)));
  // Areas take the factor twice. At factor 10 a rectangle of 2 by 3 inches measures 20 by 30, and
  // its area of 6 becomes 600.
  FillByShape(
      tool, values, out, [&](double inches) { return manager.FormatLengthText(page, inUnit(inches)); },
      [&](double squareInches) { return manager.FormatAreaText(page, manager.ConvertFromInches(page, 2, squareInches) * f * f); },
      [&](double degrees) { return Number(manager, page, degrees); });
  return out;
}

MeasureResultTexts FormatTakeoffResults(int tool, const MeasuredValues& values, const MeasurementManager& manager,
                                        const MeasureUnitSettings* category, double factor) {
  auto valueText = [&](int kind, double inches) {
    DLString value, unit;
    manager.FormatMeasureValue(category, kind, inches, value, unit);
    return value;
  };
  auto withUnit = [&](int kind, double inches) {
    DLString value, unit;
    manager.FormatMeasureValue(category, kind, inches, value, unit);
    // Returning early avoids a trailing blank when there is no category to name a unit.
    if (category == nullptr) return value;
    value += u" ";
    value += unit;
    return value;
  };
  MeasureResultTexts out;
  // The cursor drops the unit, which would otherwise appear twice around the colon.
  out.cursor = CursorText(valueText(1, values.x * factor), valueText(1, values.y * factor));
  // No page is passed in, so angles are formatted with page index 0.
  FillByShape(
      tool, values, out, [&](double inches) { return withUnit(1, inches * factor); },
      [&](double squareInches) { return withUnit(2, squareInches * factor * factor); },
      [&](double degrees) { return Number(manager, 0, degrees); });
  return out;
}

}  // namespace OXU
