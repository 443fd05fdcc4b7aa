// Labels of measured values: unit conversion through 0.3937 inches a centimetre, decimals,
// counts and the feet-inch-fraction form.
#include <gtest/gtest.h>

#include "markup/model/MeasureFormatter.h"
#include "markup/model/MeasureUnits.h"
#include "MarkupFakes.h"
#include "support/MeasureLabelCases.h"

using namespace OXU;

namespace {

// The table of settings, inches and expected labels comes from a support header. Each failure
// prints its inches and label, as the loop would otherwise not tell which row went wrong.
TEST(MeasureFormatterTest, LabelsByKindSystemAndUnit) {

  for (const testsupport::MeasureLabelCase& row : testsupport::kMeasureLabelCases)
    EXPECT_EQ(markuptest::Utf8(MeasureFormatter(row.settings).FormatMeasurement(row.inches)), row.label)
        << row.inches << " -> " << row.label;
  // Kind 2 is a count: 7.9 is cut to 7, not rounded, and the two decimals are ignored.
  EXPECT_EQ(markuptest::Utf8(MeasureFormatter(MeasureUnitSettings::Of(2, 0, 1, 0, 2)).FormatMeasurement(7.9)), "7");
  // The cast selects the constructor that takes a category. Without a category the label is empty.
  EXPECT_EQ(MeasureFormatter(static_cast<const CMeasureCategory*>(nullptr)).FormatMeasurement(3.0).GetLength(), 0);
}

// The third argument is the power of the unit, 1 for lengths and 2 for areas, so 144 square inches
// make 144 / 12² = 1 square foot. A value without a unit counts as inches and passes unchanged.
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
