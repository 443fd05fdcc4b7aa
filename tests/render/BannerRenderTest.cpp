#include <gtest/gtest.h>

#include <string>

#include "raster/RasterImageDC.h"
#include "render/FixedFontManager.h"
#include "render/ZODBannerText.h"
#include "raster/RasterMemory.h"
#include "render/ZODBannerSet.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// An A4 page at 96 dpi drawn by the screen renderer.
constexpr int kWidth = 794;
constexpr int kHeight = 1123;

class BannerRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.Create(kWidth, kHeight));
    target.Fill(0xFFFFFF);
    const DLRect page = DLRect::FromBounds(0, 0, kWidth, kHeight);
    const RECT device{0, 0, kWidth, kHeight};
    view.UpdateTransform(&page, &device);
    renderer.Begin(target.GetMemoryDC(), &target, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
    renderer.BeginDraw(target.GetMemoryDC());
  }
  void TearDown() override { renderer.EndDraw(target.GetMemoryDC()); }

  // Pixels darker than light grey in the device rectangle [left, right) x [top, bottom).
  int InkIn(int left, int top, int right, int bottom) const {
    const int64_t stride = RasterRowStride(kWidth, 24);
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
      const uint8_t* row = target.GetBits() + (kHeight - 1 - y) * stride;
      for (int x = left; x < right; ++x) ink += row[3 * x] + row[3 * x + 1] + row[3 * x + 2] < 600;
    }
    return ink;
  }

  CColorRasterImageDC target;
  ZODViewState view;
  ZODStandardRenderer renderer;
};

TEST_F(BannerRenderTest, TwelvePositionsAndTheWatermarkLandWhereTheyBelong) {
  ZODBannerSet set;
  for (int i = 0; i < kBannerPositionCount; ++i) set.SetText(u"BANNER", static_cast<BannerPosition>(i), true);
  set.GetWatermark().text = u"DRAFT";
  const RECT page{0, 0, kWidth, kHeight};
  renderer.DrawBannerSet(&set, &page, 96.0f, false);

  const int third = kWidth / 3;
  const int edge = 60;
  const int sideThird = (kHeight - 2 * edge) / 3;
  const struct {
    const char* position;
    int left, top, right, bottom;
  } regions[] = {
      {"TopLeft", 0, 0, third, edge},
      {"TopCenter", third, 0, 2 * third, edge},
      {"TopRight", 2 * third, 0, kWidth, edge},
      {"BottomLeft", 0, kHeight - edge, third, kHeight},
      {"BottomCenter", third, kHeight - edge, 2 * third, kHeight},
      {"BottomRight", 2 * third, kHeight - edge, kWidth, kHeight},
      {"LeftTop", 0, edge, edge, edge + sideThird},
      {"LeftCenter", 0, edge + sideThird, edge, edge + 2 * sideThird},
      {"LeftBottom", 0, edge + 2 * sideThird, edge, kHeight - edge},
      {"RightTop", kWidth - edge, edge, kWidth, edge + sideThird},
      {"RightCenter", kWidth - edge, edge + sideThird, kWidth, edge + 2 * sideThird},
      {"RightBottom", kWidth - edge, edge + 2 * sideThird, kWidth, kHeight - edge},
      {"watermark", edge, 2 * edge, kWidth - edge, kHeight - 2 * edge},
  };
  for (const auto& r : regions) EXPECT_GT(InkIn(r.left, r.top, r.right, r.bottom), 20) << r.position;
  // Side texts run along the edges: nothing of them reaches into the page beside the corners.
  EXPECT_EQ(InkIn(edge, edge, 2 * edge, 2 * edge), 0);
}

// Watermark text in a display-list font is shaded at the set's opacity: a grid of lines in the
// colour moved toward white, the paper showing between them.
TEST(BannerRenderOpacity, WatermarkGlyphsAreShadedAtTheSetsOpacity) {
  CColorRasterImageDC target;
  ASSERT_TRUE(target.Create(kWidth, kHeight));
  target.Fill(0xFFFFFF);
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, kWidth, kHeight);
  const RECT device{0, 0, kWidth, kHeight};
  view.UpdateTransform(&page, &device);
  FixedFontManager fonts;
  ZODStandardRenderer renderer;
  // Glyphs are drawn as outline paths straight onto the device context.
  renderer.Begin(target.GetMemoryDC(), nullptr, nullptr, nullptr, &view, nullptr, &fonts, nullptr);
  renderer.BeginDraw(target.GetMemoryDC());
  // The test font manager measures only fonts it has made: make the watermark's font first.
  BannerRun label;
  label.face = u"DLFONT:Boxes";
  const DLColor black(0, 0, 0);
  renderer.SetBannerFont(&label, 0.25f, &black, 0, 0.0f);
  renderer.SetTextUnderline(false);
  renderer.RealizeFont();

  ZODBannerSet set;
  set.fontName = label.face;
  set.GetWatermark().text = u"DRAFT";
  set.SetWatermarkOpacity(0.5f);
  const RECT area{0, 0, kWidth, kHeight};
  renderer.DrawBannerSet(&set, &area, 96.0f, false);
  renderer.EndDraw(target.GetMemoryDC());

  const int64_t stride = RasterRowStride(kWidth, 24);
  int grey = 0, other = 0;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row = target.GetBits() + y * stride;
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = row + 3 * x;
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
      (p[0] == 127 && p[1] == 127 && p[2] == 127 ? grey : other) += 1;
    }
  }
  EXPECT_GT(grey, 1000);
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace OXU
