/*
 * Checks what is laid over a finished page: XOR feedback, highlights, markup fills, blockouts,
 * marker symbols and the magnifier frame. Since most of these mix with what is already there, a
 * test first gives the buffer a known content and then works out the expected pixel from it. Where
 * an effect has to undo itself, the whole buffer is compared with an earlier snapshot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "render/StandardRendererFixture.h"

namespace OXU::testing {
namespace {

const DLColor kWhite(255, 255, 255);

class StandardRendererOverlaysTest : public StandardRendererFixture {
 protected:
  // Copies the bytes, so later drawing does not change a snapshot already taken.
  std::vector<uint8_t> Snapshot() const { return {target.GetBits(), target.GetBits() + target.GetImageSize()}; }
  // A page that is not uniform, so that XOR effects show.
  void PaintStripes() {
    // Each stripe is 3 columns wide in a period of 7, which leaves 4 white columns between
    // stripes, and its red value follows x.
    for (int x = 0; x < kWidth; x += 7) {
      const RECT stripe{x, 0, x + 3, kHeight};
      HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(x), 90, 200));
      FillRect(dc, &stripe, brush);
      DeleteObject(brush);
    }
  }
  void DrawSquareHighlight(uint8_t r, uint8_t g, uint8_t b) {
    const DLPoint square[4] = {Page(20, 20), Page(60, 20), Page(60, 60), Page(20, 60)};
    renderer.FillHighlightPolygon(square, 4, r, g, b, nullptr);
  }
};

TEST_F(StandardRendererOverlaysTest, XorFeedbackDrawnTwiceLeavesThePageUnchanged) {
  PaintStripes();
  const std::vector<uint8_t> before = Snapshot();
  const RECT frame{10, 10, 120, 70};
  const DLRect page = DLRect::FromBounds(30, 20, 150, 90);
  const std::vector<std::function<void()>> overlays{
      [&] { renderer.DrawXorFrame(dc, &frame); },
      [&] { renderer.DrawXorDottedFrame(dc, &frame); },
      [&] { renderer.DrawXorPageFrame(dc, &page); },
      [&] { renderer.InvertRectangle(nullptr, &frame); },
  };
  for (size_t i = 0; i < overlays.size(); ++i) {
    overlays[i]();
    // The page has to change first; otherwise an overlay that draws nothing would pass the
    // comparison after the second call.
    EXPECT_NE(Snapshot(), before) << i;
    overlays[i]();
    EXPECT_EQ(Snapshot(), before) << i;
  }
}

TEST_F(StandardRendererOverlaysTest, HighlightModeXorsWhileBlendingDarkensFurther) {
  PaintStripes();
  const std::vector<uint8_t> before = Snapshot();
  // Between BeginHighlightMode and EndHighlightMode the polygon is XORed, so the same square drawn
  // twice restores the page. Outside the mode it is blended, and each repeat moves the page
  // further towards the colour.
  renderer.BeginHighlightMode();
  DrawSquareHighlight(255, 255, 0);
  EXPECT_NE(Snapshot(), before);
  DrawSquareHighlight(255, 255, 0);
  EXPECT_EQ(Snapshot(), before);
  renderer.EndHighlightMode();

  target.Fill(0xFFFFFF);
  DrawSquareHighlight(0, 0, 255);
  EXPECT_EQ(Pixel(40, 40), DLColor(127, 127, 255));  // half the colour
  EXPECT_EQ(Pixel(70, 40), kWhite);
  DrawSquareHighlight(0, 0, 255);
  // The second pass halves what the first left: 127 becomes 63, rounded down, while blue stays at
  // 255.
  EXPECT_EQ(Pixel(40, 40), DLColor(63, 63, 255));
}

TEST_F(StandardRendererOverlaysTest, MarkupFillMixesAQuarterOfTheColour) {
  const DLPoint square[4] = {Page(20, 20), Page(60, 20), Page(60, 60), Page(20, 60)};
  const DLColor blue(0, 0, 255);
  const DLColor black(0, 0, 0);
  DLRect box;
  renderer.DrawMarkupPolyline(square, 4, true, true, &black, &blue, 1.0f, &box);
  // Three quarters of the white paper, 191.25, remain in red and green and are cut to 191. Blue is
  // 255 in both paper and fill.
  EXPECT_EQ(Pixel(40, 40), DLColor(191, 191, 255));
  EXPECT_EQ(Pixel(20, 40), black);  // the outline
  EXPECT_FLOAT_EQ(box.minX, 20.0f);
  EXPECT_FLOAT_EQ(box.maxY, 60.0f);
}

TEST_F(StandardRendererOverlaysTest, BlockoutLeavesItsHoleAndFullOpacityIsOpaque) {
  renderer.SetBlockoutOpacity(255);
  // The first four points bound the area and the last four cut the hole, so (20, 20) turns black
  // and (50, 50) keeps the paper.
  const DLPoint quads[8] = {Page(10, 10), Page(90, 10), Page(90, 90), Page(10, 90),
                            Page(40, 40), Page(60, 40), Page(60, 60), Page(40, 60)};
  renderer.FillQuadRegion(quads, 4, 4, 0, 0, 0, false, 0, 0, 0, nullptr, true);
  EXPECT_EQ(Pixel(20, 20), DLColor(0, 0, 0));
  EXPECT_EQ(Pixel(50, 50), kWhite);
  EXPECT_EQ(Pixel(95, 50), kWhite);
}

TEST_F(StandardRendererOverlaysTest, HighlightRegionMasksOnLightPagesAndMergesOnDarkOnes) {
  const DLPoint square[4] = {Page(20, 20), Page(60, 20), Page(60, 60), Page(20, 60)};
  target.Fill(RGB(200, 100, 50));
  // The region is started, collects its polygons and is painted only by the fill call, so the
  // order of these three calls matters.
  renderer.BeginHighlightRegion();
  renderer.AddHighlightPolygon(square, 4);
  renderer.FillHighlightRegion(255, 255, 0, false);
  EXPECT_EQ(Pixel(40, 40), DLColor(200, 100, 0));  // AND with yellow

  target.Fill(RGB(10, 20, 30));
  const DLColor night(0, 0, 0);
  renderer.SetBackgroundColor(&night);
  renderer.BeginHighlightRegion();
  renderer.AddHighlightPolygon(square, 4);
  renderer.FillHighlightRegion(255, 255, 0, false);
  EXPECT_EQ(Pixel(40, 40), DLColor(10 | 128, 20 | 128, 30));  // OR with (128, 128, 0)
}

TEST_F(StandardRendererOverlaysTest, ReplayedPathKeepsItsLastVertex) {
  // The path is held by the device context, and BlendCurrentPath is given no points of its own, so
  // it must find the path finished by EndPath.
  BeginPath(dc);
  MoveToEx(dc, 20, 20, nullptr);
  LineTo(dc, 60, 20);
  LineTo(dc, 60, 60);
  LineTo(dc, 20, 60);
  CloseFigure(dc);
  EndPath(dc);
  const RECT box{20, 20, 60, 60};
  renderer.BlendCurrentPath(0, 0, 255, &box);
  // Without the last vertex (20, 60) the shape would shrink to the triangle above the diagonal.
  // (24, 55) lies outside that triangle and (55, 24) inside it, so the first pixel is the one that
  // shows a lost vertex.
  EXPECT_EQ(Pixel(24, 55), DLColor(127, 127, 255));  // the corner of the last vertex
  EXPECT_EQ(Pixel(55, 24), DLColor(127, 127, 255));
}

TEST_F(StandardRendererOverlaysTest, MarkerSymbolsDrawKnownNumbersOnly) {
  const RECT r{30, 30, 46, 46};
  // Symbols are numbered 0 through 7, so 8 is the first number that draws nothing.
  renderer.DrawMarkerSymbol(nullptr, &r, 8);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
  for (int symbol = 0; symbol < 8; ++symbol) {
    target.Fill(0xFFFFFF);
    renderer.DrawMarkerSymbol(nullptr, &r, symbol);
    EXPECT_GT(InkIn(20, 20, 56, 56), 0) << symbol;
    // A symbol may reach a little past its rectangle, which starts at 30, but not into the columns
    // left of 20.
    EXPECT_EQ(InkIn(0, 0, 20, kHeight), 0) << symbol;
  }
}

TEST_F(StandardRendererOverlaysTest, EraseOutsidePagePaintsThePageOnTheShadow) {
  const DLRect page = DLRect::FromBounds(50, 20, 150, 80);  // device (50, 20)-(150, 80)
  renderer.EraseBackground(true, &page);
  // The shadow colour depends on the system's settings, so it is asked for instead of being
  // written as a constant.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(Pixel(10, 10), DLColor(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
  EXPECT_EQ(Pixel(100, 50), kWhite);
}

TEST_F(StandardRendererOverlaysTest, MagnifierFrameDrawsAroundItsRectangle) {
  const RECT r{40, 30, 120, 80};
  renderer.DrawMagnifierFrame(dc, &r, 2.0f, 0, 1);
  // The bar lies outside the rectangle, whose left side is 40, so column 38 shows it.
  EXPECT_EQ(Pixel(r.left - 2, 50), DLColor(0x6C, 0x6C, 0xA8));  // the frame bar
  EXPECT_EQ(Pixel(80, 60), kWhite);                             // inside, the view shows
  // The icon is looked for in a 15 by 15 area that starts two pixels inside the top left corner,
  // here (42, 32).
  EXPECT_GT(InkIn(r.left + 2, r.top + 2, r.left + 17, r.top + 17), 0);  // the mode icon
}

}  // namespace
}  // namespace OXU::testing
