// Labels of measured values: unit conversion through 0.3937 inches a centimetre, decimals,
// counts and the feet-inch-fraction form.
#include <gtest/gtest.h>

#include "markup/model/MeasureFormatter.h"
#include "markup/model/MeasureUnits.h"
#include "MarkupFakes.h"

using namespace OXU;

namespace {

MeasureUnitSettings Settings(int kind, int unit, int system, int fraction, int decimals) {
  MeasureUnitSettings settings;
  settings.values[0] = kind, settings.values[1] = unit, settings.values[2] = system;
  settings.values[3] = fraction, settings.values[4] = decimals;
  return settings;
}

TEST(MeasureFormatterTest, LabelsByKindSystemAndUnit) {
  struct Row {
    MeasureUnitSettings settings;
    double inches;
    const char* label;
  };
  const Row rows[] = {
      {Settings(0, 2, 2, 0, 2), 39.37, "1.00 m"},
      {Settings(1, 1, 1, 0, 3), 144.0, "1.000 sq. ft"},
      {Settings(2, 0, 1, 0, 2), 7.9, "7"},
      {Settings(0, 0, 0, 1, 0), 2.99, "3 in"},
      {Settings(0, 0, 0, 1, 0), 2.2, "2 in"},
      {Settings(0, 0, 0, 1, 0), 2.3, "2 1/2 in"},
      {Settings(0, 1, 0, 4, 0), 63.5, "5 ft 3 1/2 in"},
      {Settings(0, 0, 0, 4, 0), 0.25, " 1/4 in"},
      {Settings(0, 1, 0, 4, 0), 60.0, "5 ft "},
      {Settings(0, 0, 0, 4, 0), 0.0, "0 in"},
      {Settings(0, 8, 0, 1, 0), 54.0, "1 yd 1 1/2 ft"},
      {Settings(0, 0, 1, 0, 3), 1.23456, "1.235 in"},
      {Settings(0, 0, 1, 0, 9), 1.23456, "1.235 in"},  // an unknown precision gives three places
      {Settings(0, 7, 1, 0, 2), 5.0, "5.00 ft"},       // no unit: the value as it stands
      {Settings(1, 4, 2, 0, 1), 1.0, "6.5 sq. cm"},
      {Settings(1, 7, 3, 0, 0), 12.0, "12 sq."},
      {Settings(0, 3, 0, 1, 0), 10.0, ""},  // architectural in a metric unit
      {Settings(0, 0, 1, 0, 3), 0.05, "0.050 in"},
      {Settings(0, 0, 1, 0, 2), -12.3456, "-12.35 in"},
      {Settings(3, 0, 1, 0, 2), 1.0, ""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(markuptest::Utf8(MeasureFormatter(row.settings).FormatMeasurement(row.inches)), row.label)
        << row.inches << " -> " << row.label;
  EXPECT_EQ(MeasureFormatter(static_cast<const CMeasureCategory*>(nullptr)).FormatMeasurement(3.0).GetLength(), 0);
}

TEST(MeasureFormatterTest, ConversionsBetweenUnits) {
  EXPECT_DOUBLE_EQ(Measure::ConvertUnits(Measure::kFeet, Measure::kInches, 1, 1.0), 12.0);
  EXPECT_DOUBLE_EQ(MeasureFormatter::ConvertFromInches(Measure::kCentimetres, 1, 1.0), 1.0 / 0.3937);
  EXPECT_NEAR(MeasureFormatter::ConvertFromInches(Measure::kCentimetres, 1, 1.0), 2.540005, 1e-6);
  EXPECT_DOUBLE_EQ(MeasureFormatter::ConvertFromInches(Measure::kFeet, 2, 144.0), 1.0);
  EXPECT_DOUBLE_EQ(MeasureFormatter::ConvertFromInches(Measure::kNoUnit, 2, 7.5), 7.5);
  EXPECT_DOUBLE_EQ(Measure::ConvertUnits(Measure::kMetres, Measure::kMillimetres, 1, 1.5), 1500.0);
  EXPECT_DOUBLE_EQ(Measure::ConvertUnits(Measure::kMiles, Measure::kYards, 1, 1.0), 1760.0);
  EXPECT_NEAR(Measure::ConvertUnits(Measure::kCentimetres, Measure::kNoUnit, 1, 1.0), 0.3937, 1e-12);
}

}  // namespace
