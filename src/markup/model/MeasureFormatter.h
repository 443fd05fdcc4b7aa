// The label of a measured value: a length in inches or an area in square inches turned into the
// unit of its measure category and written with the category's precision, in decimals or, for
// the architectural system, as feet, inches and a binary fraction; a count as a whole number.
#pragma once

#include <optional>

#include "foundation/DLString.h"
#include "markup/model/CMeasureCategory.h"

namespace OXU {

class MeasureFormatter {
 public:
  // No category: every label is empty.
  explicit MeasureFormatter(const CMeasureCategory* category);
  explicit MeasureFormatter(const MeasureUnitSettings& settings) : settings_(settings) {}

  // The label by the category's kind: length, area, or the count cut to a whole number.
  DLString FormatMeasurement(double value) const;
  // The value in inches (power 1) or square inches (power 2) in the unit.
  static double ConvertFromInches(int32_t unit, int power, double value);

  // These take the value already in the category's unit.
  DLString LengthText(double value) const;
  DLString AreaText(double value) const;
  DLString DecimalText(double value) const;
  DLString ArchitecturalText(double value) const;

  // The value rounded to the places (0 to 5; others give 3), "-" before a negative, "." as the
  // decimal point and trailing zeros kept.
  static DLString DecimalText(double value, int32_t precision);
  // The value in the unit as big unit, small unit and a fraction of the small unit in steps of
  // 1/2 to 1/16 by the fraction precision (whole small units for others): inches alone, feet
  // and inches, yards and feet or miles and yards; empty for the metric units and none.
  static DLString ArchitecturalText(double value, int32_t unit, int32_t fractionPrecision);
  // The value cut toward zero to a whole number.
  static DLString CountText(double value);
  // The unit after a decimal length: metric units by name ("m" for the rest), none unitless,
  // else "in", "mi", "yd" by name and "ft" for the rest.
  static const char16_t* LengthUnitText(int32_t system, int32_t unit);
  // "sq." unitless, else "sq. " and the unit as for lengths (feet and inches never show here).
  static DLString AreaUnitText(int32_t system, int32_t unit);

 private:
  int32_t Kind() const { return settings_->values[0]; }
  int32_t Unit() const { return settings_->values[1]; }
  int32_t System() const { return settings_->values[2]; }
  int32_t FractionPrecision() const { return settings_->values[3]; }
  int32_t DecimalPrecision() const { return settings_->values[4]; }

  std::optional<MeasureUnitSettings> settings_;
};

}  // namespace OXU
