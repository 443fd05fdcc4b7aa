/*
 * Checks colour images held in plain memory: allocation, row layout, filling, colour changes,
 * turns, reduction levels and the mapping used for drawing. Most tests create a tiny image, change
 * it and compare single bytes with values worked out by hand. Pixels are stored bottom row first
 * as blue, green, red and, at 32 bits, alpha, while the local PixelAt takes y from the top. Tests
 * that use GetBits directly therefore speak of memory rows. A colour depth other than the default
 * 24 bits is set before Create, which lays out the rows. The warning list and the memory limit are
 * shared by the whole process, so the allocation test clears the one and restores the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterTables.h"

namespace {

using OXU::CColorRasterImage;

// Picture pixel (x, y from the top) of a colour image.
const uint8_t* PixelAt(const CColorRasterImage& image, int x, int y) {
  // Picture row 0 is the last row in memory. In a 2 by 2 image with stride 8, pixel (1, 0) is at 1
  // * 8 + 1 * 3 = byte 11.
  return image.GetBits() + static_cast<size_t>(image.GetHeight() - 1 - y) * image.GetStride() +
         x * image.GetBytesPerPixel();
}

void SetPixel(CColorRasterImage& image, int x, int y, uint8_t b, uint8_t g, uint8_t r) {
  // The cast lets writing share the address calculation above; the image itself is not const, so
  // writing through the pointer is allowed. Alpha is left as it was.
  uint8_t* p = const_cast<uint8_t*>(PixelAt(image, x, y));
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

TEST(ColorRasterImage, RowsArePaddedToFourBytes) {
  struct Case {
    // At 24 bits, 1023 pixels take 3069 bytes and are padded to 3072, and one pixel takes 3 and is
    // padded to 4. Rows of 32-bit pixels are multiples of four already, so they get no padding.
    int width, bits, stride;
  } cases[] = {{1023, 24, 3072}, {1, 24, 4}, {4, 24, 12}, {5, 32, 20}, {3, 32, 12}};
  for (const Case& c : cases) {
    CColorRasterImage image;
    image.SetColorDepth(c.bits);
    ASSERT_TRUE(image.Create(c.width, 2));
    EXPECT_EQ(image.GetStride(), c.stride) << c.width << "x" << c.bits;
    EXPECT_EQ(image.GetImageSize(), 2 * c.stride);
  }
}

TEST(ColorRasterImage, CreateKeepsPixelsForTheSameSizeOrNoSize) {
  CColorRasterImage image;
  EXPECT_FALSE(image.Create(0, 0)) << "an empty image stays empty";
  ASSERT_TRUE(image.Create(4, 4));
  for (int i = 0; i < image.GetImageSize(); ++i) EXPECT_EQ(image.GetBits()[i], 0) << "new memory is zeroed";
  image.Fill(RGB(10, 20, 30));
  uint8_t* before = image.GetBits();
  // Zero sizes fail on an empty image but succeed on one with pixels, and neither call may move or
  // clear the buffer. The pointer in before is good only until the size really changes.
  EXPECT_TRUE(image.Create(0, 0));
  EXPECT_TRUE(image.Create(4, 4));
  EXPECT_EQ(image.GetBits(), before);
  EXPECT_EQ(PixelAt(image, 3, 3)[2], 10);
  EXPECT_TRUE(image.Create(5, 4));
  EXPECT_EQ(image.GetWidth(), 5);
}

TEST(ColorRasterImage, FailedAllocationsWarnWithTheSizeInMegabytes) {
  GetWarningList().Clear();
  const int64_t saved = OXU::GetRasterMemoryLimit();
  OXU::SetRasterMemoryLimit(1 << 20);
  CColorRasterImage image;
  EXPECT_FALSE(image.Create(1024, 1024));
  // The limit goes back before the first check, because a failing ASSERT leaves the function at
  // once and would pass the small limit on to later tests.
  OXU::SetRasterMemoryLimit(saved);
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetBits(), nullptr);
  std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  // 1024 * 1024 pixels of 3 bytes are 3 megabytes, above the limit of one. The failed image must
  // be left empty, with no width and no buffer.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 16);
  EXPECT_EQ(std::u16string(warnings[0].message.GetData()),
            u"Failed to allocate memory for raster image, size required: 3 meg");

  // Sizes whose byte count passes 32 bits are refused, not wrapped.
  EXPECT_FALSE(image.Create(70000, 70000));
  EXPECT_EQ(image.GetHeight(), 0);
  // A row takes 210000 bytes, so 70000 rows take 14,700,000,000, which is 14019 whole megabytes; a
  // size wrapped to 32 bits would report far less. TakeEntries also empties the list, so the count
  // starts again from zero.
  warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(std::u16string(warnings[0].message.GetData()),
            u"Failed to allocate memory for raster image, size required: 14019 meg");

  // One-bit images fail without a warning.
  OXU::CMonochromeRasterImage bits;
  EXPECT_FALSE(bits.Create(200000, 200000));
  EXPECT_TRUE(GetWarningList().IsEmpty());
}

TEST(ColorRasterImage, WriteRowTurnsRgbIntoBgrTopRowFirst) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(2, 2));
  const uint8_t top[6] = {1, 2, 3, 4, 5, 6};
  const uint8_t bottom[6] = {7, 8, 9, 10, 11, 12};
  EXPECT_NE(image.WriteRow(top, 6, true, false), nullptr);
  EXPECT_NE(image.WriteRow(bottom, 6, false, false), nullptr);
  EXPECT_EQ(image.WriteRow(bottom, 6, false, false), nullptr) << "past the last row";
  // The cursor counts memory rows downwards: it stands at 1 for the top row of this image and
  // drops by one with each of the three calls, ending at -2.
  EXPECT_EQ(image.GetRowCursor(), -2) << "the cursor moves even when nothing is written";
  const uint8_t* p = PixelAt(image, 1, 0);
  EXPECT_EQ((std::vector<uint8_t>{p[0], p[1], p[2]}), (std::vector<uint8_t>{6, 5, 4}));
  EXPECT_EQ(PixelAt(image, 0, 1)[0], 7);
  EXPECT_EQ(image.WriteRow(top, 9, false, false), nullptr) << "longer than a row";
}

TEST(ColorRasterImage, SetBitsCopiesRowsOfAnyStride) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(2, 2));  // stride 8
  const uint8_t packed[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // rows 6 bytes apart
  EXPECT_FALSE(image.SetBits(packed, 6, 4)) << "another pixel size";
  ASSERT_TRUE(image.SetBits(packed, 6, 3));
  const uint8_t* bits = image.GetBits();
  EXPECT_EQ(bits[5], 6);
  EXPECT_EQ(bits[6], 0) << "padding cleared";
  EXPECT_EQ(bits[8], 7);
  int column = -1, row = -1;
  // Byte 11 is one stride of 8 plus one pixel of 3. The row returned is the memory row, not turned
  // into a picture row.
  ASSERT_TRUE(image.GetPixelPosition(bits + 11, column, row));
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 1);
}

TEST(ColorRasterImage, ColorizeMapsGreyLevelsBetweenTwoColours) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(1, 2));
  image.Fill(RGB(255, 255, 255));
  image.ClearRect(RECT{0, 0, 1, 1});  // picture top row black
  // White takes the first colour and black the second. The expected bytes read backwards, 50, 100,
  // 200, because blue is stored first.
  image.Colorize(OXU::DLColor(200, 100, 50), OXU::DLColor(10, 20, 30));
  const uint8_t* light = PixelAt(image, 0, 1);
  const uint8_t* dark = PixelAt(image, 0, 0);
  EXPECT_EQ((std::vector<uint8_t>{light[0], light[1], light[2]}), (std::vector<uint8_t>{50, 100, 200}));
  EXPECT_EQ((std::vector<uint8_t>{dark[0], dark[1], dark[2]}), (std::vector<uint8_t>{30, 20, 10}));
}

TEST(ColorRasterImage, FillSetsAlphaAndGreyFillsEveryByte) {
  CColorRasterImage image;
  image.SetColorDepth(32);
  ASSERT_TRUE(image.Create(3, 2));
  image.Fill(RGB(128, 128, 128));
  for (int i = 0; i < image.GetImageSize(); ++i) ASSERT_EQ(image.GetBits()[i], 128);
  // Unlike the grey fill, which writes 128 into alpha too, a fill with differing channels sets
  // alpha to 255.
  image.Fill(RGB(1, 2, 3));
  const uint8_t* p = PixelAt(image, 2, 1);
  EXPECT_EQ((std::vector<uint8_t>{p[0], p[1], p[2], p[3]}), (std::vector<uint8_t>{3, 2, 1, 255}));
}

TEST(ColorRasterImage, BackgroundColourFollowsMeanBrightness) {
  CColorRasterImage image;
  EXPECT_EQ(image.GetBackgroundColor(), OXU::DLColor(255, 255, 255)) << "no pixels, no division";
  ASSERT_TRUE(image.Create(5, 3));
  image.Fill(RGB(128, 128, 128));
  EXPECT_EQ(image.GetBackgroundColor(), OXU::DLColor(0, 0, 0)) << "42 + 42 + 42 < 128";
  // Each channel is divided by 3 before adding: 129 gives 43 + 43 + 43 = 129, which reaches 128
  // and so counts as bright, while 128 gives only 126.
  image.Fill(RGB(129, 129, 129));
  EXPECT_EQ(image.GetBackgroundColor(), OXU::DLColor(255, 255, 255));
}

TEST(ColorRasterImage, UniformColourAllowsTenPerChannel) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(3, 3));
  image.Fill(RGB(100, 100, 100));
  // The blue and green bytes are exactly 10 above and below the rest, which still passes; 111
  // below is one too many. The fourth byte returned is 255 although the image has no alpha.
  SetPixel(image, 2, 2, 110, 90, 100);
  uint8_t colour[4];
  EXPECT_TRUE(image.GetUniformColor(colour));
  EXPECT_EQ(colour[3], 255);
  SetPixel(image, 1, 1, 111, 100, 100);
  EXPECT_FALSE(image.GetUniformColor(colour));
}

TEST(ColorRasterImage, ReductionLevelsExistWhileBothSidesPassTheThreshold) {
  struct Case {
    // Level n needs both sides to be at least 10 * 2^(n-1). Level 7 thus starts at 640, 639 stops
    // at level 6, and larger images get no more than seven levels.
    int width, height, levels;
  } cases[] = {{9, 100, 0}, {10, 10, 1}, {19, 40, 1}, {20, 20, 2}, {639, 640, 6}, {640, 640, 7}, {4000, 4000, 7}};
  for (const Case& c : cases) {
    CColorRasterImage image;
    ASSERT_TRUE(image.Create(c.width, c.height));
    image.BuildReductionLevels();
    int levels = 0;
    while (levels < 7 && image.GetLevel(levels + 1).Exists()) ++levels;
    EXPECT_EQ(levels, c.levels) << c.width << "x" << c.height;
  }
}

TEST(ColorRasterImage, LevelsAverageBlocksAndRepeatTheLastColumnAndRow) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(10, 10));
  image.Fill(RGB(0, 0, 0));
  // Memory rows 0 and 1, columns 0 and 1: blue bytes 4, 8, 12, 16 average to 10.
  uint8_t* bits = image.GetBits();
  const int stride = image.GetStride();
  bits[0] = 4, bits[3] = 8, bits[stride] = 12, bits[stride + 3] = 16;
  // The other three pixels of this block are black, so its average is 200 / 4 = 50, in level
  // column 4.
  bits[8 * 3 + 1] = 200;  // memory row 0, column 8: green, in the last block of level 1
  image.BuildReductionLevels();
  const OXU::RasterLevel& level = image.GetLevel(1);
  ASSERT_EQ(level.width, 5);
  ASSERT_EQ(level.height, 5);
  // The level is 5 pixels wide but stores a sixth that repeats the last, so a row takes 6 * 3 = 18
  // bytes. Code that steps through levels must use this stride and not round it up to four.
  EXPECT_EQ(level.stride, 18) << "six pixels, not aligned";
  EXPECT_EQ(level.rows.size(), 6u);
  EXPECT_EQ(level.rows[0][0], 10);
  EXPECT_EQ(level.rows[0][4 * 3 + 1], 50);
  EXPECT_EQ(level.rows[0][5 * 3 + 1], 50) << "spare column";
  EXPECT_EQ(level.rows[5][0], level.rows[4][0]) << "spare row";
  EXPECT_FALSE(image.GetLevel(2).Exists());
}

TEST(ColorRasterImage, QuarterTurnsMoveTheCornersAsPictured) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(3, 2));
  // Two opposite corners carry different marks, so a turn the wrong way or a mirrored copy fails.
  // Counter-clockwise brings the top right corner to the top left; clockwise brings the bottom
  // left one there.
  SetPixel(image, 2, 0, 1, 1, 1);  // top right
  SetPixel(image, 0, 1, 2, 2, 2);  // bottom left
  auto left = image.CreateRotatedCopyCounterClockwise();
  auto right = image.CreateRotatedCopyClockwise();
  ASSERT_TRUE(left && right);
  const auto& l = static_cast<const CColorRasterImage&>(*left);
  const auto& r = static_cast<const CColorRasterImage&>(*right);
  EXPECT_EQ(l.GetWidth(), 2);
  EXPECT_EQ(l.GetHeight(), 3);
  EXPECT_EQ(PixelAt(l, 0, 0)[0], 1);
  EXPECT_EQ(PixelAt(r, 0, 0)[0], 2);
  EXPECT_EQ(PixelAt(l, 1, 2)[0], 2);
  EXPECT_EQ(PixelAt(r, 1, 2)[0], 1);
}

TEST(ColorRasterImage, FlipsMirrorThePicture) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(3, 3));
  SetPixel(image, 0, 0, 9, 9, 9);
  image.FlipHorizontal();
  EXPECT_EQ(PixelAt(image, 2, 0)[0], 9);
  image.FlipVertical();
  EXPECT_EQ(PixelAt(image, 2, 2)[0], 9);
  EXPECT_EQ(PixelAt(image, 2, 0)[0], 0);
}

TEST(ColorRasterImage, TransparentPixelsTakeTheirNeighboursColours) {
  CColorRasterImage image;
  image.SetColorDepth(32);
  ASSERT_TRUE(image.Create(6, 2));
  uint8_t* row0 = image.GetBits();  // memory row 0
  auto opaque = [](uint8_t* p, uint8_t v) { p[0] = p[1] = p[2] = v, p[3] = 255; };
  opaque(row0 + 0 * 4, 10);
  opaque(row0 + 5 * 4, 50);  // a run of 4 transparent pixels between them
  image.FillTransparentPixels();
  // The run of four is shared between its ends: columns 1 and 2 copy the 10 on the left, columns 3
  // and 4 the 50 on the right. The last opaque colour is carried on into the next memory row.
  const int expected[6] = {10, 10, 10, 50, 50, 50};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(row0[x * 4], expected[x]) << x;
  EXPECT_EQ(row0[1 * 4 + 3], 0) << "alpha stays transparent";
  uint8_t* row1 = row0 + image.GetStride();
  EXPECT_EQ(row1[0], 50) << "an all-transparent row takes the last opaque pixel";
}

TEST(ColorRasterImage, TintAndGreyLeaveAlphaAlone) {
  CColorRasterImage image;
  image.SetColorDepth(32);
  ASSERT_TRUE(image.Create(2, 2));
  image.Fill(RGB(30, 60, 90));
  // The end row is not included, so 0, 1 means memory row 0 alone. Blue becomes (420 + 90) / 3 =
  // 170 and red (0 + 30) / 3 = 10.
  image.TintRows(0, 1, RGB(0, 0, 210), 3);  // byte = (2 x colour + byte) / 3
  const uint8_t* bottom = image.GetBits();
  EXPECT_EQ(bottom[0], (2 * 210 + 90) / 3);
  EXPECT_EQ(bottom[2], 30 / 3);
  EXPECT_EQ(bottom[3], 255);
  EXPECT_EQ(PixelAt(image, 0, 0)[0], 90) << "only memory row 0 is tinted";
  image.ConvertToGray();
  EXPECT_EQ(PixelAt(image, 0, 0)[1], 60);
}

TEST(ColorRasterImage, ClearRectCountsRowsFromTheTop) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(4, 4));
  image.Fill(RGB(255, 255, 255));
  // Right and bottom are not included: columns 1 and 2 of the top row are cleared, column 3 and
  // the row below stay white.
  image.ClearRect(RECT{1, 0, 3, 1});
  EXPECT_EQ(PixelAt(image, 1, 0)[0], 0);
  EXPECT_EQ(PixelAt(image, 3, 0)[0], 255);
  EXPECT_EQ(PixelAt(image, 1, 1)[0], 255);
  image.ClearRect(RECT{-5, -5, 50, 50});  // clamped to the picture
  EXPECT_EQ(PixelAt(image, 3, 3)[0], 0);
}

TEST(ColorRasterImage, ReducedImagesAreRecognisedAndScaled) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(50, 20));
  EXPECT_FALSE(image.IsReduced());
  EXPECT_EQ(image.GetReductionScaleX(), 1.0f);
  // The scale is the present width over the unreduced one, 50 / 100. Recording the image's own
  // size as the unreduced size makes it count as not reduced again.
  image.SetUnreducedSize(100, 40);
  EXPECT_TRUE(image.IsReduced());
  EXPECT_EQ(image.GetReductionScaleX(), 0.5f);
  image.SetUnreducedSize(50, 20);
  EXPECT_FALSE(image.IsReduced());
}

TEST(ColorRasterImage, IndexBitsStepWithTheColourCount) {
  // The counts lie on both sides of each step: up to 4 colours fit in 2 bits, up to 16 in 4 and up
  // to 256 in 8. Beyond that the answer is 24, meaning no palette index.
  const int counts[] = {0, 1, 4, 5, 16, 17, 256, 257};
  const int bits[] = {0, 2, 2, 4, 4, 8, 8, 24};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(CColorRasterImage::ColorsToIndexBits(counts[i]), bits[i]);
}

TEST(ColorRasterImage, DrawMappingOfAnIdentityCoversTheImage) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(10, 5));
  OXU::DLMatrix identity;
  const OXU::RasterDrawMapping m = image.ComputeDrawMapping(100, 50, identity);
  EXPECT_FLOAT_EQ(m.scaledWidth, 10.0f);
  EXPECT_FALSE(m.quarterTurn);
  EXPECT_FALSE(m.outside);
  // y down in the target: the image covers target rows 0..4, memory rows 45..50.
  EXPECT_EQ(m.target.left, 0);
  EXPECT_EQ(m.target.right, 10);
  // Target rows count upwards here, so top is the larger number: 50 - 0 = 50 and 50 - 5 = 45.
  EXPECT_EQ(m.target.bottom, 45);
  EXPECT_EQ(m.target.top, 50);
  EXPECT_FLOAT_EQ(m.stepX[0], 1.0f);
  EXPECT_FLOAT_EQ(m.stepY[1], -1.0f);
  // With a step of -1 and an origin of 5, target y 0 maps to the upper edge of the image and y 5
  // to memory row 0.
  EXPECT_FLOAT_EQ(m.origin[1], 5.0f);

  OXU::DLMatrix turned;
  // The shift of 200 puts the turned image wholly to the right of the target, which is only 100
  // wide.
  OXU::DLMatrix::BuildTransform(turned, 1.0, 1.0, 3.14159265 / 2, 200.0, 0.0);
  const OXU::RasterDrawMapping t = image.ComputeDrawMapping(100, 50, turned);
  EXPECT_TRUE(t.quarterTurn);
  EXPECT_TRUE(t.outside);
}

TEST(RasterTables, SharedTablesHoldTheirValues) {
  EXPECT_EQ(OXU::BlendTable()[255][200], 200);
  EXPECT_EQ(OXU::BlendTable()[128][255], 128);
  EXPECT_EQ(OXU::BlendTable()[0][255], 0);
  // The index is the error plus 255, so that negative errors have a place. Table 0 passes on seven
  // sixteenths, 16 * 7 / 16 = 7; table 3 passes on one sixteenth, and -255 / 16 is cut to -15.
  EXPECT_EQ(OXU::DiffusionTables()[0][255 + 16], 7);
  EXPECT_EQ(OXU::DiffusionTables()[3][255 - 255], -15);
  EXPECT_EQ(OXU::CoverageCurve()[255], 255);
  EXPECT_EQ(OXU::CoverageCurve()[0], 0);
  EXPECT_EQ(OXU::BitCountTable()[0xF1], 5);
}

}  // namespace
