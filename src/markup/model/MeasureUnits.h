// The codes every measured value shares: measuring systems, display units and the two
// precisions, the names they are written and shown under, and the conversion between units.
// Lengths and areas arrive in inches and square inches; one inch is 1/0.3937 centimetres, the
// bridge every conversion of the viewer uses.
#pragma once

#include <cstdint>

namespace OXU::Measure {

enum System : int32_t { kArchitectural = 0, kEnglish = 1, kMetric = 2, kUnitless = 3 };
enum Unit : int32_t {
  kInches = 0,
  kFeet = 1,
  kMetres = 2,
  kMillimetres = 3,
  kCentimetres = 4,
  kMiles = 5,
  kKilometres = 6,
  kNoUnit = 7,
  kYards = 8,
};
enum Kind : int32_t { kLength = 0, kArea = 1, kCount = 2 };

constexpr int32_t kSystemCount = 4;
constexpr int32_t kUnitCount = 9;
constexpr int32_t kDecimalPrecisionCount = 6;
constexpr int32_t kFractionPrecisionCount = 5;
constexpr double kInchesPerCentimetre = 0.3937;

bool IsMetricUnit(int32_t unit);
// Whether the system shows values in the unit: metric units for the metric system, none for the
// unitless one, inches, feet, miles and yards for the two English systems.
bool SystemAllowsUnit(int32_t system, int32_t unit);
// The abbreviation shown after a value ("in", "ft", "m", "mm", "cm", "mi", "km", "yd"); empty for
// no unit or an unknown code.
const char16_t* UnitAbbreviation(int32_t unit);
// "1", "0.1" ... "0.00001" for the decimal precisions 0 to 5; null outside them.
const char16_t* DecimalPrecisionText(int32_t precision);
// "1", "1/2", "1/4", "1/8", "1/16" for the fraction precisions 0 to 4; null outside them.
const char16_t* FractionPrecisionText(int32_t precision);
// The code of a text of the table, or -1.
int32_t UnitFromAbbreviation(const char16_t* text);
int32_t DecimalPrecisionFromText(const char16_t* text);
int32_t FractionPrecisionFromText(const char16_t* text);
// The value (a length for power 1, an area for power 2) from one unit into another; unitless
// and unknown codes count as inches.
double ConvertUnits(int32_t from, int32_t to, int power, double value);
// Whether a value may serve as a scale factor: above 0 and finite.
bool IsUsableScaleFactor(double factor);

}  // namespace OXU::Measure
