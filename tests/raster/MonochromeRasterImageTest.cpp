#include <gtest/gtest.h>

#include <vector>

#include "raster/MonochromeRasterImage.h"

namespace {

using OXU::CMonochromeRasterImage;

int LevelCount(const CMonochromeRasterImage& image) {
  int levels = 0;
  while (levels < 7 && image.GetLevel(levels + 1).Exists()) ++levels;
  return levels;
}

TEST(MonochromeRasterImage, BufferHoldsSpareColumnsAndRows) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(100, 10));
  EXPECT_EQ(image.GetWidth(), 100);
  EXPECT_EQ(image.GetHeight(), 10);
  EXPECT_EQ(image.GetStride(), 16) << "ceil(108 / 8) = 14, rounded up to 16";
  EXPECT_EQ(image.GetImageSize(), 16 * 18);
  EXPECT_EQ(image.GetRowCursor(), 9) << "the first row written is the top one";
}

TEST(MonochromeRasterImage, ReductionLevelsStartAtEightPixels) {
  struct Case {
    int width, height, levels;
  } cases[] = {{7, 100, 0}, {8, 8, 1}, {16, 15, 1}, {511, 512, 6}, {512, 512, 7}};
  for (const Case& c : cases) {
    CMonochromeRasterImage image;
    ASSERT_TRUE(image.Create(c.width, c.height));
    image.RebuildReductionLevels();
    EXPECT_EQ(LevelCount(image), c.levels) << c.width << "x" << c.height;
  }
  CMonochromeRasterImage eight;
  ASSERT_TRUE(eight.Create(8, 8));
  eight.RebuildReductionLevels();
  EXPECT_EQ(eight.GetLevel(1).width, 4);
  EXPECT_EQ(eight.GetLevel(1).rows.size(), 12u) << "4 rows and 8 spare";
  EXPECT_EQ(eight.GetColumnTable().size(), 16u);
}

// A 4 x 4 image reduced once: the target's 2 x 2 pixels, lower row first.
std::vector<int> ReduceBlock(const std::vector<std::pair<int, int>>& ink) {
  CMonochromeRasterImage image;
  EXPECT_TRUE(image.Create(8, 8));
  for (auto [x, y] : ink) image.SetPixel(x, y, true);
  image.RebuildReductionLevels();
  const OXU::RasterLevel& level = image.GetLevel(1);
  auto bit = [&](int x, int y) { return (level.rows[y][0] >> x) & 1; };
  return {bit(0, 0), bit(1, 0), bit(0, 1), bit(1, 1)};
}

TEST(MonochromeRasterImage, DensityReductionPlacesInkWhereItLies) {
  // Quadrants: A = x 0-1, y 0-1; B = x 2-3, y 0-1; C = x 0-1, y 2-3; D = x 2-3, y 2-3.
  EXPECT_EQ(ReduceBlock({}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(ReduceBlock({{0, 0}, {1, 0}, {0, 1}}), (std::vector<int>{1, 0, 0, 0})) << "3 in A";
  EXPECT_EQ(ReduceBlock({{3, 3}}), (std::vector<int>{0, 0, 0, 1})) << "1 in D";
  EXPECT_EQ(ReduceBlock({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}),
            (std::vector<int>{1, 0, 0, 1}))
      << "4 below and 4 above: the diagonal pair A and D";
  std::vector<std::pair<int, int>> all;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (x + y != 6) all.emplace_back(x, y);
  EXPECT_EQ(ReduceBlock(all), (std::vector<int>{1, 1, 1, 0})) << "15 pixels: A, B and C";
  all.emplace_back(3, 3);
  EXPECT_EQ(ReduceBlock(all), (std::vector<int>{1, 1, 1, 1}));
}

TEST(MonochromeRasterImage, AThinLineStaysInItsColumnAtEveryLevel) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(600, 520));
  for (int y = 0; y < 520; ++y) image.SetPixel(301, y, true);
  image.RebuildReductionLevels();
  ASSERT_EQ(LevelCount(image), 7);
  for (int k = 1; k <= 7; ++k) {
    const OXU::RasterLevel& level = image.GetLevel(k);
    EXPECT_EQ(level.width, 600 >> k);
    // A lone column of ink keeps one pixel of every 2 x 2 target block, in its own column.
    const int column = 301 >> k;
    for (int y = 0; y + 1 < level.height; y += 2) {
      int ink = 0;
      for (int row = y; row <= y + 1; ++row)
        for (int x = 0; x < level.width; ++x) ink += (level.rows[row][x >> 3] >> (x & 7)) & 1;
      ASSERT_EQ(ink, 1) << "level " << k << " rows " << y;
      const bool inColumn = ((level.rows[y][column >> 3] | level.rows[y + 1][column >> 3]) >> (column & 7)) & 1;
      ASSERT_TRUE(inColumn) << "level " << k << " rows " << y;
    }
  }
}

TEST(MonochromeRasterImage, FillDarknessAndUniformity) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(13, 3));
  image.Fill(RGB(127, 127, 127));
  EXPECT_TRUE(image.GetPixel(12, 2));
  EXPECT_TRUE(image.IsUniform());
  EXPECT_TRUE(image.IsMostlyInk());
  image.Fill(RGB(128, 0, 0));
  EXPECT_FALSE(image.GetPixel(0, 0));
  EXPECT_TRUE(image.IsUniform());
  EXPECT_FALSE(image.IsMostlyInk());
  image.SetPixel(12, 0, true);  // last pixel of the bottom memory row
  EXPECT_FALSE(image.IsUniform());
}

TEST(MonochromeRasterImage, WriteRowReversesMostSignificantBitFirstRows) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(8, 2));
  const uint8_t row = 0x80;  // leftmost pixel set, as PNG and BMP store it
  image.WriteRow(&row, 1, true, false);
  image.WriteRow(&row, 1, true, true);
  EXPECT_TRUE(image.GetPixel(0, 1));
  EXPECT_FALSE(image.GetPixel(1, 1));
  EXPECT_FALSE(image.GetPixel(0, 0)) << "inverted";
  EXPECT_TRUE(image.GetPixel(7, 0));
}

TEST(MonochromeRasterImage, QuarterTurnsAndFlips) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.Create(3, 2));
  image.SetPixel(2, 1, true);  // picture top right
  auto left = image.CreateRotatedCopyCounterClockwise();
  auto right = image.CreateRotatedCopyClockwise();
  ASSERT_TRUE(left && right);
  auto& l = static_cast<CMonochromeRasterImage&>(*left);
  auto& r = static_cast<CMonochromeRasterImage&>(*right);
  EXPECT_EQ(l.GetWidth(), 2);
  EXPECT_TRUE(l.GetPixel(0, 2)) << "to the picture's top left";
  EXPECT_TRUE(r.GetPixel(1, 0)) << "to the picture's bottom right";
  image.FlipHorizontal();
  EXPECT_TRUE(image.GetPixel(0, 1));
  image.FlipVertical();
  EXPECT_TRUE(image.GetPixel(0, 0));
}

TEST(MonochromeRasterImage, RunStorageCodesAndDecodesRows) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.BeginRunRows(300, 3));
  EXPECT_EQ(image.GetImageSize(), 12);
  EXPECT_EQ(image.GetBits(), nullptr);
  std::vector<uint8_t> packed(38, 0);
  for (int x = 0; x < 253; ++x) packed[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  image.WriteRow(packed.data(), 38, true, false);  // top row: ink from 0 to 252
  EXPECT_EQ(image.GetRowTable()[2][0], 0);
  EXPECT_EQ(image.GetRowTable()[2][1], 253) << "a run of 253 takes three bytes";
  EXPECT_EQ(image.GetRowTable()[2][4], 255);
  EXPECT_EQ(image.GetImageSize(), 12 + 5);

  std::vector<uint8_t> decoded(38);
  ASSERT_TRUE(image.DecodeRunRow(2, decoded.data(), 38));
  EXPECT_EQ(decoded[0], 0xFF);
  EXPECT_EQ(decoded[31], 0x1F);
  EXPECT_EQ(decoded[32], 0x00);
  ASSERT_TRUE(image.DecodeRunRow(0, decoded.data(), 38));
  EXPECT_EQ(decoded[0], 0) << "rows never written are background";
  EXPECT_FALSE(image.DecodeRunRow(3, decoded.data(), 38));
}

TEST(MonochromeRasterImage, CodecRunListsAreRecodedAndBounded) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.BeginRunRows(70000, 2));
  // Background 5, ink 1000 (254 + 16 bits), background 2, ink 66000 (255 + 32 bits), end.
  const uint8_t runs[] = {5, 254, 0xE8, 0x03, 2, 255, 0xD0, 0x01, 0x01, 0x00, 255, 0xFF, 0xFF, 0xFF, 0xFF};
  image.StoreRunRow(runs, 0, true, sizeof runs);
  const uint8_t* row = image.GetRowTable()[0].get();
  int position = 0;
  const uint32_t expected[] = {5, 1000, 2, 66000};
  for (uint32_t value : expected) EXPECT_EQ(OXU::ReadRunLength(row, position), value);
  EXPECT_EQ(OXU::ReadRunLength(row, position), 0u);
  EXPECT_EQ(position, 0);
  // A value reaching past the input ends the list.
  const uint8_t cut[] = {3, 4, 255, 0x10};
  image.StoreRunRow(cut, 1, true, sizeof cut);
  EXPECT_EQ(image.GetRowTable()[1][2], 255);
}

TEST(MonochromeRasterImage, ClearPixelEditsOneRowAtATime) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.BeginRunRows(16, 2));
  const uint8_t ink[2] = {0xFF, 0xFF};
  image.StoreRunRow(ink, 0, false, 2);
  image.StoreRunRow(ink, 1, false, 2);
  image.ClearPixel(3, 0);
  image.ClearPixel(4, 0);
  image.ClearPixel(0, 1);  // commits row 0 first
  image.CommitEditRow();
  uint8_t decoded[2];
  ASSERT_TRUE(image.DecodeRunRow(0, decoded, 2));
  EXPECT_EQ(decoded[0], 0xE7);
  ASSERT_TRUE(image.DecodeRunRow(1, decoded, 2));
  EXPECT_EQ(decoded[0], 0xFE);
  EXPECT_EQ(decoded[1], 0xFF);
}

TEST(MonochromeRasterImage, RunLevelsOrEachTwoByTwoBlock) {
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.BeginRunRows(16, 16));
  const uint8_t dot[2] = {0x00, 0x01};  // pixel 8 of row 5 only
  image.StoreRunRow(dot, 5, false, 2);
  image.RebuildReductionLevels();
  const uint8_t* level1 = image.GetRunLevel(1)[2].get();
  EXPECT_EQ(image.GetRunLevel(1).size(), 8u);
  int position = 0;
  EXPECT_EQ(OXU::ReadRunLength(level1, position), 4u);
  EXPECT_EQ(OXU::ReadRunLength(level1, position), 1u);
  EXPECT_EQ(image.GetRunLevel(4).size(), 1u);
  EXPECT_EQ(image.GetRunLevel(4)[0][1], 1) << "the dot survives every level";
  image.Fill(RGB(0, 0, 0));
  EXPECT_EQ(image.GetRowTable()[5], nullptr) << "run storage fills to background";
}

TEST(MonochromeRasterImage, OrIntoAndWindowCopyStayInsideBothImages) {
  CMonochromeRasterImage source, target;
  ASSERT_TRUE(source.Create(4, 4));
  ASSERT_TRUE(target.Create(10, 10));
  source.SetPixel(0, 0, true);
  source.SetPixel(3, 3, true);
  CMonochromeRasterImage::OrMonochromeInto(target, source, RECT{5, 20, 20, 2});
  EXPECT_TRUE(target.GetPixel(5, 2));
  EXPECT_TRUE(target.GetPixel(8, 5));
  CMonochromeRasterImage window;
  ASSERT_TRUE(window.Create(3, 3));
  window.CopyWindowFrom(target, RECT{6, 0, 0, 3});
  EXPECT_TRUE(window.GetPixel(2, 2));
  EXPECT_FALSE(window.GetPixel(0, 0));
}

}  // namespace
