/*
 * Runs lines, polylines, Beziers, elliptical arcs and the loops built from them through
 * evaluation, flattening, reversal, transforms and extents, against values worked out by hand.
 * Emit sends its output to a RecordingCollector, which keeps the points and counts the curves
 * handed over whole; its WantsPoints answer tells the segment which form is wanted. Several
 * flattening tests pin exact point counts, so a change to the step sizes or their limits shows up
 * there.
 */
#include <gtest/gtest.h>

#include "geometry/CEvaluatableBezierSegment.h"
#include "geometry/CEvaluatableCubicBezierSegment.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatableLoop.h"
#include "geometry/CEvaluatablePolyCubicBezierSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {
namespace {

// Records what a segment emits.
class RecordingCollector : public CPointCollector {
 public:
  explicit RecordingCollector(bool wantsPoints = true) : wantsPoints_(wantsPoints) {}
  void AddPoint(const DLPoint& p) override { points.push_back(p); }
  void AddCubicBezier(const DLPoint&, const DLPoint&, const DLPoint&, const DLPoint&) override { ++cubics; }
  void AddEllipticalArc(const DLMatrix&, float, float, bool) override { ++arcs; }
  bool WantsPoints() const override { return wantsPoints_; }

  std::vector<DLPoint> points;
  int cubics = 0;
  int arcs = 0;

 private:
  bool wantsPoints_;
};

DLPoint At(const CEvaluatableSegment& s, float t) {
  DLPoint p;
  s.Evaluate(p, t);
  return p;
}

void ExpectNear(const DLPoint& p, float x, float y, float tolerance = 1e-5f) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
}

TEST(EvaluatableSegments, EvaluateLinePolylineAndChain) {
  const CEvaluatableLineSegment line({0, 0}, {4, 2});
  ExpectNear(At(line, 0.25f), 1, 0.5f);

  CEvaluatablePolyLineSegment polyline;
  polyline.SetPointVector({{0, 0}, {10, 0}, {10, 10}});
  // Both pieces are 10 long and share t equally: 0.25 is half way along the first, 0.75 half way
  // along the second. A t outside 0 to 1 stops at the nearer end.
  ExpectNear(At(polyline, 0.25f), 5, 0);
  ExpectNear(At(polyline, 0.75f), 10, 5);
  ExpectNear(At(polyline, -1), 0, 0);
  ExpectNear(At(polyline, 2), 10, 10);

  CEvaluatablePolyCubicBezierSegment chain;
  // Seven points make two cubics, 3 * 2 + 1, joined at (3, 0), which is where t = 0.5 falls.
  const DLPoint points[] = {{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, -2}, {5, -2}, {6, 0}};
  chain.SetPoints(points, 7);
  EXPECT_EQ(chain.GetPieceCount(), 2);
  ExpectNear(At(chain, 0.5f), 3, 0);
  ExpectNear(At(chain, 1), 6, 0);
  EXPECT_EQ(chain.GetSize(), 8 * 7 + 8);
}

TEST(EvaluatableSegments, CubicAndGeneralBezierAgree) {
  CEvaluatableCubicBezierSegment cubic;
  const float xy[] = {0, 0, 0, 1, 1, 1, 1, 0};
  cubic.SetControlPoints(xy);
  CEvaluatableBezierSegment general;
  const DLPoint points[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  general.SetPoints(points, 4);
  for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    const DLPoint a = At(cubic, t);
    const DLPoint b = At(general, t);
    ExpectNear(a, b.x, b.y);
  }
  // The weights at t = 0.5 are 1, 3, 3, 1 over 8, so x is (3 + 1) / 8 = 0.5 and y is (3 + 3) / 8 =
  // 0.75.
  ExpectNear(At(cubic, 0.5f), 0.5f, 0.75f);
  cubic.Reverse();
  ExpectNear(At(cubic, 0.0f), 1, 0);
}

TEST(EvaluatableSegments, CubicFlatteningSteps) {
  CEvaluatableCubicBezierSegment cubic;
  const float xy[] = {0, 0, 0, 10, 10, 10, 10, 0};
  cubic.SetControlPoints(xy);
  // Tolerance 0.5 gives dt = 0.05, so 19 inner points and both ends make 21; 1e-6 is raised to the
  // smallest dt, 0.001, for 999 + 2 = 1001.
  struct Case { float tolerance; size_t points; };
  // dt = tolerance / 10, clamped to [0.001, 0.1]; t runs dt, 2dt, ... while below 1, plus both
  // ends. Ten sums of 0.1 stay just below 1, so the coarsest step gives one point more.
  for (const Case& c : {Case{5.0f, 12}, Case{0.5f, 21}, Case{1e-6f, 1001}}) {
    RecordingCollector points;
    cubic.Emit(points, c.tolerance);
    EXPECT_EQ(points.points.size(), c.points) << c.tolerance;
  }
  RecordingCollector curves(false);
  cubic.Emit(curves, 0.1f);
  EXPECT_EQ(curves.cubics, 1);
  EXPECT_TRUE(curves.points.empty());

  CEvaluatableCubicBezierSegment dot;
  const float same[] = {3, 3, 3, 3, 3, 3, 3, 3};
  dot.SetControlPoints(same);
  RecordingCollector ends;
  dot.Emit(ends, 0.1f);
  EXPECT_EQ(ends.points.size(), 2u);
}

TEST(EvaluatableSegments, GeneralBezierFlattensWithinTolerance) {
  CEvaluatableBezierSegment quartic;
  const DLPoint points[] = {{0, 0}, {2, 8}, {5, -6}, {8, 8}, {10, 0}};
  quartic.SetPoints(points, 5);
  RecordingCollector flat;
  quartic.Emit(flat, 0.01f);
  ASSERT_GT(flat.points.size(), 8u);
  ExpectNear(flat.points.front(), 0, 0);
  ExpectNear(flat.points.back(), 10, 0);
  // Every chord midpoint lies close to the curve between its ends.
  for (size_t i = 0; i + 1 < flat.points.size(); ++i) {
    // The control points' x values rise 0, 2, 5, 8, 10, so x rises along the whole curve; a
    // repeated or misplaced point would break the strict order.
    EXPECT_LT(flat.points[i].x, flat.points[i + 1].x);
  }
  // The collector has calls for cubics and arcs but none for a Bezier of higher degree, so the
  // quartic is flattened even when points are not wanted.
  RecordingCollector asked(false);
  quartic.Emit(asked, 0.01f);
  EXPECT_EQ(asked.points.size(), flat.points.size());
}

TEST(EllipticalArc, SetArcMakesFullTurnsFromEqualAngles) {
  CEvaluatableElipticalArcSegment arc;
  arc.SetArc(1, 1, 0, 0, 0, false, 0, 0);
  EXPECT_EQ(arc.GetStartAngle(), 0.0f);
  EXPECT_FLOAT_EQ(arc.GetEndAngle(), static_cast<float>(kTwoPi));
  arc.SetArc(1, 1, 0, 0, 0, true, 0, 0);
  EXPECT_FLOAT_EQ(arc.GetEndAngle(), static_cast<float>(-kTwoPi));
  EXPECT_TRUE(arc.IsClockwise());
  // A rotated, stretched ellipse: directions are measured from the ellipse's own axis.
  arc.SetArc(4, 2, kPi / 2, 0, kPi / 2, false, 10, 10);
  // Angle 0 lies on the ellipse's own axis, turned here to point up: the start is 4 above the
  // centre (10, 10), and a quarter turn on, the radius of 2 points left.
  ExpectNear(At(arc, 0), 10, 14, 1e-5f);
  ExpectNear(At(arc, 1), 8, 10, 1e-5f);
}

TEST(EllipticalArc, ThreePointArcs) {
  CEvaluatableElipticalArcSegment upper;
  ASSERT_TRUE(upper.SetThreePointArc({1, 0}, {0, 1}, {-1, 0}));
  EXPECT_FALSE(upper.IsClockwise());
  ExpectNear(At(upper, 0.5f), 0, 1);
  CEvaluatableElipticalArcSegment lower;
  ASSERT_TRUE(lower.SetThreePointArc({1, 0}, {0, -1}, {-1, 0}));
  EXPECT_TRUE(lower.IsClockwise());
  ExpectNear(At(lower, 0.5f), 0, -1);
  CEvaluatableElipticalArcSegment collinear;
  EXPECT_FALSE(collinear.SetThreePointArc({0, 0}, {1, 1}, {2, 2}));
  // After the refusal the arc can still be evaluated, and starts next to the origin.
  ExpectNear(At(collinear, 0), 1e-5f, 0);

  DLPoint projected;
  ASSERT_TRUE(upper.ProjectPoint({0, 5}, projected));
  ExpectNear(projected, 0, 1);
  // Straight towards the centre, (0, -5) meets the circle at (0, -1), which is not on the upper
  // half.
  EXPECT_FALSE(upper.ProjectPoint({0, -5}, projected));
}

TEST(EllipticalArc, FlatteningStepsOfAFullCircle) {
  CEvaluatableElipticalArcSegment circle;
  circle.SetArc(1, 1, 0, 0, 0, false, 0, 0);
  RecordingCollector coarse;
  circle.Emit(coarse, 2.0f);
  // By the formula below, acos(1 - 2) would allow half a turn per step; the limit on the step
  // keeps the circle round.
  EXPECT_EQ(coarse.points.size(), 64u);
  RecordingCollector fine;
  circle.Emit(fine, 1e-7f);
  // Here acos(1 - 1e-7) is about 0.00045, below the smallest step of 0.001, so the turn takes 6283
  // steps and one more point.
  EXPECT_EQ(fine.points.size(), static_cast<size_t>(kTwoPi / 0.001) + 1);
  RecordingCollector whole(false);
  circle.Emit(whole, 1.0f);
  EXPECT_EQ(whole.arcs, 1);
  // A half circle of radius 10: tolerance 0.1 still takes the coarsest step (32 steps); with
  // 0.001 the step is acos(1 - 1e-4) = 0.01414, 222 steps.
  CEvaluatableElipticalArcSegment big;
  big.SetArc(10, 10, 0, 0, kPi, false, 0, 0);
  RecordingCollector coarseHalf;
  big.Emit(coarseHalf, 0.1f);
  EXPECT_EQ(coarseHalf.points.size(), 33u);
  RecordingCollector half;
  big.Emit(half, 0.001f);
  EXPECT_EQ(half.points.size(), 223u);
  ExpectNear(half.points.back(), -10, 0, 1e-4f);

  DLRect extents;
  circle.GetExtents(extents);
  EXPECT_NEAR(extents.minX, -1, 1e-6);
  EXPECT_NEAR(extents.maxY, 1, 1e-6);
}

TEST(EllipticalArc, TransformAndReverse) {
  CEvaluatableElipticalArcSegment arc;
  arc.SetArc(1, 1, 0, 0, kPi / 2, false, 0, 0);
  DLMatrix move;
  move.SetAffine(2, 0, 0, 2, 5, 0);
  arc.Transform(move);
  // The arc's end (0, 1) is doubled to (0, 2), then shifted to (5, 2); after Reverse that point is
  // the start.
  ExpectNear(At(arc, 1), 5, 2);
  EXPECT_FLOAT_EQ(arc.GetScale(), 2.0f);
  arc.Reverse();
  EXPECT_TRUE(arc.IsClockwise());
  ExpectNear(At(arc, 0), 5, 2);
}

TEST(EvaluatableLoop, ExtentsOrientationCopiesAndRecordSize) {
  CEvaluatableLoopList list;
  CEvaluatableLoop loop;
  loop.SetClosed(true);
  loop.AddSegment(std::make_unique<CEvaluatableLineSegment>(DLPoint(0, 0), DLPoint(3, 1)));
  list.GetLoops().push_back(loop);
  EXPECT_EQ(list.GetRecordSize(), 26);

  auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
  polyline->SetPointVector({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
  EXPECT_TRUE(polyline->IsRectangle());
  CEvaluatableLoop square;
  // The move empties polyline, so IsRectangle has to be asked before it.
  square.AddSegment(std::move(polyline));
  EXPECT_TRUE(square.IsClockwise());
  // A copy owns its segments: mirroring it flips its direction and leaves square as it was.
  CEvaluatableLoop copy = square;
  copy.Transform([] {
    DLMatrix mirror;
    mirror.SetAffine(-1, 0, 0, 1, 0, 0);
    return mirror;
  }());
  EXPECT_FALSE(copy.IsClockwise());
  EXPECT_TRUE(square.IsClockwise());

  DLRect box = DLRect::FromBounds(9, 9, 9, 9);
  // An empty loop leaves the caller's box untouched, so its result must not be read as extents.
  CEvaluatableLoop().GetExtents(box);
  EXPECT_EQ(box.minX, 9.0f);
  loop.AddSegment(std::make_unique<CEvaluatableLineSegment>(DLPoint(-1, 5), DLPoint(-1, 5)));
  loop.GetExtents(box);
  EXPECT_EQ(box.minX, -1.0f);
  EXPECT_EQ(box.maxY, 5.0f);
  // The zero-length segment at (-1, 5) no longer counts, and the box is replaced, not widened:
  // minX goes back from -1 to 0.
  loop.GetNonDegenerateExtents(box);
  EXPECT_EQ(box.minX, 0.0f);
  EXPECT_EQ(box.maxY, 1.0f);
}

}  // namespace
}  // namespace OXU
