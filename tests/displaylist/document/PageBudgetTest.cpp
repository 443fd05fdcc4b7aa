// The page budget: a page file passing any of its limits is refused at the record that passes
// it, with the page-file warning naming the file; the limits come from the settings.
#include <gtest/gtest.h>

#include <vector>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODPageBudget.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/Settings.h"
#include "foundation/WarningList.h"
#include "support/ProcessLimitsScope.h"

namespace OXU::testing {
namespace {

using PageLimitsScope = testsupport::ProcessLimitsScope<ZODPageLimits>;

// One small file is written once and then read under different limits. A limit is the highest
// count still allowed: three records pass a limit of 3 and fail one of 2, and ten points pass 10
// and fail 9.
TEST(PageBudget, APagePassingALimitIsRefusedNamingItsFile) {
  TempFile file("budget.zdl");
  {
    // A header, a polygon of ten points, the end: three records.
    ZODPage page;
    const float corners[4] = {0, 0, 10, 20};
    DLInsertHeader header{corners, 1, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
    page.InsertRecord(TypeCode::kHeader, &header);
    std::vector<DLPoint> points;
    // x grows by one each time, so no two points are the same. y is the square's remainder by 7:
    // for i = 5 it is 25 % 7 = 4.
    for (int i = 0; i < 10; ++i) points.push_back(DLPoint{static_cast<float>(i), static_cast<float>(i * i % 7)});
    DLInsertFlaggedPoints polygon{0, static_cast<int32_t>(points.size()), points.data()};
    page.InsertRecord(TypeCode::kPolygon, &polygon);
    const char16_t* none = u"";
    // The end record is put in by hand, as no loading context is opened on this page. It counts
    // against the limit as the third record.
    page.InsertRecord(TypeCode::kEnd, &none);
    ASSERT_TRUE(SavePageFile(page, file.Name(), ZODWriteOptions{}));
  }
  struct Case {
    const char* name;
    ZODPageLimits limits;
    bool read;
  };
  const ZODPageLimits defaults;
  // Each case after the first changes one limit and keeps the defaults for the others, so a
  // refusal can come only from that one.
  const std::vector<Case> cases = {
      {"defaults", defaults, true},
      {"two records", {defaults.inflatedBytes, 2, defaults.points, defaults.rasterPixels}, false},
      {"three records", {defaults.inflatedBytes, 3, defaults.points, defaults.rasterPixels}, true},
      {"nine points", {defaults.inflatedBytes, defaults.elements, 9, defaults.rasterPixels}, false},
      {"ten points", {defaults.inflatedBytes, defaults.elements, 10, defaults.rasterPixels}, true},
      {"forty inflated bytes", {40, defaults.elements, defaults.points, defaults.rasterPixels}, false},
  };
  const std::string expected = "Invalid DL/ZDL file data: " + file.Path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limits apply to the whole process, so the scope must be in place before the load and
    // ends with this pass of the loop.
    PageLimitsScope scope(c.limits);
    GetWarningList().Clear();
    ZODPage page;
    EXPECT_EQ(LoadPageFile(page, file.Name()), c.read);
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    if (c.read) {
      // A page that stays within its limits must load without a warning.
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, 24);
    DLString message = warnings[0].message;
    EXPECT_EQ(std::string(message.ToMultiByte(false, DLString::EncUTF8, false)), expected);
  }
}

TEST(PageBudget, LimitsComeFromTheLoadOptions) {
  CSettings settings;
  settings.SetInt(kSettingsSectionLoadOptions, kKeyPageMaxElements, 5);
  settings.SetInt(kSettingsSectionLoadOptions, kKeyPageMaxPoints, 0);
  const ZODPageLimits limits = PageLimitsFromSettings(settings);
  EXPECT_EQ(limits.elements, 5);
  EXPECT_EQ(limits.points, ZODPageLimits().points);  // below 1: the default
  // This key and the next are not set, so their defaults apply. The byte limit is 128 x 1024 x
  // 1024.
  EXPECT_EQ(limits.inflatedBytes, 134217728);
  EXPECT_EQ(limits.rasterPixels, 100000000);
}

}  // namespace
}  // namespace OXU::testing
