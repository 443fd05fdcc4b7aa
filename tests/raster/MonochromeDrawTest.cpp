#include <gtest/gtest.h>

#include <algorithm>

#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterTables.h"
#include "RasterDrawFixtures.h"

namespace {

using OXU::CColorRasterImage;
using OXU::CMonochromeRasterImage;
using OXU::DLColor;
using raster_test::MakeColor;
using raster_test::PixelAt;
using raster_test::Place;

const DLColor kPaper(255, 255, 255);
const DLColor kInk(0, 0, 160);  // B = 160 in pixel byte 0

void DrawOneBit(CMonochromeRasterImage& image, CColorRasterImage& target, const OXU::DLMatrix& m,
                float opacity = 1.0f, bool noSmoothing = false, float tone = 0) {
  image.Draw(&target, m, noSmoothing, kPaper, kInk, tone, 0, opacity, SRCCOPY, nullptr);
}

void MakeWhite(CColorRasterImage& target, int width, int height) {
  const uint8_t white[3] = {255, 255, 255};
  MakeColor(target, width, height, 24, white);
}

TEST(MonochromeDraw, FullInkCoversEveryPixelOrBlendsAtTheOpacity) {
  const auto& t = OXU::BlendTable();
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(16, 16));
  image.Fill(RGB(0, 0, 0));
  struct Case {
    float opacity;
    int byte0;
  } cases[] = {{1.0f, 160}, {0.5f, t[160][127] + t[255][128]}, {0.999f, t[160][254] + t[255][1]}};
  for (const Case& c : cases) {
    CColorRasterImage target;
    MakeWhite(target, 16, 16);
    DrawOneBit(image, target, Place(1, 1, 16), c.opacity);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(PixelAt(target, x, y)[0], c.byte0) << c.opacity;
    EXPECT_EQ(PixelAt(target, 5, 5)[2], c.opacity == 1.0f ? 0 : t[255][255 - int(c.opacity * 255)]);
  }
}

TEST(MonochromeDraw, OnePixelLineOfALargeScanStaysVisibleAtOneSixteenth) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(4096, 4096));
  for (int y = 0; y < 4096; ++y) image.SetPixel(2000, y, true);
  for (int x = 0; x < 4096; ++x) image.SetPixel(x, 1000, true);
  CColorRasterImage target;
  MakeWhite(target, 256, 256);
  DrawOneBit(image, target, Place(1.0 / 16, 1.0 / 16, 4096));
  EXPECT_GT(image.GetCoverageBoost(), 0) << "uniform scaling raises partial coverage";
  // The vertical line crosses target column 125, the horizontal one memory row 62.
  for (int row : {10, 128, 240}) {
    EXPECT_LT(PixelAt(target, 125, row)[2], 255) << "row " << row;
    EXPECT_EQ(PixelAt(target, 100, row)[2], 255);
  }
  for (int column : {10, 200}) EXPECT_LT(PixelAt(target, column, 62)[2], 255);
}

TEST(MonochromeDraw, ATwoByTwoRectangleIsAFaintPatchWhateverTheContent) {
  const auto& t = OXU::BlendTable();
  const int alpha = static_cast<int>(4 * 1.5625 * 2.55);  // alpha[(x1 - x0) + (y1 - y0)]
  for (bool ink : {true, false}) {
    CMonochromeRasterImage image;
    ASSERT_TRUE(image.Create(100, 100));
    if (ink) image.Fill(RGB(0, 0, 0));
    CColorRasterImage target;
    MakeWhite(target, 8, 8);
    DrawOneBit(image, target, Place(0.02, 0.02, 100, 3, 3));
    EXPECT_EQ(PixelAt(target, 3, 3)[0], t[160][alpha] + t[255][255 - alpha]);
    EXPECT_EQ(PixelAt(target, 6, 6)[0], 255);
  }
}

TEST(MonochromeDraw, QuickDrawingShadesTwoByTwoBlocksByTheirInk) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(4, 4));
  image.SetPixel(0, 0, true);  // one of four in the lower-left block
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) image.SetPixel(x, y, true);  // four of four
  const uint8_t grey[3] = {90, 90, 90};
  CColorRasterImage target;
  MakeColor(target, 4, 4, 24, grey);
  DrawOneBit(image, target, Place(1, 1, 4), 1.0f, true);
  EXPECT_EQ(PixelAt(target, 0, 0)[0], 255) << "tone 0: one ink pixel of four shows the paper";
  EXPECT_EQ(PixelAt(target, 1, 1)[0], 255);
  EXPECT_EQ(PixelAt(target, 2, 0)[0], 160);
  EXPECT_EQ(PixelAt(target, 3, 1)[2], 0);
  EXPECT_EQ(PixelAt(target, 0, 2)[0], 90) << "an empty block is not drawn";
}

TEST(MonochromeDraw, MixColorsClampsThePercent) {
  const DLColor a(200, 0, 100), b(0, 100, 50);
  EXPECT_EQ(OXU::MixColors(a, b, 25), DLColor(50, 75, 62));
  EXPECT_EQ(OXU::MixColors(a, b, 150), a);
  EXPECT_EQ(OXU::MixColors(a, b, std::numeric_limits<float>::quiet_NaN()), b);
}

TEST(MonochromeDraw, TransformIntoSetsAPixelFromTwoInkPixelsOfSixtyFour) {
  for (int inkPixels : {1, 2}) {
    CMonochromeRasterImage image, target;
    ASSERT_TRUE(image.Create(8, 8));
    for (int i = 0; i < inkPixels; ++i) image.SetPixel(i * 3, 5, true);
    ASSERT_TRUE(target.Create(1, 1));
    image.TransformInto(&target, Place(1.0 / 8, 1.0 / 8, 8), 1, 1);
    EXPECT_EQ(target.GetPixel(0, 0), inkPixels == 2) << inkPixels;
  }
}

TEST(MonochromeDraw, TransformIntoTurnsAnImage) {
  CMonochromeRasterImage image, target;
  ASSERT_TRUE(image.Create(6, 3));
  image.SetPixel(2, 1, true);
  ASSERT_TRUE(target.Create(3, 6));
  // A quarter turn to the left: source x goes up, source y goes left.
  OXU::DLMatrix turn;
  turn.SetAffine(0, -1, -1, 0, 3, 6);
  image.TransformInto(&target, turn, 3, 6);
  int set = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 3; ++x) set += target.GetPixel(x, y);
  EXPECT_EQ(set, 1);
  // Footprints start at the target pixel's corner, which a turn moves by up to one pixel.
  EXPECT_TRUE(target.GetPixel(1, 2) || target.GetPixel(2, 2)) << "source row 1 becomes column 1";
}

}  // namespace
