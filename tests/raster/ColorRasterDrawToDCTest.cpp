/*
 * Draws small colour images onto a grey 40 by 40 memory surface and reads single pixels back to
 * see what the drawing touched. Each drawing gets a new Device, so a pixel that still holds 128 in
 * all three channels counts as untouched. Reads go through At, which flushes GDI first and turns
 * the y axis over, because the image stores its bottom row first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "raster/RasterImageDC.h"
#include "RasterDrawFixtures.h"

namespace {

using OXU::CColorRasterImage;
using OXU::CColorRasterImageDC;
using raster_test::MakeColor;
using raster_test::PixelAt;
using raster_test::Place;

struct Device : CColorRasterImageDC {
  Device() {
    Create(40, 40);
    Fill(RGB(128, 128, 128));
  }
  // Pixel bytes B, G, R at (x, y down).
  const uint8_t* At(int x, int y) {
    // GDI may batch drawing calls, so without the flush the memory could still show the pixels
    // from before the drawing.
    GdiFlush();
    return PixelAt(*this, x, 39 - y);
  }
  int CountGrey() {
    int grey = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) grey += At(x, y)[0] == 128 && At(x, y)[1] == 128 && At(x, y)[2] == 128;
    return grey;
  }
};

TEST(ColorRasterDrawToDC, UniformImageFillsItsRectangleAndNothingElse) {
  const uint8_t orange[3] = {0, 128, 255};
  CColorRasterImage image;
  MakeColor(image, 10, 10, 24, orange);
  for (DWORD rop : {SRCCOPY, DWORD{0x00AA0029}}) {
    Device device;
    image.DrawColorToDC(device.GetMemoryDC(), 40, 40, Place(2, 2, 10, 5, 5), false, rop, 1.0f);
    EXPECT_EQ(device.At(10, 10)[2], 255) << "codes outside the table draw as a copy";
    EXPECT_EQ(device.At(10, 10)[1], 128);
    EXPECT_EQ(device.At(2, 2)[0], 128);
    EXPECT_EQ(device.At(30, 30)[0], 128);
  }
  Device grey;
  image.DrawColorToDC(grey.GetMemoryDC(), 40, 40, Place(2, 2, 10, 5, 5), true, SRCCOPY, 1.0f);
  // 383 / 3 gives 127, one below the background's 128, so the check still tells a drawn pixel from
  // an untouched one.
  EXPECT_EQ(grey.At(10, 10)[0], (0 + 128 + 255) / 3) << "the grey option";
  Device again;
  image.DrawColorToDC(again.GetMemoryDC(), 40, 40, Place(2, 2, 10, 5, 5), false, SRCCOPY, 1.0f);
  EXPECT_EQ(again.At(10, 10)[2], 255) << "the palette keeps its colours after a grey drawing";
}

TEST(ColorRasterDrawToDC, TransparentPixelsLeaveTheDevice) {
  const uint8_t clear[4] = {0, 0, 255, 0};
  CColorRasterImage image;
  MakeColor(image, 10, 10, 32, clear);
  Device device;
  image.DrawColorToDC(device.GetMemoryDC(), 40, 40, Place(2, 2, 10, 5, 5), false, SRCCOPY, 1.0f);
  EXPECT_EQ(device.CountGrey(), 1600);

  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) PixelAt(image, x, y)[3] = 255;
  Device half;
  image.DrawAlphaMaskToDC(half.GetMemoryDC(), 40, 40, Place(2, 2, 10, 5, 5), OXU::DLColor(0, 200, 0), false, 1.0f);
  EXPECT_EQ(half.At(8, 15)[1], 200) << "opaque half in the mask colour";
  EXPECT_EQ(half.At(8, 15)[2], 0);
  EXPECT_EQ(half.At(20, 15)[1], 128) << "transparent half";
}

TEST(ColorRasterDrawToDC, TurnedImagesAreClippedToTheirOutlineOnlyForTheDrawing) {
  CColorRasterImage image;
  image.Create(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) PixelAt(image, x, y)[2] = static_cast<uint8_t>(x < 10 ? 255 : 0);
  Device device;
  OXU::DLMatrix turned;  // 45 degrees about the device's centre
  const double c = std::cos(M_PI / 4);
  // The image centre (10, 10) lands on (20, 20) and the corners lie 14.1 pixels from it, so the
  // bounding box runs from about 5.9 to 34.1. (8, 8) is inside that box but outside the diamond.
  turned.SetAffine(c, c, c, -c, 20 - 10 * c * 2, 20);
  image.DrawColorToDC(device.GetMemoryDC(), 40, 40, turned, false, SRCCOPY, 1.0f);
  HRGN clip = CreateRectRgn(0, 0, 1, 1);
  // GetClipRgn returns 0 when the DC has no clip region; it needs an existing region to write
  // into, hence the dummy one.
  EXPECT_EQ(GetClipRgn(device.GetMemoryDC(), clip), 0) << "the clip is removed again";
  DeleteObject(clip);
  EXPECT_EQ(device.At(8, 8)[0], 128) << "a corner of the bounding box outside the outline";
  // The diamond covers about 400 pixels, none of them grey; asking for only 300 leaves room for
  // its edges.
  EXPECT_LT(device.CountGrey(), 1600 - 300);
}

}  // namespace
