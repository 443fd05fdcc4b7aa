// Rasters on the 600-dpi printer go to the device through their own device-context drawing.
#include <gtest/gtest.h>

#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "render/PrintRendererFixture.h"

namespace OXU {
namespace {

using testing::PrintRendererFixture;

constexpr DLColor kWhite{255, 255, 255};
constexpr DLColor kGreen{0, 200, 0};

// A width x height image of one B, G, R(, A) value.
void Paint(CColorRasterImage& image, int bits, int width, int height, const uint8_t* bytes) {
  image.SetColorDepth(bits);
  ASSERT_TRUE(image.Create(width, height));
  const int size = bits / 8;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < size; ++k) image.GetBits()[row * image.GetStride() + x * size + k] = bytes[k];
}

class PrintRendererRastersTest : public PrintRendererFixture {
 protected:
  // 20 x 20 image pixels twice their size, the image's lower left corner at page (100, 50):
  // device x 100 to 140, y 110 to 150.
  PrintRendererRastersTest() { placement.SetAffine(2, 0, 0, 2, 100, 50); }
  // Ink within a pixel of the image's device box.
  int InkInBox() const { return InkIn(99, 109, 142, 152); }
  DLMatrix placement;
};

TEST_F(PrintRendererRastersTest, ColourRastersPrintInTheirBox) {
  const uint8_t orange[3] = {0, 128, 255};
  CColorRasterImage image;
  Paint(image, 24, 20, 20, orange);
  renderer.DrawRaster(&image, &placement, &kGreen, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(101, 111), DLColor(255, 128, 0));
  EXPECT_EQ(Pixel(139, 149), DLColor(255, 128, 0));
  const int printed = InkIn(0, 0, kWidth, kHeight);
  EXPECT_EQ(printed, InkInBox());

  // Nothing without a colour.
  const uint8_t blue[3] = {255, 0, 0};
  Paint(image, 24, 20, 20, blue);
  renderer.DrawRaster(&image, &placement, nullptr, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(120, 130), DLColor(255, 128, 0));
}

TEST_F(PrintRendererRastersTest, OneBitRastersPrintTheirInkInTheOutputColour) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(20, 20));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) image.SetPixel(x, y, true);
  // Single-colour output prints every ink but white black.
  for (const bool single : {false, true}) {
    renderer.SetSingleColorMode(single);
    renderer.DrawRaster(&image, &placement, &kGreen, 1.0f, SRCCOPY, nullptr);
    EXPECT_EQ(Pixel(110, 130), single ? DLColor(0, 0, 0) : kGreen);
    EXPECT_EQ(Pixel(130, 130), kWhite);
  }
}

TEST_F(PrintRendererRastersTest, AlphaMasksPrintOnlyFromImagesWithAlpha) {
  const uint8_t rgb[3] = {0, 0, 255};
  CColorRasterImage opaque;
  Paint(opaque, 24, 20, 20, rgb);
  renderer.DrawAlphaMaskRaster(&opaque, &placement, &kGreen);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);

  // The left half opaque, the right half clear.
  const uint8_t clear[4] = {0, 0, 255, 0};
  CColorRasterImage masked;
  Paint(masked, 32, 20, 20, clear);
  for (int row = 0; row < 20; ++row)
    for (int x = 0; x < 10; ++x) masked.GetBits()[row * masked.GetStride() + x * 4 + 3] = 255;
  renderer.DrawAlphaMaskRaster(&masked, &placement, &kGreen);
  EXPECT_EQ(Pixel(101, 130), kGreen);
  EXPECT_EQ(Pixel(115, 130), kGreen);
  EXPECT_EQ(Pixel(130, 130), kWhite);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), InkInBox());
}

TEST_F(PrintRendererRastersTest, PassThroughLastsUntilTheNextDraw) {
  renderer.SetRasterPassThrough(true);
  renderer.BeginDraw(dc);
  EXPECT_FALSE(renderer.IsRasterPassThrough());
}

}  // namespace
}  // namespace OXU
