/*
 * Feeds clips and drawing calls to a clip collector and checks its two answers: whether something
 * was drawn since the last clip change, and whether that drawing needs the clip. A region is
 * unlimited, a rectangle or complex, and the effective region joins the current one with a saved
 * global one. Drawing is tested against a rectangle by its extent, while a complex region makes it
 * need clipping outright. Since clip changes reset the answers, the order of clip and draw calls
 * decides what a test sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/FixedFontManager.h"
#include "render/ZODClipCollector.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

std::vector<DLPoint> Square(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Starts drawing at construction and shortens the calls, so a test reads as a list of clips and
// shapes.
struct Collector : ZODClipCollector {
  Collector() { BeginDraw(nullptr); }
  void Clip(int operation, const std::vector<DLPoint>& points) {
    ModifyClipRegion(operation, static_cast<int>(points.size()), points.data());
  }
  void Line(DLPoint a, DLPoint b) { DrawLineSegment(&a, &b, nullptr); }
  // A path of the figures, ended as a clip with the operation.
  void ClipPath(const std::vector<std::vector<DLPoint>>& figures, ClipOperation operation) {
    // The pathifier belongs to the collector. The path is begun as a clip path, each figure is
    // closed, and the operation takes effect when the path ends.
    CPathifier& path = *GetPathifier();
    path.BeginPath(nullptr, true);
    for (const auto& figure : figures) {
      for (const DLPoint& p : figure) path.AddPoint(p);
      path.EndFigure(true);
    }
    path.EndPath(false, false, true, operation);
  }
};

// Operation numbers for ModifyClipRegion; clip paths take the ClipOperation enum instead.
constexpr int kSet = 0, kAnd = 2, kXor = 4;

TEST(ClipCollector, DrawingInsideARectangleNeedsNoClipAndDrawingAcrossItDoes) {
  Collector c;
  c.Line({0, 0}, {100, 100});
  EXPECT_TRUE(c.IsDrawn());
  EXPECT_FALSE(c.NeedsClip());  // no clip yet
  // Setting the clip also forgets the line drawn before it, so IsDrawn starts again from false.
  c.Clip(kSet, Square(0, 0, 10, 10));
  ASSERT_TRUE(c.GetEffectiveRegion().IsRect());
  EXPECT_FALSE(c.IsDrawn());
  c.Line({1, 1}, {9, 9});
  EXPECT_TRUE(c.IsDrawn());
  EXPECT_FALSE(c.NeedsClip());
  // Ends at x 10.5, half a unit past the right edge at 10, which is enough to need the clip.
  c.Line({1, 1}, {10.5f, 9});
  EXPECT_TRUE(c.NeedsClip());
  // Any clip change clears both flags.
  c.PushClipRegion();
  EXPECT_FALSE(c.IsDrawn() || c.NeedsClip());
}

TEST(ClipCollector, LineGroupPairsAreTestedOneByOne) {
  Collector c;
  c.Clip(kSet, Square(0, 0, 10, 10));
  // The first pair stays inside the clip; the second runs from x 3 to 12 and crosses the edge at
  // 10. A count of 2 therefore tests just the harmless pair.
  const DLPoint pairs[5] = {{1, 1}, {2, 2}, {3, 3}, {12, 3}, {50, 50}};
  c.DrawLineGroup(pairs, 2, nullptr);
  EXPECT_FALSE(c.NeedsClip());
  c.DrawLineGroup(pairs, 5, nullptr);  // the odd last point has no partner
  EXPECT_TRUE(c.NeedsClip());
}

TEST(ClipCollector, RegionsCombineAsTheTableSays) {
  struct Case {
    const char* what;
    std::vector<DLPoint> first;
    int operation;
    std::vector<DLPoint> second;
    bool unlimited, rect;
  } cases[] = {
      {"a turned square is complex", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, kSet, {}, false, false},
      {"touching rectangles AND to complex", Square(0, 0, 10, 10), kAnd, Square(10, 0, 20, 10), false, false},
      {"overlapping rectangles AND to their overlap", Square(0, 0, 10, 10), kAnd, Square(5, 0, 20, 10), false, true},
      {"a rectangle XOR itself is no clip", Square(0, 0, 10, 10), kXor, Square(0, 0, 10, 10), true, false},
      {"five points closing on the first", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, kSet, {}, false, true},
  };
  for (const Case& k : cases) {
    Collector c;
    c.Clip(kSet, k.first);
    // An empty second polygon means the case ends with the first clip. Rectangles that merely
    // touch share no area, and the result counts as complex rather than as a rectangle of zero
    // width.
    if (!k.second.empty()) c.Clip(k.operation, k.second);
    EXPECT_EQ(c.GetCurrentRegion().IsUnlimited(), k.unlimited) << k.what;
    EXPECT_EQ(c.GetCurrentRegion().IsRect(), k.rect) << k.what;
  }
  Collector overlap;
  overlap.Clip(kSet, Square(0, 0, 10, 10));
  overlap.Clip(kAnd, Square(5, 0, 20, 10));
  EXPECT_FLOAT_EQ(overlap.GetCurrentRegion().GetRect().minX, 5.0f);
  EXPECT_FLOAT_EQ(overlap.GetCurrentRegion().GetRect().maxX, 10.0f);
}

TEST(ClipCollector, ComplexClipsMakeEveryDrawingNeedClipping) {
  Collector c;
  c.Clip(kSet, {{5, 0}, {10, 5}, {5, 10}, {0, 5}});
  // The centre of the turned square, inside its outline: the point still needs the clip because a
  // complex region is not examined any closer.
  const DLPoint p(5, 5);
  c.DrawPoint(&p, nullptr, 1, 0, nullptr);
  EXPECT_TRUE(c.NeedsClip());
}

TEST(ClipCollector, GlobalAndCurrentRectanglesThatMissMakeAComplexEffectiveClip) {
  Collector c;
  c.Clip(kSet, Square(0, 0, 10, 10));
  c.SaveGlobalClip();
  // The saved global square ends at 10 and the new one starts at 20, so no common rectangle
  // exists. Once the global clip is released, the current square alone is effective and a
  // rectangle again.
  c.Clip(kSet, Square(20, 20, 30, 30));
  EXPECT_TRUE(c.GetEffectiveRegion().IsComplex());
  c.ReleaseGlobalClip();
  EXPECT_TRUE(c.GetGlobalRegion().IsUnlimited());
  EXPECT_TRUE(c.GetEffectiveRegion().IsRect());
}

TEST(ClipCollector, PopWithNothingSavedChangesNothing) {
  Collector c;
  c.Clip(kSet, Square(0, 0, 10, 10));
  c.Line({0, 0}, {20, 0});
  // Nothing was pushed, so this pop leaves region and flags alone; a real clip change would have
  // cleared both flags.
  c.PopClipRegion();
  EXPECT_TRUE(c.IsDrawn());
  EXPECT_TRUE(c.NeedsClip());
  c.PushClipRegion();
  c.Clip(kSet, Square(0, 0, 1, 1));
  // Brings back the 10 x 10 square saved by the push in place of the 1 x 1 one.
  c.PopClipRegion();
  EXPECT_FLOAT_EQ(c.GetCurrentRegion().GetRect().maxX, 10.0f);
}

TEST(ClipCollector, ClipPathsAreRectanglesOnlyWhenTheirPointsRunRoundTheCorners) {
  const std::vector<DLPoint> round = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  // The same four corners as above, but the first step is a diagonal, so the outline crosses
  // itself and is no rectangle.
  const std::vector<DLPoint> crossed = {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}};
  Collector c;
  c.ClipPath({round}, ClipOperation::Set);
  EXPECT_TRUE(c.GetCurrentRegion().IsRect());
  c.ClipPath({crossed}, ClipOperation::Set);
  EXPECT_TRUE(c.GetCurrentRegion().IsComplex());
  // Two figures make the clip complex even though each is the same rectangle.
  c.ClipPath({round, round}, ClipOperation::Set);
  EXPECT_TRUE(c.GetCurrentRegion().IsComplex());
  c.ClipPath({round}, ClipOperation::Clear);
  EXPECT_TRUE(c.GetCurrentRegion().IsUnlimited());
}

TEST(ClipCollector, DrawnPathsAreTestedByTheBoxOfTheirFigures) {
  Collector c;
  c.Clip(kSet, Square(0, 0, 10, 10));
  CPathifier& path = *c.GetPathifier();
  path.BeginPath(nullptr, false);
  path.AddPoint({1, 1});
  path.AddCubicBezier({1, 1}, {5, 15}, {6, 1}, {8, 1});  // a control point reaches out
  path.EndFigure(false);
  path.EndPath(true, false, false, ClipOperation::Set);
  EXPECT_TRUE(c.IsDrawn());
  // The curve itself rises only to about y 7.2, inside the clip, but the box includes the control
  // point at y 15. The test may ask for a clip that is not needed, but does not miss one here.
  EXPECT_TRUE(c.NeedsClip());
}

TEST(ClipCollector, AFullArcGivesAPointEveryTenDegrees) {
  Collector c;
  CPathifier& path = *c.GetPathifier();
  path.BeginPath(nullptr, false);
  path.AddEllipticalArc(DLMatrix(), 0.0f, 6.2831855f, false);
  // The figures are read while the path is still open; the cast reaches the collector's own
  // pathifier type, which exposes them.
  const auto& figures = static_cast<ZODClipPathifier&>(path).GetFigures();
  ASSERT_EQ(figures.size(), 1u);
  // 36 steps of ten degrees have 37 end points, and one more is expected here. The last point is
  // back at the start, x = 1 on the unit circle.
  EXPECT_EQ(figures[0].size(), 38u);
  EXPECT_NEAR(figures[0].back().x, 1.0f, 1e-5f);
}

TEST(ClipCollector, TextIsTestedByItsLineAndEmptyTextDrawsNothing) {
  Collector c;
  c.Clip(kSet, Square(0, 0, 100, 20));
  c.SetTextHeight(5);
  const DLPoint origin(10, 10);
  const DLString empty;
  c.DrawText(&empty, &origin, nullptr, false, 0, false, nullptr, nullptr);
  EXPECT_FALSE(c.IsDrawn());
  const DLString word(u"word");
  // Advances are running end positions measured from the origin, not single widths: this word ends
  // at x 10 + 20 = 30.
  const float inside[4] = {5, 10, 15, 20};
  c.DrawText(&word, &origin, inside, false, 0, false, nullptr, nullptr);
  EXPECT_TRUE(c.IsDrawn());
  EXPECT_FALSE(c.NeedsClip());
  // The last end position is 10 + 95 = 105, past the clip's right edge at 100.
  const float beyond[4] = {5, 10, 15, 95};
  c.DrawText(&word, &origin, beyond, false, 0, false, nullptr, nullptr);
  EXPECT_TRUE(c.NeedsClip());
}

TEST(ClipCollector, TextInAnEmbeddedFontIsTestedGlyphByGlyph) {
  FixedFontManager fonts;
  ZODViewState view;
  Collector c;
  c.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, &fonts, nullptr);
  c.BeginDraw(nullptr);
  const DLString name(u"DLFONT:Fixed");
  c.SetTextFontName(&name);
  c.SetTextHeight(4);
  c.Clip(kSet, Square(0, 0, 100, 20));
  const DLPoint origin(10, 10);
  const DLString word(u"ab");
  const float inside[2] = {2, 4};
  c.DrawText(&word, &origin, inside, false, 0, false, nullptr, nullptr);
  EXPECT_TRUE(c.IsDrawn());
  EXPECT_FALSE(c.NeedsClip());
  // The second glyph stands beyond the clip: its outline is what reaches out.
  const float apart[2] = {2, 95};
  // The second glyph's box runs from x 10 + 2 = 12 to 10 + 95 = 105, so it crosses the edge at
  // 100.
  c.DrawText(&word, &origin, apart, false, 0, false, nullptr, nullptr);
  EXPECT_TRUE(c.NeedsClip());
  // Both drawings used the same description, so the manager made a single font.
  ASSERT_EQ(fonts.GetFonts().size(), 1u);
}

}  // namespace
}  // namespace OXU
