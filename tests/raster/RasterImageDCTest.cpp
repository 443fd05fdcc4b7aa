/*
 * Checks that the DC-backed images keep their pixels in a DIB section selected into a memory DC,
 * so that GDI and direct access see the same bytes. The colour test also covers calling Create
 * again, and the one-bit test the header and palette.
 */
#include <gtest/gtest.h>

#include "raster/RasterImageDC.h"

namespace {

TEST(RasterImageDC, ColourPixelsLiveInASelectedDibSection) {
  OXU::CColorRasterImageDC image;
  ASSERT_TRUE(image.Create(5, 4));
  ASSERT_NE(image.GetMemoryDC(), nullptr);
  ASSERT_NE(image.GetDibSection(), nullptr);
  // 5 * 3 = 15 bytes, rounded up to a multiple of four.
  EXPECT_EQ(image.GetStride(), 16);
  EXPECT_EQ(image.GetImageSize(), 64);
  EXPECT_EQ(image.GetDibHeader()->bmiHeader.biBitCount, 24);
  EXPECT_EQ(image.GetDibHeader()->bmiHeader.biXPelsPerMeter, 3780) << "96 dpi";
  for (int i = 0; i < image.GetImageSize(); ++i) ASSERT_EQ(image.GetBits()[i], 0);

  // GDI drawing into the memory DC lands in the image's pixels (picture row 0 = memory row 3).
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  // FillRect leaves out the right and bottom edges, so this is a single pixel.
  const RECT topLeft{0, 0, 1, 1};
  FillRect(image.GetMemoryDC(), &topLeft, brush);
  DeleteObject(brush);
  const uint8_t* pixel = image.GetBits() + 3 * image.GetStride();
  // Bytes are stored blue, green, red, so the 30 of RGB(10, 20, 30) comes first.
  EXPECT_EQ(pixel[0], 30);
  EXPECT_EQ(pixel[2], 10);
  EXPECT_EQ(image.GetBits()[0], 0);

  uint8_t* before = image.GetBits();
  EXPECT_TRUE(image.Create(5, 4));
  EXPECT_EQ(image.GetBits(), before) << "the same size keeps the section";
  EXPECT_TRUE(image.Create(8, 8));
  EXPECT_EQ(image.GetStride(), 24);
  EXPECT_NE(image.GetMemoryDC(), nullptr);
}

TEST(RasterImageDC, OneBitSectionsDescribeTheirPalette) {
  OXU::CMonochromeRasterImageDC image;
  ASSERT_TRUE(image.Create(20, 10));
  const BITMAPINFO* info = image.GetBitmapInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->bmiHeader.biBitCount, 1);
  // 20 + 8 columns, which still fit the four-byte stride.
  EXPECT_EQ(info->bmiHeader.biWidth, 28) << "with the spare columns";
  EXPECT_EQ(info->bmiColors[0].rgbRed, 255);
  EXPECT_EQ(image.GetStride(), 4);
  EXPECT_EQ(image.GetWidth(), 20);
  EXPECT_NE(image.GetMemoryDC(), nullptr);
}

}  // namespace
