#include "render/CGDIPlusPathifier.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "render/GDIPlusRendererFixture.h"

namespace OXU::testing {
namespace {

const DLColor kBlack(0, 0, 0);
const DLColor kBlue(0, 0, 255);

class GdiPlusPathifierTest : public GDIPlusRendererFixture {
 protected:
  using Figure = std::vector<DLPoint>;

  // Feeds the figures (device coordinates) through the renderer's pathifier as a path element
  // does: begin, the points of each figure, the figure's end (unless left open), the path's end.
  void DrawPath(const std::vector<Figure>& figures, bool endFigures, bool fill, bool stroke, bool asClip,
                ClipOperation mode) {
    CPathifier* pathifier = renderer.GetPathifier();
    pathifier->BeginPath(static_cast<const DLMatrix*>(nullptr), asClip);
    for (const Figure& figure : figures) {
      for (const DLPoint& p : figure) pathifier->AddPoint(Page(static_cast<int>(p.x), static_cast<int>(p.y)));
      if (endFigures) pathifier->EndFigure(true);
    }
    pathifier->EndPath(fill, stroke, asClip, mode);
  }
  void Flush() { GdipFlush(Smooth().GetGraphics(), FlushIntentionSync); }
  bool IsWhite(int x, int y) const { return Pixel(x, y) == DLColor(255, 255, 255); }
};

TEST_F(GdiPlusPathifierTest, PathElementsFillAndStrokeAntiAliased) {
  ASSERT_NE(dynamic_cast<CGDIPlusPathifier*>(renderer.GetPathifier()), nullptr);
  renderer.SetPenColor(&kBlack);
  renderer.SetBrushColor(&kBlue);
  DrawPath({{{20, 80}, {90, 80}, {20, 20}}}, true, true, true, false, ClipOperation::Set);
  Flush();
  EXPECT_EQ(Pixel(30, 70), kBlue);
  EXPECT_TRUE(IsWhite(80, 30));
  // The slanted edge is smoothed: grey levels between ink and paper.
  int partial = 0;
  for (int y = 25; y < 75; ++y) {
    for (int x = 20; x < 95; ++x) {
      const DLColor c = Pixel(x, y);
      partial += c.red > 20 && c.red < 235 && c.red == c.green;
    }
  }
  EXPECT_GT(partial, 20);

  // During a GDI section the screen renderer's pathifier takes over.
  ASSERT_TRUE(Smooth().BeginGdiSection());
  EXPECT_EQ(dynamic_cast<CGDIPlusPathifier*>(renderer.GetPathifier()), nullptr);
  Smooth().EndGdiSection();
}

TEST_F(GdiPlusPathifierTest, StrokeWithFillClosesAnOpenFigureStrokeAloneDoesNot) {
  renderer.SetPenColor(&kBlack);
  renderer.SetPenWidth(3.0f);
  renderer.SetBrushColor(&kBlue);
  const Figure open{{20, 80}, {80, 80}, {20, 20}};
  DrawPath({open}, false, false, true, false, ClipOperation::Set);
  Flush();
  // The closing edge would run down x = 20.
  EXPECT_TRUE(IsWhite(19, 50));
  EXPECT_FALSE(IsWhite(50, 80));
  EXPECT_FALSE(IsWhite(50, 50));

  target.Fill(0xFFFFFF);
  DrawPath({open}, false, true, true, false, ClipOperation::Set);
  Flush();
  // The closing edge is stroked, in the pen's colour, just outside the fill.
  EXPECT_LT(Pixel(19, 50).red, 100);
  EXPECT_LT(Pixel(19, 50).blue, 100);
  EXPECT_EQ(Pixel(30, 70), kBlue);
}

TEST_F(GdiPlusPathifierTest, PathAsClipLimitsLaterDrawing) {
  renderer.SetBrushColor(&kBlue);
  DrawPath({{{20, 20}, {60, 20}, {60, 60}, {20, 60}}}, true, false, false, true, ClipOperation::Set);
  EXPECT_TRUE(renderer.GetRenderState().clipActive);
  DrawPath({{{0, 0}, {200, 0}, {200, 100}, {0, 100}}}, true, true, false, false, ClipOperation::Set);
  Flush();
  EXPECT_EQ(Pixel(40, 40), kBlue);
  EXPECT_TRUE(IsWhite(100, 50));
  EXPECT_TRUE(IsWhite(10, 10));

  // Mode 1 removes the clip again.
  DrawPath({{{20, 20}, {60, 20}, {60, 60}}}, true, false, false, true, ClipOperation::Clear);
  EXPECT_FALSE(renderer.GetRenderState().clipActive);
  DrawPath({{{0, 0}, {200, 0}, {200, 100}, {0, 100}}}, true, true, false, false, ClipOperation::Set);
  Flush();
  EXPECT_EQ(Pixel(100, 50), kBlue);
}

TEST_F(GdiPlusPathifierTest, HitMapMirrorsThePathInsideAHitRegion) {
  HitRegion region;
  region.kind = 4;
  region.key = 3;
  ASSERT_EQ(renderer.BeginHitRegion(&region), 0);
  renderer.SetBrushColor(&kBlue);
  DrawPath({{{10, 10}, {40, 10}, {40, 40}, {10, 40}}}, true, true, false, false, ClipOperation::Set);
  EXPECT_EQ(HitAt(25, 25), 0u);
  EXPECT_EQ(HitAt(60, 25), ZODStandardRenderer::kNoRegionColor);

  // Mode 1 through a path sets the hit map's clip to the path itself.
  HDC hitMapDC = hitMap.GetMemoryDC();
  DrawPath({{{100, 20}, {150, 20}, {150, 70}, {100, 70}}}, true, false, false, true, ClipOperation::Clear);
  EXPECT_TRUE(PtVisible(hitMapDC, 120, 40));
  EXPECT_FALSE(PtVisible(hitMapDC, 50, 40));
  renderer.EndHitRegion();

  // Outside a region the hit map is left alone.
  DrawPath({{{160, 10}, {190, 10}, {190, 40}}}, true, true, false, false, ClipOperation::Set);
  EXPECT_EQ(HitAt(185, 20), ZODStandardRenderer::kNoRegionColor);
}

TEST_F(GdiPlusPathifierTest, DashedPenDashesEveryFigure) {
  renderer.SetPenColor(&kBlack);
  renderer.SetLinestyleIndex(-2);
  DrawPath({{{20, 20}, {180, 20}}, {{20, 60}, {180, 60}}}, false, false, true, false, ClipOperation::Set);
  Flush();
  for (int y : {20, 60}) {
    int inked = 0;
    for (int x = 22; x < 178; ++x) inked += !IsWhite(x, y);
    // Dashes of 12 and gaps of 6 pixels: about two thirds of the line.
    EXPECT_GT(inked, 80) << y;
    EXPECT_LT(inked, 130) << y;
  }
}

TEST_F(GdiPlusPathifierTest, HighlightBlendsItsColourAtHalfStrength) {
  auto* pathifier = dynamic_cast<CGDIPlusPathifier*>(renderer.GetPathifier());
  ASSERT_NE(pathifier, nullptr);
  pathifier->BeginPath(static_cast<RECT*>(nullptr), true);
  for (const DLPoint& p : {Page(20, 20), Page(80, 20), Page(80, 80), Page(20, 80)}) pathifier->AddPoint(p);
  pathifier->EndPath(false, false, false, true, 255, 0, 0, ClipOperation::Set);
  Flush();
  const DLColor tinted = Pixel(50, 50);
  EXPECT_EQ(tinted.red, 255);
  EXPECT_NEAR(tinted.green, 127, 3);
  EXPECT_EQ(tinted.green, tinted.blue);
  EXPECT_TRUE(IsWhite(90, 50));
}

TEST_F(GdiPlusPathifierTest, BoundsCoverTheDevicePoints) {
  auto* pathifier = dynamic_cast<CGDIPlusPathifier*>(renderer.GetPathifier());
  ASSERT_NE(pathifier, nullptr);
  RECT bounds{};
  pathifier->BeginPath(&bounds, true);
  for (const DLPoint& p : {Page(30, 20), Page(70, 25), Page(50, 60)}) pathifier->AddPoint(p);
  pathifier->CloseFigure(true);
  pathifier->EndPath(false, false, false, ClipOperation::Set);
  EXPECT_EQ(pathifier->GetPointCount(), 3);
  EXPECT_EQ(bounds.left, 30);
  EXPECT_EQ(bounds.top, 20);
  EXPECT_EQ(bounds.right, 70);
  EXPECT_EQ(bounds.bottom, 60);
}

}  // namespace
}  // namespace OXU::testing
