/*
 * Checks colour comparison, blending and packing, then the use of colour ranges as map keys. A
 * range and a colour inside it count as equivalent, which lets a single colour look up its range.
 */
#include <gtest/gtest.h>

#include <map>

#include "geometry/DLColor.h"

namespace OXU {
namespace {

TEST(DLColor, OrderingInterpolationAndColorRef) {
  EXPECT_EQ(DLColor(5, 9, 3).Compare(DLColor(5, 4, 3)), 1);
  EXPECT_EQ(DLColor(5, 4, 3).Compare(DLColor(5, 9, 3)), -1);
  EXPECT_EQ(DLColor(5, 4, 3).Compare(DLColor(5, 4, 3)), 0);
  // Blended channels are cut down, not rounded: 127.5 gives 127, and 10 to 20 at a quarter gives
  // 12.5, stored as 12.
  EXPECT_EQ(DLColor(0, 0, 0).Interpolate(DLColor(255, 255, 255), 0.5f), DLColor(127, 127, 127));
  EXPECT_EQ(DLColor(200, 10, 0).Interpolate(DLColor(100, 20, 0), 0.25f), DLColor(175, 12, 0));
  // Red goes in the lowest byte and blue in the third.
  EXPECT_EQ(DLColor(0x11, 0x22, 0x33).ToColorRef(), 0x332211u);
  EXPECT_EQ(DLColor::FromColorRef(0x332211u), DLColor(0x11, 0x22, 0x33));
}

TEST(DLColorRange, SingleColorsMatchTheRangesThatHoldThem) {
  const DLColorRange grey(DLColor(10, 10, 10));
  const DLColorRange range(DLColor(0, 0, 0), DLColor(20, 20, 20));
  EXPECT_TRUE(range.Matches(grey));
  EXPECT_TRUE(grey.Matches(range));
  // Neither is less than the other, so an ordered map treats them as the same key.
  EXPECT_FALSE(grey < range);
  EXPECT_FALSE(range < grey);
  EXPECT_FALSE(range.Matches(DLColorRange(DLColor(0, 0, 0), DLColor(20, 20, 21))));
  EXPECT_FALSE(range.Matches(DLColorRange(DLColor(21, 0, 0))));

  // A colour finds its range in an ordered table.
  std::map<DLColorRange, int> table;
  table[DLColorRange(DLColor(0, 0, 0), DLColor(20, 20, 20))] = 1;
  table[DLColorRange(DLColor(30, 0, 0), DLColor(40, 255, 255))] = 2;
  table[DLColorRange(DLColor(200, 200, 200))] = 3;
  EXPECT_EQ(table.at(DLColorRange(DLColor(35, 100, 7))), 2);
  EXPECT_EQ(table.at(DLColorRange(DLColor(5, 6, 7))), 1);
  EXPECT_EQ(table.at(DLColorRange(DLColor(200, 200, 200))), 3);
  // Red 25 falls in the gap between 20 and 30.
  EXPECT_EQ(table.count(DLColorRange(DLColor(25, 0, 0))), 0u);
}

}  // namespace
}  // namespace OXU
