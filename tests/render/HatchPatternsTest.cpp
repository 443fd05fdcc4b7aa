#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "render/HatchPatterns.h"

namespace OXU {
namespace {

TEST(HatchPatternsTest, KindTwelveIsACheckerboard) {
  std::array<uint8_t, 64> pattern{};
  ASSERT_TRUE(GetHatchPattern(pattern.data(), 12));
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      EXPECT_EQ(pattern[row * 8 + column], (row + column + 1) % 2) << row << "," << column;
    }
  }
}

TEST(HatchPatternsTest, HighestBitIsTheLeftPixel) {
  std::array<uint8_t, 64> pattern{};
  ASSERT_TRUE(GetHatchPattern(pattern.data(), 52));  // a diamond: 10 38 7C FE 7C 38 10 00
  const std::array<uint8_t, 8> top{0, 0, 0, 1, 0, 0, 0, 0};
  const std::array<uint8_t, 8> widest{1, 1, 1, 1, 1, 1, 1, 0};
  EXPECT_TRUE(std::equal(top.begin(), top.end(), pattern.begin()));
  EXPECT_TRUE(std::equal(widest.begin(), widest.end(), pattern.begin() + 24));
  ASSERT_TRUE(GetHatchPattern(pattern.data(), 6));  // 80 00 00 00 08 00 00 00
  int set = 0;
  for (uint8_t b : pattern) set += b;
  EXPECT_EQ(set, 2);
  EXPECT_EQ(pattern[0], 1);
  EXPECT_EQ(pattern[4 * 8 + 4], 1);
}

TEST(HatchPatternsTest, KindsOutsideTheTableLeaveTheBufferAlone) {
  std::array<uint8_t, 64> pattern;
  pattern.fill(7);
  for (int kind : {5, 53, -1}) {
    EXPECT_FALSE(GetHatchPattern(pattern.data(), kind)) << kind;
    for (uint8_t b : pattern) ASSERT_EQ(b, 7);
  }
  EXPECT_FALSE(GetHatchPattern(nullptr, 12));
}

}  // namespace
}  // namespace OXU
