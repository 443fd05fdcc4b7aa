// The print renderer on a 600-dpi printer: minimum line widths, paper colours, mask-pen
// translucency, text without a caret and the screen feedback that never reaches paper.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "render/PrintRendererFixture.h"

namespace OXU {
namespace {

using testing::PrintRendererFixture;

constexpr DLColor kBlack{0, 0, 0};
constexpr DLColor kWhite{255, 255, 255};
constexpr DLColor kRed{255, 0, 0};

class PrintRendererTest : public PrintRendererFixture {
 protected:
  // Rows of column x, between top and bottom, darker than mid grey.
  int DarkRowsAt(int x, int top, int bottom) const {
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
      const DLColor c = Pixel(x, y);
      dark += c.red + c.green + c.blue < 3 * 128;
    }
    return dark;
  }
};

TEST_F(PrintRendererTest, HairlinesPrintAtTheMinimumLineWidth) {
  renderer.SetMinimumLineWidth(0.01f);  // 6 pixels at 600 dpi
  renderer.SetPenColor(&kBlack);
  renderer.SetPenWidth(0.0f);
  EXPECT_FLOAT_EQ(renderer.GetEffectivePenWidth(), 6.0f);
  EXPECT_FLOAT_EQ(renderer.GetCachedPenWidth(), 0.0f);
  EXPECT_EQ(renderer.GetBoldStrokeWidth(), 6);

  const DLPoint line[2] = {Page(20, 100), Page(280, 100)};
  renderer.DrawPolyLine(line, 2, false, nullptr);
  EXPECT_EQ(DarkRowsAt(150, 80, 120), 6);

  // A pen wider than the minimum keeps its width.
  renderer.SetPenWidth(10.0f);
  EXPECT_FLOAT_EQ(renderer.GetEffectivePenWidth(), 10.0f);
}

TEST_F(PrintRendererTest, BackgroundAndCollisionColoursStayWhiteAndBlack) {
  const DLColor grey(90, 90, 90);
  renderer.SetBackgroundColor(&grey);
  renderer.SetCollisionColor(&kRed);
  EXPECT_EQ(renderer.GetRenderState().backgroundColor, kWhite);
  EXPECT_EQ(renderer.GetRenderState().collisionColor, kBlack);

  // A white pen collides with the white paper and prints black.
  renderer.SetCCR(true);
  renderer.SetPenColor(&kWhite);
  EXPECT_EQ(renderer.GetRenderState().penColor, kBlack);
}

TEST_F(PrintRendererTest, TranslucentFillsPrintTintedUnderTheMaskPen) {
  struct Case {
    bool light;
    bool grey;
    DLColor printed;
  } cases[] = {{false, false, DLColor(255, 127, 127)},
               {true, false, DLColor(255, 191, 191)},
               {false, true, DLColor(170, 170, 170)}};
  const RECT paper{0, 0, kWidth, kHeight};
  const RECT ink{95, 0, 105, kHeight};  // a black stripe through every shape
  const POINT triangle[3] = {{160, 20}, {200, 20}, {180, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "light " << c.light << " grey " << c.grey);
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc, &ink, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    renderer.SetLightTranslucency(c.light);
    renderer.SetGreyMode(c.grey);

    renderer.BlendEllipse(60, 60, 140, 140, 255, 0, 0, nullptr);
    renderer.BlendPolygon(triangle, 3, 255, 0, 0, nullptr);
    BeginPath(dc);
    Rectangle(dc, 220, 60, 280, 140);
    EndPath(dc);
    renderer.BlendCurrentPath(255, 0, 0, nullptr);

    EXPECT_EQ(Pixel(80, 100), c.printed);   // ellipse
    EXPECT_EQ(Pixel(180, 30), c.printed);   // polygon
    EXPECT_EQ(Pixel(250, 100), c.printed);  // open path
    EXPECT_EQ(Pixel(100, 100), kBlack);     // ink under the tint shows through
    EXPECT_EQ(Pixel(30, 100), kWhite);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  }
}

TEST_F(PrintRendererTest, HighlightModeShapesPrintNothing) {
  renderer.BeginHighlightMode();
  const POINT triangle[3] = {{160, 20}, {200, 20}, {180, 60}};
  renderer.BlendEllipse(60, 60, 140, 140, 255, 0, 0, nullptr);
  renderer.BlendPolygon(triangle, 3, 255, 0, 0, nullptr);
  renderer.EndHighlightMode();
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
}

TEST_F(PrintRendererTest, BlendedQuadRegionsLightenThenMaskAndLeaveTheirHolesAlone) {
  const RECT ink{0, 90, kWidth, 110};
  FillRect(dc, &ink, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // An outer quad with a hole.
  const DLPoint quads[8] = {Page(50, 50), Page(250, 50), Page(250, 150), Page(50, 150),
                            Page(130, 60), Page(170, 60), Page(170, 80), Page(130, 80)};
  renderer.FillQuadRegion(quads, 4, 4, 255, 0, 0, false, 0, 0, 0, nullptr, true);
  // Paper: white | 127, then & (c / 2 + 128).
  EXPECT_EQ(Pixel(80, 70), DLColor(255, 128, 128));
  // Ink: black | 127 = 127, then the mask.
  EXPECT_EQ(Pixel(80, 100), DLColor(127, 0, 0));
  EXPECT_EQ(Pixel(150, 70), kWhite);
  EXPECT_EQ(Pixel(20, 70), kWhite);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
}

class PrintRendererTextTest : public PrintRendererTest {
 protected:
  void SetUp() override {
    PrintRendererTest::SetUp();
    const DLString arial(u"Arial");
    renderer.SetTextFontName(&arial);
    renderer.SetTextHeight(30.0f);
    renderer.SetTextColor(&kBlack);
  }
};

TEST_F(PrintRendererTextTest, EmptyTextPrintsNothingAndTheCaretNeverPrints) {
  const DLString empty;
  const DLPoint origin = Page(50, 60);
  renderer.DrawText(&empty, &origin, nullptr, false, 0, false, nullptr, nullptr);
  renderer.DrawText(&empty, &origin, nullptr, true, 0, false, nullptr, nullptr);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);

  // The dots print; the caret at index 0 does not.
  const DLString dots(u"..");
  const float advances[2] = {20.0f, 40.0f};
  const DLPoint at = Page(150, 60);
  renderer.DrawText(&dots, &at, advances, true, 0, false, nullptr, nullptr);
  EXPECT_GT(InkIn(150, 40, 190, 70), 0);
  EXPECT_EQ(InkIn(148, 0, 153, 50), 0);

  // The screen's drawing of the same text shows the caret there.
  const DLPoint elsewhere = Page(50, 60);
  renderer.CDLGDIPlusRenderer::DrawText(&dots, &elsewhere, advances, true, 0, false, nullptr, nullptr);
  EXPECT_GT(InkIn(48, 0, 53, 50), 0);
}

}  // namespace
}  // namespace OXU
