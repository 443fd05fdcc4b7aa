#include "platform/kernel/mul_div.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {13, 72, 96, 10},           // 9.75 points
      {-13, 72, 96, -10},
      {10, 96, 72, 13},           // 13.33 pixels
      {3, 1, 2, 2},               // 1.5 goes up
      {-3, 1, 2, -2},             // and -1.5 down
      {3, 1, -2, -2},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product is wider than an int, the answer is not
      {1, 1, 0, -1},
      {INT_MAX, 2, 1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
