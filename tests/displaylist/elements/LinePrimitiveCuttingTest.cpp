/*
 * Cuts line primitives with rectangular areas and checks the answer code together with the
 * elements left around the one that was cut. Primary areas take geometry away, and secondary areas
 * keep what they cover. The Cut helper loads one element into a page of its own, stands the list
 * on it, calls ClipOutRectangles and sorts the neighbours into those before and those after.
 * Surviving pieces are put before the element, while a polygon's outline follows it as a polyline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODAreaCutting.h"
#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

// Corners run round the box from (x0, y0). Areas are passed as flat corner arrays, four points
// each, so several boxes can simply be joined end to end.
std::vector<DLPoint> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// One element cut in a page of its own, and what the cut left around it.
struct Cut {
  // The element pointers below borrow from this page's display list, so they are good only while
  // this Cut lives.
  TestPage page;
  ZODElement* element = nullptr;
  int answer = -1;
  std::vector<ZODElement*> before;
  std::vector<ZODElement*> after;

  template <typename Record>
  Cut(uint32_t code, const Record& record, const std::vector<DLPoint>& primary,
      const std::vector<DLPoint>& secondary = {}) {
    element = CreateDLElement(code);
    element->Initialize(&record, DLMatrix(), &page);
    page.displayList.Append(element);
    // Pieces are inserted relative to the list's current element, so the list must stand on the
    // element before it is cut.
    page.displayList.Rewind();
    page.displayList.Next();
    // Primary corners come first and secondary ones behind them in one array. The two counts
    // passed with it are numbers of corners, not of areas.
    std::vector<DLPoint> corners = primary;
    corners.insert(corners.end(), secondary.begin(), secondary.end());
    // The box starts from the first corner, so primary must hold at least one point. Secondary
    // corners widen the bounds too.
    DLRect bounds(corners.front());
    for (const DLPoint& p : corners) bounds.AddPoint(p);
    bool changed = false;
    answer = element->ClipOutRectangles(corners.data(), static_cast<int>(primary.size()),
                                         static_cast<int>(secondary.size()), bounds, &page, changed, 0, 0);
    page.displayList.Rewind();
    // The element stays in the list even when the answer is that it was replaced, and it is the
    // mark that splits before from after. Without it everything would count as before.
    bool seen = false;
    while (page.displayList.Next()) {
      ZODElement* current = page.displayList.Current();
      if (current == element) seen = true;
      else (seen ? after : before).push_back(current);
    }
  }

  // The end points of the line segments inserted before the element.
  std::vector<std::pair<DLPoint, DLPoint>> InsertedLines() const {
    std::vector<std::pair<DLPoint, DLPoint>> lines;
    for (ZODElement* e : before) {
      // ASSERT macros need a function returning void, so a wrong type is reported with EXPECT
      // here.
      EXPECT_EQ(e->GetTypeCode(), TypeCode::kLineSegment);
      const auto* line = static_cast<const ZODDrawLineSegment*>(e);
      lines.emplace_back(line->GetStartPoint(), line->GetEndPoint());
    }
    return lines;
  }
};

void ExpectPoint(const DLPoint& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-4f);
  EXPECT_NEAR(p.y, y, 1e-4f);
}

TEST(LinePrimitiveCutting, LineSegmentKeepsTheFirstPieceAndInsertsTheOthers) {
  const DLInsertLineSegment line{{0, 0}, {10, 0}};
  {
    // The area burns x from 4 to 6. The element itself shrinks to 0..4, and the rest, 6..10,
    // becomes a new segment in front of it.
    Cut cut(TypeCode::kLineSegment, line, Box(4, -1, 6, 1));
    EXPECT_EQ(cut.answer, kClipOutInserted);
    const auto* kept = static_cast<const ZODDrawLineSegment*>(cut.element);
    ExpectPoint(kept->GetStartPoint(), 0, 0);
    ExpectPoint(kept->GetEndPoint(), 4, 0);
    const auto inserted = cut.InsertedLines();
    ASSERT_EQ(inserted.size(), 1u);
    ExpectPoint(inserted[0].first, 6, 0);
    ExpectPoint(inserted[0].second, 10, 0);
  }
  {
    // A kept spot in the middle of the burnt stretch.
    Cut cut(TypeCode::kLineSegment, line, Box(2, -1, 8, 1), Box(4, -1, 5, 1));
    EXPECT_EQ(cut.answer, kClipOutInserted);
    // Three stretches survive: 0..2, 4..5 and 8..10. The first stays in the element, which leaves
    // two to insert.
    EXPECT_EQ(cut.InsertedLines().size(), 2u);
  }
  EXPECT_EQ(Cut(TypeCode::kLineSegment, line, Box(-1, -1, 11, 1)).answer, kClipOutRemove);
  EXPECT_EQ(Cut(TypeCode::kLineSegment, line, Box(0, 2, 10, 4)).answer, kClipOutUnchanged);
  // The areas end on the line: it stays whole.
  Cut touching(TypeCode::kLineSegment, line, Box(10, -1, 12, 1));
  // Area and line share just the point x = 10, an overlap of no length, which is not a cut.
  EXPECT_EQ(touching.answer, kClipOutUnchanged);
  ExpectPoint(static_cast<const ZODDrawLineSegment*>(touching.element)->GetEndPoint(), 10, 0);
}

TEST(LinePrimitiveCutting, RunsAreCutLikeLinesAndKeepColourAndSize) {
  const DLInsertRun run{{0, 0}, {10, 0}, {10, 20, 30}, 2.0f};
  Cut cut(TypeCode::kRun, run, Box(4, -1, 6, 1));
  EXPECT_EQ(cut.answer, kClipOutInserted);
  ASSERT_EQ(cut.before.size(), 1u);
  ASSERT_EQ(cut.before[0]->GetTypeCode(), TypeCode::kRun);
  // Comparing with a whole record checks colour and size along with the end points 6 and 10.
  const DLInsertRun piece{{6, 0}, {10, 0}, {10, 20, 30}, 2.0f};
  ZODElement* expected = CreateDLElement(TypeCode::kRun);
  expected->Initialize(&piece, DLMatrix(), nullptr);
  EXPECT_TRUE(cut.before[0]->IsEqual(expected));
  // This run was never added to a list, so the test has to free it.
  delete expected;
  EXPECT_EQ(Cut(TypeCode::kRun, run, Box(-1, -1, 11, 1)).answer, kClipOutRemove);
}

TEST(LinePrimitiveCutting, PointsGoExactlyWhenUnderAPrimaryAreaAndNoSecondaryOne) {
  // A point on the edge of an area counts as under it, unlike a line that merely ends there, which
  // stays whole.
  struct Case {
    float x, y;
    int answer;
  } cases[] = {
      {1, 1, kClipOutRemove},      // inside the first area
      {2, 1, kClipOutRemove},      // on its edge
      {5, 1, kClipOutUnchanged},   // between the two areas, inside their bounds
      {8, 1, kClipOutUnchanged},   // under the kept spot of the second area
      {20, 1, kClipOutUnchanged},  // beyond all areas
  };
  // Eight corners make two primary areas. Their common bounds run from x = 0 to 9, so a bounds
  // test alone cannot settle the point at x = 5.
  std::vector<DLPoint> primary = Box(0, 0, 2, 2);
  const std::vector<DLPoint> second = Box(7, 0, 9, 2);
  primary.insert(primary.end(), second.begin(), second.end());
  for (const Case& c : cases) {
    const DLInsertPoint point{{c.x, c.y}, {1, 2, 3}, 1.0f, 0};
    EXPECT_EQ(Cut(TypeCode::kPoint, point, primary, Box(7.5f, 0.5f, 8.5f, 1.5f)).answer, c.answer) << c.x;
  }
}

TEST(LinePrimitiveCutting, ClosedPolylinesAreCutEdgeByEdgeWithTheirClosingEdge) {
  const DLPoint square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const DLInsertFlaggedPoints closed{1, 4, square};
  Cut cut(TypeCode::kPolyLine, closed, Box(5, -1, 11, 11));
  // The answer is to remove the polyline although parts of it survive: they come back as separate
  // line segments, not as a shorter polyline.
  EXPECT_EQ(cut.answer, kClipOutRemove);
  // Bottom and top lose their right halves, the right edge goes, the closing left edge stays.
  const auto lines = cut.InsertedLines();
  ASSERT_EQ(lines.size(), 3u);
  ExpectPoint(lines[0].second, 5, 0);
  ExpectPoint(lines[1].first, 5, 10);
  ExpectPoint(lines[2].first, 0, 10);
  ExpectPoint(lines[2].second, 0, 0);
  // The same points without the closing edge: the left edge (0, 10) to (0, 0) is no longer there,
  // so two lines remain instead of three.
  const DLInsertFlaggedPoints open{0, 4, square};
  EXPECT_EQ(Cut(TypeCode::kPolyLine, open, Box(5, -1, 11, 11)).InsertedLines().size(), 2u);
}

TEST(LinePrimitiveCutting, LineGroupsLosePairsThatReachTheAreas) {
  // Points are taken two by two. The first line crosses the area, the second ends at x = 3, short
  // of its left side at 4, and the third lies far away.
  const DLPoint pairs[6] = {{0, 0}, {10, 0}, {0, 5}, {3, 5}, {20, 20}, {30, 20}};
  const DLInsertPoints group{6, pairs};
  Cut cut(TypeCode::kLineGroup, group, Box(4, -1, 6, 6));
  EXPECT_EQ(cut.answer, kClipOutInserted);
  // Unlike a single segment, the group keeps no piece of a cut pair: both 0..4 and 6..10 are
  // inserted, and the pair leaves the group.
  EXPECT_EQ(cut.InsertedLines().size(), 2u);  // the two pieces of the first pair
  // Pairs that miss the bounds of the areas stay in the group.
  const auto& kept = static_cast<const ZODDrawLineGroup*>(cut.element)->GetPoints();
  ASSERT_EQ(kept.size(), 4u);
  ExpectPoint(kept[0], 0, 5);
  ExpectPoint(kept[2], 20, 20);

  const DLPoint inside[4] = {{1, 1}, {2, 2}, {3, 1}, {3, 3}};
  const DLInsertPoints covered{4, inside};
  // The secondary box lies away from both lines, so it widens the bounds but rescues nothing.
  Cut gone(TypeCode::kLineGroup, covered, Box(0, 0, 5, 5), Box(20, 20, 21, 21));
  EXPECT_EQ(gone.answer, kClipOutRemove);
  EXPECT_TRUE(gone.before.empty());
}

TEST(LinePrimitiveCutting, HalfCutSquarePolygonKeepsItsLeftHalf) {
  const DLPoint square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const DLInsertFlaggedPoints polygon{0, 4, square};
  Cut cut(TypeCode::kPolygon, polygon, Box(5, -1, 11, 11));
  // What remains is a single polygon, so the element takes the new shape itself and the list does
  // not change. This answer therefore does not mean that the points are the same as before.
  EXPECT_EQ(cut.answer, kClipOutUnchanged);
  EXPECT_TRUE(cut.before.empty());
  DLRect kept;
  ASSERT_TRUE(cut.element->GetOpaqueRectangle(kept));
  EXPECT_NEAR(kept.minX, 0, 0.01f);
  EXPECT_NEAR(kept.maxX, 5, 0.01f);
  EXPECT_NEAR(kept.minY, 0, 0.01f);
  EXPECT_NEAR(kept.maxY, 10, 0.01f);
}

TEST(LinePrimitiveCutting, PolygonWithAKeptSpotIsReplacedByItsPieces) {
  const DLPoint square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const DLInsertFlaggedPoints polygon{1, 4, square};
  // The area takes the right half, and the secondary box gives back a spot of 2 by 2 inside it.
  // The remainder is in separate parts, so one polygon cannot hold it.
  Cut cut(TypeCode::kPolygon, polygon, Box(5, -1, 11, 11), Box(6, 4, 8, 6));
  EXPECT_EQ(cut.answer, kClipOutReplaced);
  // How many pieces the remainder is split into is left open; the test relies on their total area.
  ASSERT_GE(cut.before.size(), 2u);
  float keptArea = 0.0f;
  for (ZODElement* piece : cut.before) {
    ASSERT_EQ(piece->GetTypeCode(), TypeCode::kPolygon);
    // Stroked pieces would draw lines along the seams between them, so the outline travels
    // separately.
    EXPECT_FALSE(static_cast<ZODDrawPolygon*>(piece)->IsStroked());
    DLRect box;
    ASSERT_TRUE(piece->GetOpaqueRectangle(box));
    // Width times height equals the area because a piece must first pass as a rectangle.
    keptArea += box.GetWidth() * box.GetHeight();
  }
  // The left half is 5 * 10 = 50 and the kept spot 2 * 2 = 4.
  EXPECT_NEAR(keptArea, 50.0f + 4.0f, 0.1f);
  // The stroked edge goes on as a closed polyline right after the polygon, cut in its turn.
  ASSERT_EQ(cut.after.size(), 1u);
  ASSERT_EQ(cut.after[0]->GetTypeCode(), TypeCode::kPolyLine);
  EXPECT_TRUE(static_cast<ZODDrawPolyLine*>(cut.after[0])->IsClosed());
  // Once the polyline carries the outline, the polygon gives up its own stroke, so the edge is not
  // there twice.
  EXPECT_FALSE(static_cast<ZODDrawPolygon*>(cut.element)->IsStroked());
}

TEST(LinePrimitiveCutting, PolygonBetweenAreasStaysExact) {
  // The triangle spans x = 4 to 6, in the gap between areas that end at 3 and begin at 7. It lies
  // within their common bounds, yet it must keep its three points, and its stroke must not be
  // split off.
  const DLPoint triangle[3] = {{4, 0}, {6, 0}, {5, 2}};
  const DLInsertFlaggedPoints polygon{1, 3, triangle};
  std::vector<DLPoint> areas = Box(0, 0, 3, 3);
  const std::vector<DLPoint> right = Box(7, 0, 10, 3);
  areas.insert(areas.end(), right.begin(), right.end());
  Cut cut(TypeCode::kPolygon, polygon, areas);
  EXPECT_EQ(cut.answer, kClipOutUnchanged);
  EXPECT_TRUE(cut.before.empty() && cut.after.empty());
  EXPECT_EQ(static_cast<ZODDrawPolygon*>(cut.element)->GetPointCount(), 3);
}

DLInsertEllipse Circle(float radius, float endAngle, bool filled, bool stroked) {
  // The empty braces zero the fields that are not set here, so the shape is centred on the origin.
  // Angles are in radians: 6.2831853 is a full turn.
  DLInsertEllipse ellipse{};
  ellipse.radiusX = ellipse.radiusY = radius;
  ellipse.endAngle = endAngle;
  ellipse.filled = filled;
  ellipse.stroked = stroked;
  return ellipse;
}

TEST(LinePrimitiveCutting, FilledEllipseIsReplacedByPiecesLeftOfTheArea) {
  // The area covers the half with x above 0, so no piece may reach beyond x = 0 apart from the
  // small tolerance.
  Cut cut(TypeCode::kEllipse, Circle(10, 6.2831853f, true, true), Box(0, -11, 11, 11));
  EXPECT_EQ(cut.answer, kClipOutReplaced);
  int polygons = 0;
  for (ZODElement* piece : cut.before) {
    DLRect box;
    piece->GetExtents(box, nullptr);
    EXPECT_LE(box.maxX, 0.01f);
    // The comparison adds 1 for a polygon and 0 for anything else.
    polygons += piece->GetTypeCode() == TypeCode::kPolygon;
  }
  EXPECT_GT(polygons, 0);
  EXPECT_GT(cut.before.size(), static_cast<size_t>(polygons));  // the cut outline, as lines
}

TEST(LinePrimitiveCutting, StrokedArcIsCutAsLinesWithoutAClosingChord) {
  // The upper half circle, from (10, 0) over (0, 10) to (-10, 0); the area takes x > 5.
  Cut cut(TypeCode::kEllipse, Circle(10, 3.14159265f, false, true), Box(5, -1, 11, 11));
  EXPECT_EQ(cut.answer, kClipOutRemove);
  ASSERT_FALSE(cut.before.empty());
  for (const auto& [start, end] : cut.InsertedLines()) {
    EXPECT_LE(std::max(start.x, end.x), 5.0001f);
    EXPECT_GE(std::min(start.y, end.y), -0.0001f);
    // No chord along the x axis back to the start.
    EXPECT_FALSE(std::fabs(start.y) < 1e-3f && std::fabs(end.y) < 1e-3f);
  }
}

TEST(LinePrimitiveCutting, TriangleStripsAreCutTriangleByTriangle) {
  // Four points make two triangles that share the edge (10, 0) to (0, 10) and together fill the
  // square of area 100.
  const DLPoint strip[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  const DLInsertPoints record{4, strip};
  Cut cut(TypeCode::kTriStrip, record, Box(5, -1, 11, 11));
  EXPECT_EQ(cut.answer, kClipOutReplaced);
  float area = 0.0f;
  for (ZODElement* piece : cut.before) {
    ASSERT_EQ(piece->GetTypeCode(), TypeCode::kTriStrip);
    const auto& p = static_cast<ZODDrawTriStrip*>(piece)->GetPoints();
    // Each piece is a strip of its own with three points, that is, one triangle.
    ASSERT_EQ(p.size(), 3u);
    for (const DLPoint& corner : p) EXPECT_LE(corner.x, 5.0001f);
    // Half the cross product of two sides is the triangle's area. The absolute value makes the
    // corner order irrelevant, so pieces turning either way add up.
    area += std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2.0f;
  }
  // The area removes x from 5 to 10, half of the square's 100.
  EXPECT_NEAR(area, 50.0f, 1e-3f);
  // A triangle under a kept spot stays whole; strips the areas miss are untouched.
  EXPECT_EQ(Cut(TypeCode::kTriStrip, record, Box(8, 8, 12, 12), Box(-1, -1, 11, 11)).answer, kClipOutUnchanged);
  EXPECT_EQ(Cut(TypeCode::kTriStrip, record, Box(20, 20, 22, 22)).answer, kClipOutUnchanged);
  EXPECT_EQ(Cut(TypeCode::kTriStrip, record, Box(-1, -1, 11, 11)).answer, kClipOutRemove);
}

TEST(LinePrimitiveCutting, PolylinePiecesComeBackAsLinesAndEdgesMissingTheAreasStayWhole) {
  const std::vector<DLPoint> area = Box(4, -1, 6, 1);
  DLRect bounds(area[0]);
  for (const DLPoint& p : area) bounds.AddPoint(p);
  const DLPoint points[3] = {{0, 0}, {10, 0}, {10, -5}};
  {
    TestPage page;
    // A single point has no edge, so nothing may be inserted. The 4 and the 0 say that there are
    // four primary corners and no secondary ones.
    ClipPolylineWithRectangles(points, 1, area.data(), 4, 0, bounds, &page);
    EXPECT_EQ(page.displayList.GetCount(), 0);
  }
  // The pieces go before the element the pass stands on.
  TestPage page;
  // This empty polyline only marks the place in the list. The function works from the points it is
  // given and inserts before the current element.
  auto* polyline = new ZODDrawPolyLine();
  page.displayList.Append(polyline);
  page.displayList.Rewind();
  page.displayList.Next();
  // The edge along y = 0 becomes 0..4 and 6..10. The edge down x = 10 lies beyond the bounds,
  // which end at x = 6, and passes whole. Three lines and the marker make four elements.
  ClipPolylineWithRectangles(points, 3, area.data(), 4, 0, bounds, &page);
  // The first edge in two pieces; the second, beyond the bounds, whole.
  ASSERT_EQ(page.displayList.GetCount(), 4);
  EXPECT_EQ(page.displayList.GetLast(), polyline);
  page.displayList.Rewind();
  std::vector<std::pair<DLPoint, DLPoint>> lines;
  // Stopping at the marker keeps the cast below to the inserted line segments.
  while (page.displayList.Next() && page.displayList.Current() != polyline) {
    const auto* line = static_cast<const ZODDrawLineSegment*>(page.displayList.Current());
    lines.emplace_back(line->GetStartPoint(), line->GetEndPoint());
  }
  ASSERT_EQ(lines.size(), 3u);
  ExpectPoint(lines[0].second, 4, 0);
  ExpectPoint(lines[1].first, 6, 0);
  ExpectPoint(lines[2].first, 10, 0);
  ExpectPoint(lines[2].second, 10, -5);
}

}  // namespace
}  // namespace OXU::testing
