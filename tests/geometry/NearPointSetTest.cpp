#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "geometry/NearPointSet.h"

namespace OXU {
namespace {

// Points in clusters a tolerance or so wide, spread over cell borders (cells are a few dozen
// tolerances wide), with huge and non-finite coordinates among them.
std::vector<DLDoublePoint> ClusteredPoints() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> offset(-1.5 * kGeometryTolerance, 1.5 * kGeometryTolerance);
  const double centres[] = {0.0, 32 * kGeometryTolerance, -32 * kGeometryTolerance, 1.0, 1e13, -1e13};
  std::vector<DLDoublePoint> points;
  for (double cx : centres) {
    for (double cy : centres) {
      for (int k = 0; k < 3; ++k) points.push_back({cx + offset(random), cy + offset(random)});
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  points.push_back({nan, 0.0});
  points.push_back({std::numeric_limits<double>::infinity(), 1.0});
  return points;
}

// Each lookup finds exactly the points IsEqual calls equal, by their tags: a set filled point by
// point (past the size where it starts hashing) and one over the starts of segments alike.
TEST(NearPointSet, FindsExactlyTheEqualPoints) {
  const std::vector<DLDoublePoint> points = ClusteredPoints();
  NearPointSet added;
  std::vector<DLDoubleSegment> segments;
  for (size_t i = 0; i < points.size(); ++i) {
    added.Add(points[i], i);
    segments.push_back({points[i], points[(i + 1) % points.size()]});
  }
  const NearPointSet overSegments(segments);
  ASSERT_EQ(overSegments.Size(), points.size());
  for (const DLDoublePoint& probe : points) {
    std::vector<size_t> expected;
    for (size_t i = 0; i < points.size(); ++i) {
      if (points[i].IsEqual(probe)) expected.push_back(i);
    }
    for (const NearPointSet* set : {static_cast<const NearPointSet*>(&added), &overSegments}) {
      std::vector<size_t> found;
      set->CollectEqual(probe, found);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, expected) << probe.x << ", " << probe.y;
      EXPECT_EQ(set->Contains(probe), !expected.empty());
    }
  }
}

// A set over some of the starts finds those alone, also when fewer than it would hash.
TEST(NearPointSet, ASetOfSomeStartsFindsOnlyThose) {
  const std::vector<DLDoublePoint> points = ClusteredPoints();
  for (size_t count : {size_t{5}, points.size()}) {
    std::vector<DLDoubleSegment> segments;
    std::vector<uint8_t> held;
    for (size_t i = 0; i < count; ++i) {
      segments.push_back({points[i], points[(i + 1) % count]});
      held.push_back(i % 3 == 0 ? 1 : 0);
    }
    const NearPointSet some(segments, &held);
    for (size_t p = 0; p < count; ++p) {
      std::vector<size_t> expected;
      for (size_t i = 0; i < count; ++i) {
        if (held[i] && points[i].IsEqual(points[p])) expected.push_back(i);
      }
      std::vector<size_t> found;
      some.CollectEqual(points[p], found);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, expected) << count << " starts, point " << p;
    }
  }
}

}  // namespace
}  // namespace OXU
