#include <gtest/gtest.h>

#include <string>

#include "displaylist/document/SCFDataSecurity.h"
#include "render/ZODIsoBanners.h"

namespace OXU {
namespace {

TEST(SecurityBanners, EveryRecordTextBecomesAMandatoryBannerOfBothSets) {
  CSCFDataSecurity record;
  for (int i = 0; i < kSCFBannerCount; ++i) {
    const std::u16string text = u"B" + std::u16string(1, static_cast<char16_t>(u'a' + i));
    record.SetBannerText(i, CSCFString(text.c_str()));
  }
  record.SetWatermark(CSCFString(u"MARK"));
  record.SetScreenBanner(CSCFString(u"SCREEN"));
  ZODIsoBanners banners;
  banners.ReadFromSecurity(record);
  // The record orders the edges top, left, right, bottom.
  const int expected[kSCFBannerCount] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 3, 4, 5};
  for (int i = 0; i < kSCFBannerCount; ++i) {
    for (const ZODBannerSet* set : {&banners.printSet, &banners.publishSet}) {
      const BannerLine& line = set->GetLine(expected[i]);
      EXPECT_EQ(line.text.GetAt(1), u'a' + i) << i;
      EXPECT_FALSE(line.editable);
    }
  }
  EXPECT_EQ(banners.printSet.GetWatermark().text.Compare(u"MARK"), 0);
  EXPECT_FALSE(banners.publishSet.GetWatermark().editable);
  EXPECT_EQ(banners.screenBanner.text.Compare(u"SCREEN"), 0);
  EXPECT_TRUE(banners.screenWatermark.text.GetLength() == 0);
  EXPECT_TRUE(banners.changed && banners.printSet.changed);
}

}  // namespace
}  // namespace OXU
