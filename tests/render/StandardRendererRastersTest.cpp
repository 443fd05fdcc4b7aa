#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "raster/MonochromeRasterImage.h"
#include "render/StandardRendererFixture.h"

namespace OXU::testing {
namespace {

const DLColor kRed(255, 0, 0);
const DLColor kWhite(255, 255, 255);
const DLColor kBlack(0, 0, 0);

class StandardRendererRastersTest : public StandardRendererFixture {
 protected:
  // Image pixels one to one onto the page with the image's lower left corner at device (x, y + h).
  static DLMatrix PlacedAt(int deviceX, int deviceTop, int height) {
    DLMatrix m;
    m.SetAffine(1, 0, 0, 1, deviceX, kHeight - deviceTop - height);
    return m;
  }
  void ClipToDevice(int left, int top, int right, int bottom) {
    const DLPoint corners[4] = {Page(left, top), Page(right, top), Page(right, bottom), Page(left, bottom)};
    renderer.ModifyClipRegion(0, 4, corners);
  }
  void MakeRedImage(int width, int height) {
    ASSERT_TRUE(image.Create(width, height));
    image.Fill(RGB(255, 0, 0));
  }

  CColorRasterImage image;
};

TEST_F(StandardRendererRastersTest, ColourRasterDrawsWhereItLies) {
  MakeRedImage(10, 10);
  const DLMatrix at = PlacedAt(50, 30, 10);
  renderer.DrawRaster(&image, &at, nullptr, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(50, 30), kRed);
  EXPECT_EQ(Pixel(59, 39), kRed);
  EXPECT_EQ(Pixel(49, 35), kWhite);
  EXPECT_EQ(Pixel(60, 35), kWhite);
  EXPECT_EQ(Pixel(55, 29), kWhite);
  EXPECT_EQ(Pixel(55, 40), kWhite);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 100);
}

TEST_F(StandardRendererRastersTest, ImageCutByAClipDrawsOnlyInsideIt) {
  MakeRedImage(40, 20);
  ClipToDevice(0, 0, 30, kHeight);
  const DLMatrix at = PlacedAt(10, 10, 20);
  renderer.DrawRaster(&image, &at, nullptr, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(29, 29), kRed);
  EXPECT_EQ(Pixel(30, 20), kWhite);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 20 * 20);
}

TEST_F(StandardRendererRastersTest, FullVisibilityNeedsOneClipRectangleAroundTheImage) {
  DLMatrix device;
  device.SetAffine(1, 0, 0, -1, 20, 60);  // a 40 x 40 image over device (20, 20)-(60, 60)
  EXPECT_FALSE(renderer.IsRasterFullyVisible(device, 40, 40));  // no clip region at all
  ClipToDevice(10, 10, 100, 90);
  EXPECT_TRUE(renderer.IsRasterFullyVisible(device, 40, 40));
  ClipToDevice(30, 10, 100, 90);
  EXPECT_FALSE(renderer.IsRasterFullyVisible(device, 40, 40));
}

TEST_F(StandardRendererRastersTest, ImageStartingOffTheBufferDrawsItsVisiblePartThroughAClip) {
  MakeRedImage(20, 20);
  ClipToDevice(0, 0, 100, 100);
  const DLMatrix at = PlacedAt(-5, -5, 20);
  renderer.DrawRaster(&image, &at, nullptr, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(0, 0), kRed);
  EXPECT_EQ(Pixel(14, 14), kRed);
  EXPECT_EQ(Pixel(15, 5), kWhite);
  EXPECT_EQ(Pixel(5, 15), kWhite);
}

TEST_F(StandardRendererRastersTest, OneBitInkInSingleColourModeIsBlackUnlessWhite) {
  CMonochromeRasterImage bits;
  ASSERT_TRUE(bits.Create(8, 8));
  bits.Fill(RGB(0, 0, 0));  // every pixel ink
  renderer.SetSingleColorMode(true);
  const DLMatrix at = PlacedAt(20, 20, 8);
  const DLColor blue(0, 0, 255);
  renderer.DrawRaster(&bits, &at, &blue, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(23, 23), kBlack);

  // On a dark page white ink does not collide with the paper and stays white.
  const DLColor night(20, 20, 20);
  renderer.SetBackgroundColor(&night);
  renderer.DrawRaster(&bits, &at, &kWhite, 1.0f, SRCCOPY, nullptr);
  EXPECT_EQ(Pixel(23, 23), kWhite);
}

TEST_F(StandardRendererRastersTest, LogoSitsInItsCornerAndLightensADarkPage) {
  CColorRasterImageDC logo;
  ASSERT_TRUE(logo.Create(10, 6));
  logo.Fill(RGB(0, 0, 0));
  const RECT view{0, 0, kWidth, kHeight};
  renderer.SetDeviceViewRect(&view);
  renderer.DrawRasterLogo(&logo, 3);
  EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), kBlack);
  EXPECT_EQ(Pixel(kWidth - 10, kHeight - 6), kBlack);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 60);

  target.Fill(RGB(40, 40, 40));
  const DLColor night(20, 20, 20);
  renderer.SetBackgroundColor(&night);
  renderer.DrawRasterLogo(&logo, 0);
  EXPECT_EQ(Pixel(0, 0), kWhite);
  EXPECT_EQ(Pixel(10, 6), DLColor(40, 40, 40));

  target.Fill(RGB(255, 255, 255));
  const RECT empty{0, 0, 0, 0};
  renderer.SetDeviceViewRect(&empty);
  renderer.DrawRasterLogo(&logo, 0);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

TEST_F(StandardRendererRastersTest, PatternOperationTilesTheHatchFromAnEightPixelCell) {
  MakeRedImage(32, 32);
  const DLColor blue(0, 0, 255);
  renderer.SetBrushHatch(&blue, 4, true, &kWhite);  // horizontal lines on white
  const DLMatrix at = PlacedAt(16, 16, 32);
  renderer.DrawRaster(&image, &at, nullptr, 1.0f, PATCOPY, nullptr);
  // Every row of the image area repeats the row eight below it, and some rows are blue.
  int blueRows = 0;
  for (int y = 16; y < 40; ++y) {
    for (int x = 16; x < 48; ++x) ASSERT_EQ(Pixel(x, y), Pixel(x, y + 8)) << x << "," << y;
    blueRows += Pixel(20, y) == blue;
  }
  EXPECT_EQ(blueRows, 3);
  EXPECT_EQ(Pixel(10, 20), kWhite);
}

}  // namespace
}  // namespace OXU::testing
