/*
 * Checks the drawing helpers on shapes small enough to work out by hand: colours blended over a
 * triangle, quadrilaterals pushed outwards, box outlines cut where another box covers them, and
 * the ordering of line styles. The tests share no state. Outline builds both arguments of
 * TrimEdgesInsideBox, which changes the first in place, so the checks read that same vector
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/DLLinestyle.h"
#include "geometry/DLRect.h"
#include "geometry/DrawingGeometry.h"

namespace OXU {
namespace {

TEST(InterpolateTriangleColor, CornersEdgesAndInside) {
  const DLPoint a(0, 0), b(10, 0), c(0, 10);
  const DLColor black(0, 0, 0), white(255, 255, 255), red(255, 0, 0);
  EXPECT_EQ(InterpolateTriangleColor(a, b, c, a, black, white, red), black);
  EXPECT_EQ(InterpolateTriangleColor(a, b, c, DLPoint(10, 0), black, white, red), white);
  // Half way from black to white each channel is 0.5 * 255 = 127.5, and the fraction is dropped,
  // not rounded up to 128.
  EXPECT_EQ(InterpolateTriangleColor(a, b, c, DLPoint(5, 0), black, white, red), DLColor(127, 127, 127));
  // Inside, with one colour everywhere, every construction gives that colour.
  const DLColor grey(90, 90, 90);
  EXPECT_EQ(InterpolateTriangleColor(a, b, c, DLPoint(2, 3), grey, grey, grey), grey);
  // No perpendicular through this point meets an edge.
  EXPECT_EQ(InterpolateTriangleColor(a, b, c, DLPoint(-5, 20), white, white, white), black);
}

TEST(InterpolateTriangleColor, CentreOfAnEquilateralTriangle) {
  const float h = static_cast<float>(std::sqrt(3.0) * 5);
  const DLPoint a(0, 0), b(10, 0), c(5, h), centre(5, h / 3);
  const DLColor grey(100, 100, 100);
  EXPECT_EQ(InterpolateTriangleColor(a, b, c, centre, grey, grey, grey), grey);
  const DLColor mixed = InterpolateTriangleColor(a, b, c, centre, DLColor(0, 0, 0), DLColor(0, 0, 0), DLColor(255, 0, 0));
  EXPECT_GT(mixed.red, 0);
  EXPECT_LT(mixed.red, 255);
}

TEST(OffsetQuadrilateral, MovesOutwardsWhateverTheOrientation) {
  const DLPoint ccw[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const DLPoint cw[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const DLPoint* corners : {ccw, cw}) {
    DLPoint out[4];
    OffsetQuadrilateral(corners, out, 1.0f);
    // Seeded with an output corner, the box holds moved points only; each side of the unit square
    // moves out by 1.
    DLRect box(out[0]);
    for (const DLPoint& p : out) box.AddPoint(p);
    EXPECT_NEAR(box.minX, -1, 1e-5);
    EXPECT_NEAR(box.minY, -1, 1e-5);
    EXPECT_NEAR(box.maxX, 2, 1e-5);
    EXPECT_NEAR(box.maxY, 2, 1e-5);
  }
  // A triangle given as four corners: the fourth output corner keeps what was there.
  const DLPoint triangle[4] = {{0, 0}, {4, 0}, {0, 4}, {0, 0}};
  DLPoint out[4] = {{}, {}, {}, {7, 7}};
  OffsetQuadrilateral(triangle, out, 1.0f);
  EXPECT_NEAR(out[0].x, -1, 1e-5);
  EXPECT_NEAR(out[0].y, -1, 1e-5);
  EXPECT_EQ(out[3].x, 7.0f);
}

// Edges run bottom, right, top, left, each starting where the one before ended; the expected edges
// below depend on that.
std::vector<DLSegment> Outline(float x0, float y0, float x1, float y1) {
  return {{{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x0, y1}}, {{x0, y1}, {x0, y0}}};
}

TEST(TrimEdgesInsideBox, KeepsTheOutlineOutsideTheOtherBox) {
  std::vector<DLSegment> apart = Outline(0, 0, 1, 1);
  TrimEdgesInsideBox(apart, Outline(5, 5, 6, 6));
  EXPECT_EQ(apart.size(), 4u);

  std::vector<DLSegment> e = Outline(0, 0, 2, 2);
  TrimEdgesInsideBox(e, Outline(1, 0, 2, 2));
  ASSERT_EQ(e.size(), 3u);
  auto expectEdge = [](const DLSegment& s, float x0, float y0, float x1, float y1) {
    EXPECT_TRUE(s.start.IsEqual(DLPoint(x0, y0)) && s.end.IsEqual(DLPoint(x1, y1)))
        << s.start.x << "," << s.start.y << " " << s.end.x << "," << s.end.y;
  };
  // The right edge lies on the other box's border and goes, bottom and top keep their part from x
  // 0 to 1, and the left edge now precedes the top: the result's order is pinned too.
  expectEdge(e[0], 0, 0, 1, 0);
  expectEdge(e[1], 0, 2, 0, 0);
  expectEdge(e[2], 1, 2, 0, 2);
}

TEST(DLLinestyle, EqualityAndOrdering) {
  // Length decides first, so {9} sorts before {1, 1}; values decide between styles of equal
  // length.
  const DLLinestyle a({1, 2}), b({1, 3}), single({9}), pair({1, 1}), empty;
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(single < pair);
  EXPECT_TRUE(pair > single);
  EXPECT_TRUE(empty == DLLinestyle());
  EXPECT_FALSE(empty < DLLinestyle());
  EXPECT_TRUE(empty < single);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == DLLinestyle({1, 2}));
}

}  // namespace
}  // namespace OXU
