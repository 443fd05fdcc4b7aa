// The fixture page goes the way of oxu-render: written as a page file, opened again, drawn by
// the screen renderer, saved as PNG. The checks look at where each element left its ink, and at
// the hit map, rather than at exact bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "RenderFixturePage.h"
#include "displaylist/document/ZODPageFile.h"
#include "hosts/render/PageRendering.h"
#include "hosts/render/RenderSource.h"
#include "raster/RasterMemory.h"

namespace OXU::testing {
namespace {

using namespace Fixture;

constexpr DLColor kWhite{255, 255, 255};

// Reads one pixel with y counted from the top. The rows are stored bottom-up, so in a 200-row
// image y = 0 is read from stored row 199, and each pixel's bytes run blue, green, red. Nothing is
// bounds-checked: x and y must lie inside the image, which must have at least 24 bits per pixel.
DLColor PixelOf(const CRasterImage& image, int x, int y) {
  const int64_t stride = RasterRowStride(image.GetWidth(), image.GetBitsPerPixel());
  const uint8_t* p = image.GetBits() + (image.GetHeight() - 1 - y) * stride + x * (image.GetBitsPerPixel() / 8);
  return DLColor(p[2], p[1], p[0]);
}

DLString Utf16(const std::string& text) {
  DLString out;
  out.AppendMultiByte(text.c_str(), static_cast<int>(text.size()), DLString::EncUTF8);
  return out;
}

// The page is saved, reopened and drawn once for the whole suite; the tests share the resulting
// rasters and PNG and only read them.
class RenderFixturePageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // files.
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("oxu_render_fixture_" + std::to_string(::getpid()))).string();
    // Both paths are set before the first ASSERT: a failed ASSERT leaves this function early, and
    // TearDownTestSuite still dereferences them.
    pagePath_ = new std::string(stem + ".zdl");
    pngPath_ = new std::string(stem + ".png");
    ZODPage built;
    BuildRenderFixturePage(built);
    ASSERT_TRUE(SavePageFile(built, Utf16(*pagePath_), ZODWriteOptions{}));

    // Drawing uses the page read back from the file, not `built`, so an element lost in saving or
    // loading shows up as missing ink.
    RenderSource source;
    std::string error;
    ASSERT_TRUE(OpenRenderSource(Utf16(*pagePath_), 1, source, error)) << error;
    ZODPage& page = *source.GetPage();
    target_ = new CColorRasterImageDC;
    hitMap_ = new CColorRasterImageDC;
    PageRenderSize size;
    // Only the width is given; the height follows from the page's 200 by 100 units, giving 200
    // rows.
    size.width = kFixtureRenderWidth;
    ASSERT_TRUE(RenderPageToRaster(page, size, *target_, hitMap_));
    ASSERT_TRUE(target_->SavePngFile(Utf16(*pngPath_).GetData(), false));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove(*pagePath_);
    std::filesystem::remove(*pngPath_);
    delete target_;
    delete hitMap_;
    delete pagePath_;
    delete pngPath_;
  }

  static DLColor Pixel(int x, int y) { return PixelOf(*target_, x, y); }
  static COLORREF Hit(int x, int y) { return PixelOf(*hitMap_, x, y).ToColorRef(); }
  // Counts the non-white pixels of column x in rows top up to but not including bottom, whatever
  // their colour or spacing.
  static int InkRows(int x, int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y) ink += Pixel(x, y) != kWhite;
    return ink;
  }

  static std::string* pagePath_;
  static std::string* pngPath_;
  static CColorRasterImageDC* target_;
  static CColorRasterImageDC* hitMap_;
};

std::string* RenderFixturePageTest::pagePath_ = nullptr;
std::string* RenderFixturePageTest::pngPath_ = nullptr;
CColorRasterImageDC* RenderFixturePageTest::target_ = nullptr;
CColorRasterImageDC* RenderFixturePageTest::hitMap_ = nullptr;

TEST_F(RenderFixturePageTest, PngIsAValid24BitImageOfTheAskedWidth) {
  EXPECT_EQ(target_->GetWidth(), 400);
  EXPECT_EQ(target_->GetHeight(), 200);
  // The skip comes after the size checks, so those still count where pngcheck is missing.
  if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) GTEST_SKIP() << "pngcheck is not installed";
  EXPECT_EQ(std::system(("pngcheck -q '" + *pngPath_ + "'").c_str()), 0);
}

TEST_F(RenderFixturePageTest, LinesLieWhereTheyWereDrawnInTheirColours) {
  EXPECT_EQ(Pixel(20, kThinLineRow), kRed);
  EXPECT_EQ(Pixel(70, kThinLineRow), kRed);
  EXPECT_EQ(Pixel(120, kThinLineRow), kRed);
  // Exactly one inked row among the seven around the line: a pen of width 0 is drawn one pixel
  // thick.
  EXPECT_EQ(InkRows(70, kThinLineRow - 3, kThinLineRow + 4), 1);

  EXPECT_EQ(Pixel(70, 60), kGreen);
  EXPECT_EQ(Pixel(kPolylineColumn, 75), kGreen);
  EXPECT_EQ(Pixel(kPolylineColumn, 90), kGreen);  // the last pixel of a thin polyline is painted

  EXPECT_EQ(Pixel(kPointX, kPointY), kMagenta);
  EXPECT_EQ(Pixel(kPointX + 3, kPointY), kMagenta);  // a dot 8 pixels wide
  EXPECT_EQ(Pixel(350, kRunRow), kCyan);
  EXPECT_EQ(InkRows(350, kRunRow - 4, kRunRow + 5), 2);
}

TEST_F(RenderFixturePageTest, DashesOfATwoPixelPenRepeatEvery36Pixels) {
  // Each run is a start and a length. A blue pixel right after the last run extends it: (20, 3)
  // becomes (20, 4) at x = 23; otherwise it starts a new run.
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < 400; ++x) {
    if (Pixel(x, kDashedRow) != kBlue) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.emplace_back(x, 1);
    }
  }
  ASSERT_GE(runs.size(), 9u);
  // The last run is left out, since it has no successor to measure to and the line's end may cut
  // it short.
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    // 24 on and 12 off; round caps add half the pen width at each end of a dash.
    EXPECT_EQ(runs[i].second, 26) << "dash " << i;
    EXPECT_EQ(runs[i + 1].first - runs[i].first, 36) << "dash " << i;
  }
  EXPECT_EQ(InkRows(runs[0].first + 12, kDashedRow - 4, kDashedRow + 4), 2);
}

TEST_F(RenderFixturePageTest, FillsCoverTheirAreas) {
  EXPECT_EQ(Pixel(kPolygonCentreX, kPolygonCentreY), kYellow);
  EXPECT_EQ(Pixel(200, 80), kYellow);  // the outline closes GDI's open right edge
  EXPECT_EQ(Pixel(201, 80), kWhite);
  EXPECT_EQ(Pixel(kCircleCentreX, kCircleCentreY), kYellow);
  // The radius of 10 page units is 20 pixels, so 17 from the centre is inside and 23 is outside.
  EXPECT_EQ(Pixel(kCircleCentreX + 17, kCircleCentreY), kYellow);
  EXPECT_EQ(Pixel(kCircleCentreX + 23, kCircleCentreY), kWhite);
  // The centre lies on the diagonal the strip's two triangles share; the next two points lie in
  // one triangle each.
  EXPECT_EQ(Pixel(kStripCentreX, kStripCentreY), kYellow);
  EXPECT_EQ(Pixel(25, 125), kYellow);
  EXPECT_EQ(Pixel(75, 155), kYellow);
}

TEST_F(RenderFixturePageTest, GradientShadesFromCornerToCorner) {
  const DLColor nearRed = Pixel(kGradientLeft + 2, 122);
  const DLColor nearGreen = Pixel(kGradientLeft + 74, 122);
  const DLColor nearBlue = Pixel(kGradientLeft + 2, 174);
  EXPECT_GT(nearRed.red, 200);
  EXPECT_GT(nearGreen.green, 200);
  EXPECT_GT(nearBlue.blue, 200);
  std::set<uint32_t> shades;
  // These 40 pixels all lie inside the triangle, whose long edge crosses row 140 near x = 153.
  // More than 20 distinct colours rules out a few flat bands.
  for (int x = kGradientLeft; x < kGradientLeft + 40; ++x) shades.insert(Pixel(x, 140).ToColorRef());
  EXPECT_GT(shades.size(), 20u);
  EXPECT_EQ(Pixel(kGradientLeft + 70, 170), kWhite);  // beyond the long edge
}

TEST_F(RenderFixturePageTest, ClipRectangleTwoPixelsHighIsWidenedByTwoPixelsEachWay) {
  // The grey fill covers rows 120 to 195 in this column, so only the clip can reduce the ink to
  // six rows, 168 to 173.
  EXPECT_EQ(InkRows(kClipColumn, 100, 200), kClipBottom - kClipTop);
  EXPECT_EQ(Pixel(kClipColumn, kClipTop), kGrey);
  EXPECT_EQ(Pixel(kClipColumn, kClipBottom - 1), kGrey);
  EXPECT_EQ(Pixel(kClipColumn, kClipBottom), kWhite);
}

TEST_F(RenderFixturePageTest, RasterFillsItsPlacement) {
  // The colours meet at x = 350, midway between 310 and 390.
  EXPECT_EQ(Pixel(kRasterLeft + 10, kRasterTop + 20), kOrange);
  EXPECT_EQ(Pixel(kRasterRight - 10, kRasterTop + 20), kPurple);
  EXPECT_EQ(Pixel(kRasterLeft + 2, kRasterTop + 2), kOrange);
  EXPECT_EQ(Pixel(kRasterRight - 2, kRasterBottom - 2), kPurple);
  EXPECT_EQ(Pixel(kRasterLeft - 3, kRasterTop + 20), kWhite);
  EXPECT_EQ(Pixel(kRasterLeft + 10, kRasterTop - 3), kWhite);
}

TEST_F(RenderFixturePageTest, TextIsDrawnOnItsBaselineInItsColour) {
  int text = 0;
  int below = 0;
  for (int y = kTextBaseline - 22; y < kTextBaseline + 1; ++y)
    for (int x = kTextLeft; x < kTextLeft + 80; ++x) text += Pixel(x, y) == kDarkRed;
  for (int y = kTextBaseline + 1; y < 200; ++y)
    for (int x = kTextLeft; x < kTextLeft + 80; ++x) below += Pixel(x, y) != kWhite;
  // A low floor rather than an exact count, so the check does not depend on the precise glyph
  // shapes.
  EXPECT_GT(text, 60);
  EXPECT_EQ(below, 0);  // no descenders in "Oxu text"
  EXPECT_EQ(Pixel(kTextLeft + 100, kTextBaseline - 5), kWhite);  // the run ends after its length
}

TEST_F(RenderFixturePageTest, HitMapNamesTheHyperlinkAndTextRegions) {
  EXPECT_EQ(Hit(kPolygonCentreX, kPolygonCentreY), 0u);  // the first listed region: index 0
  EXPECT_EQ(Hit(kTextLeft + 40, kTextBaseline - 5), 0xFFFFFEu);  // text regions are not listed
  // The disc is painted but carries no link, so the map keeps its background value here, just one
  // above the text regions' value.
  EXPECT_EQ(Hit(kCircleCentreX, kCircleCentreY), 0xFFFFFFu);
  EXPECT_EQ(Hit(kThinLineRow, 70), 0xFFFFFFu);
}

}  // namespace
}  // namespace OXU::testing
