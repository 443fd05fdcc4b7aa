/*
 * Checks, on shapes small enough to work out by hand, the clipping of segment loops to a
 * rectangle, their copying to point loops, ear cutting, and the splitting and overlaying of two
 * loops. Corner lists become closed segment loops first; results are then compared corner by
 * corner or by area. GetSignedAreaSum gives twice the area, so its sums are halved.
 */
#include <gtest/gtest.h>

#include "geometry/LoopOverlay.h"
#include "geometry/RectangleClipping.h"

namespace OXU {
namespace {

SegmentLoop LoopOf(const PointLoop& points) {
  SegmentLoop loop;
  // The modulo joins the last corner back to the first, so callers list each corner once and do
  // not repeat the first.
  for (size_t i = 0; i < points.size(); ++i) loop.push_back({points[i], points[(i + 1) % points.size()]});
  return loop;
}

DLDoubleRect RectOf(double x0, double y0, double x1, double y1) {
  DLDoubleRect r({x0, y0});
  r.AddPoint({x1, y1});
  return r;
}

void ExpectLoop(const SegmentLoop& loop, const PointLoop& corners) {
  // Fatal because the loop below indexes both lists, but it leaves only this helper, not the
  // calling test. Corners match by position: the same outline started elsewhere fails.
  ASSERT_EQ(loop.size(), corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_TRUE(loop[i].start.IsEqual(corners[i])) << i << ": " << loop[i].start.x << "," << loop[i].start.y;
    EXPECT_TRUE(loop[i].end.IsEqual(corners[(i + 1) % corners.size()])) << i;
  }
}

TEST(RectangleClipping, RecognisesAxisAlignedRectangles) {
  EXPECT_TRUE(IsAxisAlignedRectangle(LoopOf({{0, 0}, {4, 0}, {4, 3}, {0, 3}})));
  EXPECT_FALSE(IsAxisAlignedRectangle(LoopOf({{1, 0}, {2, 1}, {1, 2}, {0, 1}})));
  // The outline is still a rectangle, but the extra corner at (2, 0) makes five segments, which is
  // refused.
  EXPECT_FALSE(IsAxisAlignedRectangle(LoopOf({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}})));
  EXPECT_FALSE(IsAxisAlignedRectangle(SegmentLoop()));
}

TEST(RectangleClipping, ClipsLoopsAndFollowsTheRectangle) {
  const DLDoubleRect r = RectOf(0, 0, 4, 4);
  SegmentLoop rectangle;
  SetRectangleLoop(r, rectangle);

  SegmentLoop triangle = LoopOf({{-2, 1}, {2, 1}, {0, 5}});
  ASSERT_TRUE(ClipLoopByRectangle(r, rectangle, triangle));
  // The side from (2, 1) to (0, 5) reaches y = 4 at x = 2 - 2 * 3/4 = 0.5; (0, 4) is the
  // rectangle's own corner.
  ExpectLoop(triangle, {{0, 1}, {2, 1}, {0.5, 4}, {0, 4}});

  // Out through the right side, back in through the top: the corner (4, 4) is inserted.
  SegmentLoop across = LoopOf({{1, 1}, {6, 2}, {3, 6}});
  ASSERT_TRUE(ClipLoopByRectangle(r, rectangle, across));
  // The part inside is (1, 1), (4, 1.6), (4, 4), (2.2, 4).
  EXPECT_NEAR(GetSignedAreaSum(across) / 2, 6.3, 1e-9);
  bool hasCorner = false;
  for (const DLDoubleSegment& s : across) hasCorner = hasCorner || s.start.IsEqual({4, 4});
  EXPECT_TRUE(hasCorner);

  // The second loop lies wholly outside and is dropped; the first loop's box shrinks with it, maxX
  // going from 6 to 4.
  SegmentLoopList loops = {LoopOf({{1, 1}, {6, 1}, {6, 6}, {1, 6}}), LoopOf({{7, 7}, {9, 7}, {8, 9}})};
  std::vector<DLDoubleRect> boxes = {RectOf(1, 1, 6, 6), RectOf(7, 7, 9, 9)};
  ASSERT_TRUE(ClipLoopsByRectangle(r, rectangle, boxes, loops));
  ASSERT_EQ(loops.size(), 1u);
  ExpectLoop(loops[0], {{1, 1}, {4, 1}, {4, 4}, {1, 4}});
  EXPECT_EQ(boxes[0].maxX, 4.0);
}

TEST(RectangleClipping, CopiesAreClockwiseAndClosed) {
  PointLoopList out;
  CopyAsPointLoops({LoopOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}, out);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].size(), 5u);
  EXPECT_TRUE(IsClockwise(out[0]));
  EXPECT_TRUE(out[0].front().IsEqual(out[0].back()));
}

TEST(RectangleClipping, ClipEarCutsConvexAndConcaveCorners) {
  PointLoop convex = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  PointLoop triangle;
  ASSERT_TRUE(ClipEar(convex, triangle));
  EXPECT_TRUE(triangle[1].IsEqual({4, 0}));
  EXPECT_EQ(convex.size(), 3u);
  // The diagonal from point 0 to point 2 runs outside: the ear at b = 1 is cut.
  PointLoop concave = {{0, 0}, {4, 2}, {8, 0}, {4, 8}};
  ASSERT_TRUE(ClipEar(concave, triangle));
  EXPECT_TRUE(triangle[0].IsEqual({4, 2}));
  // Index 2 held (8, 0) before the cut, so finding (4, 8) there shows that (8, 0) was the corner
  // removed.
  EXPECT_TRUE(concave[2].IsEqual({4, 8}));
  PointLoop line = {{0, 0}, {1, 1}};
  EXPECT_FALSE(ClipEar(line, triangle));
}

TEST(LoopOverlay, SplitsRingsAndOverlays) {
  SegmentLoopList out;
  const SegmentLoop outer = LoopOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const SegmentLoop inner = LoopOf({{3, 3}, {6, 3}, {6, 6}, {3, 6}});
  ASSERT_TRUE(SplitRing(PreparedLoop(outer), PreparedLoop(inner), out, false));
  // Cut along y = 4.5: 55 - 4.5 above, 45 - 4.5 below.
  ASSERT_EQ(out.size(), 2u);
  std::vector<double> halves;
  for (const SegmentLoop& half : out) halves.push_back(std::fabs(GetSignedAreaSum(half)) / 2);
  std::sort(halves.begin(), halves.end());
  // Together 91, the ring's 100 - 9. Absolute values and sorting keep the check free of the
  // halves' direction and order.
  EXPECT_EQ(halves, (std::vector<double>{40.5, 50.5}));

  const PreparedLoop a(LoopOf({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  const PreparedLoop b(LoopOf({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
  out.clear();
  ASSERT_TRUE(OverlayLoops(a, b, out));
  std::vector<double> areas;
  for (const SegmentLoop& face : out) areas.push_back(std::fabs(GetSignedAreaSum(face)) / 2);
  std::sort(areas.begin(), areas.end());
  // The squares of area 4 share a 1 by 1 face, which leaves 4 - 1 = 3 of each.
  EXPECT_EQ(areas, (std::vector<double>{1, 3, 3}));

  // Loops that meet at one corner only, and identical loops, do not combine.
  const PreparedLoop c(LoopOf({{2, 2}, {4, 2}, {4, 4}, {2, 4}}));
  const PreparedLoop d(LoopOf({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  out.clear();
  EXPECT_FALSE(OverlayLoops(c, d, out));
  EXPECT_FALSE(OverlayLoops(d, PreparedLoop(d.Loop()), out));
}

}  // namespace
}  // namespace OXU
