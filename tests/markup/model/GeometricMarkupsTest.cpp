// Lines and arrows, polylines, squiggles, polygons, highlights, ellipses, arcs, clouds and
// geometry groups: what they draw (recorded), their geometry, legacy records and XML.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "MarkupWorld.h"
#include "foundation/XMLElement.h"
#include "markup/model/CTokenList.h"
#include "markup/model/RedlineCloudElement.h"
#include "markup/model/RedlineEllipseElements.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/RedlineLineElements.h"
#include "markup/model/RedlinePolylineElements.h"
#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

using namespace OXU;
using namespace markuptest;

namespace {

// A recording renderer bound to a view of the world's page (100 x 60, one unit a pixel).
struct DrawingWorld : MarkupWorld {
  // No device context or raster is handed over, because the calls are just recorded. The view
  // needs its transform before Begin.
  DrawingWorld() {
    const DLRect area = DLRect::FromBounds(0, 0, 100, 60);
    const RECT device{0, 0, 100, 60};
    view.UpdateTransform(&area, &device);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  }
  // The three steps belong together and in this order, as in a real drawing pass; the tests then
  // look at what the renderer recorded.
  void Draw(CRedlineElement& markup) {
    markup.BeginRender(renderer);
    markup.Draw(&renderer, 1.0f);
    markup.EndRender(renderer);
  }
  ZODViewState view;
  RecordingRenderer renderer;
};

// The cast is unchecked, so T has to be the class that the type number creates. Releasing the
// first pointer passes ownership to the returned one, so the markup is deleted once.
template <typename T>
std::unique_ptr<T> MakeOn(MarkupWorld& world, int type, const std::vector<DLPoint>& points, uint8_t tag = 1) {
  std::unique_ptr<CRedlineElement> made = world.Make(type, tag);
  made->Unregister();
  for (const DLPoint& p : points) made->AddPoint(p);
  return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

TEST(LineMarkupTest, HeadSizeFollowsTheLineWidthInSteps) {
  // q is the size that a head is scaled by for a given line width.
  struct Row {
    float width, q;
  };
  // Thin lines share a step: 0.01 and 0.04 both give 0.125, 0.05 and 0.1 give 0.175, and 0.2 gives
  // 0.25. At 0.25 and 0.6 the head follows the width itself.
  for (const Row& row : {Row{0.01f, 0.125f}, Row{0.04f, 0.125f}, Row{0.05f, 0.175f}, Row{0.1f, 0.175f},
                         Row{0.2f, 0.25f}, Row{0.25f, 0.25f}, Row{0.6f, 0.6f}}) {
    // A new world for each row starts with no recorded calls, so the counts below hold for this
    // row alone.
    DrawingWorld world;  // page height 60: the line unit is 1
    auto arrow = MakeOn<CRedlineByzantineArrowLineElement>(world, kRedlineByzantineArrowLine, {{10, 30}, {90, 30}});
    arrow->SetLineWidth(row.width);
    arrow->SetHasArrow1(true);
    arrow->SetArrow1Type(kArrowNormal);
    arrow->SetArrow1Width(1.0f);
    arrow->SetArrow1Length(1.0f);
    // With the second head off, the one polygon recorded must be the first head.
    arrow->SetHasArrow2(false);
    world.Draw(*arrow);
    const auto heads = world.renderer.CallsNamed("DrawPolygon");
    ASSERT_EQ(heads.size(), 1u) << row.width;
    // Point 0 of the head is the tip at x 10, and points 1 and 2 are the back corners. For a width
    // of 0.1 the length is 4.5 x 0.175 = 0.7875, and the line then starts at x 10.590625.
    const float length = heads[0].points[1].x - 10.0f;
    EXPECT_NEAR(length, 4.5f * row.q, 1e-4) << row.width;
    EXPECT_NEAR(std::fabs(heads[0].points[1].y - heads[0].points[2].y), 4.5f * row.q, 1e-4) << row.width;
    // Only the end with a filled head is pulled back, by three quarters of its length.
    const auto segment = world.renderer.CallsNamed("DrawLineSegment");
    ASSERT_EQ(segment.size(), 1u);
    EXPECT_NEAR(segment[0].points[0].x, 10.0f + 0.75f * length, 1e-4);
    EXPECT_FLOAT_EQ(segment[0].points[1].x, 90.0f);
  }
}

TEST(LineMarkupTest, HeadKindsAndTheirSegments) {
  struct Row {
    // The kind is a plain int so that numbers outside the known kinds can be tried too.
    int kind;
    const char* primitive;  // the head's primitive; null: nothing
    size_t points;
    bool shortened;
  };
  // The normal and barbed heads shorten the line, while the open, slash, diamond and circle heads
  // leave its end at 90. The kinds 7 and -1 draw no head at all and must not stop the line from
  // being drawn.
  const Row rows[] = {{kArrowNormal, "DrawPolygon", 3, true}, {kArrowBarbed, "DrawPolygon", 4, true},
                      {kArrowLine, "DrawPolyLine", 3, false}, {kArrowSlash, "DrawLineSegment", 2, false},
                      {kArrowDiamond, "DrawPolygon", 4, false}, {kArrowCircle, "DrawPolygon", 32, false},
                      {7, nullptr, 0, false},                   {-1, nullptr, 0, false}};
  for (const Row& row : rows) {
    DrawingWorld world;
    auto arrow = MakeOn<CRedlineByzantineArrowLineElement>(world, kRedlineByzantineArrowLine, {{10, 30}, {90, 30}});
    arrow->SetLineWidth(0.5f);
    arrow->SetHasArrow1(false);
    arrow->SetHasArrow2(true);
    arrow->SetArrow2Type(static_cast<RedlineArrowType>(row.kind));
    arrow->SetArrow2Width(1.0f);
    arrow->SetArrow2Length(1.0f);
    world.Draw(*arrow);
    const auto segments = world.renderer.CallsNamed("DrawLineSegment");
    ASSERT_FALSE(segments.empty()) << row.kind;  // the line is drawn whatever the head
    EXPECT_EQ(segments[0].points[1].x < 90.0f, row.shortened) << row.kind;
    size_t headPrimitives = 0;
    // The first call is the line itself and is passed over by its address. The slash head is a
    // line segment too, so it is told from the line by where it starts.
    for (const RecordedCall& call : world.renderer.GetCalls()) {
      if (&call == &world.renderer.GetCalls().front()) continue;
      if (call.name == "DrawPolygon" || call.name == "DrawPolyLine" ||
          (call.name == "DrawLineSegment" && call.points[0].x != segments[0].points[0].x)) {
        ++headPrimitives;
        ASSERT_NE(row.primitive, nullptr) << row.kind;
        EXPECT_EQ(call.name, row.primitive) << row.kind;
        EXPECT_EQ(call.points.size(), row.points) << row.kind;
        EXPECT_EQ(call.state.linestyleIndex, -1) << row.kind;  // heads are always solid
      }
    }
    // A head is a single primitive, so a second one would mean that it was drawn twice.
    EXPECT_EQ(headPrimitives, row.primitive != nullptr ? 1u : 0u) << row.kind;
  }
}

TEST(LineMarkupTest, DegenerateLinesDrawNothingAndAThirdPointIsIgnored) {
  DrawingWorld world;
  // A line holds two points, so (50, 50) is dropped. The two that are kept coincide, which leaves
  // no direction and nothing to draw.
  auto line = MakeOn<CRedlineLineElement>(world, kRedlineLine, {{5, 5}, {5, 5}, {50, 50}});
  EXPECT_EQ(line->GetPointCount(), 2);
  // These bounds are set by hand to show that a markup that draws nothing keeps the ones it had:
  // the right edge is still 3 afterwards.
  line->SetDeviceBounds(RECT{1, 2, 3, 4});
  world.Draw(*line);
  EXPECT_TRUE(world.renderer.GetCalls().empty());
  EXPECT_EQ(line->GetBounds().right, 3);
  EXPECT_FALSE(line->CanResize() || line->CanRotate());
}

TEST(LineMarkupTest, TheArrowLinesOwnRectangleHoldsSegmentAndHead) {
  DrawingWorld world;
  auto arrow = MakeOn<CRedlineArrowLineElement>(world, kRedlineArrowLine, {{10, 30}, {90, 30}});
  // The tip stays at x 10 and the head reaches back to 13. The line is pulled in by three quarters
  // of that, to 10 + 0.75 x 3 = 12.25.
  arrow->SetLineWidth(1.0f);  // head size 3
  world.Draw(*arrow);
  const auto head = world.renderer.CallsNamed("DrawPolygon");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_FLOAT_EQ(head[0].points[1].x, 13.0f);
  EXPECT_FLOAT_EQ(world.renderer.CallsNamed("DrawLineSegment")[0].points[0].x, 12.25f);
  DLRect bounds;
  // Here the line unit is 1 and the width 1, so the margin is 3: 10 - 3 = 7 on the left and 30 + 3
  // = 33 at the top.
  arrow->ComputeBounds(bounds);  // points grown by 3 line widths
  EXPECT_FLOAT_EQ(bounds.minX, 7.0f);
  EXPECT_FLOAT_EQ(bounds.maxY, 33.0f);
}

TEST(LineMarkupTest, LegacyArrowKeywords) {
  // The kind, width and length are those expected of the first head; a second head is checked for
  // the same length.
  struct Row {
    std::string record;
    float lineWidth;
    bool head1, head2;
    RedlineArrowType kind;
    float width, length;
  };
  // The number after ARROW picks the kind. The first two rows hold the same record: a thinner line
  // gets larger factors, so that 1.2 x 0.5 and 3.0 x 0.2 both come to 0.6. ARROWN adds a second
  // head to one given by ARROW, and by itself makes none.
  const Row rows[] = {
      {"< BARROW < PT 0 0 > < PT 10 0 > < ARROW 2 > >", 0.5f, true, false, kArrowLine, 1.2f, 1.8f},
      {"< BARROW < PT 0 0 > < PT 10 0 > < ARROW 2 > >", 0.2f, true, false, kArrowLine, 3.0f, 4.5f},
      {"< BARROW < PT 0 0 > < PT 10 0 > < ARROW 3 > < ARROWN 2 > >", 0.1f, true, true, kArrowNormal, 0.75f, 1.25f},
      {"< BARROW < PT 0 0 > < PT 10 0 > < ARROW 1 > >", 0.1f, true, false, kArrowSlash, 0.75f, 0.75f},
      {"< BARROW < PT 0 0 > < PT 10 0 > < ARROWN 2 > >", 0.1f, false, false, kArrowNormal, 1.0f, 1.0f},
      // Too short for a head.
      {"< BARROW < PT 0 0 > < PT 0.01 0 > < ARROW 3 > >", 0.1f, false, false, kArrowNormal, 1.0f, 1.0f},
  };
  for (const Row& row : rows) {
    MarkupWorld world;
    auto arrow = MakeOn<CRedlineByzantineArrowLineElement>(world, kRedlineByzantineArrowLine, {});
    arrow->SetLineWidth(row.lineWidth);
    // These starting values are what the rows without a head expect back, which shows that such a
    // record leaves the head's details untouched.
    arrow->SetArrow1Type(kArrowNormal);
    arrow->SetArrow1Width(1.0f);
    arrow->SetArrow1Length(1.0f);
    // The record counts as read even when it is too short for a head: the line still gets its two
    // points.
    EXPECT_TRUE(arrow->ReadMrk(*Record(row.record), 0));
    EXPECT_EQ(arrow->GetHasArrow1(), row.head1) << row.record;
    EXPECT_EQ(arrow->GetHasArrow2(), row.head2) << row.record;
    EXPECT_EQ(arrow->GetArrow1Type(), row.kind) << row.record;
    EXPECT_FLOAT_EQ(arrow->GetArrow1Width(), row.width) << row.record;
    EXPECT_FLOAT_EQ(arrow->GetArrow1Length(), row.length) << row.record;
    if (row.head2) {
      EXPECT_FLOAT_EQ(arrow->GetArrow2Length(), row.length);
    }
    EXPECT_EQ(arrow->GetPointCount(), 2);
  }
}

TEST(LineMarkupTest, LegacyArrowHeadsFitThePageTheyLieOn) {
  // Pages of the base document, as wide as the row says and 1100 high; only page 0 exists.
  struct Pages : IRedlinePageTextSource {
    bool LoadPageText(int) override { return true; }
    void FindTextInPolygon(const DLPoint*, int, int, std::vector<RedlinePageTextItem>&) override {}
    // A false answer tells the reader that the page's size is unknown, and the fixed limit then
    // applies.
    bool GetPageExtents(int page, DLRect& extents) override {
      if (page != 0) return false;
      extents = DLRect::FromBounds(0, 0, width, 1100);
      return true;
    }
    float width = 850;
  };
  // The end point is a fraction of each side, so x is scaled by the page's width and y by its
  // height: 0.015 up a page 1100 high is 16.5 units, while 0.02 across a page 500 wide is 10.
  struct Row {
    bool withBase;
    int page;
    float width;
    const char* end;  // of a line from (0, 0) in fractions of the page
    bool head;
  };
  // Line width 0.1: a head needs 4.75 x 0.175 x 1100 / 60 = 15.2 page units, else 0.017.
  const Row rows[] = {
      {true, 0, 850, "0.02 0", true},     // 17 units
      {true, 0, 500, "0.02 0", false},    // 10 units
      {true, 0, 850, "0 0.015", true},    // 16.5 units, shorter than 0.017
      {true, 1, 850, "0 0.015", false},   // a page the base lacks: 0.017 decides
      {false, 0, 500, "0.02 0", true},    // no base document: 0.017 decides
  };
  for (const Row& row : rows) {
    MarkupWorld world;
    Pages pages;
    pages.width = row.width;
    // Without this call the document has no source to ask for page sizes, which is the case of the
    // last row.
    if (row.withBase) world.document.SetPageTextSource(&pages);
    // The arrow lies on a page of its own, because the page number decides which extents are asked
    // for.
    ZODRedlinePage page(&world.document, row.page);
    auto arrow = world.Make(kRedlineByzantineArrowLine, 1, &page);
    arrow->SetLineWidth(0.1f);
    const std::string record = std::string("< BARROW < PT 0 0 > < PT ") + row.end + " > < ARROW 3 > >";
    EXPECT_TRUE(arrow->ReadMrk(*Record(record), 0));
    EXPECT_EQ(arrow->GetHasArrow1(), row.head) << record << " on a page " << row.width << " wide";
  }
}

TEST(PolylineMarkupTest, SquiggleSegmentsAndRepeatedPoints) {
  // A segment needs four control points and shares its last one with the next segment, so the
  // number is (count - 1) / 3 rounded down: 5 and 6 points still make one, 7 make two.
  for (const auto& [count, segments] : std::vector<std::pair<int, size_t>>{{3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}}) {
    CRedlineSquigleElement squiggle;
    std::vector<DLPoint> points;
    // The points zigzag so that no two neighbours are equal and none is dropped as a repeat.
    for (int i = 0; i < count; ++i) points.emplace_back(static_cast<float>(i), static_cast<float>(i % 2));
    squiggle.SetControlPoints(points.data(), count);
    EXPECT_EQ(squiggle.GetCurve().GetSegments().size(), segments) << count;
  }
  // The stored list drops the repeat, the curve keeps it; a copy has the curve too.
  CRedlineSquigleElement squiggle;
  // The second and third points are equal. The curve needs both to have its four control points,
  // while the stored list keeps three.
  const DLPoint repeated[4] = {{0, 0}, {1, 1}, {1, 1}, {3, 0}};
  squiggle.SetControlPoints(repeated, 4);
  EXPECT_EQ(squiggle.GetPointCount(), 3);
  EXPECT_EQ(squiggle.GetCurve().GetSegments().size(), 1u);
  // The copy's curve has just the three stored points to go by, too few for a segment.
  auto copy = squiggle.Clone();
  EXPECT_EQ(static_cast<CRedlineSquigleElement&>(*copy).GetCurve().GetSegments().size(), 0u);  // 3 stored points
}

TEST(PolylineMarkupTest, PolygonsDrawByStyleAndHighlightsNeedThreePoints) {
  struct Row {
    RedlineDrawStyle style;
    bool selected;
    std::vector<std::string> calls;
  };
  // A hollow polygon is an outline and a solid one a fill. A hide area is a fill as well, and
  // gains an outline in a line style of its own once it is selected.
  const Row rows[] = {{kDrawHollow, false, {"DrawPolyLine"}},
                      {kDrawSolid, false, {"DrawPolygon"}},
                      {kDrawHighlight, false, {}},  // the recording renderer keeps no highlight fills
                      {kDrawHide, false, {"DrawPolygon"}},
                      {kDrawHide, true, {"DrawPolygon", "DrawPolyLine"}}};
  for (const Row& row : rows) {
    DrawingWorld world;
    auto polygon = MakeOn<CRedlinePolygonElement>(world, kRedlinePolygon, {{1, 1}, {20, 1}, {20, 20}});
    polygon->SetDrawStyle(row.style);
    if (row.selected) polygon->Select();
    world.Draw(*polygon);
    std::vector<std::string> names;
    for (const RecordedCall& call : world.renderer.GetCalls()) names.push_back(call.name);
    EXPECT_EQ(names, row.calls) << row.style;
    if (row.style == kDrawHide && row.selected) {
      EXPECT_EQ(world.renderer.GetCalls()[1].state.linestyleIndex, -3);
    }
  }
  // Two points: a closed outline whatever the style.
  DrawingWorld world;
  // Two points enclose no area, so the solid style is passed over; the flag on the recorded call
  // marks the outline as closed.
  auto thin = MakeOn<CRedlinePolygonElement>(world, kRedlinePolygon, {{1, 1}, {20, 1}});
  thin->SetDrawStyle(kDrawSolid);
  world.Draw(*thin);
  ASSERT_EQ(world.renderer.GetCalls().size(), 1u);
  EXPECT_TRUE(world.renderer.GetCalls()[0].flag);
  auto highlight = MakeOn<CRedlineHighlightElement>(world, kRedlineHighlight, {{1, 1}, {20, 1}});
  // The renderer keeps no highlight fills, so the calls could not show that nothing was drawn.
  // Bounds set by hand can: drawing would have replaced the 7.
  highlight->SetDeviceBounds(RECT{7, 7, 8, 8});
  world.Draw(*highlight);
  EXPECT_EQ(highlight->GetBounds().left, 7);
}

TEST(PolylineMarkupTest, LegacyRectangleCornersRunCounterClockwiseFromLowerLeft) {
  MarkupWorld world;
  auto polygon = MakeOn<CRedlinePolygonElement>(world, kRedlinePolygon, {});
  // The record gives the upper right corner first, so the corners must be sorted before they are
  // laid out.
  ASSERT_TRUE(polygon->ReadMrk(*Record("< RECT < EXT 10 5 0 0 > >"), 0));
  const DLPoint expected[4] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  ASSERT_EQ(polygon->GetPointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(polygon->GetPoints()[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(polygon->GetPoints()[i].y, expected[i].y) << i;
  }
  // A highlight record without any coordinates is refused.
  EXPECT_FALSE(MakeOn<CRedlineHighlightElement>(world, kRedlineHighlight, {})->ReadMrk(*Record("< HL >"), 0));
}

// How far the direction of p lies from the angle, in degrees (0 to 180).
float AngleFrom(const DLPoint& p, float degrees) {
  // atan2 gives -180 to 180 degrees, so after subtracting an angle of up to 360 the sum with 720
  // is still positive, as fmod needs. A direction of 10 against 350 gives 380, then 20.
  const float apart = std::fmod(std::atan2(p.y, p.x) * 57.29578f - degrees + 720.0f, 360.0f);
  // The shorter way round is taken, so that 0.02 and 359.98 both count as 0.02 apart.
  return std::min(apart, 360.0f - apart);
}

TEST(EllipseMarkupTest, LegacyArcSpans) {
  struct Row {
    std::string span;
    float start, middle, end;
  };
  // The first span runs through 0, so its middle is 0 and not 180. 90 and 450 are the same
  // direction, and all three points meet there. Without a span the arc goes nearly all the way
  // round; its middle, 179.995, is within the tolerance of 180.
  const Row rows[] = {{"< SPAN 350 10 >", 350, 0, 10}, {"< SPAN 90 450 >", 90, 90, 90}, {"", 0, 180, 359.99f}};
  for (const Row& row : rows) {
    MarkupWorld world;
    auto arc = MakeOn<CRedlineArcElement>(world, kRedlineArc, {});
    ASSERT_TRUE(arc->ReadMrk(*Record("< ARC < EXT 0 0 200 100 > " + row.span + " >"), 0));
    ASSERT_EQ(arc->GetPointCount(), 3);
    // The world image lies on the rays from the rectangle's centre at the angles.
    const float expected[3] = {row.start, row.middle, row.end};
    for (int i = 0; i < 3; ++i) {
      DLPoint placed;
      // GetPoint returns the point as placed by the matrix, unlike GetPoints, so it can be
      // measured from the rectangle's centre at (100, 50).
      arc->GetPoint(placed, i);
      EXPECT_LT(AngleFrom(DLPoint(placed.x - 100, placed.y - 50), expected[i]), 0.05f)
          << row.span << " point " << i;
    }
  }
}

TEST(EllipseMarkupTest, MatrixTravelsInXmlAndBoundsFollowIt) {
  MarkupWorld world;
  auto ellipse = MakeOn<CRedlineEllipseElement>(world, kRedlineEllipse, {{1, 0}, {-1, 0}, {0, 1}});
  DLMatrix wide;
  // The matrix turns the unit circle into an ellipse of radii 20 and 10 around (50, 30), so x runs
  // from 30 to 70 and y up to 40.
  wide.SetAffine(20, 0, 0, 10, 50, 30);
  ellipse->SetElementToWorldMatrix(wide);
  // A line width of zero keeps the bounds from being widened by the outline.
  ellipse->SetLineWidth(0.0f);
  DLRect bounds;
  ellipse->ComputeBounds(bounds);
  EXPECT_NEAR(bounds.minX, 30.0f, 1e-3);
  EXPECT_NEAR(bounds.maxX, 70.0f, 1e-3);
  EXPECT_NEAR(bounds.maxY, 40.0f, 1e-3);

  CXMLElement parent;
  ellipse->XmlWrite(parent);
  auto read = MakeOn<CRedlineEllipseElement>(world, kRedlineEllipse, {});
  ASSERT_TRUE(read->XmlRead(*parent.GetChild(0)));
  EXPECT_DOUBLE_EQ(read->GetElementToWorldMatrix()->m00(), 20.0);
  EXPECT_DOUBLE_EQ(read->GetElementToWorldMatrix()->m21(), 30.0);
  // The point comes back as stored, -1, and not as the world's 30. Points and matrix travel
  // separately, and points written already placed would be placed a second time by the matrix.
  EXPECT_FLOAT_EQ(read->GetPoints()[1].x, -1.0f);
  // An arc is an outline only, never a hide area or highlight.
  CRedlineArcElement arc;
  // The style is set to hide, yet the arc must go on counting as an ordinary outline.
  arc.SetDrawStyle(kDrawHide);
  EXPECT_FALSE(arc.IsHideArea());
  EXPECT_TRUE(arc.IsDrawnAsMarkup());
}

TEST(CloudMarkupTest, LegacyRectangleBumpSizeAndSimpleFlag) {
  MarkupWorld world;
  auto cloud = MakeOn<CRedlineCloudElement>(world, kRedlineCloud, {});
  // The record gives the outer rectangle, from (0, 0) to (100, 40). The polygon lies 4 units
  // inside it on each side, which leaves room for the bumps.
  ASSERT_TRUE(cloud->ReadMrk(*Record("< CLOUD < EXT 100 40 0 0 > >"), 0));
  const DLPoint expected[4] = {{4, 4}, {96, 4}, {96, 36}, {4, 36}};
  ASSERT_EQ(cloud->GetPointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(cloud->GetPoints()[i].x, expected[i].x);
    EXPECT_FLOAT_EQ(cloud->GetPoints()[i].y, expected[i].y);
  }
  // A cloud read from such a rectangle is marked simple, and its points cannot be edited.
  EXPECT_TRUE(cloud->IsSimple());
  EXPECT_FALSE(cloud->CanEditPoints());
  // Perimeter 248: bumps of 248 / 30; doubling the matrix doubles them.
  EXPECT_NEAR(cloud->GetWorldBumpSize(), 248.0f / 30.0f, 1e-4);
  DLMatrix doubled;
  doubled.SetAffine(2, 0, 0, 2, 0, 0);
  cloud->SetElementToWorldMatrix(doubled);
  EXPECT_NEAR(cloud->GetWorldBumpSize(), 2 * 248.0f / 30.0f, 1e-4);

  // The flag is read without regard to case, and a word other than true, such as yes, counts as
  // false. The text is put into the written element by hand, since the writer itself produces
  // lower case.
  for (const auto& [text, simple] : std::vector<std::pair<const char16_t*, bool>>{{u"TRUE", true}, {u"yes", false}}) {
    CXMLElement parent;
    cloud->XmlWrite(parent);
    CXMLElement& written = *parent.GetChild(0);
    EXPECT_EQ(Utf8(written.GetChildValue(u"Simple")), "true");
    written.FindChild(u"Simple")->SetValue(text);
    auto read = MakeOn<CRedlineCloudElement>(world, kRedlineCloud, {});
    read->XmlRead(written);
    EXPECT_EQ(read->IsSimple(), simple);
  }
  // The flag must be carried over by Clone as well, not just by the XML.
  EXPECT_TRUE(static_cast<CRedlineCloudElement&>(*cloud->Clone()).IsSimple());
}

TEST(CloudMarkupTest, TheSeedComesFromTheGuid) {
  DrawingWorld world;
  auto cloud = MakeOn<CRedlineCloudElement>(world, kRedlineCloud, {{10, 10}, {50, 10}, {50, 40}});
  GUID guid{};
  // Data1 alone is set, and the same number must reach the renderer as the markup hint, while the
  // cloud's outline arrives as a single polyline.
  guid.Data1 = 0x12345678;
  cloud->SetGuid(&guid);
  world.Draw(*cloud);
  const auto drawn = world.renderer.CallsNamed("DrawPolyLine");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].state.linestyleIndex, -7);
  EXPECT_EQ(world.renderer.GetMarkupHint(), 0x12345678);
}

TEST(GeometryGroupTest, HighlightRectanglesInARowMerge) {
  // Rectangles whose points 2 and 3 meet points 1 and 0 of the next one.
  struct Row {
    std::vector<int32_t> kinds, counts;
    size_t keptGeometries;
  };
  // Three highlight rectangles in a row become one. A geometry of another kind between them keeps
  // all three apart, and so does a count of five, even when the fifth point just repeats the
  // first.
  const Row rows[] = {{{4, 4, 4}, {4, 4, 4}, 1}, {{4, 2, 4}, {4, 4, 4}, 3}, {{4, 4}, {5, 5}, 2}};
  for (const Row& row : rows) {
    CRedlineGeometryGroupElement group;
    float x = 0;
    for (size_t g = 0; g < row.kinds.size(); ++g) {
      // Each rectangle starts where the last one ended: its right side, points 2 and 3, is the
      // left side, points 1 and 0, of the next.
      std::vector<DLPoint> points = {{x, 0}, {x, 10}, {x + 10, 10}, {x + 10, 0}};
      if (row.counts[g] == 5) points.push_back({x, 0});
      for (const DLPoint& p : points) group.AddPoint(p);
      group.AddGeometry(row.kinds[g], row.counts[g]);
      x += 10;
    }
    group.MergeAdjacentHighlightQuads();
    EXPECT_EQ(static_cast<size_t>(group.GetGeometryCount()), row.keptGeometries);
    if (row.keptGeometries == 1) {
      ASSERT_EQ(group.GetPointCount(), 4);
      // Three rectangles of width 10 leave one whose right side is at x 30.
      EXPECT_FLOAT_EQ(group.GetPoints()[2].x, 30.0f);
    }
  }
}

TEST(GeometryGroupTest, AFixedGroupIsLockedButWritesEveryProperty) {
  MarkupWorld world;
  auto group = MakeOn<CRedlineGeometryGroupElement>(world, kRedlineGeometryGroup, {{0, 0}, {10, 10}});
  group->AddGeometry(kGeometryPolyline, 2);
  CXMLElement source;
  group->XmlWrite(source);
  // The group was written unfixed, so the flag is put in by hand; capitals are accepted here, and
  // the group writes it back in lower case.
  source.GetChild(0)->SetAttribute(u"Fixed", u"TRUE");
  auto fixed = MakeOn<CRedlineGeometryGroupElement>(world, kRedlineGeometryGroup, {});
  ASSERT_TRUE(fixed->XmlRead(*source.GetChild(0)));
  EXPECT_TRUE(fixed->IsFixed());
  // A fixed group yields no copy, so a caller of Clone has to be ready for null.
  EXPECT_EQ(fixed->Clone(), nullptr);
  EXPECT_FALSE(fixed->IsCopyable());
  // The lock is not the same for every setter: the line width is refused, while the colour is
  // still taken.
  fixed->SetLineWidth(9.0f);
  EXPECT_NE(fixed->GetLineWidth(), 9.0f);
  fixed->SetColor(DLColor(1, 2, 3));
  EXPECT_TRUE(*fixed->GetColor() == DLColor(1, 2, 3));
  // The move must have no effect: point 1 stays at x 10 and does not go to 15.
  fixed->Move(5, 5);
  DLPoint moved;
  fixed->GetPoint(moved, 1);
  EXPECT_FLOAT_EQ(moved.x, 10.0f);
  CXMLElement written;
  fixed->XmlWrite(written);
  // The width that cannot be changed is written all the same.
  EXPECT_FALSE(written.GetChild(0)->GetAttributeValue(u"linewidth").GetLength() == 0);
  EXPECT_EQ(Utf8(written.GetChild(0)->GetAttributeValue(u"Fixed")), "true");
  EXPECT_EQ(fixed->GetMask(), 0xC04u);
}

TEST(GeometryGroupTest, CountsPastThePointsDrawOnlyWhatExists) {
  DrawingWorld world;
  // There are three points for counts of 2, 50 and 7. The first polyline takes two, which leaves
  // one for the rest: two outlines are recorded, the second with a single point, and one hit area.
  auto group = MakeOn<CRedlineGeometryGroupElement>(world, kRedlineGeometryGroup, {{0, 0}, {10, 10}, {20, 0}});
  group->AddGeometry(kGeometryPolyline, 2);
  group->AddGeometry(kGeometryInvisiblePolygon, 50);
  group->AddGeometry(kGeometryPolyline, 7);
  world.Draw(*group);
  const auto lines = world.renderer.CallsNamed("DrawPolyLine");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].points.size(), 1u);
  EXPECT_EQ(lines[1].state.linestyleIndex, -6);
  EXPECT_EQ(world.renderer.CallsNamed("HitMapPolygon").size(), 1u);
  // An unknown kind name reads as a polyline; a child of another name uses up its index.
  CXMLElement parent;
  group->XmlWrite(parent);
  CXMLElement& list = *parent.GetChild(0)->FindChild(u"GeometryList");
  list.GetChild(0)->FindChild(u"Type")->SetValue(u"squares");
  list.GetChild(1)->SetName(u"Other");
  // The list now announces nine geometries but has three children, one of them renamed, so two
  // must be read.
  list.SetAttribute(u"geometrycount", u"9");
  auto read = MakeOn<CRedlineGeometryGroupElement>(world, kRedlineGeometryGroup, {});
  read->XmlRead(*parent.GetChild(0));
  ASSERT_EQ(read->GetGeometryCount(), 2);
  EXPECT_EQ(read->GetGeometryKind(0), kGeometryPolyline);
  // The renamed child leaves no gap, and the third one becomes geometry 1. Its count is kept as
  // written, 7, although the group has three points; the cut to the points that exist is made when
  // drawing.
  EXPECT_EQ(read->GetGeometryPointCount(1), 7);
}

}  // namespace
