/*
 * Checks which reduction level an image picks for a drawn size and the coverage boost that goes
 * with it. Levels must be rebuilt after Create, and the boost is read after the choice it belongs
 * to.
 */
#include <gtest/gtest.h>

#include "raster/ColorRasterImage.h"

namespace {

TEST(RasterDrawLevel, CodeAndCoverageBoostFollowTheDrawnSize) {
  OXU::CColorRasterImage image;
  ASSERT_TRUE(image.Create(1000, 1000));
  image.RebuildReductionLevels();
  struct Case {
    float drawn;
    // Code 1 is the full picture, and code n + 1 is level n.
    int code;
    // The values fit 20 - 10 * drawn / level width: 400 drawn from 250 gives 4.
    float boost;
  } cases[] = {{1000, 1, 10}, {500, 2, 10}, {400, 3, 4}, {300, 3, 8}, {250, 3, 10}, {125, 4, 9.919f}};
  for (const Case& c : cases) {
    EXPECT_EQ(image.ChooseDrawLevel(c.drawn, c.drawn, false), c.code) << c.drawn;
    EXPECT_NEAR(image.GetCoverageBoost(), c.boost, 0.001) << c.drawn;
  }
  // The comma operator makes the choice first, then reads its boost.
  EXPECT_LT((image.ChooseDrawLevel(3000, 3000, false), image.GetCoverageBoost()), 0)
      << "drawn beyond twice the size";
}

TEST(RasterDrawLevel, AbsentLevelsFallBackToTheNextLargerOne) {
  OXU::CColorRasterImage small;  // levels 1 and 2 only
  ASSERT_TRUE(small.Create(30, 30));
  small.RebuildReductionLevels();
  EXPECT_EQ(small.ChooseDrawLevel(1, 1, false), 3);
  OXU::CColorRasterImage none;
  ASSERT_TRUE(none.Create(9, 100));
  none.RebuildReductionLevels();
  EXPECT_EQ(none.ChooseDrawLevel(1, 10, false), 1);
}

}  // namespace
