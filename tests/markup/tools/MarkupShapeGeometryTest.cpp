// The outlines the creation tools give their markups, in device units.
#include <gtest/gtest.h>

#include <cmath>

#include "markup/tools/MarkupShapeGeometry.h"

namespace OXU {
namespace {

bool OnBoxEdge(const DLRect& box, const DLPoint& p) {
  constexpr float kNear = 0.01f;
  const bool inside = p.x > box.minX - kNear && p.x < box.maxX + kNear && p.y > box.minY - kNear && p.y < box.maxY + kNear;
  const bool onEdge = std::fabs(p.x - box.minX) < kNear || std::fabs(p.x - box.maxX) < kNear ||
                      std::fabs(p.y - box.minY) < kNear || std::fabs(p.y - box.maxY) < kNear;
  return inside && onEdge;
}

// Without jitter every zigzag corner lies on the box's boundary: the strokes fill it from edge
// to edge. A box 5 units or less in either direction gets no squiggle.
TEST(MarkupShapeGeometryTest, ASquiggleRunsFromEdgeToEdgeOfItsBox) {
  const std::array<DLPoint, kSquigglePoints> still{};
  std::array<DLPoint, kSquigglePoints> path{};
  const DLRect box = DLRect::FromBounds(10, 20, 110, 80);
  ASSERT_TRUE(SquiggleOutline(box, still, path));
  for (int i = 0; i < kSquigglePoints; ++i) EXPECT_TRUE(OnBoxEdge(box, path[i])) << i;
  EXPECT_FALSE(SquiggleOutline(DLRect::FromBounds(10, 20, 110, 25), still, path));
  EXPECT_FALSE(SquiggleOutline(DLRect::FromBounds(10, 20, 15, 80), still, path));
}

TEST(MarkupShapeGeometryTest, ANoteIsFoldedAtFourFifthsAndRemembersAtLeastFive) {
  const auto note = ChangemarkNoteOutline(DLRect::FromBounds(0, 0, 50, 40));
  EXPECT_FLOAT_EQ(note[3].x, 40.0f);
  EXPECT_FLOAT_EQ(note[4].y, 32.0f);
  EXPECT_EQ(ChangemarkSizeToRemember(note), 45);
  EXPECT_EQ(ChangemarkSizeToRemember(ChangemarkNoteOutline(DLRect::FromBounds(0, 0, 3, 3))), 5);
  // A clicked note of an odd size is centred on the whole half of it.
  const auto clicked = ChangemarkNoteAt(DLPoint(100, 100), 51);
  EXPECT_FLOAT_EQ(clicked[1].x, 75.0f);
  EXPECT_FLOAT_EQ(clicked[0].x, 125.0f);
}

}  // namespace
}  // namespace OXU
