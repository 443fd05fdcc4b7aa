// The fixture page drawn by the anti-aliased renderer, beside the same page drawn by the screen
// renderer: the vector elements get blended edges where GDI has none, every element leaves its
// ink in the same places (within a pixel or two), and the hit map names the same regions.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixturePage.h"
#include "hosts/render/PageRendering.h"
#include "raster/RasterMemory.h"

namespace OXU::testing {
namespace {

using namespace Fixture;

constexpr DLColor kWhite{255, 255, 255};

DLColor PixelOf(const CRasterImage& image, int x, int y) {
  const int64_t stride = RasterRowStride(image.GetWidth(), image.GetBitsPerPixel());
  const uint8_t* p = image.GetBits() + (image.GetHeight() - 1 - y) * stride + x * (image.GetBitsPerPixel() / 8);
  return DLColor(p[2], p[1], p[0]);
}

class RenderFixturePageSmoothTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    page_ = new ZODPage;
    BuildRenderFixturePage(*page_);
    gdi_ = new CColorRasterImageDC;
    smooth_ = new CColorRasterImageDC;
    hitMap_ = new CColorRasterImageDC;
    PageRenderSize size;
    size.width = kFixtureRenderWidth;
    ASSERT_TRUE(RenderPageToRaster(*page_, size, *gdi_));
    ASSERT_TRUE(RenderPageToRaster(*page_, size, *smooth_, hitMap_, nullptr, true));
  }
  static void TearDownTestSuite() {
    delete page_;
    delete gdi_;
    delete smooth_;
    delete hitMap_;
  }

  // Pixels of the box neither paper nor the ink colour.
  static int Blended(const CRasterImage& image, int left, int top, int right, int bottom, const DLColor& ink) {
    int blended = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const DLColor c = PixelOf(image, x, y);
        blended += c != kWhite && c != ink;
      }
    }
    return blended;
  }

  // The farthest an inked pixel of `from` lies from the nearest inked pixel of `to`, looked for
  // up to 3 pixels away (4 when none is that near). Rows [skipTop, skipBottom) are left out.
  static int InkDistance(const CRasterImage& from, const CRasterImage& to, int skipTop, int skipBottom) {
    constexpr int kReach = 3;
    auto inked = [](const CRasterImage& image, int x, int y) {
      return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && PixelOf(image, x, y) != kWhite;
    };
    int worst = 0;
    for (int y = 0; y < from.GetHeight(); ++y) {
      if (y >= skipTop && y < skipBottom) continue;
      for (int x = 0; x < from.GetWidth(); ++x) {
        if (!inked(from, x, y)) continue;
        int nearest = kReach + 1;
        for (int d = 0; d <= kReach && nearest > kReach; ++d)
          for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx)
              if (nearest > kReach && inked(to, x + dx, y + dy)) nearest = d;
        worst = std::max(worst, nearest);
      }
    }
    return worst;
  }

  static ZODPage* page_;
  static CColorRasterImageDC* gdi_;
  static CColorRasterImageDC* smooth_;
  static CColorRasterImageDC* hitMap_;
};

ZODPage* RenderFixturePageSmoothTest::page_ = nullptr;
CColorRasterImageDC* RenderFixturePageSmoothTest::gdi_ = nullptr;
CColorRasterImageDC* RenderFixturePageSmoothTest::smooth_ = nullptr;
CColorRasterImageDC* RenderFixturePageSmoothTest::hitMap_ = nullptr;

TEST_F(RenderFixturePageSmoothTest, VectorEdgesBlendWhereGdiHasNone) {
  struct Area {
    int left, top, right, bottom;
    DLColor ink;
  };
  for (const Area a : {Area{kCircleCentreX - 24, kCircleCentreY - 24, kCircleCentreX + 24, kCircleCentreY + 24, kYellow},
                       Area{18, kThinLineRow - 3, 123, kThinLineRow + 3, kRed},
                       Area{18, 56, kPolylineColumn + 4, 94, kGreen}}) {
    SCOPED_TRACE(::testing::Message() << a.left << "," << a.top);
    EXPECT_EQ(Blended(*gdi_, a.left, a.top, a.right, a.bottom, a.ink), 0);
    EXPECT_GT(Blended(*smooth_, a.left, a.top, a.right, a.bottom, a.ink), 20);
  }
}

TEST_F(RenderFixturePageSmoothTest, EveryElementInksTheSamePlaces) {
  ASSERT_EQ(smooth_->GetWidth(), gdi_->GetWidth());
  ASSERT_EQ(smooth_->GetHeight(), gdi_->GetHeight());
  // Dashed outlines are drawn solid until the anti-aliased dash stroker is in: the dashed row
  // is left out.
  EXPECT_LE(InkDistance(*gdi_, *smooth_, kDashedRow - 3, kDashedRow + 4), 1);
  EXPECT_LE(InkDistance(*smooth_, *gdi_, kDashedRow - 3, kDashedRow + 4), 2);
  EXPECT_EQ(PixelOf(*smooth_, kPolygonCentreX, kPolygonCentreY), kYellow);
  EXPECT_EQ(PixelOf(*smooth_, kCircleCentreX, kCircleCentreY), kYellow);
  EXPECT_EQ(PixelOf(*smooth_, kStripCentreX, kStripCentreY), kYellow);
  EXPECT_EQ(PixelOf(*smooth_, kRasterLeft + 10, kRasterTop + 20), kOrange);
}

TEST_F(RenderFixturePageSmoothTest, ThinClipIsWidenedAsOnTheScreen) {
  int rows = 0;
  for (int y = 100; y < 200; ++y) rows += PixelOf(*smooth_, kClipColumn, y) != kWhite;
  EXPECT_EQ(rows, kClipBottom - kClipTop);
  EXPECT_EQ(PixelOf(*smooth_, kClipColumn, kClipTop), kGrey);
  EXPECT_EQ(PixelOf(*smooth_, kClipColumn, kClipBottom - 1), kGrey);
}

TEST_F(RenderFixturePageSmoothTest, HitMapNamesTheHyperlink) {
  EXPECT_EQ(PixelOf(*hitMap_, kPolygonCentreX, kPolygonCentreY).ToColorRef(), 0u);
  EXPECT_EQ(PixelOf(*hitMap_, kCircleCentreX, kCircleCentreY).ToColorRef(), 0xFFFFFFu);
}

}  // namespace
}  // namespace OXU::testing
