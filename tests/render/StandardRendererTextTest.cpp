#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/Gdi.h"
#include "render/FixedFontManager.h"
#include "render/StandardRendererFixture.h"

namespace OXU {
namespace {

using testing::StandardRendererFixture;

constexpr DLColor kBlack{0, 0, 0};
constexpr DLColor kWhite{255, 255, 255};
constexpr DLColor kBlue{0, 0, 200};
constexpr DLColor kRed{220, 0, 0};

class StandardRendererTextTest : public StandardRendererFixture {
 protected:
  void SetTrueTypeText(float height) {
    const DLString arial(u"Arial");
    renderer.SetTextFontName(&arial);
    renderer.SetTextHeight(height);
    renderer.SetTextColor(&kBlue);
  }
  // The logical font selected into the target after the font was realised.
  LOGFONTW SelectedFont() {
    renderer.RealizeFont();
    LOGFONTW logical{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof logical, &logical);
    return logical;
  }
  int CountColor(const DLColor& color, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += Pixel(x, y) == color;
    return n;
  }
};

TEST_F(StandardRendererTextTest, FontWeightsFollowTheTextWeight) {
  SetTrueTypeText(20.0f);
  const struct {
    float weight;
    int gdiWeight;
  } cases[] = {{1.0f, 400}, {2.0f, 700}, {1.5f, 550}, {0.0f, 100}, {4.0f, 1000}};
  for (const auto& c : cases) {
    renderer.SetTextWeight(c.weight);
    EXPECT_EQ(SelectedFont().lfWeight, c.gdiWeight) << c.weight;
  }
}

TEST_F(StandardRendererTextTest, TinyTextIsDrawnThreePixelsHigh) {
  SetTrueTypeText(1.5f);
  EXPECT_EQ(std::abs(SelectedFont().lfHeight), 3);
  SetTrueTypeText(20.0f);
  EXPECT_GT(std::abs(SelectedFont().lfHeight), 15);
}

TEST_F(StandardRendererTextTest, RotatedTextGetsTheEscapementOfItsDeviceAngle) {
  SetTrueTypeText(20.0f);
  renderer.SetTextOrientation(static_cast<float>(M_PI / 2));
  const LOGFONTW logical = SelectedFont();
  EXPECT_EQ(logical.lfEscapement, 900);
  EXPECT_EQ(logical.lfOrientation, 900);
}

TEST_F(StandardRendererTextTest, TrueTypeRunDrawsAtItsAdvancesAboveTheBaseline) {
  SetTrueTypeText(30.0f);
  const DLString text(u"HH");
  const float advances[2] = {25.0f, 50.0f};
  const DLPoint origin = Page(20, 60);
  DLRect box;
  renderer.DrawText(&text, &origin, advances, false, 0, false, nullptr, &box);
  EXPECT_GT(CountColor(kBlue, 20, 35, 45, 61), 40);   // the first H
  EXPECT_GT(CountColor(kBlue, 45, 35, 70, 61), 40);   // the second, 25 pixels on
  EXPECT_EQ(CountColor(kBlue, 0, 62, kWidth, kHeight), 0);  // nothing below the baseline
  EXPECT_EQ(box.minX, 20);
  EXPECT_EQ(box.maxX, 70);
  EXPECT_EQ(box.minY, 30);
  EXPECT_EQ(box.maxY, 60);
}

// Advances of a damaged page, past the int range or no number at all, still place the text that
// has sensible ones, and the caret after them.
TEST_F(StandardRendererTextTest, AdvancesBeyondTheDeviceGridLeaveTheFirstCharactersInPlace) {
  SetTrueTypeText(30.0f);
  const DLString text(u"HHHH");
  const float advances[4] = {25.0f, 3e9f, 6e9f, std::nanf("")};
  const DLPoint origin = Page(20, 60);
  renderer.DrawText(&text, &origin, advances, true, 4, false, nullptr, nullptr);
  EXPECT_GT(CountColor(kBlue, 20, 35, 45, 61), 40);
  EXPECT_GT(CountColor(kBlue, 45, 35, 70, 61), 40);
  EXPECT_EQ(CountColor(kBlue, 71, 0, kWidth, kHeight), 0);
}

TEST_F(StandardRendererTextTest, OpaqueTrueTypeTextPaintsItsCellBackground) {
  SetTrueTypeText(30.0f);
  const DLString text(u"H");
  const float advance = 25.0f;
  const DLPoint origin = Page(100, 60);
  SetBkMode(dc, TRANSPARENT);
  renderer.DrawText(&text, &origin, &advance, false, 0, true, &kRed, nullptr);
  EXPECT_GT(CountColor(kRed, 100, 30, 125, 66), 100);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);  // the background mode is put back
}

TEST_F(StandardRendererTextTest, CaretInvertsAtItsIndexAndNotBeyondTheText) {
  SetTrueTypeText(30.0f);
  const DLString dots(u"..");
  const float dotAdvances[2] = {20.0f, 40.0f};
  const DLPoint origin = Page(150, 60);
  renderer.DrawText(&dots, &origin, dotAdvances, true, 0, false, nullptr, nullptr);
  EXPECT_EQ(Pixel(150, 45), kBlack);  // a caret at index 0 sits at the origin
  EXPECT_EQ(Pixel(150, 20), kWhite);  // and reaches the text height only
  EXPECT_EQ(Pixel(170, 45), kWhite);

  const DLString text(u"i");
  const float advance = 10.0f;
  const DLPoint other = Page(20, 90);
  renderer.DrawText(&text, &other, &advance, true, 2, false, nullptr, nullptr);
  EXPECT_EQ(CountColor(kBlack, 0, 55, 100, kHeight), 0);
}

TEST_F(StandardRendererTextTest, AlternateFillModeIsWindingOnlyWhileTextDraws) {
  SetTrueTypeText(20.0f);
  renderer.SetPolyFillMode(0);
  const DLString text(u"O");
  const float advance = 15.0f;
  const DLPoint origin = Page(20, 60);
  renderer.DrawText(&text, &origin, &advance, false, 0, false, nullptr, nullptr);
  EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
  EXPECT_EQ(renderer.GetRenderState().polyFillMode, 0);
}

TEST_F(StandardRendererTextTest, NothingIsDrawnWhileTextDrawingIsOff) {
  SetTrueTypeText(30.0f);
  renderer.EnableTextDrawing(false);
  const DLString text(u"H");
  const float advance = 25.0f;
  const DLPoint origin = Page(20, 60);
  renderer.DrawText(&text, &origin, &advance, true, 0, false, nullptr, nullptr);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
}

TEST_F(StandardRendererTextTest, TextInAHitRegionMarksItsBox) {
  SetTrueTypeText(20.0f);
  HitRegion region;
  region.kind = HitRegion::kText;
  renderer.BeginHitRegion(&region);
  const DLString text(u"..");
  const float advances[2] = {20.0f, 40.0f};
  const DLPoint origin = Page(20, 60);
  renderer.DrawText(&text, &origin, advances, false, 0, false, nullptr, nullptr);
  renderer.EndHitRegion();
  EXPECT_EQ(HitAt(40, 50), ZODStandardRenderer::kTextRegionColor);  // inside the box, off the glyphs
  EXPECT_EQ(HitAt(70, 50), ZODStandardRenderer::kNoRegionColor);
}

class EmbeddedTextTest : public StandardRendererTextTest {
 protected:
  void SetUp() override {
    StandardRendererTextTest::SetUp();
    renderer.EndDraw(dc);
    renderer.Begin(dc, &target, hitMap.GetMemoryDC(), &hitMap, &view, nullptr, &fonts, nullptr);
    renderer.BeginDraw(dc);
    const DLString face(u"DLFONT:Fixed");
    renderer.SetTextFontName(&face);
    renderer.SetTextHeight(20.0f);
    renderer.SetTextColor(&kBlue);
  }
  const FixedFont& Font() const { return static_cast<const FixedFont&>(*fonts.GetFonts().front()); }
  void DrawAt(int x, int y, bool opaque = false) {
    const DLString text(u"AB");
    const float advances[2] = {10.0f, 20.0f};
    const DLPoint origin = Page(x, y);
    renderer.DrawText(&text, &origin, advances, false, 0, opaque, &kRed, nullptr);
  }
  FixedFontManager fonts;
};

TEST_F(EmbeddedTextTest, WhollyVisibleTextIsDrawnFromGlyphRastersAndClippedTextAsOutlines) {
  const DLPoint clip[4] = {Page(0, 0), Page(100, 0), Page(100, kHeight), Page(0, kHeight)};
  renderer.ModifyClipRegion(0, 4, clip);
  DrawAt(20, 60);  // inside the clip
  DrawAt(90, 60);  // across its edge
  ASSERT_EQ(Font().GetDrawnRuns().size(), 2u);
  EXPECT_FALSE(Font().GetDrawnRuns()[0].run.asOutlines);
  EXPECT_TRUE(Font().GetDrawnRuns()[1].run.asOutlines);
  EXPECT_EQ(Font().GetDrawnRuns()[0].run.color, kBlue);
  EXPECT_EQ(Font().GetDrawnRuns()[0].run.target, &target);
}

TEST_F(EmbeddedTextTest, OpaqueTextPaintsItsBackgroundBoxFirst) {
  DrawAt(20, 60, true);
  // The box runs from the descent below the baseline to the ascent above it (0.25 and 0.9 of
  // the height, each with its margin).
  EXPECT_EQ(Pixel(30, 50), kRed);
  EXPECT_EQ(Pixel(30, 63), kRed);
  EXPECT_EQ(Pixel(30, 70), kWhite);
  EXPECT_EQ(Pixel(45, 50), kWhite);
  // The brush is the state's again afterwards.
  EXPECT_EQ(renderer.GetRenderState().brushKind, kBrushSolid);
  EXPECT_EQ(renderer.GetRenderState().brushColor, kBlack);
}

TEST_F(EmbeddedTextTest, BoldGlyphPathsAreFilledAndStrokedTwoPixelsWide) {
  const DLPoint square[5] = {Page(20, 60), Page(40, 60), Page(40, 40), Page(20, 40), Page(20, 60)};
  const uint8_t types[5] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  renderer.DrawGlyphPath(square, types, 5, false);
  EXPECT_EQ(Pixel(30, 50), kBlue);
  renderer.SetTextWeight(2.0f);
  const DLPoint moved[5] = {Page(60, 60), Page(80, 60), Page(80, 40), Page(60, 40), Page(60, 60)};
  renderer.DrawGlyphPath(moved, types, 5, false);
  EXPECT_EQ(Pixel(70, 50), kBlue);
  // The 2-pixel outline makes the bold square wider by about a pixel on each side.
  const int plain = CountColor(kBlue, 0, 50, 50, 51);
  const int bold = CountColor(kBlue, 50, 50, 100, 51);
  EXPECT_GE(bold, plain + 1);
  EXPECT_LE(bold, plain + 2);
}

TEST(StandardRendererBoldStroke, WidthFollowsTheWeightAndTheViewScale) {
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 10, 10);
  const RECT device{0, 0, 600, 600};
  view.UpdateTransform(&page, &device);  // 60 pixels per unit
  ZODStandardRenderer renderer;
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  EXPECT_EQ(renderer.GetBoldStrokeWidth(), 1);
  renderer.SetTextWeight(2.0f);
  EXPECT_EQ(renderer.GetBoldStrokeWidth(), 4);
  renderer.SetTextWeight(1.5f);
  EXPECT_EQ(renderer.GetBoldStrokeWidth(), 4);
}

}  // namespace
}  // namespace OXU

namespace OXU {
namespace {

// Watermark glyphs: translucent ones are shaded with a grid of lines in their colour faded
// toward white; opaque ones are filled.
class WatermarkGlyphRenderer : public ZODStandardRenderer {
 public:
  void SetWatermarkOpacity(float opacity) { bannerTextStyle_.opacity = opacity; }
};

TEST(StandardRendererWatermark, TranslucentGlyphPathsAreShadedWithAFadedGrid) {
  CColorRasterImageDC target;
  ASSERT_TRUE(target.Create(100, 100));
  target.Fill(0xFFFFFF);
  ZODViewState view;
  const DLRect page = DLRect::FromBounds(0, 0, 100, 100);
  const RECT device{0, 0, 100, 100};
  view.UpdateTransform(&page, &device);
  WatermarkGlyphRenderer renderer;
  HDC dc = target.GetMemoryDC();
  renderer.Begin(dc, &target, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  renderer.BeginDraw(dc);
  const DLColor blue{0, 0, 200};
  renderer.SetTextColor(&blue);
  renderer.SetDrawingBanners(true);
  const uint8_t types[5] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  const DLPoint left[5] = {{10, 90}, {40, 90}, {40, 60}, {10, 60}, {10, 90}};
  renderer.SetWatermarkOpacity(0.5f);
  renderer.DrawGlyphPath(left, types, 5, false);
  const DLPoint right[5] = {{60, 90}, {90, 90}, {90, 60}, {60, 60}, {60, 90}};
  renderer.SetWatermarkOpacity(1.0f);
  renderer.DrawGlyphPath(right, types, 5, false);
  renderer.EndDraw(dc);

  const DLColor faded{127, 127, 227};  // each channel halfway to white
  int shaded = 0;
  int paper = 0;
  for (int y = 12; y < 38; ++y) {
    for (int x = 12; x < 38; ++x) {
      const DLColor c = testing::StandardRendererFixture::PixelOf(target, x, y);
      shaded += c == faded;
      paper += c == DLColor(255, 255, 255);
    }
  }
  EXPECT_GT(shaded, 100);
  EXPECT_GT(paper, 100);  // the paper shows between the lines
  EXPECT_EQ(testing::StandardRendererFixture::PixelOf(target, 75, 25), blue);
  EXPECT_EQ(testing::StandardRendererFixture::PixelOf(target, 50, 25), DLColor(255, 255, 255));
}

}  // namespace
}  // namespace OXU
