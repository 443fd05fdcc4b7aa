#include <gtest/gtest.h>

#include <cstdlib>

#include "raster/RasterImageDC.h"
#include "RasterDrawFixtures.h"

namespace {

using OXU::CColorRasterImageDC;
using OXU::CMonochromeRasterImage;
using OXU::DLColor;
using raster_test::PixelAt;
using raster_test::Place;

const DLColor kRed(255, 0, 0);

// Device pixels (x, y down) of a 40 x 40 grey device after drawing, by kind.
struct DeviceCounts {
  int red = 0, white = 0, grey = 0, other = 0;
  int minX = 99, maxX = -1, minY = 99, maxY = -1;  // of the red pixels
};

DeviceCounts Count(const CColorRasterImageDC& device) {
  GdiFlush();
  DeviceCounts counts;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint8_t* p = PixelAt(device, x, 39 - y);
      if (p[0] == 0 && p[1] == 0 && p[2] == 255) {
        ++counts.red;
        counts.minX = std::min(counts.minX, x);
        counts.maxX = std::max(counts.maxX, x);
        counts.minY = std::min(counts.minY, y);
        counts.maxY = std::max(counts.maxY, y);
      } else if (p[0] == 255 && p[1] == 255 && p[2] == 255) {
        ++counts.white;
      } else if (p[0] == 128 && p[1] == 128 && p[2] == 128) {
        ++counts.grey;
      } else {
        ++counts.other;
      }
    }
  return counts;
}

struct GreyDevice : CColorRasterImageDC {
  GreyDevice() {
    Create(40, 40);
    Fill(RGB(128, 128, 128));
  }
};

// A 10 x 10 image with one ink pixel at column 2, picture row 2 from the top.
void MakeDot(CMonochromeRasterImage& image) {
  ASSERT_TRUE(image.Create(10, 10));
  image.SetPixel(2, 7, true);
}

TEST(MonochromeDrawToDC, TransparentCopyTouchesOnlyTheInk) {
  CMonochromeRasterImage image;
  MakeDot(image);
  GreyDevice device;
  image.DrawToDC(device.GetMemoryDC(), 40, 40, Place(1, 1, 10, 5, 5), kRed);
  const DeviceCounts counts = Count(device);
  EXPECT_GE(counts.red, 1);
  EXPECT_LE(counts.red, 4) << "one pixel, stretched into one more column and row at most";
  EXPECT_GE(counts.minX, 7);
  EXPECT_LE(counts.maxX, 8);
  EXPECT_GE(counts.minY, 7);
  EXPECT_LE(counts.maxY, 8);
  EXPECT_EQ(counts.grey + counts.red, 1600) << "clear pixels and the device around are untouched";
}

TEST(MonochromeDrawToDC, OpaqueBackgroundPaintsClearPixelsWhite) {
  CMonochromeRasterImage image;
  MakeDot(image);
  image.SetOpaqueBackground(true);
  GreyDevice device;
  image.DrawToDC(device.GetMemoryDC(), 40, 40, Place(1, 1, 10, 5, 5), kRed);
  const DeviceCounts counts = Count(device);
  EXPECT_EQ(counts.white + counts.red, 121) << "the image's 10 x 10 pixels copied into 11 x 11";
  EXPECT_EQ(counts.grey, 1600 - 121);
}

TEST(MonochromeDrawToDC, MagnifiedImagesAreRenderedAtTheirOwnResolution) {
  CMonochromeRasterImage image;
  MakeDot(image);
  GreyDevice device;
  image.DrawToDC(device.GetMemoryDC(), 40, 40, Place(4, 4, 10), kRed);
  const DeviceCounts counts = Count(device);
  EXPECT_GE(counts.red, 12);
  EXPECT_LE(counts.red, 25);
  EXPECT_LE(counts.minX, 9);
  EXPECT_GE(counts.maxX, 11);
  EXPECT_EQ(counts.other, 0);
}

TEST(MonochromeDrawToDC, RunStorageDrawsInkRunsAsPenLines) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.BeginRunRows(100, 100));
  for (int row = 0; row < 100; ++row) {
    uint8_t packed[13] = {};
    if (row == 49) packed[6] = 0x20;  // pixel 50, most significant bit first
    image.WriteRow(packed, 13, true, false);
  }
  for (bool quick : {false, true}) {
    GreyDevice device;
    image.Draw(&device, Place(0.4, 0.4, 100), quick, DLColor(), kRed, 0, 0, 1.0f, SRCCOPY, nullptr);
    const DeviceCounts counts = Count(device);
    EXPECT_GE(counts.red, 1) << "a pixel smaller than a device pixel still marks one";
    // The quick form reads level 3 here: 3.2 device pixels per level pixel, in four passes.
    EXPECT_LE(counts.red, quick ? 16 : 4);
    EXPECT_NEAR(counts.minX, 20, 2) << quick;
    EXPECT_NEAR(counts.minY, 20, 2) << quick;
    EXPECT_EQ(counts.red + counts.grey, 1600);
  }
}

}  // namespace
