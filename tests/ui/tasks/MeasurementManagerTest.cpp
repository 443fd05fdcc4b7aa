// The measurement manager: page records and factors, scale names, labels of categories, the
// calibration arithmetic and its registration with the persisted settings.
#include <gtest/gtest.h>

#include <cmath>

#include "support/AsciiText.h"
#include "support/MeasureLabelCases.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/tasks/IMeasurementHost.h"
#include "ui/tasks/MeasurementManager.h"

using namespace OXU;
using testsupport::Ascii;

namespace {

// The manager keeps a pointer to this host, and the fields are plain data, so a test can change
// the document's state or the parameter after the manager has been built.
struct Host : IMeasurementHost {
  bool HasMeasuredDocument() const override { return open; }
  int GetMeasuredPageCount() const override { return pages; }
  int GetMeasuredCurrentPage() const override { return current; }
  bool IsModelPage(int index) const override { return index == modelPage; }
  CPersistedSettings* GetMeasurementSettingsStore() const override { return store; }
  DLString GetMeasurementSettingsParameter() const override { return parameter; }

  bool open = true;
  int pages = 8;
  // Counted from 1, unlike `modelPage` and the manager's page arguments: 1 here is page index 0.
  // The -1 below matches no index, so by default there is no model page.
  int current = 1;
  int modelPage = -1;
  CPersistedSettings* store = nullptr;
  DLString parameter;
};

TEST(MeasurementManagerTest, WithoutADocumentEveryFactorIsOne) {
  Host host;
  host.open = false;
  MeasurementManager manager(nullptr, nullptr, &host);
  // A default scale is set on purpose: without a document even that must not show through, and
  // reading pages 0, 1 and 7 must not create records.
  manager.SetDefaultScale(MeasureScale{48.0, u"1/4\"=1'-0\""});
  EXPECT_FALSE(manager.SetPageScaleFactor(3.0, 1));
  for (int page : {0, 1, 7}) EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(page), 1.0);
  EXPECT_EQ(manager.GetPageRecordCount(), 0);
}

TEST(MeasurementManagerTest, PagesFollowTheDefaultScaleExceptOwnAndModelPages) {
  Host host;
  host.modelPage = 2;
  MeasurementManager manager(nullptr, nullptr, &host);
  // Setting page 4 first makes the list reach that far, which gives five records. Pages 0 to 3 are
  // filled in as followers of the default, in system 1 with factor 1, and do not take over page
  // 4's metric units.
  ASSERT_TRUE(manager.SetPageOptions(4, 2, 3, 1, 0));
  EXPECT_EQ(manager.GetPageRecordCount(), 5);
  for (int page = 0; page < 4; ++page) {
    const MeasurePageSettings record = manager.GetPageSettings(page);
    EXPECT_TRUE(record.useDefault);
    EXPECT_EQ(record.system, 1);
    EXPECT_DOUBLE_EQ(record.factor, 1.0);
  }
  EXPECT_FALSE(manager.GetPageSettings(4).useDefault);
  EXPECT_TRUE(manager.SetPageScaleFactor(10.0, 1));
  // Set after the records exist, so page 0 shows that followers look the default up when asked,
  // while page 1 keeps the 10 given to it directly.
  manager.SetDefaultScale(MeasureScale{48.0, u"quarter"});
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(0), 48.0);
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(1), 10.0);
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(2), 1.0);  // "Model"
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(6), 48.0);  // no record yet
  // Each value is tried both as a page factor and as the default. Page 0 follows the default, so
  // its 48 at the end proves that neither way took one of them.
  for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
    EXPECT_FALSE(manager.SetPageScaleFactor(bad, 0));
    manager.SetDefaultScale(MeasureScale{bad, u"bad"});
  }
  EXPECT_FALSE(manager.SetPageScaleFactor(2.0, 8));  // beyond the document
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(0), 48.0);
}

TEST(MeasurementManagerTest, TheScaleNameOfTheCurrentPage) {
  Host host;
  MeasurementManager manager(nullptr, nullptr, &host);
  // The name is found through the factor: 48 gives this entry's name, whereas 47.5 belongs to no
  // listed scale and is called "Calibrated".
  manager.SetEnglishScale(MeasureScale{48.0, u"Also a quarter"});
  ASSERT_TRUE(manager.SetPageScaleFactor(48.0, 0));
  EXPECT_EQ(Ascii(manager.GetPageScaleDescription().name), "Also a quarter");
  ASSERT_TRUE(manager.SetPageScaleFactor(47.5, 0));
  EXPECT_EQ(Ascii(manager.GetPageScaleDescription().name), "Calibrated");
  EXPECT_DOUBLE_EQ(manager.GetPageScaleDescription().factor, 47.5);
}

TEST(MeasurementManagerTest, CategoryLabelsLeaveThePageAlone) {
  Host host;
  MeasurementManager manager(nullptr, nullptr, &host);
  for (const testsupport::MeasureLabelCase& row : testsupport::kMeasureLabelCases)
    EXPECT_EQ(Ascii(manager.FormatCategoryLabel(&row.settings, row.inches)), row.label) << row.label;
  EXPECT_EQ(manager.GetPageRecordCount(), 0);
  EXPECT_FALSE(manager.CurrentPageHasOwnScale());
  DLString value, unit;
  const MeasureUnitSettings count = MeasureUnitSettings::Of(2, 0, 1, 0, 2);
  // A count is cut and not rounded, so 7.9 becomes 7.
  manager.FormatCategoryValue(&count, 7.9, value, unit);
  EXPECT_EQ(Ascii(value), "7");
  // The number passed here decides the kind of value, whatever the category is: 2 gives an area
  // and 1 a length, although the settings are those of a count. The category still supplies the
  // inches and the two decimals.
  manager.FormatMeasureValue(&count, 2, 144.0, value, unit);
  EXPECT_EQ(Ascii(value) + "|" + Ascii(unit), "144.00 |sq. in");
  manager.FormatMeasureValue(&count, 1, 120.0, value, unit);
  EXPECT_EQ(Ascii(value) + "|" + Ascii(unit), "120.00  |in") << "a length's value text ends in two blanks";
  // Both texts still hold the previous result at this point, so a missing category has to empty
  // them and not merely return.
  manager.FormatCategoryValue(nullptr, 1.0, value, unit);
  EXPECT_EQ(value.GetLength() + unit.GetLength(), 0);
}

TEST(MeasurementManagerTest, PageTextsAndConversions) {
  Host host;
  MeasurementManager manager(nullptr, nullptr, &host);
  ASSERT_TRUE(manager.SetPageOptions(0, 0, 1, 2, 1));
  DLString text;
  // 3.75 feet are 3 feet and 0.75 x 12 = 9 inches.
  manager.FormatArchitectural(text, 0, 3.75);
  EXPECT_EQ(Ascii(text), "3 ft 9 in");
  EXPECT_DOUBLE_EQ(manager.ConvertFromInches(0, 1, 12.0), 1.0);
  EXPECT_DOUBLE_EQ(manager.ConvertFromInches(0, 2, 144.0), 1.0);
  ASSERT_TRUE(manager.SetPageOptions(1, 2, 4, 1, 0));
  // The inch used is 1/39.37 m, or 2.540005 cm. The tolerance of 1e-6 is narrow enough to tell it
  // from 2.54, which is 5e-6 away.
  EXPECT_NEAR(manager.ConvertFromInches(1, 1, 1.0), 2.540005, 1e-6);
  EXPECT_EQ(Ascii(manager.FormatLengthText(1, 2.5)), "2.5  cm");
  EXPECT_EQ(Ascii(manager.FormatAreaText(1, 2.5)), "2.5  sq. cm");
}

TEST(MeasurementManagerTest, CalibrationSetsThePageFactorAndRefusesAZeroDrawing) {
  Host host;
  MeasurementManager manager(nullptr, nullptr, &host);
  EXPECT_FALSE(manager.Calibrate(0.0, 10.0));
  EXPECT_FALSE(manager.Calibrate(2.0, 0.0));
  // A refused calibration leaves no trace, not even a record with default values.
  EXPECT_EQ(manager.GetPageRecordCount(), 0);
  ASSERT_TRUE(manager.Calibrate(2.0, 96.0));
  EXPECT_DOUBLE_EQ(manager.GetPageScaleFactor(0), 48.0);
  // Calibrating also adds an entry at the end of the English list, besides setting the factor 96 /
  // 2 = 48 on the current page.
  EXPECT_EQ(Ascii(manager.GetEnglishScales().back().name), "Calibrated");
  EXPECT_EQ(Ascii(manager.GetPageScaleDescription().name), "Calibrated");
}

TEST(MeasurementManagerTest, TheParameterSetsTheUnitsAndATemporaryManagerLeavesTheLiveOneRegistered) {
  // Declared before the host and the managers that use it, so it is destroyed after them.
  CPersistedSettings settings(u"Test", nullptr, false);
  Host host;
  host.store = &settings;
  host.parameter = u"2|3|1|0";
  MeasurementManager live(nullptr, nullptr, &host);
  live.UpdateChildren();
  EXPECT_EQ(live.GetDisplayUnits(), 3);
  { MeasurementManager temporary(nullptr, nullptr, &host, MeasurementManager::Registration::kTemporary); }
  // The live options are still the registered section: a second object of the name is refused.
  MeasurementOptions other;
  EXPECT_FALSE(settings.RegisterXmlObject(&other));
  // The parameter now names unit 0, yet the live manager keeps 3: a changed text is not taken over
  // by a later UpdateChildren.
  host.parameter = u"2|0|1|0";
  live.UpdateChildren();
  EXPECT_EQ(live.GetDisplayUnits(), 3);
}

}  // namespace
