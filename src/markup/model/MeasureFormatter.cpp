/*
 * Turns a measured value into its label. FormatMeasurement picks the path by the category's kind,
 * converts lengths with power 1 and areas with power 2, and leaves counts unconverted; the text
 * methods then add digits and unit. The member overloads only supply the settings to the static
 * ones, which do the actual writing. Without settings the member text methods answer an empty
 * string before any setting is read.
 */
#include "markup/model/MeasureFormatter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "markup/model/MeasureUnits.h"

namespace OXU {

namespace {

using namespace Measure;

// The unit shown after an English value: inches, miles and yards by name, feet for the rest.
const char16_t* EnglishUnitText(int32_t unit) {
  return unit == kInches || unit == kMiles || unit == kYards ? UnitAbbreviation(unit) : u"ft";
}

const char16_t* MetricUnitText(int32_t unit) {
  return unit == kMillimetres || unit == kCentimetres || unit == kKilometres ? UnitAbbreviation(unit) : u"m";
}

DLString Decimal(uint64_t value) {
  char buffer[24];
  // The largest 64-bit value has 20 digits, so the buffer suffices. to_chars writes no terminating
  // zero, which is why the loop runs to its end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  DLString text;
  for (const char* c = buffer; c < end; ++c) text += *c;
  return text;
}

// Whole steps of 1/denominator of the small unit, rounded half up; counts beyond 64 bits stop
// at the largest that fits.
uint64_t CountSteps(double smallUnits, uint64_t denominator) {
  const double steps = std::floor(static_cast<double>(denominator) * smallUnits + 0.5);
  // The negated comparison also catches NaN, which would pass a plain "steps <= 0" test and reach
  // the cast. Negative values count as 0 steps.
  if (!(steps > 0.0)) return 0;
  if (steps >= 18446744073709549568.0) return std::numeric_limits<uint64_t>::max() / 16;
  return static_cast<uint64_t>(steps);
}

}  // namespace

MeasureFormatter::MeasureFormatter(const CMeasureCategory* category) {
  if (category != nullptr) settings_ = category->GetUnitSettings();
}

double MeasureFormatter::ConvertFromInches(int32_t unit, int power, double value) {
  return ConvertUnits(kInches, unit, power, value);
}

DLString MeasureFormatter::FormatMeasurement(double value) const {
  if (!settings_) return DLString();
  switch (Kind()) {
    case kLength: return LengthText(ConvertFromInches(Unit(), 1, value));
    case kArea: return AreaText(ConvertFromInches(Unit(), 2, value));
    case kCount: return CountText(value);
    default: return DLString();
  }
}

DLString MeasureFormatter::LengthText(double value) const {
  if (!settings_) return DLString();
  // The architectural text carries its own units, so it must return before a unit is appended
  // below.
  if (System() == kArchitectural) return ArchitecturalText(value);
  DLString text = DecimalText(value);
  if (System() == kUnitless) return text;
  text += u" ";
  text += LengthUnitText(System(), Unit());
  return text;
}

DLString MeasureFormatter::AreaText(double value) const {
  if (!settings_) return DLString();
  // Areas are written in decimals in every system, the architectural one included: 288 square
  // inches in feet with two places give "2.00 sq. ft".
  DLString text = DecimalText(value);
  text += u" ";
  text += AreaUnitText(System(), Unit());
  return text;
}

DLString MeasureFormatter::CountText(double value) {
  const double whole = std::trunc(value);
  // The bound lies below 2^63, so the cast to 64 bits is defined; infinities and NaN give an empty
  // text. A value of -3.7 becomes "-3", while -0.4 truncates to zero and gets no minus sign.
  if (!std::isfinite(whole) || std::fabs(whole) > 9.2e18) return DLString();
  DLString text;
  if (whole < 0) text += u"-";
  text += Decimal(static_cast<uint64_t>(std::fabs(whole)));
  return text;
}

const char16_t* MeasureFormatter::LengthUnitText(int32_t system, int32_t unit) {
  if (system == kUnitless) return u"";
  return system == kMetric ? MetricUnitText(unit) : EnglishUnitText(unit);
}

DLString MeasureFormatter::AreaUnitText(int32_t system, int32_t unit) {
  if (system == kUnitless) return DLString(u"sq.");
  DLString text(u"sq. ");
  text += system == kMetric ? MetricUnitText(unit) : EnglishUnitText(unit);
  return text;
}

DLString MeasureFormatter::DecimalText(double value) const {
  return settings_ ? DecimalText(value, DecimalPrecision()) : DLString();
}

DLString MeasureFormatter::ArchitecturalText(double value) const {
  return settings_ ? ArchitecturalText(value, Unit(), FractionPrecision()) : DLString();
}

DLString MeasureFormatter::DecimalText(double value, int32_t precision) {
  const int places = precision >= 0 && precision <= 5 && precision != 3 ? precision : 3;
  // Fixed notation of the largest double with five places fits in 330 characters.
  char buffer[340];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  DLString text;
  if (result.ec != std::errc()) return text;
  for (const char* c = buffer; c < result.ptr; ++c) text += *c;
  return text;
}

DLString MeasureFormatter::ArchitecturalText(double value, int32_t unit, int32_t fractionPrecision) {
  uint64_t perBig = 0;  // small units per big unit; 0 for inches alone
  double stepUnitInches = 1.0;
  const char16_t* bigUnit = u"ft";
  const char16_t* smallUnit = u"in";
  switch (unit) {
    case kInches: break;
    case kFeet: perBig = 12; break;
    // For yards and miles the small unit is the foot or the yard, so the fraction counts parts of
    // those and not of an inch.
    case kYards: perBig = 3, stepUnitInches = 12.0, bigUnit = u"yd", smallUnit = u"ft"; break;
    case kMiles: perBig = 1760, stepUnitInches = 36.0, bigUnit = u"mi", smallUnit = u"yd"; break;
    default: return DLString();
  }
  const double inches = ConvertUnits(unit, kInches, 1, value);
  const uint64_t denominator = fractionPrecision >= 1 && fractionPrecision <= 4 ? uint64_t{1} << fractionPrecision : 1;
  // Rounding happens once, on the count of steps, before the split into units, so a carry reaches
  // the big unit: 11.99 inches in sixteenths is 192 steps, which is 1 ft and not 12 in. For 5.53
  // ft in sixteenths, 66.36 inches are 1062 steps: 66 whole inches and 6 left over, so 5 ft 6 in
  // and 6/16.
  const uint64_t steps = CountSteps(inches / stepUnitInches, denominator);
  const uint64_t wholeSmall = steps / denominator;
  // For inches alone perBig is 0; the test avoids dividing by it, and all whole units stay in
  // small.
  const uint64_t big = perBig != 0 ? wholeSmall / perBig : 0;
  const uint64_t small = wholeSmall - big * perBig;
  uint64_t numerator = steps - denominator * wholeSmall;
  uint64_t shownDenominator = denominator;

  DLString text;
  if (big != 0) {
    text += Decimal(big);
    text += u" ";
    text += bigUnit;
    text += u" ";
  }
  if (small != 0) text += Decimal(small);
  // Halving both parts reduces the fraction, 6/16 to 3/8. The numerator must not be 0 here, as the
  // loop would then never end.
  if (numerator >= 1 && numerator <= 15 && numerator < denominator) {
    while (numerator % 2 == 0) numerator /= 2, shownDenominator /= 2;
    text += u" ";
    text += Decimal(numerator);
    text += u"/";
    text += Decimal(shownDenominator);
  }
  if (small != 0 || numerator != 0) {
    text += u" ";
    text += smallUnit;
  }
  // A value that rounds to nothing still gets a label, such as "0 in".
  if (big == 0 && small == 0 && numerator == 0) {
    text += u"0 ";
    text += smallUnit;
  }
  return text;
}

}  // namespace OXU
