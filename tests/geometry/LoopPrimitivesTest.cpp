/*
 * Pins down the basic segment and loop operations on small shapes whose answers can be worked out
 * by hand. The segment tests cover crossing, collinearity, containment, perpendiculars and
 * clipping. The loop tests mostly run one outline in two forms, as a list of points and as a list
 * of segments, and expect the same answer from both. Points on a boundary get whatever answer the
 * caller passes in, so those cases are run with both values.
 */
#include <gtest/gtest.h>

#include "geometry/Loops.h"

namespace OXU {
namespace {

DLDoubleSegment Seg(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y1}}; }

SegmentLoop Square(double x0, double y0, double x1, double y1) {
  return {Seg(x0, y0, x1, y0), Seg(x1, y0, x1, y1), Seg(x1, y1, x0, y1), Seg(x0, y1, x0, y0)};
}

void ExpectPoint(const DLDoublePoint& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(DLDoubleSegment, IntersectCrossingsSharedEndsAndParallels) {
  DLDoublePoint x;
  ASSERT_TRUE(Seg(0, 0, 2, 2).Intersect(Seg(0, 2, 2, 0), x, true, false));
  ExpectPoint(x, 1, 1);
  ASSERT_TRUE(Seg(0, 0, 1, 0).Intersect(Seg(1, 0, 1, 1), x, true, false));
  ExpectPoint(x, 1, 0);
  // These pieces, each a hundredth long, cross at their middles, yet the expected answer is no.
  // The cross product of their directions is only 1e-4.
  EXPECT_FALSE(Seg(0, 0, 0.01, 0).Intersect(Seg(0.005, -0.005, 0.005, 0.005), x, true, false));
  EXPECT_FALSE(Seg(0, 0, 1, 0).Intersect(Seg(2, -1, 2, 1), x, true, false));
  // With the first flag off, the crossing may lie beyond the ends: x = 2 is on the line of the
  // first segment but past its end at x = 1. The same pair is refused above with the flag on.
  ASSERT_TRUE(Seg(0, 0, 1, 0).Intersect(Seg(2, -1, 2, 1), x, false, false));
  ExpectPoint(x, 2, 0);
}

TEST(DLDoubleSegment, CollinearOverlapAnswersAPointOfTheOverlap) {
  DLDoublePoint x;
  // The overlap runs from (1,1) to (2,2), and the point reported is the end of the first segment.
  ASSERT_TRUE(Seg(0, 0, 2, 2).Intersect(Seg(1, 1, 3, 3), x, true, true));
  ExpectPoint(x, 2, 2);
  // Horizontal overlaps have no depth in y and never report a point.
  EXPECT_FALSE(Seg(0, 0, 2, 0).Intersect(Seg(1, 0, 3, 0), x, true, true));
}

TEST(DLDoubleSegment, CollinearityStrictAndLoose) {
  // The loose answer asks only for a common line. The strict one also wants the pieces to share
  // more than a single point, so pieces that are apart or merely touch end to end fail it.
  struct Case { DLDoubleSegment s, t; bool loose, strict; };
  const Case cases[] = {
      {Seg(0, 0, 1, 0), Seg(1, 0, 2, 0), true, false},  // consecutive pieces of one line
      {Seg(0, 0, 2, 0), Seg(2, 0, 1, 0), true, true},   // folding back over itself
      {Seg(0, 0, 2, 0), Seg(2, 0, 0, 0), true, true},   // reversed
      {Seg(0, 0, 2, 0), Seg(0, 0, 1, 0), true, true},   // common start, same direction
      {Seg(0, 0, 2, 0), Seg(0, 0, -1, 0), true, false}, // common start, opposite directions
      {Seg(0, 0, 4, 0), Seg(1, 0, 2, 0), true, true},   // one inside the other
      {Seg(0, 0, 1, 0), Seg(2, 0, 3, 0), true, false},  // same line, apart
      {Seg(0, 0, 1, 0), Seg(1, 0, 2, 1), false, false}, // a corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.s.IsCollinearWith(c.t, false), c.loose);
    EXPECT_EQ(c.s.IsCollinearWith(c.t, true), c.strict);
  }
}

TEST(DLDoubleSegment, ContainsAndPerpendicular) {
  EXPECT_TRUE(Seg(0, 0, 10, 0).Contains(1e-6, {5, 0.5e-6}));
  EXPECT_FALSE(Seg(0, 0, 10, 0).Contains(1e-6, {10.1, 0}));
  // A segment of no length contains nothing, not even its own point under a tolerance of 1.
  EXPECT_FALSE(Seg(1, 1, 1, 1).Contains(1, {1, 1}));
  DLDoubleSegment line;
  EXPECT_FALSE(Seg(0, 0, 10, 0).PerpendicularThrough({5, 0}, line));
  ASSERT_TRUE(Seg(0, 0, 10, 0).PerpendicularThrough({5, 3}, line));
  // The end is not the foot on the segment, which would be (5,0): it lies one unit beyond the
  // given point. On the diagonal below, the end (1,1) does coincide with the foot.
  ExpectPoint(line.end, 5, 4);
  ASSERT_TRUE(Seg(0, 0, 2, 2).PerpendicularThrough({0, 2}, line));
  ExpectPoint(line.end, 1, 1);
}

// The last argument chooses the part to keep, true for inside the rectangle and false for outside.
// A result of -1 means the whole segment is kept and -2 that nothing is. A positive result counts
// the pieces written, and the second output is checked only when that count is 2.
TEST(DLDoubleSegment, ClipByRect) {
  // The rectangle starts as the single point (0,0), and AddPoint stretches it to (10,10).
  DLDoubleRect r({0, 0});
  r.AddPoint({10, 10});
  DLDoubleSegment out, out2;
  EXPECT_EQ(Seg(1, 1, 5, 5).ClipByRect(r, out, out2, true), -1);
  EXPECT_EQ(Seg(1, 1, 5, 5).ClipByRect(r, out, out2, false), -2);
  EXPECT_EQ(Seg(11, 1, 15, 5).ClipByRect(r, out, out2, true), -2);
  ASSERT_EQ(Seg(5, 5, 15, 5).ClipByRect(r, out, out2, true), 1);
  ExpectPoint(out.start, 5, 5);
  ExpectPoint(out.end, 10, 5);
  ASSERT_EQ(Seg(5, 5, 15, 5).ClipByRect(r, out, out2, false), 1);
  ExpectPoint(out.start, 10, 5);
  ExpectPoint(out.end, 15, 5);
  ASSERT_EQ(Seg(-5, 5, 15, 5).ClipByRect(r, out, out2, true), 1);
  ExpectPoint(out.start, 10, 5);  // right edge comes before left in edge order
  ExpectPoint(out.end, 0, 5);
  ASSERT_EQ(Seg(-5, 5, 15, 5).ClipByRect(r, out, out2, false), 2);
  ExpectPoint(out.start, -5, 5);
  ExpectPoint(out.end, 0, 5);
  ExpectPoint(out2.start, 10, 5);
  ExpectPoint(out2.end, 15, 5);
}

SegmentLoop SegmentsThrough(const PointLoop& points) {
  SegmentLoop loop;
  for (size_t i = 0; i < points.size(); ++i) loop.push_back({points[i], points[(i + 1) % points.size()]});
  return loop;
}

// Rays through corners: a corner the outline passes through counts once, one it only touches
// never or twice, whatever the direction of the ray.
TEST(LoopPrimitives, PointInLoopThroughCornersAndOnTheBoundary) {
  const PointLoop square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const PointLoop notch = {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {3, 2}, {2, 6}, {0, 6}};
  const PointLoop kite = {{5, 5}, {6, 12}, {-0.1, 10}, {2, 6}};
  const PointLoop diamond = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
  struct Case {
    const char* label;
    // Held by reference, so the outlines must outlive the table; they are locals declared before
    // it.
    const PointLoop& loop;
    DLDoublePoint p;
    bool inside;
  };
  const Case cases[] = {
      {"middle", square, {2, 2}, true},
      {"beyond an edge", square, {5, 2}, false},
      {"below and left", square, {-1, -1}, false},
      {"level with the top edge", square, {-1, 4}, false},
      {"on the diagonal through a corner", square, {1, 1}, true},
      {"in the opening of a notch", notch, {3, 4}, false},
      {"below the notch's tip", notch, {3, 1}, true},
      {"level with the notch's tip, left of it", notch, {1, 2}, true},
      {"level with the notch's tip, right of it", notch, {5, 2}, true},
      {"below a kite whose corners graze rays", kite, {0, 0}, false},
      {"inside the kite", kite, {3, 9}, true},
      {"level with a diamond's side corners", diamond, {-1, 2}, false},
      {"level with a diamond's side corners, inside", diamond, {1, 2}, true},
      {"under a diamond's top corner", diamond, {2, 3}, true},
      {"above a diamond's top corner", diamond, {2, 5}, false},
  };
  for (const Case& c : cases) {
    const SegmentLoop loop = SegmentsThrough(c.loop);
    // Away from the boundary the flag must make no difference, so both values have to give the
    // same answer.
    for (bool onBoundary : {false, true}) {
      EXPECT_EQ(IsPointInSegmentLoop(c.p, loop, onBoundary), c.inside) << c.label;
      EXPECT_EQ(IsPointInPointLoop(c.p, c.loop, onBoundary), c.inside) << c.label;
    }
  }
  // On an edge or a corner the caller's boundary answer holds.
  for (const DLDoublePoint& p : {DLDoublePoint(4, 2), DLDoublePoint(4, 4), DLDoublePoint(2, 1e-9)}) {
    // The third point is 1e-9 above the bottom edge and still counts as on it.
    for (bool onBoundary : {false, true}) {
      EXPECT_EQ(IsPointInSegmentLoop(p, SegmentsThrough(square), onBoundary), onBoundary);
      EXPECT_EQ(IsPointInPointLoop(p, square, onBoundary), onBoundary);
    }
  }
  // Edges meeting a hair apart still close the loop: a ray through the gap counts once.
  SegmentLoop gapped = SegmentsThrough(square);
  // The bottom edge ends at (4,0) and the right one now starts at (4,1e-7). The first probe, at
  // height 5e-8, is level with the middle of that gap. It must come out inside although the
  // boundary answer is false, so 5e-8 from an edge is no longer on it.
  gapped[1].start = {4, 1e-7};
  EXPECT_TRUE(IsPointInSegmentLoop({2, 5e-8}, gapped, false));
  EXPECT_TRUE(IsPointInSegmentLoop({2, 2}, gapped, false));
}

TEST(LoopPrimitives, OrientationBoundsAndReversal) {
  SegmentLoop square = Square(0, 0, 2, 3);
  // The sum is twice the area, 2 * (2 * 3) = 12, and positive for this counter-clockwise order.
  EXPECT_DOUBLE_EQ(GetSignedAreaSum(square), 12.0);
  EXPECT_FALSE(IsClockwise(ToPointLoop(square)));
  // The box starts far outside the loop; a minX of 0 afterwards shows that the old contents are
  // replaced, not extended.
  DLDoubleRect box({-9, -9});
  GetLoopBounds(square, box);
  EXPECT_EQ(box.minX, 0);
  EXPECT_EQ(box.maxY, 3);
  ReverseSegmentLoop(square);
  EXPECT_DOUBLE_EQ(GetSignedAreaSum(square), -12.0);
  // Reversal turns the order of the edges around as well as their ends: the last edge, (0,3) to
  // (0,0), becomes the first, (0,0) to (0,3).
  ExpectPoint(square[0].start, 0, 0);
  ExpectPoint(square[0].end, 0, 3);
  PointLoop points = ToPointLoop(square);
  EXPECT_TRUE(IsClockwise(points));
  ReversePointLoop(points);
  EXPECT_FALSE(IsClockwise(points));
  EXPECT_FALSE(IsClockwise(PointLoop()));
}

TEST(LoopPrimitives, InteriorPoints) {
  const PointLoop square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  // The repeated first corner counts in the mean: each coordinate sums to 2 over five points,
  // giving 0.4 and not 0.5.
  ExpectPoint(FindInteriorPoint(square), 0.4, 0.4);
  // A C shape whose mean lies in the gap: a corner candidate is taken instead.
  const PointLoop c = {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}};
  // The mean here is (44/8, 40/8) = (5.5, 5), between the two arms. Only being inside is checked,
  // not which corner was used.
  const DLDoublePoint p = FindInteriorPoint(c);
  EXPECT_TRUE(IsPointInPointLoop(p, c, false));
  SegmentLoop cLoop;
  for (size_t i = 0; i < c.size(); ++i) cLoop.push_back({c[i], c[(i + 1) % c.size()]});
  EXPECT_TRUE(IsPointInSegmentLoop(FindInteriorPoint(cLoop), cLoop, false));
  // A thin chevron: its mean lies in the notch and its corners are too sharp or bent inwards;
  // a point halfway along the widest span of one arm is inside.
  const PointLoop chevron = {{0, 1}, {10, 0}, {0, -1}, {9, 0}};
  // The mean (4.75, 0) is left of the inner corner at x = 9, hence in the notch. At y = -0.5 the
  // lower arm spans x from 4.5 to 5, whose middle is 4.75.
  ExpectPoint(FindInteriorPoint(chevron), 4.75, -0.5);
  SegmentLoop chevronLoop;
  for (size_t i = 0; i < chevron.size(); ++i) chevronLoop.push_back({chevron[i], chevron[(i + 1) % chevron.size()]});
  ExpectPoint(FindInteriorPoint(chevronLoop), 4.75, -0.5);
  // Two edges that enclose nothing still get an answer, here the middle of the second edge.
  ExpectPoint(FindInteriorPoint(SegmentLoop{Seg(0, 0, 2, 0), Seg(2, 0, 2, 2)}), 2, 1);
  // The two forms differ on empty input: no segments gives the origin, while no points throws.
  ExpectPoint(FindInteriorPoint(SegmentLoop()), 0, 0);
  EXPECT_THROW(FindInteriorPoint(PointLoop()), std::out_of_range);
  EXPECT_TRUE(AllStartsInside(Square(1, 1, 2, 2), Square(0, 0, 4, 4), false));
  // Three of the four starts lie on the outer square's boundary and (2,2) is inside it, so the
  // flag alone decides the answer.
  EXPECT_FALSE(AllStartsInside(Square(0, 0, 2, 2), Square(0, 0, 4, 4), false));
  EXPECT_TRUE(AllStartsInside(Square(0, 0, 2, 2), Square(0, 0, 4, 4), true));
}

}  // namespace
}  // namespace OXU
