/*
 * Loads line primitives and pen properties from loader structs and checks how they draw, snap,
 * report visibility and compute extents. Loaded makes an element from its type code and hands it
 * the record, a matrix and, if given, a page. Elements added to a page belong to its display list;
 * the others are freed by the test that made them. TraceRenderer notes the calls in order and
 * keeps the state they set. The last test reads byte streams whose point counts cannot be right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ElementTestSupport.h"
#include "TraceRenderer.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODPropSetRefs.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "displaylist/elements/ZODTableDefineLayer.h"
#include "foundation/WarningList.h"

namespace OXU::testing {
namespace {

template <typename Record>
ZODElement* Loaded(uint32_t code, const Record& record, ZODPageContext* page = nullptr,
                   const DLMatrix& matrix = DLMatrix()) {
  // Initialize receives just the record's address, so Record must be the type that this code's
  // element expects; the compiler cannot check it. The caller owns the result until it is added to
  // a page.
  ZODElement* element = CreateDLElement(code);
  element->Initialize(&record, matrix, page);
  return element;
}

// The edge from (4, 3) back to (0, 0) has its mid point at (2, 1.5), which the snap tests use.
const DLPoint kTriangle[3] = {{0, 0}, {4, 0}, {4, 3}};

// A page of property records, then one of each primitive, drawn in stream order.
TEST(LinePrimitives, FixturePageDrawsPropertiesThenPrimitivesInOrder) {
  TestPage page;
  auto* layer = new ZODTableDefineAdvLayer();
  const DLInsertAdvLayer layerRecord{u"Walls", 3, 1, {9, 9, 9}, -1, 0.25f};
  layer->Initialize(&layerRecord, DLMatrix(), &page);
  // The layer is on the page before the record that refers to it, so that the handle 3 in
  // layerHandle can be found.
  layer->AddToPage(&page);

  const uint8_t red[3] = {255, 0, 0};
  const float width = 0.5f, alpha = 0.75f;
  const int32_t dashed = -2, flat = 0, round = 2, miter = 2, xorPen = 7, winding = 1, byLayer = 1,
                layerHandle = 3;
  const DLPoint pairs[4] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  const DLInsertPoint point{{1, 1}, {1, 2, 3}, 2.0f, 0};
  const DLInsertRun run{{0, 0}, {5, 0}, {4, 5, 6}, 1.0f};
  const DLInsertLineSegment segment{{0, 0}, {10, 10}};
  const DLInsertFlaggedPoints polyline{0, 3, kTriangle};
  const DLInsertFlaggedPoints polygon{1, 3, kTriangle};
  const DLInsertPoints group{4, pairs};
  const DLInsertPoints strip{3, kTriangle};
  DLInsertEllipse ellipse{};
  ellipse.first = DLPoint(5, 5);
  ellipse.radiusX = ellipse.radiusY = 2;
  ellipse.endAngle = 6.2831853f;
  ellipse.filled = 1;

  ZODElement* records[] = {
      Loaded(0x2002, red, &page),         Loaded(0x2003, width, &page),
      Loaded(0x2004, dashed, &page),      Loaded(0x202E, flat, &page),
      Loaded(0x202F, round, &page),       Loaded(0x2009, miter, &page),
      Loaded(0x201C, xorPen, &page),      Loaded(0x201D, winding, &page),
      Loaded(0x202D, alpha, &page),       Loaded(0x2027, byLayer, &page),
      Loaded(0x2001, layerHandle, &page), Loaded(0x1016, point, &page),
      Loaded(0x1018, run, &page),         Loaded(0x1001, segment, &page),
      Loaded(0x1003, polyline, &page),    Loaded(0x1008, polygon, &page),
      Loaded(0x1002, group, &page),       Loaded(0x100D, strip, &page),
      Loaded(0x1004, ellipse, &page)};
  // The order of adding is the order of drawing: properties come first, so that the state is set
  // when the primitives are drawn.
  for (ZODElement* record : records) record->AddToPage(&page);

  TraceRenderer renderer;
  page.displayList.Render(renderer, nullptr);
  // Nineteen records make twenty calls, because the layer reference makes two: SetLayer and
  // SetCurrentLayer.
  const std::vector<std::string> expected = {
      "SetPenColor",     "SetPenWidth",  "SetLinestyleIndex", "SetEndcapStyleStart", "SetEndcapStyleEnd",
      "SetJoinStyle",    "SetROPCode",   "SetPolyFillMode",   "SetAlpha",            "SetColorBy",
      "SetLayer",        "SetCurrentLayer", "DrawPoint",      "DrawRun",             "DrawLineSegment",
      "DrawPolyLine",    "DrawPolygon",  "DrawLineGroup",     "DrawTriStrip",        "DrawEllipse"};
  EXPECT_EQ(renderer.calls, expected);
  const ZODRenderState& state = renderer.GetRenderState();
  EXPECT_EQ(state.ropCode, 7);
  EXPECT_EQ(state.alpha, 0.75f);
  EXPECT_EQ(state.colorBy, 1);
  // The renderer is given the layer's index in the page, not the handle 3 that the loader used.
  EXPECT_EQ(state.layerId, layer->GetLayerIndex());

  // Nothing is drawn on a renderer that only follows the state.
  TraceRenderer loading;
  loading.SetDrawing(false);
  page.displayList.Render(loading, nullptr);
  // Searching backwards from position 0 can match only at the very start, so this counts the names
  // that begin with Draw.
  EXPECT_EQ(std::count_if(loading.calls.begin(), loading.calls.end(),
                          [](const std::string& c) { return c.rfind("Draw", 0) == 0; }),
            0);
}

TEST(LinePrimitives, ArrowStartIsDrawnPulledBackWithoutMovingTheStoredPoint) {
  const DLInsertFlaggedPoints record{0, 3, kTriangle};
  std::unique_ptr<ZODElement> polyline(Loaded(0x1003, record));
  TraceRenderer renderer;
  // The polyline takes its width and cap from the renderer's state, so both are set before it is
  // rendered.
  renderer.SetPenWidth(1.0f);
  renderer.SetEndcapStyleStart(20);
  polyline->Render(renderer, nullptr);
  ASSERT_EQ(renderer.drawnPoints.back().size(), 3u);
  const DLPoint drawnFirst = renderer.drawnPoints.back().front();
  // The first edge runs from (0, 0) to (4, 0), so pulling the start back moves it towards positive
  // x.
  EXPECT_GT(drawnFirst.x, 0.5f);
  // The shift must not reach the stored points; otherwise each further render would shorten the
  // line again.
  EXPECT_EQ(static_cast<ZODDrawPolyLine*>(polyline.get())->GetPoints().front().x, 0.0f);
}

TEST(LinePrimitives, SinglePointPolylineDrawsWithoutDecorations) {
  // One point gives no direction in which a cap could be turned, so DrawPolyLine has to remain the
  // last call even with both caps set.
  const DLPoint one[1] = {{2, 2}};
  const DLInsertFlaggedPoints record{0, 1, one};
  std::unique_ptr<ZODElement> polyline(Loaded(0x1003, record));
  TraceRenderer renderer;
  renderer.SetEndcapStyleStart(20);
  renderer.SetEndcapStyleEnd(19);
  polyline->Render(renderer, nullptr);
  EXPECT_EQ(renderer.calls.back(), "DrawPolyLine");
}

struct SnapCase {
  const char* name;
  // Owned by the case; the loop deletes it after its check.
  ZODElement* element;
  DLPoint query;
  bool found;
  DLPoint expected;
  int kind;
};

TEST(LinePrimitives, SnapSearchOffersCandidatesInOrder) {
  const DLInsertFlaggedPoints polygon{0, 3, kTriangle};
  // From the query (2.1, 1.6) the nearest other candidate, the mid point (2, 0), is about 1.6 away
  // and out of reach. Just a mid point on the closing edge could answer, and the polyline offers
  // none.
  const DLInsertFlaggedPoints closedPolyline{1, 3, kTriangle};
  const DLInsertLineSegment segment{{0, 0}, {10, 0}};
  const DLInsertPoint point{{10, 10}, {0, 0, 0}, 1.0f, 0};
  DLInsertEllipse fullTurn{};
  fullTurn.radiusX = fullTurn.radiusY = 2;
  fullTurn.endAngle = 6.2831853f;
  DLInsertEllipse halfTurn = fullTurn;
  halfTurn.endAngle = 3.14159265f;
  // The closing edge's mid point (2, 0)... of the polygon is (2, 1.5); the polyline has none.
  SnapCase cases[] = {
      {"polygon closing mid point", Loaded(0x1008, polygon), {2.1f, 1.6f}, true, {2, 1.5f}, 1},
      {"closed polyline has no closing mid point", Loaded(0x1003, closedPolyline), {2.1f, 1.6f}, false, {}, 0},
      {"segment mid point", Loaded(0x1001, segment), {5.2f, 0.1f}, true, {5, 0}, 1},
      {"point on the rectangle's edge", Loaded(0x1016, point), {10.1f, 10}, true, {10, 10}, 1},
      {"arc centre", Loaded(0x1004, fullTurn), {0.1f, 0}, true, {0, 0}, 2},
      {"half turn offers its start", Loaded(0x1004, halfTurn), {2, -0.5f}, true, {2, 0}, 1},
  };
  // The point (10, 10) sits exactly on a corner of this rectangle and must still be found, so the
  // edge counts as inside.
  const DLRect search = DLRect::FromBounds(-3, -3, 10, 10);
  for (SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes in as a vector of length 1, the reach of the search, and comes back as the offset from
    // the query to the point found. For the segment, (5.2, 0.1) plus (-0.2, -0.1) gives (5, 0). It
    // has to be set afresh for each search.
    DLVector tolerance(1.0f, 0.0f);
    int kind = 0;
    EXPECT_EQ(c.element->HitTest(c.query, tolerance, search, kind), c.found);
    // After a miss the test makes no claim about the offset or the kind.
    if (c.found) {
      EXPECT_NEAR(c.query.x + tolerance.x, c.expected.x, 1e-5);
      EXPECT_NEAR(c.query.y + tolerance.y, c.expected.y, 1e-5);
      EXPECT_EQ(kind, c.kind);
    }
    delete c.element;
  }
}

TEST(LinePrimitives, FullTurnOffersNoStartPoint) {
  DLInsertEllipse fullTurn{};
  fullTurn.radiusX = fullTurn.radiusY = 2;
  fullTurn.endAngle = 6.2831853f;
  std::unique_ptr<ZODElement> ellipse(Loaded(0x1004, fullTurn));
  DLVector tolerance(1.0f, 0.0f);
  int kind = 0;
  ASSERT_TRUE(ellipse->HitTest(DLPoint(2, -0.5f), tolerance, DLRect::FromBounds(-3, -3, 3, 3), kind));
  // The nearest arc point lies in the query's direction, below the start point (2, 0).
  EXPECT_LT(-0.5f + tolerance.y, -0.1f);
}

TEST(LinePrimitives, VisibilityOfSegmentsPointsAndExtents) {
  const DLRect view = DLRect::FromBounds(0, 0, 10, 10);
  struct Case {
    const char* name;
    ZODElement* element;
    bool inside;
    bool disjoint;
  };
  const DLInsertLineSegment inside{{1, 1}, {9, 9}};
  // This line in fact passes the view's corner: it reaches x = 0 at y = 12.5. Its ends are not
  // both beyond the same side, though, so neither flag is set. Both flags false thus means
  // undecided, not that the line surely crosses.
  const DLInsertLineSegment crossing{{-5, 5}, {5, 20}};
  const DLInsertLineSegment beyondLeft{{-5, 0}, {-1, 20}};
  // A size of 2 reaches 1 to each side, so this square covers x from 9.5 to 11.5 and overlaps the
  // view, while the one at 13 starts at 12.
  const DLInsertPoint nearEdge{{10.5f, 5}, {0, 0, 0}, 2.0f, 0};
  const DLInsertPoint farAway{{13, 5}, {0, 0, 0}, 2.0f, 0};
  // These extents begin at x = 10, where the view ends. Sharing an edge counts as disjoint here.
  const DLPoint touching[2] = {{10, 0}, {12, 5}};
  const DLInsertPoints touchingGroup{2, touching};
  Case cases[] = {
      {"segment inside", Loaded(0x1001, inside), true, false},
      {"segment crossing", Loaded(0x1001, crossing), false, false},
      {"segment beyond one side", Loaded(0x1001, beyondLeft), false, true},
      {"point whose square reaches in", Loaded(0x1016, nearEdge), false, false},
      {"point far away", Loaded(0x1016, farAway), false, true},
      {"extents only touching", Loaded(0x1002, touchingGroup), false, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool in = false, out = false;
    c.element->TestVisibility(view, in, out);
    EXPECT_EQ(in, c.inside);
    EXPECT_EQ(out, c.disjoint);
    delete c.element;
  }
}

TEST(LinePrimitives, ExtentsOfPointsRunsAndWorldSpaceLines) {
  const DLInsertPoint point{{4, 4}, {0, 0, 0}, 2.0f, 0};
  std::unique_ptr<ZODElement> p(Loaded(0x1016, point));
  DLRect extents;
  p->GetExtents(extents, nullptr);
  // Half of the size, 1, is added on each side of (4, 4).
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(3, 3, 5, 5)));
  // A zero size stays zero under any matrix.
  DLMatrix doubling;
  doubling.SetAffine(2, 0, 0, 2, 0, 0);
  const DLInsertRun thin{{0, 0}, {1, 0}, {0, 0, 0}, 0.0f};
  std::unique_ptr<ZODElement> run(Loaded(0x1018, thin, nullptr, doubling));
  EXPECT_EQ(WriteStream({run.get()}, 0).back(), 0);

  // A page loading with world-space widths widens polylines by the pen width.
  TestPage page;
  ZODStateRenderer loading;
  loading.SetLinestyleScaleMethod(1);
  loading.SetPenWidth(0.5f);
  // The page must know the renderer, with its settings made, before the record is loaded:
  // GetExtents is passed no renderer, so the width has to come by way of the page.
  page.loadingRenderer = &loading;
  const DLInsertFlaggedPoints record{0, 3, kTriangle};
  std::unique_ptr<ZODElement> polyline(Loaded(0x1003, record, &page));
  polyline->GetExtents(extents, nullptr);
  // The full pen width of 0.5 is added on each side of the triangle's box, which runs from (0, 0)
  // to (4, 3).
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(-0.5f, -0.5f, 4.5f, 3.5f)));
  // A segment running towards negative x still has its stroke inside its extents.
  const DLInsertLineSegment backwards{{10, 10}, {0, 0}};
  std::unique_ptr<ZODElement> segment(Loaded(0x1001, backwards, &page));
  segment->GetExtents(extents, nullptr);
  // Half the pen width, 0.25, is the least the stroke needs beyond each end. The checks are
  // bounds, so wider extents pass as well.
  EXPECT_LE(extents.minX, -0.25f);
  EXPECT_GE(extents.maxX, 10.25f);
}

TEST(LinePrimitives, NegativeAndHugePointCountsReadNothing) {
  StreamBytes negative(false);
  // As a signed number this count is -16. No point may be read for it, because the bytes that
  // follow already belong to the next record.
  negative.U8(2).U8(17).U8(0).U32(0).U16(0x1002).U32(0xFFFFFFF0).U16(0x8002);
  ZODDisplayList list;
  EXPECT_TRUE(ReadStream(negative.Bytes(), list));
  EXPECT_EQ(static_cast<ZODDrawLineGroup*>(list.GetFirst())->GetPointCount(), 0);
  list.DeleteAll();

  // The warning list is shared by the whole program. Clearing it first ensures that the warning
  // found below comes from this read, and clearing it afterwards keeps it out of other tests.
  GetWarningList().Clear();
  StreamBytes huge(true);
  StreamBytes payload(true);
  // The count promises 0x7FFFFFFF points, but the payload holds the two coordinates of one. The
  // read must fail with a warning.
  payload.U8(0).U32(0x7FFFFFFF).F32(1).F32(2);
  huge.U8(1).U8(3).U8(0).Format1Record(0x1003, payload);
  EXPECT_FALSE(ReadStream(huge.Bytes(), list));
  EXPECT_FALSE(GetWarningList().IsEmpty());
  GetWarningList().Clear();
  list.DeleteAll();
}

}  // namespace
}  // namespace OXU::testing
