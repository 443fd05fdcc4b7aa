// The measure results bar's texts and which of its controls each measuring tool shows: the
// values scaled to the page and written in its unit for the plain tools, in the category's unit
// for the takeoff tools, and the fields, icons, count buttons and check boxes by tool.
#include <gtest/gtest.h>

#include <string>

#include "markup/model/MeasureUnits.h"
#include "support/AsciiText.h"
#include "ui/tasks/IMeasurementHost.h"
#include "ui/tasks/MeasureResultFields.h"
#include "ui/tasks/MeasureResultTexts.h"
#include "ui/tasks/MeasurementManager.h"

using namespace OXU;
using testsupport::Ascii;

namespace {

namespace F = MeasureResultFields;

struct OnePageHost : IMeasurementHost {
  bool HasMeasuredDocument() const override { return true; }
  int GetMeasuredPageCount() const override { return 1; }
  int GetMeasuredCurrentPage() const override { return 1; }
  bool IsModelPage(int) const override { return false; }
  CPersistedSettings* GetMeasurementSettingsStore() const override { return nullptr; }
  DLString GetMeasurementSettingsParameter() const override { return DLString(); }
};

// A page at scale 48 shown in feet with two decimals, as after calibrating 2 inches as 8 ft.
class MeasureResultsTest : public ::testing::Test {
 protected:
  MeasureResultsTest() {
    EXPECT_TRUE(manager.SetPageOptions(0, Measure::kEnglish, Measure::kFeet, 2, 0));
    EXPECT_TRUE(manager.SetPageScaleFactor(48.0, 0));
  }
  OnePageHost host;
  MeasurementManager manager{nullptr, nullptr, &host, MeasurementManager::Registration::kTemporary};
};

struct TextCase {
  int tool;
  MeasuredValues values;
  const char* first;
  const char* second;
  const char* third;
};

TEST_F(MeasureResultsTest, PlainToolsShowTheirValuesAtThePagesScaleInItsUnit) {
  const TextCase cases[] = {
      // A 1-inch line pointing down: 4 ft, its angle from 0 to 360.
      {7, {.length = 1, .angle = -90}, "4.00  ft", "270.00 ", ""},
      {6, {.length = 0.5, .angle = 45}, "2.00  ft", "45.00 ", ""},
      // A 1 x 2 inch rectangle: 4 ft by 8 ft, 32 square feet.
      {9, {.width = 1, .height = 2, .area = 2}, "4.00  ft", "8.00  ft", "32.00  sq. ft"},
      {8, {.length = 1, .total = 3, .area = 0.5}, "4.00  ft", "12.00  ft", "8.00  sq. ft"},
      {35, {.length = 0.25, .total = 1.5}, "1.00  ft", "6.00  ft", ""},
      {37, {.length = 1, .total = 6.2831853, .area = 3.1415927}, "4.00  ft", "25.13  ft", "50.27  sq. ft"},
      {32, {.count = 3}, "3", "", ""},
      {32, {.count = 0}, "0", "", ""},
  };
  for (const TextCase& c : cases) {
    const MeasureResultTexts texts = FormatPlainResults(c.tool, c.values, manager, 0);
    EXPECT_EQ(Ascii(texts.first), c.first) << c.tool;
    EXPECT_EQ(Ascii(texts.second), c.second) << c.tool;
    EXPECT_EQ(Ascii(texts.third), c.third) << c.tool;
  }
  MeasuredValues at;
  at.x = 1;
  at.y = 0.5;
  EXPECT_EQ(Ascii(FormatPlainResults(7, at, manager, 0).cursor), "4.00  : 2.00 ") << "numbers without units";
}

TEST_F(MeasureResultsTest, TakeoffToolsShowTheirValuesInTheCategorysUnit) {
  // A length category in inches with one decimal, on the page's factor. A length's value text ends
  // in two blanks and an area's in one, and the bar puts one more before the unit.
  const MeasureUnitSettings inches = MeasureUnitSettings::Of(0, Measure::kInches, Measure::kEnglish, 0, 1);
  const TextCase cases[] = {
      {42, {.length = 1, .angle = -180}, "48.0   in", "180.00 ", ""},
      {45, {.width = 1, .height = 2, .area = 2}, "48.0   in", "96.0   in", "4608.0  sq. in"},
      {43, {.length = 0.5, .total = 1}, "24.0   in", "48.0   in", ""},
      {47, {.count = 4}, "", "", ""},
  };
  for (const TextCase& c : cases) {
    const MeasureResultTexts texts = FormatTakeoffResults(c.tool, c.values, manager, &inches, 48.0);
    EXPECT_EQ(Ascii(texts.first), c.first) << c.tool;
    EXPECT_EQ(Ascii(texts.second), c.second) << c.tool;
    EXPECT_EQ(Ascii(texts.third), c.third) << c.tool;
  }
  MeasuredValues at;
  at.x = 0.5;
  at.y = 0.25;
  EXPECT_EQ(Ascii(FormatTakeoffResults(47, at, manager, &inches, 48.0).cursor), "24.0   : 12.0  ");
  const MeasureResultTexts none = FormatTakeoffResults(42, MeasuredValues{.length = 1}, manager, nullptr, 1.0);
  EXPECT_EQ(Ascii(none.first), "") << "no category, no value";
}

TEST(MeasureResultFieldsTest, EachToolShowsTheFieldsAndIconsOfItsValues) {
  const F::Offers snapping{.snapping = true};
  const struct {
    int tool;
    std::vector<int32_t> shown;
  } cases[] = {
      {7, {F::kLengthIcon, F::kFirstValue, F::kAngleIcon, F::kSecondValue, F::kCursorIcon, F::kCursor, F::kSnap}},
      {9,
       {F::kLengthIcon, F::kFirstValue, F::kHeightIcon, F::kSecondValue, F::kRectangleAreaIcon, F::kThirdValue,
        F::kCursorIcon, F::kCursor, F::kSnap}},
      {32, {F::kCountIcon, F::kFirstValue, F::kRemoveLastCount, F::kRemoveAllCounts, F::kCursorIcon, F::kCursor}},
      {37,
       {F::kRadiusIcon, F::kFirstValue, F::kCircumferenceIcon, F::kSecondValue, F::kCircleAreaIcon, F::kThirdValue,
        F::kCursorIcon, F::kCursor, F::kSnap}},
      {44, {F::kPerimeterIcon, F::kSecondValue, F::kPolygonAreaIcon, F::kThirdValue, F::kSnap}},
      {47, {F::kCursorIcon, F::kCursor}},
      {10, {}},
  };
  const int32_t all[] = {F::kLengthIcon,  F::kRadiusIcon,        F::kCountIcon,         F::kFirstValue,
                         F::kTotalIcon,   F::kHeightIcon,        F::kCircumferenceIcon, F::kAngleIcon,
                         F::kPerimeterIcon, F::kSecondValue,     F::kRectangleAreaIcon, F::kPolygonAreaIcon,
                         F::kCircleAreaIcon, F::kThirdValue,     F::kRemoveLastCount,   F::kRemoveAllCounts,
                         F::kCursorIcon,  F::kCursor,            F::kSnap,              F::kNegativeArea,
                         F::kShowLeader};
  for (const auto& c : cases) {
    std::vector<int32_t> shown;
    for (int32_t id : all)
      if (F::IsShown(id, c.tool, snapping)) shown.push_back(id);
    EXPECT_EQ(shown, c.shown) << "tool " << c.tool;
  }
}

TEST(MeasureResultFieldsTest, TheTakeoffCheckBoxesFollowTheCategoryAndSnapTheView) {
  EXPECT_FALSE(F::IsShown(F::kSnap, 7, F::Offers{}));
  EXPECT_FALSE(F::IsShown(F::kNegativeArea, 44, F::Offers{}));
  EXPECT_TRUE(F::IsShown(F::kNegativeArea, 10, F::Offers{.subtractiveAreas = true}));
  EXPECT_TRUE(F::IsShown(F::kNegativeArea, 44, F::Offers{.subtractiveAreas = true, .hasCategory = true, .areaCategory = true}));
  EXPECT_FALSE(F::IsShown(F::kNegativeArea, 43, F::Offers{.subtractiveAreas = true, .hasCategory = true}));
  EXPECT_TRUE(F::IsShown(F::kShowLeader, 10, F::Offers{.hasCategory = true}));
  EXPECT_FALSE(F::IsShown(F::kShowLeader, 42, F::Offers{}));
}

}  // namespace
