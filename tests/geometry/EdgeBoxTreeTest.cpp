#include "geometry/EdgeBoxTree.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace OXU {
namespace {

// Edges of every count up to past 64, as random boxes: a walk finds, in
// order, exactly the edges whose boxes meet the probe, also after boxes have grown.
TEST(EdgeBoxTree, WalkFindsEveryEdgeNearTheProbeInOrder) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> coordinate(0.0, 100.0);
  auto randomPoint = [&] { return DLDoublePoint{coordinate(random), coordinate(random)}; };
  for (size_t count = 0; count <= 70; ++count) {
    std::vector<DLDoubleRect> boxes;
    for (size_t i = 0; i < count; ++i) {
      DLDoubleRect box(randomPoint());
      box.AddPoint(randomPoint());
      boxes.push_back(box);
    }
    EdgeBoxTree tree(count, [&boxes](size_t i) { return boxes[i]; });
    for (int round = 0; round < 20; ++round) {
      if (count > 0 && round % 2 == 1) {
        const size_t edge = random() % count;
        const DLDoublePoint p = randomPoint();
        boxes[edge].AddPoint(p);
        tree.Grow(edge, p);
      }
      DLDoubleRect probe(randomPoint());
      probe.AddPoint(randomPoint());
      std::vector<size_t> expected;
      for (size_t i = 0; i < count; ++i) {
        if (probe.OverlapsBy(boxes[i], 0.0)) expected.push_back(i);
      }
      std::vector<size_t> found;
      EXPECT_TRUE(tree.Walk([&](const DLDoubleRect& box) { return probe.OverlapsBy(box, 0.0); },
                            [&](size_t i) {
                              found.push_back(i);
                              return true;
                            }));
      EXPECT_EQ(found, expected) << count << " edges, round " << round;
    }
  }
}

}  // namespace
}  // namespace OXU
