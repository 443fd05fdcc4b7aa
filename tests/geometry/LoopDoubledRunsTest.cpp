/*
 * Runs DropDoubledRuns over closed outlines, some with edges that turn back along their own line,
 * and compares what is left with the expected corners. Order counts, and each edge must end where
 * the next one starts.
 */
#include <gtest/gtest.h>

#include "geometry/LoopDoubledRuns.h"

namespace OXU {
namespace {

// The modulo gives the last point an edge back to the first, so a two-point outline becomes one
// edge out and one back.
SegmentLoop Closed(const PointLoop& points) {
  SegmentLoop loop;
  for (size_t i = 0; i < points.size(); ++i) loop.emplace_back(points[i], points[(i + 1) % points.size()]);
  return loop;
}

TEST(DropDoubledRuns, LeavesTheOutlineThatBoundsTheSameRegion) {
  struct Case {
    const char* label;
    PointLoop outline;
    PointLoop expected;  // the corners left, from the first edge kept
  };
  const Case cases[] = {
      {"edges zigzagging along one line cancel in turn",
       {{0, 0}, {6, 0}, {2, 0}, {4, 0}, {1, 0}, {3, 3}},
       {{0, 0}, {1, 0}, {3, 3}}},
      {"a spike across the closing corner", {{4, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}}, {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
      {"an outline that only goes out and back", {{0, 0}, {3, 3}}, {}},
      // Thin, but wider than the tolerance of every comparison: a real corner.
      {"a sharp corner that does not double back", {{0, 0}, {10, 0}, {0, 1e-3}}, {{0, 0}, {10, 0}, {0, 1e-3}}},
  };
  for (const Case& c : cases) {
    SegmentLoop loop = Closed(c.outline);
    DropDoubledRuns(loop);
    // A wrong count ends the test here, since the loop below indexes expected by the edges left.
    ASSERT_EQ(loop.size(), c.expected.size()) << c.label;
    for (size_t i = 0; i < loop.size(); ++i) {
      EXPECT_TRUE(loop[i].start.IsEqual(c.expected[i])) << c.label << ", corner " << i;
      EXPECT_TRUE(loop[i].end.IsEqual(loop[(i + 1) % loop.size()].start)) << c.label << ", corner " << i;
    }
  }
}

}  // namespace
}  // namespace OXU
