/*
 * Draws lines, fills, clips and hit regions into the fixture's back buffer and reads the pixels
 * back. Points are written as device pixels and converted by Page, so an expected pixel can be
 * compared directly with the point that was drawn. Pen, brush, line style and clip are set before
 * each drawing call, since the state in force at that call decides the result, and it carries over
 * to later calls in the same test. The hit-region tests read a second image, in which the drawn
 * shapes leave region numbers instead of colours.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/DLLinestyle.h"
#include "render/StandardRendererFixture.h"

namespace OXU {
namespace {

using testing::StandardRendererFixture;

constexpr DLColor kBlack{0, 0, 0};
constexpr DLColor kWhite{255, 255, 255};

class StandardRendererDeviceTest : public StandardRendererFixture {
 protected:
  // The corners run round the rectangle in order, so the polygon does not cross itself. With
  // outline false, the right and bottom edges are painted only if the renderer adds an outline of
  // its own.
  void FillRect(int left, int top, int right, int bottom, bool outline = false) {
    const DLPoint corners[4] = {Page(left, top), Page(right, top), Page(right, bottom), Page(left, bottom)};
    renderer.DrawPolygon(corners, 4, outline, nullptr);
  }
  // Rows of column x holding ink between top and bottom.
  int InkRows(int x, int top, int bottom) const { return InkIn(x, top, x + 1, bottom); }
};

TEST_F(StandardRendererDeviceTest, ThinLinesPaintTheirEndPixel) {
  renderer.SetPenColor(&kBlack);
  DLRect box;
  const DLPoint from = Page(10, 50);
  const DLPoint to = Page(20, 50);
  renderer.DrawLineSegment(&from, &to, &box);
  // Columns 10 through 20 are 11 pixels. GDI's LineTo stops short of the end point, so a plain
  // call would give 10.
  EXPECT_EQ(InkIn(0, 49, kWidth, 52), 11);
  EXPECT_EQ(Pixel(20, 50), kBlack);
  EXPECT_EQ(box.minX, 10);
  EXPECT_EQ(box.maxX, 20);
  EXPECT_EQ(box.minY, 50);

  // A segment of no device length shows as a dot two pixels long.
  const DLPoint dot = Page(40, 30);
  renderer.DrawLineSegment(&dot, &dot, &box);
  EXPECT_EQ(Pixel(40, 30), kBlack);
  EXPECT_EQ(Pixel(41, 30), kBlack);
  EXPECT_EQ(box.minX, 40);
  EXPECT_EQ(box.maxX, 41);
}

TEST_F(StandardRendererDeviceTest, PenWidthsRoundUpToWholePixels) {
  const struct {
    float width;
    int rows;
  } cases[] = {{3.2f, 4}, {3.0f, 3}, {1.0f, 1}, {0.0f, 1}};
  // The lines lie 20 rows apart and each count covers 12 rows, so no line's ink is counted for
  // another.
  int y = 15;
  for (const auto& c : cases) {
    renderer.SetPenWidth(c.width);
    const DLPoint from = Page(20, y);
    const DLPoint to = Page(180, y);
    renderer.DrawLineSegment(&from, &to, nullptr);
    EXPECT_EQ(InkRows(100, y - 6, y + 6), c.rows) << "width " << c.width;
    y += 20;
  }
}

// The largest difference in a single channel decides, not the sum: 14 in all three channels keeps
// the colour, while 15 in green alone turns the fill black.
TEST_F(StandardRendererDeviceTest, SingleColourModeKeepsColoursCloseToThePaper) {
  renderer.SetSingleColorMode(true);
  const DLColor near{241, 241, 241};  // 14 away from the white paper
  const DLColor far{255, 240, 255};   // 15 away in one channel
  renderer.SetBrushColor(&near);
  FillRect(10, 10, 40, 40);
  renderer.SetBrushColor(&far);
  FillRect(60, 10, 90, 40);
  EXPECT_EQ(Pixel(20, 20), near);
  EXPECT_EQ(Pixel(70, 20), kBlack);
}

TEST_F(StandardRendererDeviceTest, SolidFillsGetAnOutlineInTheirOwnColourUnderCopyOnly) {
  const DLColor red{200, 0, 0};
  renderer.SetBrushColor(&red);
  FillRect(10, 10, 40, 40);
  // GDI leaves out the right and bottom edges; the one-pixel outline paints them.
  EXPECT_EQ(Pixel(40, 20), red);
  EXPECT_EQ(Pixel(20, 40), red);

  // R2_MASKPEN ANDs the colour with the paper, so red on white stays red. No outline follows,
  // which leaves column 90, the right edge, white.
  renderer.SetROPCode(R2_MASKPEN);
  FillRect(60, 10, 90, 40);
  EXPECT_EQ(Pixel(70, 20), red);
  EXPECT_EQ(Pixel(90, 20), kWhite);
}

TEST_F(StandardRendererDeviceTest, ThinClipRectanglesAreWidenedByTwoPixelsEachWay) {
  const DLPoint clip[4] = {Page(10, 40), Page(100, 40), Page(100, 42), Page(10, 42)};
  // The clip covers rows 40 and 41. Two more on either side make it rows 38 through 43, the six
  // counted below.
  renderer.ModifyClipRegion(0, 4, clip);
  EXPECT_TRUE(renderer.GetRenderState().clipActive);
  renderer.SetBrushColor(&kBlack);
  FillRect(0, 0, kWidth, kHeight);
  EXPECT_EQ(InkRows(50, 0, kHeight), 6);
  EXPECT_EQ(Pixel(50, 38), kBlack);
  EXPECT_EQ(Pixel(50, 43), kBlack);
  EXPECT_EQ(Pixel(50, 44), kWhite);

  // Resetting removes the clip; with no global clip nothing is clipped.
  renderer.ModifyClipRegion(1, 0, nullptr);
  EXPECT_FALSE(renderer.GetRenderState().clipActive);
  FillRect(150, 10, 160, 20);
  EXPECT_EQ(Pixel(155, 15), kBlack);
}

TEST_F(StandardRendererDeviceTest, PoppingAnEmptyClipStackRestoresOnlyTheGlobalClip) {
  const DLPoint global[4] = {Page(0, 0), Page(100, 0), Page(100, kHeight), Page(0, kHeight)};
  renderer.ModifyClipRegion(0, 4, global);
  // The clip in force at this point becomes the global one, so the call has to come before the
  // narrow clip is set.
  renderer.SaveGlobalClip();
  const DLPoint narrow[4] = {Page(0, 0), Page(20, 0), Page(20, kHeight), Page(0, kHeight)};
  renderer.ModifyClipRegion(0, 4, narrow);
  // Nothing was pushed, so the pop drops the narrow clip and falls back to the saved one. Falling
  // back to no clip at all would paint column 150 as well.
  renderer.PopClipRegion();
  renderer.SetBrushColor(&kBlack);
  FillRect(0, 0, kWidth, kHeight);
  EXPECT_EQ(Pixel(50, 50), kBlack);   // outside the narrow clip, inside the global one
  EXPECT_EQ(Pixel(150, 50), kWhite);  // outside the global clip
}

TEST_F(StandardRendererDeviceTest, DashesThinnerThanAPixelMakeTheLineSolid) {
  const DLLinestyle fine({0.2f, 0.2f});
  renderer.SetLinestylePattern(&fine);
  renderer.SetLinestyleScaleMethod(1);
  ASSERT_EQ(renderer.GetRenderState().linestyleIndex, 0);
  const DLPoint from = Page(10, 10);
  const DLPoint to = Page(90, 10);
  renderer.DrawLineSegment(&from, &to, nullptr);
  // Drawing changes the state itself: the pattern selected as index 0 is replaced by the solid
  // style, and this lasts after the call.
  EXPECT_EQ(renderer.GetRenderState().linestyleIndex, -1);
  // Columns 10 through 90 are 81 pixels, so there is no gap anywhere.
  EXPECT_EQ(InkIn(10, 9, 91, 12), 81);
}

// The ink runs of a device row, as (first, length) pairs.
std::vector<std::pair<int, int>> InkRuns(const StandardRendererFixture& f, int y);

TEST_F(StandardRendererDeviceTest, BuiltInDashesAreMeasuredInPenWidths) {
  renderer.SetPenWidth(2.0f);
  // With a pen of 2 the pattern measures 24 on and 12 off, which is 12 and 6 pen widths. The caps
  // lengthen a dash to 26 and shorten the gap to 10, so the period stays 36.
  renderer.SetLinestyleIndex(-2);
  const DLPoint from = Page(10, 50);
  const DLPoint to = Page(190, 50);
  renderer.DrawLineSegment(&from, &to, nullptr);
  const auto runs = InkRuns(*this, 50);
  ASSERT_GE(runs.size(), 4u);
  // The last run is left out, because the end of the line can cut it short.
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    // Pens of 3 pixels or less have round caps: half the pen width more at each end.
    EXPECT_EQ(runs[i].second, 24 + 2) << "dash " << i;
    EXPECT_EQ(runs[i + 1].first - runs[i].first, 24 + 12) << "period " << i;
  }
}

TEST_F(StandardRendererDeviceTest, HitRegionsPaintTheirIndexIntoTheHitMap) {
  HitRegion keyed;
  keyed.kind = 4;
  keyed.key = 7;
  // The returned index is the place in the region list and the value painted into the hit map; the
  // key serves only for lookup.
  EXPECT_EQ(renderer.BeginHitRegion(&keyed), 0);
  EXPECT_TRUE(renderer.IsInsideHitRegion());
  renderer.SetBrushColor(&kBlack);
  FillRect(10, 10, 30, 30);

  HitRegion text;
  text.kind = HitRegion::kText;
  EXPECT_EQ(renderer.BeginHitRegion(&text), 1);  // the next index, but not listed
  FillRect(50, 10, 70, 30);
  renderer.EndHitRegion();
  renderer.EndHitRegion();
  EXPECT_FALSE(renderer.IsInsideHitRegion());

  HitRegion other;
  other.kind = 2;
  other.key = 7;
  // The text region was answered 1 without taking a place in the list, so the next listed region
  // gets 1 as well.
  EXPECT_EQ(renderer.BeginHitRegion(&other), 1);
  FillRect(90, 10, 110, 30);
  renderer.EndHitRegion();
  FillRect(130, 10, 150, 30);  // outside any region: not in the hit map

  EXPECT_EQ(HitAt(20, 20), 0u);
  EXPECT_EQ(HitAt(60, 20), ZODStandardRenderer::kTextRegionColor);
  EXPECT_EQ(HitAt(100, 20), 1u);
  EXPECT_EQ(HitAt(140, 20), ZODStandardRenderer::kNoRegionColor);
  EXPECT_EQ(HitAt(5, 5), ZODStandardRenderer::kNoRegionColor);
  EXPECT_EQ(renderer.GetHitRegions().size(), 2u);
  // Both listed regions have key 7, but the second is of kind 2 and is passed over.
  EXPECT_EQ(renderer.FindHitRegion(7), 0);  // kinds other than 4 and 5 are not searched
  EXPECT_EQ(renderer.FindHitRegion(8), -1);
}

TEST_F(StandardRendererDeviceTest, NestedRegionsLinkToTheirParents) {
  HitRegion outer;
  outer.kind = 4;
  renderer.BeginHitRegion(&outer);
  HitRegion link;
  link.kind = HitRegion::kLinked;
  renderer.BeginHitRegion(&link);
  renderer.EndHitRegion();
  renderer.EndHitRegion();
  ASSERT_EQ(renderer.GetHitRegions().size(), 2u);
  // The linked region has index 1. Its first parent is the region around it, 0, and its second is
  // itself.
  EXPECT_EQ(renderer.GetHitRegions()[1].parentInHierarchy0, 0);
  EXPECT_EQ(renderer.GetHitRegions()[1].parentInHierarchy1, 1);
  // With the second argument true the lookup of region 1 ends at its parent, with false at the
  // region itself. Index 2 is just past the list and answers null.
  EXPECT_EQ(renderer.GetHitRegion(1, true, false)->index, 0);
  EXPECT_EQ(renderer.GetHitRegion(1, false, false)->index, 1);
  EXPECT_EQ(renderer.GetHitRegion(2, true, false), nullptr);
}

TEST_F(StandardRendererDeviceTest, WithoutAnActiveHitMapRegionsAreNotRecorded) {
  renderer.SuspendHitMap();
  HitRegion region;
  region.kind = 4;
  // The answer 0 is also the index of a first region, so the return value alone does not tell
  // whether anything was recorded; IsInsideHitRegion does.
  EXPECT_EQ(renderer.BeginHitRegion(&region), 0);
  EXPECT_FALSE(renderer.IsInsideHitRegion());
  EXPECT_TRUE(renderer.GetHitRegions().empty());
}

std::vector<std::pair<int, int>> InkRuns(const StandardRendererFixture& f, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < StandardRendererFixture::kWidth; ++x) {
    if (f.InkIn(x, y, x + 1, y + 1) == 0) continue;
    // A pixel that directly follows the last run extends it, any other starts a new one: ink at
    // 10, 11 and 14 gives (10, 2) and (14, 1).
    if (!runs.empty() && runs.back().first + runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.emplace_back(x, 1);
    }
  }
  return runs;
}

}  // namespace
}  // namespace OXU
