/*
 * Checks how filled loops, line segments and shaded triangles are cut by areas. For loops and
 * segments the areas come as one flat array of corners, four to a box, with the primary ones first
 * and the secondary ones behind them. Primary areas take away what they cover and secondary areas
 * keep their part of it. Small helpers build boxes and loops, and others measure the result by
 * area and by sample points, so most tests don't depend on how the cut divides the remaining
 * shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/AreaCutting.h"
#include "geometry/CEvaluatablePolyLineSegment.h"

namespace OXU {
namespace {

// Appends four corners in order round the box. The counts passed to the clip functions are in
// points, so one box adds 4 to them, and primary boxes have to be added before secondary ones.
void AddBox(std::vector<DLPoint>& points, float x0, float y0, float x1, float y1) {
  points.insert(points.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Starts from the first point because a default DLRect already holds the origin, which would
// stretch the bounds of an area lying away from it. The list must not be empty.
DLRect BoundsOf(const std::vector<DLPoint>& points) {
  DLRect r(points.front());
  for (const DLPoint& p : points) r.AddPoint(p);
  return r;
}

// The eight floats are four x, y pairs. The first corner isn't repeated at the end; SetClosed
// supplies the last side.
CEvaluatableLoop BoxLoop(float x0, float y0, float x1, float y1) {
  const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
  polyline->SetPoints(xy, 4, 0.0f);
  CEvaluatableLoop loop;
  loop.SetClosed(true);
  loop.AddSegment(std::move(polyline));
  return loop;
}

// The outlines the cut came back as, one polyline loop each.
using Outline = std::vector<DLPoint>;

std::vector<Outline> Outlines(const CEvaluatableLoopList& loops) {
  std::vector<Outline> out;
  for (const CEvaluatableLoop& loop : loops.GetLoops()) {
    EXPECT_TRUE(loop.IsClosed());
    EXPECT_EQ(loop.GetSegments().size(), 1u);
    // The cast relies on the cut returning polyline segments whatever kind went in.
    const auto& polyline = static_cast<const CEvaluatablePolyLineSegment&>(*loop.GetSegments().front());
    out.emplace_back(polyline.GetPoints(), polyline.GetPoints() + polyline.GetCount());
  }
  return out;
}

// Uses the shoelace sum: the cross products of neighbouring corners add up to twice the area, with
// a sign that depends on direction. The sign is dropped for each outline, so a hole returned as an
// outline of its own would add to the total instead of reducing it.
double TotalArea(const std::vector<Outline>& outlines) {
  double sum = 0.0;
  for (const Outline& o : outlines) {
    double twice = 0.0;
    for (size_t i = 0; i < o.size(); ++i) {
      const DLPoint& a = o[i];
      const DLPoint& b = o[(i + 1) % o.size()];
      twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    sum += std::fabs(twice) / 2.0;
  }
  return sum;
}

// Counts, for each outline, the sides crossed by a ray from the point towards larger x; an odd
// count means inside. One hit is enough, so a separate hole outline would count as covered.
bool Covered(const std::vector<Outline>& outlines, DLPoint p) {
  for (const Outline& o : outlines) {
    bool inside = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
      // Comparing both ends with the same strict test counts a shared corner once and skips level
      // sides, which would otherwise divide by zero.
      if ((o[i].y > p.y) != (o[j].y > p.y) && p.x < (o[j].x - o[i].x) * (p.y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
        inside = !inside;
    }
    if (inside) return true;
  }
  return false;
}

// Cuts the square from 0 to 10 with the first a points as primary areas and the next b points as
// secondary ones.
std::vector<Outline> CutSquare(const std::vector<DLPoint>& areas, int32_t a, int32_t b) {
  CEvaluatableLoopList square;
  square.GetLoops().push_back(BoxLoop(0, 0, 10, 10));
  CEvaluatableLoopList out;
  ClipPolygonWithRectangles(areas.data(), a, b, BoundsOf(areas), square, out);
  return Outlines(out);
}

TEST(ClipPolygonWithRectangles, HalfCutSquareKeepsItsLeftHalf) {
  std::vector<DLPoint> areas;
  AddBox(areas, 5, -1, 12, 11);
  const std::vector<Outline> outlines = CutSquare(areas, 4, 0);
  ASSERT_EQ(outlines.size(), 1u);
  ASSERT_EQ(outlines[0].size(), 4u);
  DLRect kept(outlines[0][0]);
  for (const DLPoint& p : outlines[0]) kept.AddPoint(p);
  // The square's own edges reach the grid in steps of a device pixel, the area's in grid units.
  EXPECT_NEAR(kept.minX, 0.0f, 0.02f);
  EXPECT_NEAR(kept.maxX, 5.0f, 0.002f);
  EXPECT_NEAR(kept.minY, 0.0f, 0.02f);
  EXPECT_NEAR(kept.maxY, 10.0f, 0.02f);
}

TEST(ClipPolygonWithRectangles, SecondaryAreaKeepsItsSpot) {
  std::vector<DLPoint> areas;
  // The box reaches past the square on three sides, so x = 5 is the only new edge.
  AddBox(areas, 5, -1, 12, 11);
  AddBox(areas, 7, 4, 8, 6);
  const std::vector<Outline> rects = CutSquare(areas, 4, 4);
  // The square's 100 loses its right half of 50 and gets back the spot of 1 by 2, which makes 52.
  EXPECT_NEAR(TotalArea(rects), 52.0, 0.2);
  EXPECT_TRUE(Covered(rects, {2, 5}));
  EXPECT_TRUE(Covered(rects, {7.5f, 5}));
  // This point is in the primary box but left of the spot, and the next one is above it, so both
  // stay cut.
  EXPECT_FALSE(Covered(rects, {6, 5}));
  EXPECT_FALSE(Covered(rects, {7.5f, 7}));
}

TEST(ClipPolygonWithRectangles, RingAwayFromTheAreaKeepsItsHole) {
  CEvaluatableLoopList ring;
  ring.GetLoops().push_back(BoxLoop(0, 0, 10, 10));
  ring.GetLoops().push_back(BoxLoop(3, 3, 7, 7));
  std::vector<DLPoint> areas;
  AddBox(areas, 20, 20, 30, 30);
  CEvaluatableLoopList out;
  ClipPolygonWithRectangles(areas.data(), 4, 0, BoundsOf(areas), ring, out);
  const std::vector<Outline> rects = Outlines(out);
  // 100 less the hole of 16 is 84. If the hole came back as its own outline, TotalArea would give
  // 116, so this also shows that the hole is worked into the pieces.
  EXPECT_NEAR(TotalArea(rects), 84.0, 0.5);
  EXPECT_FALSE(Covered(rects, {5, 5}));
  EXPECT_TRUE(Covered(rects, {1, 1}));
}

TEST(ClipPolygonWithRectangles, LoopsWithCoordinatesThatAreNoNumberAreLeftOut) {
  std::vector<DLPoint> areas;
  AddBox(areas, 5, -1, 12, 11);
  for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    // A triangle with a corner nowhere, once a billion grid rows tall; and a far point the frame
    // would take in beside the bad ones, as a fuzzed page had it.
    for (const std::vector<float>& xy : {std::vector<float>{4, bad, 10, 0, 10, 10},
                                         std::vector<float>{9.7e24f, bad, 4, bad, 4, 7.97f}}) {
      SCOPED_TRACE(::testing::Message() << bad << " " << xy[0]);
      auto polyline = std::make_unique<CEvaluatablePolyLineSegment>();
      polyline->SetPoints(xy.data(), 3, 0.0f);
      CEvaluatableLoopList loops;
      loops.GetLoops().push_back(BoxLoop(0, 0, 10, 10));
      // The bad triangle goes in beside a good square, so the test also shows that one unusable
      // loop doesn't spoil the others: the square is still halved to 50.
      loops.GetLoops().emplace_back().AddSegment(std::move(polyline));
      loops.GetLoops().back().SetClosed(true);
      CEvaluatableLoopList out;
      ClipPolygonWithRectangles(areas.data(), 4, 0, BoundsOf(areas), loops, out);
      const std::vector<Outline> outlines = Outlines(out);
      ASSERT_EQ(outlines.size(), 1u);
      EXPECT_NEAR(TotalArea(outlines), 50.0, 0.5);
    }
  }
}

TEST(ClipPolygonWithRectangles, AreasReachingFarPastTheFrameCutOnlyWhereTheyLie) {
  // The half of a page of vast extents cutting a square of ten: a sliver of no width a billion
  // rows tall once took minutes, and a slanted side, its far corners held at the grid's edge,
  // turned.
  struct Case {
    const char* name;
    std::vector<DLPoint> area;
    double kept;
  };
  // The sliver has no width and removes nothing, leaving 100. The right half leaves 5 by 10. The
  // slanted side is the line y = x / 2, and the part of the square below it is a triangle of 10 by
  // 5 / 2 = 25.
  const std::vector<Case> cases = {
      {"sliver of no width", {{5, -1e9f}, {5, -1e9f}, {5, 1e9f}, {5, 1e9f}}, 100.0},
      {"right half", {{5, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {5, 1e9f}}, 50.0},
      {"above a slanted side", {{-1e6f, -5e5f}, {1e6f, 5e5f}, {1e6f, 2e6f}, {-1e6f, 2e6f}}, 25.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEvaluatableLoopList square;
    square.GetLoops().push_back(BoxLoop(0, 0, 10, 10));
    CEvaluatableLoopList out;
    // The frame passed here is the square's own bounds, not those of the area, so the area's
    // corners lie far outside it.
    ClipPolygonWithRectangles(c.area.data(), 4, 0, BoundsOf({{0, 0}, {10, 10}}), square, out);
    EXPECT_NEAR(TotalArea(Outlines(out)), c.kept, 0.5);
  }
}

TEST(ClipPolygonWithRectangles, NoPrimaryAreaOrNoOutlineAppendsNothing) {
  std::vector<DLPoint> areas;
  AddBox(areas, 0, 0, 5, 5);
  CEvaluatableLoopList empty;
  CEvaluatableLoopList out;
  ClipPolygonWithRectangles(areas.data(), 4, 0, BoundsOf(areas), empty, out);
  EXPECT_TRUE(out.GetLoops().empty());
  // With no primary points the result is empty, not the uncut square, even though four secondary
  // points are given.
  EXPECT_TRUE(CutSquare(areas, 0, 4).empty());
}

// The x range of a piece expected to remain of the segment from 0 to 10.
struct Piece {
  double from, to;
};

TEST(ClipSegmentWithRectangles, KeepsWhatLiesOutsidePrimaryOrInsideSecondary) {
  struct Case {
    const char* name;
    std::vector<float> boxes;  // x0, x1 of boxes spanning y -1 to 1
    // Counts boxes, not points; the call multiplies it by 4 and takes the remaining points as
    // secondary.
    int32_t primaryCount;
    std::vector<Piece> expected;
  };
  // In "secondary spot" the box from 6 to 8 is cut, but 6.5 to 7 returns as a piece of its own. In
  // the last case the secondary box from 1 to 4 restores all of the cut from 2 to 3, and the
  // result is one unbroken piece.
  const std::vector<Case> cases = {
      {"two primaries", {2, 3, 6, 8}, 2, {{0, 2}, {3, 6}, {8, 10}}},
      {"secondary spot", {2, 3, 6, 8, 6.5f, 7}, 2, {{0, 2}, {3, 6}, {6.5, 7}, {8, 10}}},
      {"overlapping primaries", {1, 5, 4, 6}, 2, {{0, 1}, {6, 10}}},
      {"covered whole", {-1, 11}, 1, {}},
      {"secondary covers primary", {2, 3, 1, 4}, 1, {{0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DLPoint> areas;
    for (size_t i = 0; i < c.boxes.size(); i += 2) AddBox(areas, c.boxes[i], -1, c.boxes[i + 1], 1);
    std::vector<DLDoubleSegment> out;
    ClipSegmentWithRectangles({0, 0}, {10, 0}, areas.data(), 4 * c.primaryCount,
                              static_cast<int32_t>(areas.size()) - 4 * c.primaryCount, out);
    // Stops here on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(out.size(), c.expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i].start.x, c.expected[i].from, 1e-9);
      EXPECT_NEAR(out[i].end.x, c.expected[i].to, 1e-9);
      EXPECT_EQ(out[i].start.y, 0.0);
    }
  }
}

TEST(ClipSegmentWithRectangles, PiecesRunFromStartToEnd) {
  std::vector<DLPoint> areas;
  AddBox(areas, 4, 4, 6, 6);
  std::vector<DLDoubleSegment> out;
  // The segment runs backwards, so it meets the box at 6 first and leaves it at 4. Pieces keep
  // that direction and order: 10 to 6, then 4 to 0.
  ClipSegmentWithRectangles({10, 10}, {0, 0}, areas.data(), 4, 0, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].start.x, 10, 1e-9);
  EXPECT_NEAR(out[0].end.x, 6, 1e-9);
  EXPECT_NEAR(out[1].start.x, 4, 1e-9);
  EXPECT_NEAR(out[1].end.x, 0, 1e-9);
  // A point segment stays only outside the areas.
  out.clear();
  ClipSegmentWithRectangles({5, 5}, {5, 5}, areas.data(), 4, 0, out);
  EXPECT_TRUE(out.empty());
  ClipSegmentWithRectangles({1, 1}, {1, 1}, areas.data(), 4, 0, out);
  EXPECT_EQ(out.size(), 1u);
}

// Reads the vertices as separate triangles, three at a time, and accepts either winding.
double TrianglesArea(const std::vector<ShadedVertex>& v) {
  double sum = 0.0;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    sum += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  return sum;
}

TEST(ClipShadedTriangle, SplitsTheTriangleAtTheQuadrilateral) {
  const DLPoint corners[3] = {{0, 0}, {10, 0}, {0, 10}};
  const DLColor colors[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const DLPoint quad[4] = {{5, -5}, {20, -5}, {20, 20}, {5, 20}};
  for (bool keepInside : {false, true}) {
    std::vector<ShadedVertex> out;
    EXPECT_FALSE(ClipShadedTriangle(corners, colors, quad, out, keepInside));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.size() % 3, 0u);
    // The triangle's area is 50. Right of x = 5 lies a triangle with two sides of 5, so 12.5 is
    // inside the quadrilateral and 37.5 outside.
    EXPECT_NEAR(TrianglesArea(out), keepInside ? 12.5 : 37.5, 1e-3);
    for (const ShadedVertex& v : out) {
      if (keepInside) {
        EXPECT_GE(v.x, 5.0f - 1e-4f);
      } else {
        EXPECT_LE(v.x, 5.0f + 1e-4f);
      }
      // An original corner that survives the cut must keep its own colour.
      if (v.x == 0.0f && v.y == 0.0f) {
        EXPECT_EQ(v.color.red, 255);
      }
    }
  }
}

}  // namespace
}  // namespace OXU
