// Points, bounds, the matrix edits and the leader anchor of markups.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MarkupWorld.h"
#include "markup/model/RedlineMeasureElements.h"

using namespace OXU;
using namespace markuptest;

namespace {

// Reads one point through GetPoint, which gives it as the markup's matrix maps it, unlike
// GetPoints(), which gives the stored list. A failed read is reported, but the test goes on with p
// as it stands.
DLPoint World(const CRedlineElement& markup, int index) {
  DLPoint p;
  EXPECT_TRUE(markup.GetPoint(p, index));
  return p;
}

// RemoveLastPoint returns the number of points left and stops at two: three points give 2, and a
// second call still gives 2.
TEST(RedlineElementGeometryTest, PointListGrowsShrinksAndDropsRepeats) {
  auto line = CreateRedlineElement(kRedlinePolyline);
  for (int i = 0; i < 3; ++i) line->AddPoint(DLPoint(i, 0));
  EXPECT_EQ(line->GetPointCapacity(), 10);
  EXPECT_EQ(line->RemoveLastPoint(), 2);
  EXPECT_EQ(line->RemoveLastPoint(), 2);
  // Points 0 and 1 are left, so nine more make eleven, one past the capacity of 10. Index 9, the
  // last place of the old capacity, must keep its value when the list grows.
  for (int i = 2; i < 11; ++i) line->AddPoint(DLPoint(i, 0));
  EXPECT_EQ(line->GetPointCapacity(), 20);
  EXPECT_FLOAT_EQ(line->GetPoints()[9].x, 9.0f);

  auto repeats = CreateRedlineElement(kRedlinePolyline);
  // The second point is 0.0000005 from the first, which is close enough to count as a repeat. The
  // four points therefore come down to (0, 0) and (1, 1).
  for (const DLPoint& p : {DLPoint(0, 0), DLPoint(0, 0.0000005f), DLPoint(1, 1), DLPoint(1, 1)}) repeats->AddPoint(p);
  repeats->RemoveConsecutiveDuplicatePoints(false);
  EXPECT_EQ(repeats->GetPointCount(), 4);
  repeats->RemoveConsecutiveDuplicatePoints(true);
  EXPECT_EQ(repeats->GetPointCount(), 2);
  // Dropping repeats also trims the capacity to the count. A further run finds nothing to drop and
  // leaves it so.
  EXPECT_EQ(repeats->GetPointCapacity(), 2);
  repeats->RemoveConsecutiveDuplicatePoints(true);
  EXPECT_EQ(repeats->GetPointCapacity(), 2);

  DLPoint unused;
  EXPECT_FALSE(repeats->GetPoint(unused, -1));
  EXPECT_FALSE(repeats->GetPoint(unused, 2));
  // Index 2 equals the count, so the move is ignored and the last point stays at (1, 1).
  repeats->MovePoint(DLPoint(50, 50), 2);
  EXPECT_FLOAT_EQ(repeats->GetPoints()[1].x, 1.0f);
}

TEST(RedlineElementGeometryTest, ResizeAndRotateActOnTheWorldImage) {
  auto markup = CreateRedlineElement(kRedlinePolyline);
  markup->AddPoint(DLPoint(11, 10));
  markup->AddPoint(DLPoint(10, 11));
  // The lengths of the two vectors are the scales along them: 2 and 1. About (10, 10), the offset
  // (1, 0) becomes (2, 0), giving (12, 10), while the offset (0, 1) keeps its length.
  DLVector axis(2, 0), cross(0, 1);
  markup->Resize(DLPoint(10, 10), axis, cross);
  EXPECT_NEAR(World(*markup, 0).x, 12.0f, 1e-5);
  EXPECT_NEAR(World(*markup, 0).y, 10.0f, 1e-5);
  EXPECT_NEAR(World(*markup, 1).x, 10.0f, 1e-5);
  EXPECT_NEAR(World(*markup, 1).y, 11.0f, 1e-5);

  auto turned = CreateRedlineElement(kRedlinePolyline);
  turned->AddPoint(DLPoint(1, 0));
  turned->Move(3, 4);
  // The rotation acts on the point after the move: (1, 0) is moved to (4, 4), whose offset (1, 0)
  // from the centre turns to (0, 1), giving (3, 5). The float sine and cosine of a quarter turn
  // are not exact, hence the tolerance.
  turned->Rotate(DLPoint(3, 4), std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(World(*turned, 0).x, 3.0f, 1e-5);
  EXPECT_NEAR(World(*turned, 0).y, 5.0f, 1e-5);

  // A point placed in the world lands back where it was put, through the edited matrix.
  turned->MovePoint(DLPoint(-2, 7), 0);
  EXPECT_NEAR(World(*turned, 0).x, -2.0f, 1e-5);
  EXPECT_NEAR(World(*turned, 0).y, 7.0f, 1e-5);
}

TEST(RedlineElementGeometryTest, EditsAreLoggedAroundTheChange) {
  auto markup = CreateRedlineElement(kRedlineLine);
  markup->AddPoint(DLPoint(1, 0));
  // Created after the point is added, so that the list holds the three edits below and nothing of
  // the setup.
  LoggingOn log;
  markup->Rotate(DLPoint(0, 0), std::numbers::pi_v<float> / 2);
  // The axis runs along y and the cross vector along x, so the logged scales 3 and 2 come from the
  // vectors' lengths and not from their x and y parts.
  DLVector axis(0, 3), cross(2, 0);
  markup->Resize(DLPoint(0, 0), axis, cross);
  DLMatrix moved(*markup->GetElementToWorldMatrix());
  // Only m20, the x translation, differs from the matrix in place, so the change from old to new
  // is a pure move by (10, 0).
  moved.Set(2, 0, moved.m20() + 10);
  markup->SetElementToWorldMatrix(moved);
  EXPECT_EQ(log.EventNames(), (std::vector<std::string>{"RedlineElement_Rotate", "RedlineElement_Resize",
                                                        "RedlineElement_SetElementToWorldMatrix"}));
  EXPECT_EQ(log.Property(0, "degrees"), "90");
  EXPECT_EQ(log.Property(1, "scale/x"), "3");
  EXPECT_EQ(log.Property(1, "scale/y"), "2");
  // A pure translation logs the move alone.
  EXPECT_EQ(log.PropertyNames(2), (std::vector<std::string>{"guid", "move"}));
  EXPECT_EQ(log.Property(2, "move/x"), "10");
}

TEST(RedlineElementGeometryTest, ASingularMatrixLeavesResizeAndRotateUnchanged) {
  auto markup = CreateRedlineElement(kRedlinePolyline);
  markup->AddPoint(DLPoint(1, 1));
  DLMatrix flat;
  // The determinant is 1 * 2 - 1 * 2 = 0, so this matrix has no inverse. Setting it is accepted,
  // but the two edits that follow must leave it as it is.
  flat.SetAffine(1, 1, 2, 2, 5, 5);
  markup->SetElementToWorldMatrix(flat);
  DLVector axis(2, 0), cross(0, 1);
  markup->Resize(DLPoint(0, 0), axis, cross);
  markup->Rotate(DLPoint(0, 0), 1.0f);
  const DLMatrix& m = *markup->GetElementToWorldMatrix();
  // Compared exactly, since an edit that is skipped does no arithmetic on the entries.
  EXPECT_EQ(m.m00(), 1.0);
  EXPECT_EQ(m.m10(), 2.0);
  EXPECT_EQ(m.m21(), 5.0);
}

TEST(RedlineElementGeometryTest, BoundsAndPlacementTests) {
  MarkupWorld world;
  auto markup = CreateRedlineElement(kRedlinePolyline);
  markup->AddPoint(DLPoint(10, 20));
  markup->AddPoint(DLPoint(30, 25));
  DLRect bounds;
  markup->ComputeBounds(bounds);  // no page: a margin of 1
  EXPECT_FLOAT_EQ(bounds.minX, 9.0f);
  EXPECT_FLOAT_EQ(bounds.maxY, 26.0f);
  // The margin comes from the owner page at the time of the call, so the same points give 9.7 to
  // 30.3 here after 9 to 31 without a page.
  markup->SetOwner(&world.page);  // height 60: line width 0.3 is 0.3 units
  markup->ComputeBounds(bounds);
  EXPECT_FLOAT_EQ(bounds.minX, 9.7f);
  EXPECT_FLOAT_EQ(bounds.maxX, 30.3f);

  // IsInsideRect goes by the device bounds set here, not by the points. Equal edges count as
  // inside, while a left edge of 6 already cuts off the bounds' 5.
  markup->SetDeviceBounds(RECT{5, 6, 7, 8});
  EXPECT_TRUE(markup->IsInsideRect(5, 6, 7, 8));
  EXPECT_FALSE(markup->IsInsideRect(6, 6, 7, 8));

  auto outside = CreateRedlineElement(kRedlinePolyline);
  EXPECT_TRUE(outside->IsOutsidePage());  // no page
  outside->SetOwner(&world.page);         // page 0..100 x 0..60
  // The segment between these two points crosses the whole page, yet the markup counts as outside:
  // the points are tested, not the lines between them.
  outside->AddPoint(DLPoint(100.01f, 30));
  outside->AddPoint(DLPoint(-0.01f, 30));
  EXPECT_TRUE(outside->IsOutsidePage());
  // A point exactly on the page corner is on the page, and one such point is enough.
  outside->AddPoint(DLPoint(100, 60));
  EXPECT_FALSE(outside->IsOutsidePage());
}

TEST(RedlineElementGeometryTest, LeaderAnchorIsTheNearestOutlinePoint) {
  // The nearest point to (-3, 4) is (0, 4), on the edge from the last point back to the first. For
  // (12, -5) no edge has a nearer inner point, so the corner (10, 0) is taken.
  CRedlineMeasurePolygonElement area;  // an area: its closing edge counts
  for (const DLPoint& p : {DLPoint(0, 0), DLPoint(10, 0), DLPoint(10, 10), DLPoint(0, 10)}) area.AddPoint(p);
  area.SetLeaderPoint(DLPoint(-3, 4));
  EXPECT_FLOAT_EQ(area.GetLeaderAnchor().x, 0.0f);
  EXPECT_FLOAT_EQ(area.GetLeaderAnchor().y, 4.0f);
  area.SetLeaderPoint(DLPoint(12, -5));
  EXPECT_FLOAT_EQ(area.GetLeaderAnchor().x, 10.0f);
  EXPECT_FLOAT_EQ(area.GetLeaderAnchor().y, 0.0f);

  CRedlineMeasurePolylineElement path;  // open: the closing edge does not count
  // The same points without the closing edge: the corner (0, 0) is 5 away from (-3, 4) and (0, 10)
  // about 6.7, so the first corner wins.
  for (const DLPoint& p : {DLPoint(0, 0), DLPoint(10, 0), DLPoint(10, 10), DLPoint(0, 10)}) path.AddPoint(p);
  path.SetLeaderPoint(DLPoint(-3, 4));
  EXPECT_FLOAT_EQ(path.GetLeaderAnchor().x, 0.0f);
  EXPECT_FLOAT_EQ(path.GetLeaderAnchor().y, 0.0f);
}

}  // namespace
