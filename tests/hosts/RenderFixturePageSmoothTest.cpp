// The fixture page drawn by the anti-aliased renderer, beside the same page drawn by the screen
// renderer: the vector elements get blended edges where GDI has none, every element leaves its
// ink in the same places (within a pixel or two), and the hit map names the same regions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RenderFixturePage.h"
#include "hosts/render/PageRendering.h"
#include "render/RasterInk.h"

namespace OXU::testing {
namespace {

using namespace Fixture;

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
    EXPECT_EQ(CountBlended(*gdi_, a.left, a.top, a.right, a.bottom, a.ink), 0);
    EXPECT_GT(CountBlended(*smooth_, a.left, a.top, a.right, a.bottom, a.ink), 20);
  }
}

TEST_F(RenderFixturePageSmoothTest, EveryElementInksTheSamePlaces) {
  ASSERT_EQ(smooth_->GetWidth(), gdi_->GetWidth());
  ASSERT_EQ(smooth_->GetHeight(), gdi_->GetHeight());
  // The dashed row is compared run by run below.
  EXPECT_LE(InkDistance(*gdi_, *smooth_, 3, kDashedRow - 3, kDashedRow + 4), 1);
  // Smooth text is mixed from its outlines, GDI's from hinted glyph pixels: a pixel further.
  EXPECT_LE(InkDistance(*smooth_, *gdi_, 3, kDashedRow - 3, kDashedRow + 4), 3);
  EXPECT_EQ(PixelAt(*smooth_, kPolygonCentreX, kPolygonCentreY), kYellow);
  EXPECT_EQ(PixelAt(*smooth_, kCircleCentreX, kCircleCentreY), kYellow);
  EXPECT_EQ(PixelAt(*smooth_, kStripCentreX, kStripCentreY), kYellow);
  EXPECT_EQ(PixelAt(*smooth_, kRasterLeft + 10, kRasterTop + 20), kOrange);
}

TEST_F(RenderFixturePageSmoothTest, DashesRunAsOnTheScreen) {
  auto runs = [](const CRasterImage& image) {
    std::vector<std::pair<int, int>> found;
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (PixelAt(image, x, kDashedRow) == kPaperWhite) continue;
      if (!found.empty() && found.back().first + found.back().second == x) {
        ++found.back().second;
      } else {
        found.emplace_back(x, 1);
      }
    }
    return found;
  };
  const auto screen = runs(*gdi_);
  const auto smooth = runs(*smooth_);
  ASSERT_GE(screen.size(), 9u);
  // The anti-aliased stroker also marks a dash that begins exactly at the line's end.
  ASSERT_EQ(smooth.size(), screen.size() + 1);
  for (size_t i = 0; i < screen.size(); ++i) EXPECT_EQ(smooth[i], screen[i]) << "dash " << i;
  EXPECT_LE(smooth.back().second, 3);
}

TEST_F(RenderFixturePageSmoothTest, ThinClipIsWidenedAsOnTheScreen) {
  int rows = 0;
  for (int y = 100; y < 200; ++y) rows += PixelAt(*smooth_, kClipColumn, y) != kPaperWhite;
  EXPECT_EQ(rows, kClipBottom - kClipTop);
  EXPECT_EQ(PixelAt(*smooth_, kClipColumn, kClipTop), kGrey);
  EXPECT_EQ(PixelAt(*smooth_, kClipColumn, kClipBottom - 1), kGrey);
}

TEST_F(RenderFixturePageSmoothTest, HitMapNamesTheHyperlink) {
  EXPECT_EQ(PixelAt(*hitMap_, kPolygonCentreX, kPolygonCentreY).ToColorRef(), 0u);
  EXPECT_EQ(PixelAt(*hitMap_, kCircleCentreX, kCircleCentreY).ToColorRef(), 0xFFFFFFu);
}

}  // namespace
}  // namespace OXU::testing
