// Labels of measured values that the label formatter and the measurement manager both give: a
// length in inches or an area in square inches, in the unit settings of a category.
#pragma once

#include "markup/model/CMeasureCategory.h"

namespace testsupport {

struct MeasureLabelCase {
  OXU::MeasureUnitSettings settings;
  double inches;
  const char* label;
};

using OXU::MeasureUnitSettings;

inline const MeasureLabelCase kMeasureLabelCases[] = {
      {MeasureUnitSettings::Of(0, 2, 2, 0, 2), 39.37, "1.00 m"},
      {MeasureUnitSettings::Of(1, 1, 1, 0, 3), 144.0, "1.000 sq. ft"},
      {MeasureUnitSettings::Of(0, 0, 0, 1, 0), 2.99, "3 in"},
      {MeasureUnitSettings::Of(0, 0, 0, 1, 0), 2.2, "2 in"},
      {MeasureUnitSettings::Of(0, 0, 0, 1, 0), 2.3, "2 1/2 in"},
      {MeasureUnitSettings::Of(0, 1, 0, 4, 0), 63.5, "5 ft 3 1/2 in"},
      {MeasureUnitSettings::Of(0, 0, 0, 4, 0), 0.25, " 1/4 in"},
      {MeasureUnitSettings::Of(0, 1, 0, 4, 0), 60.0, "5 ft "},
      {MeasureUnitSettings::Of(0, 0, 0, 4, 0), 0.0, "0 in"},
      {MeasureUnitSettings::Of(0, 8, 0, 1, 0), 54.0, "1 yd 1 1/2 ft"},
      {MeasureUnitSettings::Of(0, 0, 1, 0, 3), 1.23456, "1.235 in"},
      {MeasureUnitSettings::Of(0, 0, 1, 0, 9), 1.23456, "1.235 in"},  // an unknown precision gives three places
      {MeasureUnitSettings::Of(0, 7, 1, 0, 2), 5.0, "5.00 ft"},       // no unit: the value as it stands
      {MeasureUnitSettings::Of(1, 4, 2, 0, 1), 1.0, "6.5 sq. cm"},
      {MeasureUnitSettings::Of(1, 7, 3, 0, 0), 12.0, "12 sq."},
      {MeasureUnitSettings::Of(0, 3, 0, 1, 0), 10.0, ""},  // architectural in a metric unit
      {MeasureUnitSettings::Of(0, 0, 1, 0, 3), 0.05, "0.050 in"},
      {MeasureUnitSettings::Of(0, 0, 1, 0, 2), -12.3456, "-12.35 in"},
      {MeasureUnitSettings::Of(3, 0, 1, 0, 2), 1.0, ""},
};

}  // namespace testsupport
