/*
 * Checks the axis-aligned rectangle: growing, overlap, containment, subtraction, transformation
 * and line clipping. Several operations change the rectangle in place and report success by their
 * result; the subtraction tests also require it to stay unchanged on a refusal.
 */
#include <gtest/gtest.h>

#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"

namespace OXU {
namespace {

DLRect Box(float x0, float y0, float x1, float y1) { return DLRect::FromBounds(x0, y0, x1, y1); }

void ExpectBounds(const DLRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_FLOAT_EQ(r.minX, x0);
  EXPECT_FLOAT_EQ(r.minY, y0);
  EXPECT_FLOAT_EQ(r.maxX, x1);
  EXPECT_FLOAT_EQ(r.maxY, y1);
}

TEST(DLRect, NewRectangleHoldsTheOrigin) {
  // A default rectangle is the single point at the origin, not an empty one, so adding (5, 5)
  // gives 0 to 5. Bounds that shouldn't include the origin have to start from a point.
  DLRect r;
  EXPECT_TRUE(r.ContainsPoint(DLPoint(0, 0)));
  r.AddPoint(DLPoint(5, 5));
  ExpectBounds(r, 0, 0, 5, 5);
  EXPECT_FLOAT_EQ(r.GetArea(), 25.0f);
  DLRect fromPoint(DLPoint(-2, 3));
  fromPoint.Union(Box(0, 0, 1, 1));
  ExpectBounds(fromPoint, -2, 0, 1, 3);
}

TEST(DLRect, EdgesCountForPointsButNotForOverlap) {
  const DLRect a = Box(0, 0, 10, 10);
  EXPECT_TRUE(a.ContainsPoint(DLPoint(10, 5)));
  EXPECT_FALSE(a.Overlaps(Box(10, 0, 20, 10)));
  // Filled with 7s so that the check after the failed call can tell that out was not written.
  DLRect out = Box(7, 7, 7, 7);
  EXPECT_FALSE(a.GetIntersection(Box(10, 0, 20, 10), out));
  ExpectBounds(out, 7, 7, 7, 7);
  EXPECT_TRUE(a.GetIntersection(Box(5, -5, 20, 6), out));
  ExpectBounds(out, 5, 0, 10, 6);
  DLRect b = a;
  EXPECT_TRUE(b.Intersect(Box(-1, 2, 3, 20)));
  ExpectBounds(b, 0, 2, 3, 10);
  EXPECT_TRUE(a.IsEqual(Box(0, 0, 10, 10.0000005f)));
}

TEST(DLRect, AutomaticContainmentToleranceFollowsTheLargerSide) {
  const DLRect wide = Box(0, 0, 1000, 10);
  // A tolerance of 0 asks for the automatic one and doesn't mean exact. With a larger side of 1000
  // an overhang of 0.05 passes and 0.07 doesn't; with a side of 10 even 0.01 is too much.
  EXPECT_TRUE(wide.ContainsRect(Box(0.05f, 0, 1000.05f, 10), 0.0f));
  EXPECT_FALSE(wide.ContainsRect(Box(0.07f, 0, 1000.07f, 10), 0.0f));
  EXPECT_TRUE(wide.ContainsRect(Box(0.07f, 0, 1000.07f, 10), 0.1f));
  EXPECT_FALSE(Box(0, 0, 10, 10).ContainsRect(Box(1, 1, 10.01f, 9), 0.0f));
}

TEST(DLRect, MergeNestedKeepsTheOuterRectangle) {
  DLRect inner = Box(2, 2, 3, 3);
  EXPECT_TRUE(inner.MergeNested(Box(0, 0, 10, 10)));
  ExpectBounds(inner, 0, 0, 10, 10);
  EXPECT_TRUE(inner.MergeNested(Box(1, 1, 2, 2)));
  ExpectBounds(inner, 0, 0, 10, 10);
  // These overlap without either holding the other, so there is no outer rectangle to keep.
  EXPECT_FALSE(inner.MergeNested(Box(5, 5, 20, 20)));
}

TEST(DLRect, SubtractInnerRemovesRectanglesSharingThreeSides) {
  struct Case { DLRect cut; bool result; DLRect expected; };
  // The cut has to lie inside and share three sides, or what remains is no rectangle. Removing
  // everything succeeds and leaves the default rectangle.
  const Case cases[] = {
      {Box(5, 0, 10, 10), true, Box(0, 0, 5, 10)},   // right half
      {Box(0, 0, 5, 10), true, Box(5, 0, 10, 10)},   // left half
      {Box(0, 0, 10, 4), true, Box(0, 4, 10, 10)},   // bottom strip
      {Box(0, 6, 10, 10), true, Box(0, 0, 10, 6)},   // top strip
      {Box(0, 0, 10, 10), true, DLRect()},           // all of it
      {Box(2, 2, 8, 8), false, Box(0, 0, 10, 10)},   // centred
      {Box(5, 0, 11, 10), false, Box(0, 0, 10, 10)}, // sticks out
  };
  for (const Case& c : cases) {
    DLRect r = Box(0, 0, 10, 10);
    EXPECT_EQ(r.SubtractInner(c.cut), c.result);
    EXPECT_TRUE(r.IsEqual(c.expected)) << r.minX << " " << r.minY << " " << r.maxX << " " << r.maxY;
  }
}

TEST(DLRect, SubtractStripCutsOffCoveredSides) {
  struct Case { DLRect cut; bool result; DLRect expected; };
  // Unlike SubtractInner, the cut may stick out, but it must span the whole other direction. The
  // box from y = 1 to 11 leaves a strip below it uncovered, so it is refused.
  const Case cases[] = {
      {Box(-5, -1, 3, 11), true, Box(3, 0, 10, 10)},
      {Box(7, -1, 15, 11), true, Box(0, 0, 7, 10)},
      {Box(-1, -5, 11, 2), true, Box(0, 2, 10, 10)},
      {Box(-1, 8, 11, 15), true, Box(0, 0, 10, 8)},
      {Box(-1, -1, 11, 11), true, DLRect()},
      {Box(-5, 1, 3, 11), false, Box(0, 0, 10, 10)},
      {Box(2, 2, 3, 3), false, Box(0, 0, 10, 10)},
  };
  for (const Case& c : cases) {
    DLRect r = Box(0, 0, 10, 10);
    EXPECT_EQ(r.SubtractStrip(c.cut), c.result);
    EXPECT_TRUE(r.IsEqual(c.expected)) << r.minX << " " << r.minY << " " << r.maxX << " " << r.maxY;
  }
}

TEST(DLRect, TransformTakesTheBoundsOfTheCorners) {
  DLMatrix turn;
  DLMatrix::BuildTransform(turn, 2, 2, kPi / 2, 100, 0);
  DLRect r = Box(0, 0, 10, 5);
  r.Transform(turn);
  // Doubling, a quarter turn and the move take (x, y) to (100 - 2y, 2x), so x runs from 90 to 100
  // and y from 0 to 20.
  EXPECT_NEAR(r.minX, 90, 1e-4);
  EXPECT_NEAR(r.maxX, 100, 1e-4);
  EXPECT_NEAR(r.minY, 0, 1e-4);
  EXPECT_NEAR(r.maxY, 20, 1e-4);
}

TEST(DLRect, ClipLineBringsBothEndsOntoTheRectangle) {
  const DLRect r = Box(0, 0, 10, 10);
  struct Case { DLPoint a, b, clippedA, clippedB; };
  const Case cases[] = {
      {{-5, 5}, {5, 5}, {0, 5}, {5, 5}},
      {{-5, 5}, {-1, 5}, {-5, 5}, {-5, 5}},      // wholly left: B collapses onto A
      {{5, -10}, {5, 20}, {5, 0}, {5, 10}},
      {{-10, -10}, {20, 20}, {0, 0}, {10, 10}},
      {{12, 5}, {5, 5}, {10, 5}, {5, 5}},
      {{2, 3}, {4, 5}, {2, 3}, {4, 5}},
  };
  for (const Case& c : cases) {
    // ClipLine changes both points in place, so it works on copies.
    DLPoint a = c.a, b = c.b;
    r.ClipLine(a, b);
    EXPECT_NEAR(a.x, c.clippedA.x, 1e-5);
    EXPECT_NEAR(a.y, c.clippedA.y, 1e-5);
    EXPECT_NEAR(b.x, c.clippedB.x, 1e-5);
    EXPECT_NEAR(b.y, c.clippedB.y, 1e-5);
  }
}

}  // namespace
}  // namespace OXU
