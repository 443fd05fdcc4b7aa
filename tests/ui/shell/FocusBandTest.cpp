// The reading band of focus mode: where it stands in the drawing area, and the sizes it takes.
#include <gtest/gtest.h>

#include "ui/shell/FocusBand.h"

namespace OXU::test {
namespace {

TEST(FocusBand, StandsInTheMiddleOrKeepsItsRoomFromTheEdges) {
  struct Case {
    int height;
    int32_t size;
    int top, bottom;
  } cases[] = {
      {600, 123, 238, 361},  // the middle, each edge cut down to whole rows
      {600, 200, 200, 400},
      {183, 123, 29, 152},   // just room for the band and 30 rows on each side
      {150, 123, 30, 120},   // too low: 30 rows from each edge
      {40, 50, 20, 20},      // lower than 60 rows: half of it from each edge
      {1, 50, 0, 1},
      {0, 123, 0, 0},
  };
  for (const Case& c : cases) {
    const RECT band = FocusBand(RECT{0, 0, 800, c.height}, c.size);
    EXPECT_EQ(band.top, c.top) << c.height << " rows, band " << c.size;
    EXPECT_EQ(band.bottom, c.bottom) << c.height << " rows, band " << c.size;
    EXPECT_EQ(band.left, 0);
    EXPECT_EQ(band.right, 800);
    EXPECT_LE(band.top, band.bottom);
  }
}

TEST(FocusBand, SizesAreKeptWithinFiftyAndTwoHundred) {
  const struct {
    int64_t asked;
    int32_t kept;
  } cases[] = {{0, 50}, {-5, 50}, {100, 100}, {300, 200}, {99999999999LL, 200}, {INT64_MIN, 50}};
  for (const auto& c : cases) EXPECT_EQ(ClampFocusSize(c.asked), c.kept) << c.asked;
}

}  // namespace
}  // namespace OXU::test
