// The blockout (redaction area): what stays visible past its peek-throughs, the text it covers,
// burning it in, its preview colours, its reason label and its XML element.
#include <gtest/gtest.h>

#include <cmath>

#include "MarkupWorld.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "foundation/Settings.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "render/DisplayListAppServices.h"
#include "render/RecordingRenderer.h"
#include "render/ZODViewState.h"

using namespace OXU;
using namespace markuptest;

namespace {

// Words of a page, each a point with its character range; a word lies in a quadrilateral when
// its point does.
struct PageWords : IRedlinePageTextSource {
  struct Word {
    DLPoint at;
    // Both ends belong to the range: 0 to 3 is four characters.
    int first, last;
  };
  std::vector<Word> words;
  std::vector<std::pair<int, int>> removed;
  // -1 means that no burn-in was asked for, which differs from a burn-in with 0 points.
  int burnOutline = -1, burnPeek = -1;
  bool removable = true;
  std::vector<ZODTextHighlight> highlights;

  // Counts the edges crossed to the right of the point; an odd number means inside. Edges with
  // both ends on the same side of p.y are skipped, which also keeps horizontal edges from dividing
  // by zero. For (15, 45) in the rectangle (10, 40) to (40, 50), the edge at x = 40 is crossed and
  // the one at x = 10 is not, so the point is inside.
  static bool Inside(const DLPoint* q, const DLPoint& p) {
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
      if ((q[i].y > p.y) == (q[j].y > p.y)) continue;
      if (p.x < q[j].x + (p.y - q[j].y) * (q[i].x - q[j].x) / (q[i].y - q[j].y)) inside = !inside;
    }
    return inside;
  }
  bool LoadPageText(int) override { return true; }
  // The point count is ignored and four points are read, so the caller must pass one quadrilateral
  // at a time. Matches are appended in the order of the words, without clearing the list.
  void FindTextInPolygon(const DLPoint* points, int, int page, std::vector<RedlinePageTextItem>& out) override {
    for (const Word& word : words)
      if (Inside(points, word.at)) out.push_back({page, word.first, word.last, 0});
  }
  void GetTextOfRange(int, DLString& text, int first, int last) override {
    for (int i = first; i <= last; ++i) text += u"x";
  }
  // The range is noted even when the answer is a refusal, so the removed list holds attempts and
  // not successes.
  bool RemoveTextRange(int, int first, int last) override {
    removed.emplace_back(first, last);
    return removable;
  }
  bool BurnInBlockout(int, const DLPoint*, int outline, int peek, bool& raster, bool& vector,
                      const DLColor&) override {
    burnOutline = outline;
    burnPeek = peek;
    raster = false;
    vector = true;
    return true;
  }
  void DrawTextHighlights(ZODRenderer&, int, const std::vector<ZODTextHighlight>& records, bool) override {
    highlights = records;
  }
};

// Pen widths and colours pass through unchanged, so the colours a test sees come from the blockout
// and its settings alone.
struct Settings : CDisplayListAppServices {
  CSettings settings;
  CSettings* GetSettings() override { return &settings; }
  void SelectPenMapping(const DLString*) override {}
  float MapPenWidth(const DLColor*, float millimetres) override { return millimetres; }
  void MapPenColor(DLColor*) override {}
  void MapBrushColor(DLColor*) override {}
  void MapMonochromeRasterColor(DLColor*) override {}
  bool GetDefaultPrinterName(DLString*) override { return false; }
  DLString GetLabel(int) override { return DLString(); }
};

// Records the area fill and the label a blockout draws.
struct BlockoutRenderer : RecordingRenderer {
  struct Fill {
    // The -1 counts let a test tell that no fill was drawn.
    int outline = -1, peek = -1;
    DLColor colour, edgeColour;
    bool edge = false, translucent = false;
  } fill;
  DLString label;
  float labelSize = 0.0f;

  void FillQuadRegion(const DLPoint*, int included, int excluded, uint8_t r, uint8_t g, uint8_t b, bool frame,
                      uint8_t fr, uint8_t fg, uint8_t fb, DLRect*, bool blend) override {
    fill = {included, excluded, DLColor(r, g, b), DLColor(fr, fg, fb), frame, blend};
  }
  void DrawContrastLabel(bool, float height, const DLString*, const DLString* text, const DLPoint*, const float*,
                         const DLColor*, bool, const DLColor*, bool, bool, bool) override {
    label = *text;
    labelSize = height;
  }
};

struct BlockoutWorld {
  BlockoutWorld() {
    world.document.SetPageTextSource(&words);
    world.page.SetBasePageKnown(true);
    // Page and device have the same size, 100 by 60, so one page unit is one device pixel.
    const DLRect page = DLRect::FromBounds(0, 0, 100, 60);
    const RECT device{0, 0, 100, 60};
    view.UpdateTransform(&page, &device);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, &app);
    const DLColor white(255, 255, 255);
    renderer.SetBackgroundColor(&white);
  }
  ~BlockoutWorld() {
    // Markups are unregistered in the destructor's body, while the world, the words and the
    // renderer they may refer to still exist.
    for (auto& markup : markups) markup->Unregister();
  }
  CRedlineBlockoutElement& Make(std::initializer_list<DLPoint> outline) {
    // The number grows with the list, giving each markup of a world a different one: 10, 11 and so
    // on. The list holds pointers, so a returned reference stays valid when later markups are
    // added.
    markups.push_back(world.Make(kRedlineBlockout, static_cast<uint8_t>(10 + markups.size())));
    auto& blockout = static_cast<CRedlineBlockoutElement&>(*markups.back());
    for (const DLPoint& p : outline) blockout.AddPoint(p);
    blockout.UpdatePeekThrough();
    return blockout;
  }
  void Draw(CRedlineBlockoutElement& blockout) {
    blockout.BeginRender(renderer);
    blockout.Draw(&renderer, 1.0f);
    blockout.EndRender(renderer);
  }

  MarkupWorld world;
  PageWords words;
  Settings app;
  ZODViewState view;
  BlockoutRenderer renderer;
  std::vector<std::unique_ptr<CRedlineElement>> markups;
};

// The corners run around the rectangle; a crossed order would describe a bow tie, not a rectangle.
std::vector<DLPoint> RectPoints(float x0, float y0, float x1, float y1) {
  return {DLPoint(x0, y0), DLPoint(x1, y0), DLPoint(x1, y1), DLPoint(x0, y1)};
}

TEST(BlockoutMarkupTest, APeekThroughHidesTheBlockoutOnlyWhenItCoversItWhole) {
  BlockoutWorld w;
  CRedlineBlockoutElement& b = w.Make({{10, 10}, {50, 10}, {50, 20}, {10, 20}});
  EXPECT_TRUE(b.IsVisible());
  // Covers x 10 to 30 of a blockout that reaches from 10 to 50, so the right half remains.
  const auto half = RectPoints(10, 10, 30, 20);
  b.AddPeekThrough(half.data());
  EXPECT_TRUE(b.IsVisible());
  b.RemoveLastPeekThrough();
  const auto whole = RectPoints(5, 5, 55, 25);
  b.AddPeekThrough(whole.data());
  EXPECT_FALSE(b.IsVisible());
  EXPECT_TRUE(b.IsHidden());
  // The record is reset to -1 first, so that the check after drawing can only pass if no fill
  // arrived.
  w.renderer.fill = {};
  w.Draw(b);
  EXPECT_EQ(w.renderer.fill.outline, -1);  // nothing drawn

  // Two peek-throughs that meet cover it together.
  b.RemoveLastPeekThrough();
  // Each one alone leaves part of the blockout: the left ends at x = 30, where the right begins.
  // Only a test of their union finds the blockout covered.
  const auto left = RectPoints(5, 5, 30, 25), right = RectPoints(30, 5, 55, 25);
  b.AddPeekThrough(left.data());
  b.AddPeekThrough(right.data());
  EXPECT_FALSE(b.IsVisible());

  // A long thin blockout turned by 30 degrees, which a sampling grid misses, stays.
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
  // Turns a point about the origin; 0.5235988 is 30 degrees in radians. The strip is 1000 long and
  // 3 wide.
  const auto turned = [&](float x, float y) { return DLPoint(x * c - y * s, x * s + y * c); };
  CRedlineBlockoutElement& thin = w.Make({turned(0, 0), turned(1000, 0), turned(1000, 3), turned(0, 3)});
  EXPECT_TRUE(thin.IsVisible());
  EXPECT_FALSE(thin.IsHidden());
  EXPECT_TRUE(thin.ApplyRedaction(0));
  EXPECT_EQ(w.words.burnOutline, 4);
}

TEST(BlockoutMarkupTest, CoversTheTextOutsideItsPeekThroughsAndBurnsItIn) {
  BlockoutWorld w;
  // Two lines of two words; the blockout's two rectangles cover one line each, a peek-through
  // keeps the first word of the first line.
  w.words.words = {{{15, 45}, 0, 3}, {{35, 45}, 5, 8}, {{15, 25}, 10, 13}, {{35, 25}, 15, 18}};
  CRedlineBlockoutElement& b = w.Make({{10, 40}, {40, 40}, {40, 50}, {10, 50}, {10, 20}, {40, 20}, {40, 30}, {10, 30}});
  const auto peek = RectPoints(12, 42, 20, 48);
  b.AddPeekThrough(peek.data());
  std::vector<int32_t> starts, ends;
  b.CollectCoveredText(starts, ends);
  EXPECT_EQ(starts, (std::vector<int32_t>{5, 10, 15}));
  EXPECT_EQ(ends, (std::vector<int32_t>{8, 13, 18}));

  EXPECT_TRUE(b.ApplyRedaction(0));
  EXPECT_TRUE(b.IsApplied());
  // The later range goes first, so that the earlier indexes stay right.
  EXPECT_EQ(w.words.removed, (std::vector<std::pair<int, int>>{{15, 18}, {10, 13}, {5, 8}}));
  // Two rectangles give 8 outline points; the peek-through's 4 are counted apart from them.
  EXPECT_EQ(w.words.burnOutline, 8);
  EXPECT_EQ(w.words.burnPeek, 4);

  // What cannot be removed leaves the blockout a proposal.
  CRedlineBlockoutElement& other = w.Make({{10, 40}, {40, 40}, {40, 50}, {10, 50}});
  w.words.removable = false;
  EXPECT_FALSE(other.ApplyRedaction(0));
  EXPECT_FALSE(other.IsApplied());
  // Three points make no quadrilateral. Text removal is allowed again before the call, so the
  // refusal comes from the shape.
  CRedlineBlockoutElement& tooFew = w.Make({{10, 40}, {40, 40}, {40, 50}});
  w.words.removable = true;
  EXPECT_FALSE(tooFew.ApplyRedaction(0));
}

TEST(BlockoutMarkupTest, PreviewColoursFollowTheOpacityAndTheEdgeFollowsTheColour) {
  struct Row {
    const char16_t* opacity;
    DLColor blockout;
    DLColor highlight;
    bool edge;
    DLColor edgeColour;
  };
  // The highlight is the blockout's colour thinned over white: black gives 223, about 7/8 of 255,
  // at opacity 0.25 and 191, about 3/4, at 0.8. At 0.25 no edge is drawn although it is switched
  // on below. The edge of a red blockout is darker than its fill, 170 being two thirds of 255.
  const Row rows[] = {{u"0.25", DLColor(0, 0, 0), DLColor(223, 223, 223), false, DLColor(0, 0, 0)},
                      {u"0.8", DLColor(0, 0, 0), DLColor(191, 191, 191), true, DLColor(0, 0, 0)},
                      {u"0.8", DLColor(255, 0, 0), DLColor(255, 191, 191), true, DLColor(170, 0, 0)}};
  for (const Row& row : rows) {
    // A new world for each row keeps the settings and recorded drawing of one row from reaching
    // the next.
    BlockoutWorld w;
    w.app.settings.SetString(1, 86, row.opacity);
    w.words.words = {{{15, 45}, 0, 3}};
    CRedlineBlockoutElement& b = w.Make({{10, 40}, {40, 40}, {40, 50}, {10, 50}});
    b.SetBlockoutColor(row.blockout);
    b.SetBlockoutEdge(true);
    w.Draw(b);
    ASSERT_EQ(w.words.highlights.size(), 1u);
    EXPECT_TRUE(w.words.highlights[0].colour == row.highlight);
    EXPECT_EQ(w.renderer.fill.edge, row.edge);
    EXPECT_TRUE(w.renderer.fill.edgeColour == row.edgeColour);
    EXPECT_TRUE(w.renderer.fill.translucent);
  }
}

TEST(BlockoutMarkupTest, ReasonLabelsAreNumberedAndCutToTheirRoom) {
  BlockoutWorld w;
  w.world.document.SetRedactionLabelMode(3);
  CRedlineBlockoutElement& b = w.Make({{10, 10}, {90, 10}, {90, 40}, {10, 40}});
  b.SetComment(u"R");
  b.SetReasonNumber(7);
  // Numbering is switched on in the renderer; the blockout only carries its number, which then
  // goes in front of the comment.
  w.renderer.SetNumberingReasons(true);
  w.Draw(b);
  EXPECT_EQ(Utf8(w.renderer.label), "7 - R");

  // A reason far wider than a narrow blockout keeps a character and ends in dots.
  w.renderer.SetNumberingReasons(false);
  // The blockout is only 0.05 units wide, too narrow for even one character, yet the label is
  // shortened and not left out.
  CRedlineBlockoutElement& narrow = w.Make({{10, 10}, {10.05f, 10}, {10.05f, 40}, {10, 40}});
  narrow.SetComment(u"Personal information of a third party");
  w.Draw(narrow);
  EXPECT_EQ(Utf8(w.renderer.label), "P...");
}

// The reason label takes the largest free part of the blockout, beside its peek-throughs.
TEST(BlockoutMarkupTest, ReasonLabelRoomIsBesideThePeekThroughs) {
  BlockoutWorld w;
  CRedlineBlockoutElement& b = w.Make({{10, 10}, {90, 10}, {90, 50}, {10, 50}});
  // Takes the left half, x 10 to 50. What remains is x 50 to 90 and y 10 to 50, so the label's
  // centre is (70, 30) and its room 40 by 40.
  const auto left = RectPoints(10, 10, 50, 50);
  b.AddPeekThrough(left.data());
  EXPECT_NEAR(b.GetLabelCenter().x, 70, 0.01);
  EXPECT_NEAR(b.GetLabelCenter().y, 30, 0.01);
  EXPECT_NEAR(b.GetLabelWidth(), 40, 0.01);
  EXPECT_NEAR(b.GetLabelHeight(), 40, 0.01);
}

TEST(BlockoutMarkupTest, XmlKeepsPeekThroughCountsWithinThePoints) {
  struct Row {
    const char16_t* count;
    int points;
    int expected;
  };
  // A count is limited to the points present and rounded down to whole groups of four: 7 becomes
  // 4, 100 with 8 points becomes 8, and -4 becomes 0. With 10 points a count of 8 stands, leaving
  // 2 for the outline. Hexadecimal text such as 0x4 is accepted too.
  const Row rows[] = {{u"4", 8, 4}, {u"0x4", 8, 4}, {u"7", 8, 4}, {u"100", 8, 8}, {u"-4", 8, 0}, {u"8", 10, 8}};
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf8(DLString(row.count)));
    DLString xml(u"<Blockout><NumPeekThroughPoints>");
    xml += row.count;
    xml += u"</NumPeekThroughPoints><PointList pointcount=\"";
    xml += DLString(row.points);
    xml += u"\">";
    for (int i = 0; i < row.points; ++i) xml += u"<Point><x>1</x><y>1</y></Point>";
    xml += u"</PointList><LogNote>checked</LogNote></Blockout>";
    CXMLTree tree;
    ASSERT_TRUE(tree.ReadString(xml));
    CRedlineBlockoutElement b;
    ASSERT_TRUE(b.XmlRead(tree));
    EXPECT_EQ(b.GetPeekThroughPointCount(), row.expected);
    EXPECT_GE(b.GetOutlinePointCount(), 0);
    EXPECT_EQ(Utf8(b.GetLogNote()), "checked");
    // The XML names no colour, so this is the grey a blockout has by default.
    EXPECT_TRUE(*b.GetColor() == DLColor(64, 64, 64));
  }

  BlockoutWorld w;
  CRedlineBlockoutElement& b = w.Make({{10, 10}, {50, 10}, {50, 20}, {10, 20}});
  const auto peek = RectPoints(12, 12, 20, 18);
  b.AddPeekThrough(peek.data());
  b.SetLogNote(u"note");
  CXMLTree document;
  document.SetName(u"Elements");
  b.XmlWrite(document);
  // The blockout adds itself as a child of the element it is given, so its own values are found
  // one level down.
  const CXMLElement& written = *document.GetChild(0);
  EXPECT_EQ(Utf8(written.GetChildValue(u"NumPeekThroughPoints")), "4");
  EXPECT_EQ(Utf8(written.GetChildValue(u"LogNote")), "note");
  CRedlineBlockoutElement copy;
  copy.XmlRead(written);
  // Outline and peek-through points share one list: 4 + 4 = 8. The separate count is what lets a
  // reader split them again.
  EXPECT_EQ(copy.GetPointCount(), 8);
  EXPECT_EQ(copy.GetPeekThroughPointCount(), 4);
}

}  // namespace
