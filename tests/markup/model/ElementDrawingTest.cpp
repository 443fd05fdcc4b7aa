// What markups set on a renderer around their drawing, restoring the picture under a markup,
// the measured texts, and what pages collect from their markups.
#include <gtest/gtest.h>

#include "MarkupWorld.h"
#include "raster/ColorRasterImage.h"
#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

using namespace OXU;
using namespace markuptest;

namespace {

TEST(RedlineElementDrawingTest, SetupRendererGivesThePenOfTheMarkup) {
  MarkupWorld world;  // page height 60: a line width of 1 is one unit
  FakeMeasureCategory category;
  struct Row {
    RedlineLineStyle style;
    int index;
  };
  // Each line style has its own negative index, and a value outside the known styles, such as 9,
  // is drawn as solid.
  for (const Row& row : {Row{kLineSolid, -1}, Row{kLineDot, -3}, Row{kLineDash, -2}, Row{kLineDashDot, -4},
                         Row{static_cast<RedlineLineStyle>(9), -1}}) {
    auto line = world.Make(kRedlineLine, 1);
    line->SetLineWidth(2.0f);
    line->SetLineStyle(row.style);
    line->SetColor(DLColor(200, 10, 20));
    RecordingRenderer renderer;
    line->SetupRenderer(renderer, 1.5f);
    line->Unregister();
    const ZODRenderState& state = renderer.GetRenderState();
    // The width of 2 times the scale of 1.5 passed to SetupRenderer gives a pen of 3.
    EXPECT_FLOAT_EQ(state.penWidth, 3.0f);
    EXPECT_EQ(state.linestyleIndex, row.index);
    EXPECT_EQ(state.linestyleScaleMethod, 1);
    EXPECT_EQ(state.endcapStart, 2);
    EXPECT_EQ(state.joinStyle, 0);
    EXPECT_TRUE(state.requestedPenColor == DLColor(200, 10, 20));
  }
  // Measurements draw in their category's colour.
  auto measure = world.Make(kRedlineMeasureLine, 2);
  measure->SetMeasureCategory(&category);
  RecordingRenderer renderer;
  measure->SetupRenderer(renderer, 1.0f);
  // The category's colour is used although no colour was set on the markup itself.
  EXPECT_TRUE(renderer.GetRenderState().requestedPenColor == category.color);
  measure->Unregister();
}

TEST(RedlineElementDrawingTest, RenderBracketsPushTheElementMatrix) {
  auto line = CreateRedlineElement(kRedlinePolyline);
  // A move puts a shift into the markup's own matrix and leaves the scale alone, which is why the
  // m00 entries can be compared below.
  line->Move(5, 0);
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
  const RECT device{0, 0, 200, 200};
  view.UpdateTransform(&page, &device);
  RecordingRenderer renderer;
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  // BeginRender pushes one matrix on the view and EndRender must take it off again, or the markups
  // drawn afterwards would be shifted too.
  line->BeginRender(renderer);
  EXPECT_EQ(view.GetMatrixDepth(), 1u);
  EXPECT_DOUBLE_EQ(line->GetLastViewMatrix().m00(), view.GetPageToDevice().m00());
  line->EndRender(renderer);
  EXPECT_EQ(view.GetMatrixDepth(), 0u);
}

// A renderer that drew the markup and keeps the page's picture behind it.
class RestoringRenderer : public RecordingRenderer {
 public:
  // Any markup counts as drawn, at index 0, so the restoring goes ahead without a real drawing
  // pass.
  int FindDrawnMarkup(const CRedlineElement*) override { return 0; }
  CRasterImage* GetBackgroundImage() override { return back; }
  CRasterImage* back = nullptr;
};

TEST(RedlineElementDrawingTest, RestoreBackgroundCopiesTheBoundsWithAMargin) {
  MarkupWorld world;
  auto line = world.Make(kRedlineLine, 1);
  line->SetLineWidth(0.0f);
  // With 12 pixels added, x 40 to 50 becomes 28 to 62 and y 10 to 20 becomes -2 to 32. The right
  // and lower edges are exclusive, and the part above row 0 is cut off.
  line->SetDeviceBounds(RECT{40, 10, 50, 20});  // device rows run downwards
  CColorRasterImage back, target;
  back.SetColorDepth(24);
  target.SetColorDepth(24);
  ASSERT_TRUE(back.Create(100, 80) && target.Create(100, 80));
  back.Fill(RGB(255, 0, 0));
  target.Fill(RGB(0, 0, 255));
  ZODViewState view;
  RestoringRenderer renderer;
  renderer.back = &back;
  // Begin hands over the target and the view, so it must come before the background is restored.
  renderer.Begin(nullptr, &target, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  line->RestoreBackground(renderer);
  line->Unregister();
  // Restored with a margin of 12 pixels: device x 28..61 and y up to 31 (memory rows 48..79).
  const auto red = [&](int x, int deviceY) {
    // The image keeps its bottom row first, so device row 0 is memory row 79 of the 80.
    const uint8_t* pixel = target.GetBits() + (79 - deviceY) * target.GetStride() + 3 * x;  // B, G, R
    return pixel[2] == 255 && pixel[0] == 0;
  };
  EXPECT_TRUE(red(28, 0));
  EXPECT_TRUE(red(61, 31));
  EXPECT_FALSE(red(27, 10));
  EXPECT_FALSE(red(62, 10));
  EXPECT_FALSE(red(40, 32));
}

// A polygon whose area and length are told by the test.
class MeasuredPolygon : public CRedlineElement {
 public:
  MeasuredPolygon() : CRedlineElement(kRedlineMeasurePolygon, u"MeasurePolygon") {}
  // The base class runs first, so that the value set by the test is the one that remains.
  void RecomputeArea() override {
    CRedlineElement::RecomputeArea();
    rawArea_ = area;
  }
  void RecomputeLength() override {
    CRedlineElement::RecomputeLength();
    rawLength_ = 4.0;
  }
  double area = 0.0;
};

TEST(RedlineElementDrawingTest, MeasuredTexts) {
  FakeMeasureHost host;  // outlives the document, which tells it when it goes
  MarkupWorld world;
  FakeMeasureCategory category;
  world.changemarks.callback = &host;
  // The polygon is declared after the world and the category it refers to, so it is destroyed
  // before them.
  MeasuredPolygon polygon;
  polygon.SetOwner(&world.page);
  polygon.SetMeasureScale(2.0);
  polygon.SetMeasureCategory(&category);

  bool unset = false;
  // An area of zero counts as not yet measured: the text is a placeholder and the flag is set.
  EXPECT_EQ(Utf8(polygon.GetAreaText(unset)), " ... ");
  EXPECT_TRUE(unset);
  polygon.area = 3.0;
  // The computed area is cached, so a changed source value shows only after the cache is dropped.
  polygon.InvalidateCache();
  // An area scales with the square of the measure scale: 3 times 2 times 2 is 12. A length scales
  // once, so 4 becomes 8 further down.
  EXPECT_EQ(Utf8(polygon.GetAreaText(unset)), " 12 ft ");
  EXPECT_FALSE(unset);
  EXPECT_EQ(host.unitSettings, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  polygon.SetInvertMeasurements(true);
  // Inverting makes the area negative, while the length text below still shows a positive 8.
  EXPECT_DOUBLE_EQ(polygon.GetArea(), -12.0);

  EXPECT_EQ(Utf8(polygon.GetLengthText()), " 8 ft ");
  host.formats = false;
  // The formatted text is cached as well; without this call the earlier " 8 ft " could be returned
  // although the host now declines to format.
  polygon.InvalidateCache();
  EXPECT_EQ(Utf8(polygon.GetLengthText()), " fallback 8 ");
  // Once the markup is deleted, its length is 0 and its area text is the placeholder again,
  // whatever raw values the overrides supply.
  polygon.Delete();
  polygon.InvalidateCache();
  EXPECT_DOUBLE_EQ(polygon.GetLength(), 0.0);
  EXPECT_EQ(Utf8(polygon.GetAreaText(unset)), " ... ");
}

TEST(RedlineElementDrawingTest, HyperlinkAreasAndCoveredText) {
  struct Text : IRedlinePageTextSource {
    bool LoadPageText(int page) override {
      loaded = page;
      return true;
    }
    void FindTextInPolygon(const DLPoint* points, int count, int page, std::vector<RedlinePageTextItem>& out) override {
      corners.assign(points, points + count);
      out.push_back({page, 10, 14, 0});
    }
    int loaded = -1;
    std::vector<DLPoint> corners;
  } text;
  MarkupWorld world;
  world.document.SetPageTextSource(&text);
  // The page has index 2, so the number passed to the text source can be told apart from a default
  // of 0.
  ZODRedlinePage third(&world.document, 2);
  auto marked = world.Make(kRedlineHighlight, 1, &third);
  marked->AddPoint(DLPoint(1, 2));
  marked->AddPoint(DLPoint(5, 8));
  std::vector<int32_t> starts, ends;
  // The two points span a box, which is handed over as four corners: corner 1 is still at y 2, and
  // corner 2 lies at x 5, opposite the start.
  marked->CollectCoveredText(starts, ends);
  EXPECT_EQ(text.loaded, 2);
  ASSERT_EQ(text.corners.size(), 4u);
  EXPECT_FLOAT_EQ(text.corners[2].x, 5.0f);
  EXPECT_FLOAT_EQ(text.corners[1].y, 2.0f);
  EXPECT_EQ(starts, std::vector<int32_t>{10});
  EXPECT_EQ(ends, std::vector<int32_t>{14});

  std::vector<RedlineHyperlinkArea> links;
  marked->CollectHyperlinks(links);
  // A markup without a hyperlink adds no area.
  EXPECT_TRUE(links.empty());
  marked->SetHyperlink(u"https://example.org/");
  marked->CollectHyperlinks(links);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_FLOAT_EQ(links[0].bounds.maxY, 8.0f);
  marked->Delete();
  marked->CollectHyperlinks(links);
  // The list is added to and not cleared, so a size still at 1 shows that the deleted markup
  // contributed nothing.
  EXPECT_EQ(links.size(), 1u);
  marked->Unregister();
}

}  // namespace
