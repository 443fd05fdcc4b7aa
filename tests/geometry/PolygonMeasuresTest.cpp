/*
 * Checks the float polygon helpers and the growable point list against shapes small enough to work
 * out by hand. Many cases sit on an edge of the rules, such as points on a line, coinciding or
 * collinear points, null pointers and repeated corners. Several expected answers depend on the
 * order in which points are given.
 */
#include <gtest/gtest.h>

#include "geometry/CPointList.h"
#include "geometry/PolygonMeasures.h"

namespace OXU {
namespace {

TEST(PolygonMeasures, DistanceToLineNeverAnswersZeroOnTheLine) {
  EXPECT_FLOAT_EQ(DistanceToLine({0, 0}, {10, 0}, {5, 3}), 3.0f);
  // On the line, the answer is the distance to the first point instead of zero: 5 here and 15
  // below. When both line points coincide, it is likewise the distance to that point.
  EXPECT_FLOAT_EQ(DistanceToLine({0, 0}, {10, 0}, {5, 0}), 5.0f);
  EXPECT_FLOAT_EQ(DistanceToLine({0, 0}, {10, 0}, {15, 0}), 15.0f);
  EXPECT_FLOAT_EQ(DistanceToLine({1, 1}, {1, 1}, {4, 5}), 5.0f);
}

TEST(PolygonMeasures, PerpendicularFootWithinTheSegmentOnly) {
  DLPoint foot;
  ASSERT_TRUE(PerpendicularFoot({0, 0}, {10, 0}, {3, 4}, foot));
  EXPECT_FLOAT_EQ(foot.x, 3.0f);
  EXPECT_NEAR(foot.y, 0.0f, 1e-6);
  ASSERT_TRUE(PerpendicularFoot({0, 0}, {4, 4}, {0, 4}, foot));
  EXPECT_FLOAT_EQ(foot.x, 2.0f);
  EXPECT_FLOAT_EQ(foot.y, 2.0f);
  EXPECT_FALSE(PerpendicularFoot({0, 0}, {10, 0}, {5, 0}, foot));    // on the segment
  EXPECT_FALSE(PerpendicularFoot({0, 0}, {10, 0}, {-1, 4}, foot));   // beyond the start
  EXPECT_FALSE(PerpendicularFoot({0, 0}, {10, 0}, {11, 4}, foot));   // beyond the end
  // The foot would fall at the middle of this segment, so its length alone is the reason for the
  // refusal.
  EXPECT_FALSE(PerpendicularFoot({0, 0}, {0.0004f, 0.0004f}, {0.0f, 0.0004f}, foot));  // too short
}

TEST(PolygonMeasures, CopyWithoutRepeatsComparesWithThePreviousInputPoint) {
  const DLPoint points[] = {{0, 0}, {0, 0.0000006f}, {0, 0.0000012f}, {1, 1}, {1, 1}};
  std::vector<DLPoint> out = {{9, 9}};
  // The second and third points are each 6e-7 from the one before and are dropped, although the
  // third is 1.2e-6 from the point kept. The old content of the output, (9,9), is replaced.
  CopyWithoutRepeats(points, 5, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].x, 1.0f);
  CopyWithoutRepeats(nullptr, 3, out);
  EXPECT_TRUE(out.empty());
}

TEST(PolygonMeasures, InsideConvexPolygonInBothOrders) {
  const DLPoint ccw[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const DLPoint cw[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  EXPECT_FALSE(IsInsideConvexPolygon({0.5f, 0.5f}, ccw, 0));
  EXPECT_TRUE(IsInsideConvexPolygon({0.5f, 0.5f}, ccw, 4));
  EXPECT_TRUE(IsInsideConvexPolygon({0.5f, 0.5f}, cw, 4));
  EXPECT_FALSE(IsInsideConvexPolygon({1.5f, 0.5f}, ccw, 4));
  // A point exactly on an edge depends on the order of the corners: outside for this one, inside
  // for the opposite one below.
  EXPECT_FALSE(IsInsideConvexPolygon({0.5f, 0.0f}, ccw, 4));
  EXPECT_TRUE(IsInsideConvexPolygon({0.5f, 0.0f}, cw, 4));
}

TEST(PolygonMeasures, CircumcentreAndCubic) {
  DLPoint c;
  // The centre (2,1) is at a distance of sqrt(5) from all three points.
  ASSERT_TRUE(Circumcentre({0, 0}, {4, 0}, {1, 3}, c));
  EXPECT_FLOAT_EQ(c.x, 2.0f);
  EXPECT_FLOAT_EQ(c.y, 1.0f);
  ASSERT_TRUE(Circumcentre({1, 0}, {0, 1}, {-1, 0}, c));
  EXPECT_NEAR(c.x, 0.0f, 1e-6);
  EXPECT_NEAR(c.y, 0.0f, 1e-6);
  // Points on one line have no common circle, so the answer is false.
  EXPECT_FALSE(Circumcentre({0, 0}, {1, 1}, {3, 3}, c));
  // At one half the weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 and y = 3/8 + 3/8.
  const DLPoint mid = CubicBezierPoint({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 0.5f);
  EXPECT_FLOAT_EQ(mid.y, 0.75f);
}

TEST(PolygonMeasures, SegmentsCrossOnlyAtInteriorPoints) {
  const DLPoint p1(0, 0), p2(2, 2), q1(0, 2), q2(2, 0), r1(1, 1), r2(3, 3), s(2, 5);
  EXPECT_TRUE(SegmentsCross(&p1, &p2, &q1, &q2));
  EXPECT_FALSE(SegmentsCross(&p1, &p2, &r1, &r2));   // collinear overlap
  EXPECT_FALSE(SegmentsCross(&p1, &p2, &p2, &s));    // shared end
  EXPECT_FALSE(SegmentsCross(&p1, nullptr, &q1, &q2));
}

CPointList ListOf(std::initializer_list<DLPoint> points) {
  CPointList list;
  for (const DLPoint& p : points) list.AddPoint(p);
  return list;
}

TEST(CPointList, GrowthInStepsAndResize) {
  CPointList list;
  // Resize sets room aside without adding points, and asking for less later does not shrink it.
  list.Resize(10);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCapacity(), 10);
  list.Resize(0);
  EXPECT_EQ(list.GetCapacity(), 10);
  CPointList fresh;
  fresh.AddPoint({1, 2});
  EXPECT_EQ(fresh.GetCapacity(), 400);
  EXPECT_EQ(fresh.GetCount(), 1);
  for (int i = 0; i < 400; ++i) fresh.AddPoint({0, 0});
  // The 401st point no longer fits the first block of 400, so a second one is added. A copy gets
  // room for exactly the points held.
  EXPECT_EQ(fresh.GetCapacity(), 800);
  const CPointList copy = fresh;
  EXPECT_EQ(copy.GetCapacity(), 401);
  EXPECT_EQ(copy[0].y, 2.0f);
  // A size below the count drops the points beyond it.
  fresh.Resize(1);
  EXPECT_EQ(fresh.GetCount(), 1);
}

TEST(CPointList, AreaAndSelfIntersection) {
  const CPointList square = ListOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_FALSE(square.IsSelfIntersecting());
  EXPECT_DOUBLE_EQ(square.GetArea(), 1.0);
  const CPointList bowTie = ListOf({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  EXPECT_TRUE(bowTie.IsSelfIntersecting());
  // The two halves of the bow tie run in opposite directions and cancel out.
  EXPECT_EQ(bowTie.GetArea(), 0.0);
  const CPointList closed = ListOf({{0, 0}, {2, 0}, {2, 3}, {0, 3}, {0, 0}});
  // The repeated first point makes a closing edge of no length, which must not count as a
  // crossing.
  EXPECT_FALSE(closed.IsSelfIntersecting());
  EXPECT_DOUBLE_EQ(closed.GetArea(), 6.0);
  EXPECT_EQ(ListOf({{0, 0}, {1, 1}}).GetArea(), 0.0);
  // The closing edge crosses an earlier one.
  EXPECT_TRUE(ListOf({{0, 0}, {4, 0}, {4, 4}, {2, -2}}).IsSelfIntersecting());
}

}  // namespace
}  // namespace OXU
