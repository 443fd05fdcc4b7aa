#include <gtest/gtest.h>

#include <vector>

#include "raster/RasterImageDC.h"
#include "RasterDrawFixtures.h"

namespace {

using OXU::CColorRasterImage;
using raster_test::PixelAt;

// Four colours in vertical stripes, one pixel each.
void Stripes(CColorRasterImage& image, int width, int height) {
  static const uint8_t colours[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {40, 80, 200}};
  ASSERT_TRUE(image.Create(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) std::memcpy(PixelAt(image, x, y), colours[x % 4], 3);
}

TEST(ColorRasterPaletteDraw, ExactPalettesPackIndicesHighBitsFirstWithoutDiffusion) {
  CColorRasterImage image;
  Stripes(image, 6, 2);
  image.BuildPalette(&image, 4);
  std::vector<uint8_t> before(image.GetBits(), image.GetBits() + image.GetImageSize());
  uint8_t out[2][4] = {};
  image.QuantizeRows(image.GetBits(), &out[0][0], 2, 6, 2, image.GetStride(), 4);
  const RGBQUAD* table = image.GetQuantizer()->GetColorTable();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) {
      const int index = (out[y][x / 4] >> (6 - 2 * (x % 4))) & 3;
      EXPECT_EQ(table[index].rgbBlue, PixelAt(image, x, y)[0]) << x;
      EXPECT_EQ(table[index].rgbRed, PixelAt(image, x, y)[2]) << x;
    }
  EXPECT_EQ(out[0][1] & 0x0F, 0) << "the last byte's unused low bits stay clear";
  EXPECT_TRUE(std::equal(before.begin(), before.end(), image.GetBits())) << "exact colours spread no error";
}

TEST(ColorRasterPaletteDraw, PoorMatchesSpreadTheirErrorToTheRight) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(3, 1));
  const uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
  raster_test::Paint(image, black);
  image.BuildPalette(&image, 2);  // black only
  std::memcpy(PixelAt(image, 1, 0), white, 3);  // unknown to the palette
  uint8_t out[4] = {};
  image.QuantizeRows(image.GetBits(), out, 8, 3, 1, image.GetStride(), 4);
  EXPECT_EQ(PixelAt(image, 2, 0)[0], static_cast<int>(255 * 0.4375)) << "7/16 of the error";
}

TEST(ColorRasterPaletteDraw, DrawsThroughThePaletteOntoTheDevice) {
  CColorRasterImage image;
  Stripes(image, 8, 5);
  OXU::CColorRasterImageDC device;
  ASSERT_TRUE(device.Create(20, 20));
  device.Fill(RGB(128, 128, 128));
  image.DrawPalettizedToDC(device.GetMemoryDC(), 3, 4, false);
  GdiFlush();
  for (int x = 0; x < 8; ++x) {
    const uint8_t* drawn = PixelAt(device, 3 + x, 19 - 4);  // device row 4 is picture row 0
    const uint8_t* source = PixelAt(image, x, 4);
    EXPECT_EQ(drawn[0], source[0]) << x;
    EXPECT_EQ(drawn[2], source[2]) << x;
  }
  EXPECT_EQ(PixelAt(device, 2, 15)[0], 128);
  EXPECT_EQ(image.GetPaletteSize(), 4);
}

}  // namespace
