#include "geometry/LoopCrossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/GeometryTolerance.h"

namespace OXU {
namespace {

SegmentLoop RegularLoop(int corners, double centreX, double radius, double waves) {
  SegmentLoop loop;
  auto corner = [&](int i) {
    const double a = i * kTwoPi / corners;
    const double r = radius * (1.0 + 0.1 * std::sin(waves * a));
    return DLDoublePoint{centreX + r * std::cos(a), r * std::sin(a)};
  };
  for (int i = 0; i < corners; ++i) loop.push_back({corner(i), corner((i + 1) % corners)});
  return loop;
}

// A loop many times the size of the other finds the same crossings, and splits the same way,
// whether its segments near the other are found through the tree of its segment boxes or one
// by one: over a ring that a small loop crosses, and over one with a corner that is no number
// (whose tree cannot pass over runs, and is not used).
TEST(LoopCrossings, TheLargerLoopsTreeFindsWhatEverySegmentFinds) {
  const SegmentLoop small = RegularLoop(12, 100.0, 8.0, 3.0);
  SegmentLoop withNaN = RegularLoop(400, 0.0, 100.0, 25.0);
  withNaN[7].end.x = std::numeric_limits<double>::quiet_NaN();
  withNaN[8].start.x = withNaN[7].end.x;
  for (const SegmentLoop& large : {RegularLoop(400, 0.0, 100.0, 25.0), withNaN}) {
    const EdgeBoxTree largeBoxes = SegmentBoxesOf(large);
    const EdgeBoxTree smallBoxes = SegmentBoxesOf(small);
    const size_t counted = CountMeetingPoints(large, small, smallBoxes, 1000);
    EXPECT_GE(counted, 2u);
    EXPECT_EQ(CountMeetingPoints(large, small, smallBoxes, 1000, &largeBoxes), counted);

    SegmentLoop joined[2][2];
    size_t crossingCounts[2];
    for (int byTree = 0; byTree < 2; ++byTree) {
      SplittableLoop first(large);
      SplittableLoop second(small, smallBoxes);
      NearPointSet crossings;
      EXPECT_TRUE(SplitAtCrossings(first, second, true, 100000, crossings, byTree ? &largeBoxes : nullptr));
      joined[byTree][0] = first.Joined();
      joined[byTree][1] = second.Joined();
      crossingCounts[byTree] = crossings.Size();
    }
    EXPECT_GE(crossingCounts[0], 2u);
    EXPECT_EQ(crossingCounts[1], crossingCounts[0]);
    // NaN corners compare unequal to themselves: compare the loops' sizes and their other ends.
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(joined[1][k].size(), joined[0][k].size());
      for (size_t i = 0; i < joined[0][k].size(); ++i) {
        const DLDoubleSegment& a = joined[0][k][i];
        const DLDoubleSegment& b = joined[1][k][i];
        EXPECT_TRUE((a == b) || (std::isnan(a.start.x) || std::isnan(a.end.x))) << i;
      }
    }
  }
}

}  // namespace
}  // namespace OXU
