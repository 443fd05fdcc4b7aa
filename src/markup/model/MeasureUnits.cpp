/*
 * Holds the unit and precision tables and converts between units. The tables are indexed by the
 * codes themselves, and the text lookups search the same tables, so both directions agree.
 * ConvertUnits goes through inches or centimetres depending on the target, raising each factor to
 * the given power.
 */
#include "markup/model/MeasureUnits.h"

#include <cmath>

#include "platform/crt16/wide_string.h"

namespace OXU::Measure {

namespace {

// The position is the unit code, so the order must follow the Unit enum; swapping two entries
// would relabel values and change what the texts are read as.
constexpr const char16_t* kAbbreviations[kUnitCount] = {u"in", u"ft", u"m", u"mm", u"cm", u"mi", u"km", u"", u"yd"};
constexpr const char16_t* kDecimalTexts[kDecimalPrecisionCount] = {u"1", u"0.1", u"0.01", u"0.001", u"0.0001",
                                                                   u"0.00001"};
// Entry i stands for 1/2^i, the same relation by which MeasureFormatter shifts 1 to get its
// denominator.
constexpr const char16_t* kFractionTexts[kFractionPrecisionCount] = {u"1", u"1/2", u"1/4", u"1/8", u"1/16"};

int32_t IndexOf(const char16_t* const* table, int32_t count, const char16_t* text) {
  // Null or empty text is refused before the search and finds no code. The comparison below
  // ignores case, so "FT" is found as "ft".
  if (text == nullptr || *text == 0) return -1;
  for (int32_t i = 0; i < count; ++i)
    if (_wcsicmp(table[i], text) == 0) return i;
  return -1;
}

// Areas need the factor squared: feet to inches is 12 for power 1 and 144 for power 2. Power 0
// gives 1, and a negative power the reciprocal.
double Power(double factor, int power) {
  double result = 1.0;
  for (int i = 0; i < std::abs(power); ++i) result *= factor;
  return power < 0 ? 1.0 / result : result;
}

double InchesPerUnit(int32_t unit) {
  switch (unit) {
    case kFeet: return 12.0;
    case kMiles: return 63360.0;
    case kYards: return 36.0;
    // Inches, no unit and unknown codes land here. Metric codes do not, because ConvertUnits tests
    // for them first.
    default: return 1.0;
  }
}

double UnitsPerInch(int32_t unit) {
  switch (unit) {
    case kFeet: return 1.0 / 12.0;
    case kMiles: return 1.0 / 63360.0;
    case kYards: return 1.0 / 36.0;
    default: return 1.0;
  }
}

double UnitsPerCentimetre(int32_t unit) {
  switch (unit) {
    case kMetres: return 0.01;
    case kMillimetres: return 10.0;
    case kKilometres: return 0.00001;
    default: return 1.0;
  }
}

double CentimetresPerUnit(int32_t unit) {
  switch (unit) {
    case kMetres: return 100.0;
    case kMillimetres: return 0.1;
    case kKilometres: return 100000.0;
    default: return 1.0;
  }
}

}  // namespace

bool IsMetricUnit(int32_t unit) {
  return unit == kMetres || unit == kMillimetres || unit == kCentimetres || unit == kKilometres;
}

bool SystemAllowsUnit(int32_t system, int32_t unit) {
  switch (system) {
    case kArchitectural:
    case kEnglish: return unit == kInches || unit == kFeet || unit == kMiles || unit == kYards;
    case kMetric: return IsMetricUnit(unit);
    case kUnitless: return unit == kNoUnit;
    default: return false;
  }
}

const char16_t* UnitAbbreviation(int32_t unit) { return unit >= 0 && unit < kUnitCount ? kAbbreviations[unit] : u""; }

const char16_t* DecimalPrecisionText(int32_t precision) {
  return precision >= 0 && precision < kDecimalPrecisionCount ? kDecimalTexts[precision] : nullptr;
}

const char16_t* FractionPrecisionText(int32_t precision) {
  return precision >= 0 && precision < kFractionPrecisionCount ? kFractionTexts[precision] : nullptr;
}

int32_t UnitFromAbbreviation(const char16_t* text) { return IndexOf(kAbbreviations, kUnitCount, text); }
int32_t DecimalPrecisionFromText(const char16_t* text) { return IndexOf(kDecimalTexts, kDecimalPrecisionCount, text); }
int32_t FractionPrecisionFromText(const char16_t* text) {
  return IndexOf(kFractionTexts, kFractionPrecisionCount, text);
}

double ConvertUnits(int32_t from, int32_t to, int power, double value) {
  // One square metre into square feet: 100 squared is 10000 square centimetres, times 0.3937
  // squared is about 1550 square inches, and divided by 144 that is about 10.76.
  const auto toInches = [&] {
    return IsMetricUnit(from) ? value * Power(CentimetresPerUnit(from), power) * Power(kInchesPerCentimetre, power)
                              : value * Power(InchesPerUnit(from), power);
  };
  if (to == kNoUnit) return toInches();
  if (IsMetricUnit(to)) {
    // Between two metric units the inch bridge is skipped, so its rounded factor adds no error: 2
    // m become 200 cm and then 2000 mm.
    const double centimetres = IsMetricUnit(from) ? value * Power(CentimetresPerUnit(from), power)
                                                  : value * Power(InchesPerUnit(from), power) /
                                                        Power(kInchesPerCentimetre, power);
    return centimetres * Power(UnitsPerCentimetre(to), power);
  }
  return toInches() * Power(UnitsPerInch(to), power);
}

bool IsUsableScaleFactor(double factor) { return std::isfinite(factor) && factor > 0.0; }

}  // namespace OXU::Measure
