// Where a page goes on its output sheet: fitted and aligned, inside margins, or at a scale.
#include <gtest/gtest.h>

#include "export/ExportFixture.h"
#include "export/ZODStitchExporter.h"
#include "foundation/WarningList.h"
#include "render/ZODBannerSet.h"

namespace exporttest {
namespace {

using namespace OXU;

class LayoutExporter : public ZODStitchExporter {
 public:
  using ZODStitchExporter::ZODStitchExporter;
  int ExportDocument(const DLString&) override { return kExportDone; }
  int WritePage(const DLString&, int) override { return kExportDone; }
};

struct LayoutCase {
  const char* name;
  float pageWidth, pageHeight;  // inches
  int vertical;
  double leftMargin, rightMargin;  // inches; both 0: fitted
  double scale;                    // 0: fitted
  float left, right, bottom, top;
};

using StitchLayoutTest = ExportTest;

TEST_F(StitchLayoutTest, PagesOnALetterSheetAt72UnitsPerInch) {
  const LayoutCase cases[] = {
      {"centred", 17, 11, 1, 0, 0, 0, 0, 612, 198, 594},
      {"top", 17, 11, 0, 0, 0, 0, 0, 612, 396, 792},
      {"bottom", 17, 11, 2, 0, 0, 0, 0, 612, 0, 396},
      {"inch margins", 17, 11, 1, 1, 1, 0, 72, 540, 396 - 468.0f / 1224 * 792 / 2, 396 + 468.0f / 1224 * 792 / 2},
      {"twice the sheet overhangs evenly", 8.5f, 11, 1, 0, 0, 2.0, -306, 918, -396, 1188},
  };
  int page = 0;
  for (const LayoutCase& c : cases) {
    AddPage(c.pageWidth, c.pageHeight);
    LayoutExporter exporter(&controller, 0);
    exporter.SetAlignment(c.vertical, 1);
    if (c.leftMargin > 0) exporter.SetFitMarginsLayout(c.leftMargin, 0, c.rightMargin, 0);
    if (c.scale > 0) exporter.SetScaleLayout(c.scale);
    const DLRect sheet = DLRect::FromBounds(0, 0, 612, 792);
    const DLRect placed = exporter.ComputePageRect(page++, sheet, 72.0, 8.5f, 11.0f);
    EXPECT_NEAR(placed.minX, c.left, 0.01) << c.name;
    EXPECT_NEAR(placed.maxX, c.right, 0.01) << c.name;
    EXPECT_NEAR(placed.minY, c.bottom, 0.01) << c.name;
    EXPECT_NEAR(placed.maxY, c.top, 0.01) << c.name;
  }
}

TEST_F(StitchLayoutTest, SecondLayoutKeepsTheFirstWithWarning33) {
  AddPage(17, 11);
  GetWarningList().Clear();
  LayoutExporter exporter(&controller, 0);
  exporter.SetScaleLayout(0.5);
  exporter.SetFitMarginsLayout(1, 1, 1, 1);
  EXPECT_EQ(exporter.GetLayoutType(), ZODStitchExporter::LT_SCALE_VALUE);
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 33);
  EXPECT_EQ(std::u16string(warnings[0].message.GetData()), u"Have already set the page layout to LT_SCALE_VALUE.");
  const DLRect placed = exporter.ComputePageRect(0, DLRect::FromBounds(0, 0, 612, 792), 72.0, 8.5f, 11.0f);
  EXPECT_NEAR(placed.GetWidth(), 612, 0.01);  // 17 inches at half size, no margins
}

// With a banner at the top and one at the bottom, a fitted page keeps out of the strips they
// take: exactly the rectangle the banners leave free, centred in it. Without the option, or
// when only the page content is exported, the page takes the whole sheet.
TEST_F(StitchLayoutTest, FitInsideBannersKeepsThePageOffTheBanners) {
  AddPage(8.5f, 11.0f);
  ZODBannerSet banners;
  banners.SetText(u"Top banner", kBannerTopCenter, false);
  banners.SetText(u"Bottom banner", kBannerBottomCenter, false);
  DocumentExportController withBanners(&document, &markups, &app, &banners);
  const DLRect sheet = DLRect::FromBounds(0, 0, 612, 792);
  DLRect free;
  banners.GetMargins(8.5f, 11.0f, free, 72.0f);
  ASSERT_GT(free.minY, 0.0f);
  ASSERT_LT(free.maxY, 792.0f);
  struct Case {
    const char* name;
    uint32_t options;
    bool insideBanners;
  } cases[] = {
      {"fit inside banners", kExportFitInsideBanners, true},
      {"fitted to the sheet", 0, false},
      {"content only", kExportFitInsideBanners | kExportContentOnly, false},
  };
  for (const Case& c : cases) {
    LayoutExporter exporter(&withBanners, c.options);
    const DLRect placed = exporter.ComputePageRect(0, sheet, 72.0, 8.5f, 11.0f);
    const float k = c.insideBanners ? free.GetHeight() / 792.0f : 1.0f;
    EXPECT_NEAR(placed.GetHeight(), 792 * k, 0.01) << c.name;
    EXPECT_NEAR(placed.GetWidth(), 612 * k, 0.01) << c.name;
    EXPECT_NEAR((placed.minY + placed.maxY) / 2, c.insideBanners ? (free.minY + free.maxY) / 2 : 396, 0.01) << c.name;
    EXPECT_NEAR((placed.minX + placed.maxX) / 2, 306, 0.01) << c.name;
  }
}

}  // namespace
}  // namespace exporttest
