/*
 * Draws the basic shapes, from polylines, points and strips to circles, gradients and raster
 * tiles, and samples pixels of the white page to see where they landed. Bounding boxes handed back
 * by the calls are checked in device pixels, with y counted downwards. Several tests draw more
 * than once with a changed brush, clip or line style, and whatever is not reset carries over to
 * the next call. The gradient tests go further: one compares two ways of drawing pixel by pixel,
 * another uses vertices far beyond the view.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "platform/gdi/Gdi.h"
#include "render/StandardRendererFixture.h"

namespace OXU {
namespace {

using testing::StandardRendererFixture;

constexpr DLColor kBlack{0, 0, 0};
constexpr DLColor kWhite{255, 255, 255};
constexpr DLColor kGreen{0, 150, 0};

class StandardRendererPrimitivesTest : public StandardRendererFixture {
 protected:
  // The centre is fixed at device (100, 50). The radii need no conversion, as a page unit is one
  // pixel, and the angles are in radians.
  CEvaluatableElipticalArcSegment Arc(float rx, float ry, double start, double end) {
    CEvaluatableElipticalArcSegment arc;
    const DLPoint centre = Page(100, 50);
    arc.SetArc(rx, ry, 0.0, start, end, false, centre.x, centre.y);
    return arc;
  }
};

TEST_F(StandardRendererPrimitivesTest, ClosedSolidPolylinesAreOutlinesAndLongOnesDrawAlike) {
  renderer.SetBrushColor(&kGreen);  // a polyline never fills, whatever the brush
  const DLPoint square[4] = {Page(10, 10), Page(40, 10), Page(40, 40), Page(10, 40)};
  DLRect box;
  renderer.DrawPolyLine(square, 4, true, &box);
  EXPECT_EQ(Pixel(10, 25), kBlack);
  EXPECT_EQ(Pixel(40, 25), kBlack);
  EXPECT_EQ(Pixel(25, 25), kWhite);
  EXPECT_EQ(box.minX, 10);
  EXPECT_EQ(box.maxY, 40);

  // 1,500 points along a zigzag draw through the large buffer.
  std::vector<DLPoint> zigzag;
  // x runs from 60 to 159 and starts again every 100 points, while y alternates between 60 and 90.
  // These limits are the box expected below.
  for (int i = 0; i < 1500; ++i) zigzag.push_back(Page(60 + (i % 100), i % 2 == 0 ? 60 : 90));
  renderer.DrawPolyLine(zigzag.data(), static_cast<int>(zigzag.size()), false, &box);
  EXPECT_EQ(Pixel(60, 60), kBlack);
  EXPECT_EQ(box.minX, 60);
  EXPECT_EQ(box.maxX, 159);
  EXPECT_EQ(box.minY, 60);
  EXPECT_EQ(box.maxY, 90);
}

TEST_F(StandardRendererPrimitivesTest, PolylineOfOnePointDrawsNothingButReportsThePoint) {
  const DLPoint one = Page(30, 30);
  DLRect box;
  // One point makes no segment to ink, but the box still has to be set, so that a caller never
  // reads a stale one.
  renderer.DrawPolyLine(&one, 1, false, &box);
  EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
  EXPECT_EQ(box.minX, 30);
  EXPECT_EQ(box.maxY, 30);
}

TEST_F(StandardRendererPrimitivesTest, PointsAndRunsCarryTheirOwnWidthsAndColours) {
  const DLPoint dot = Page(30, 30);
  renderer.DrawPoint(&dot, &kGreen, 6.0f, 0, nullptr);
  EXPECT_EQ(Pixel(30, 30), kGreen);
  // A width of 6 reaches about 3 pixels to each side of column 30: 32 is inside and 37 well
  // outside.
  EXPECT_EQ(Pixel(32, 30), kGreen);
  EXPECT_EQ(Pixel(37, 30), kWhite);
  const DLPoint from = Page(60, 50);
  const DLPoint to = Page(120, 50);
  DLRect box;
  renderer.DrawRun(&from, &to, &kGreen, 4.0f, &box);
  // A single column across the horizontal run holds as many inked rows as the run is wide.
  EXPECT_EQ(InkIn(90, 40, 91, 60), 4);
  EXPECT_EQ(box.minX, 60);
  EXPECT_EQ(box.maxX, 120);
}

TEST_F(StandardRendererPrimitivesTest, TriangleStripsOutlineOnlySolidBrushes) {
  renderer.SetBrushHatch(&kGreen, 4, false, &kWhite);  // horizontal hatch lines
  // The points go left, right, left, right from top to bottom, so the two triangles share the edge
  // between the second and third points and together fill the square.
  const DLPoint strip[4] = {Page(10, 10), Page(50, 10), Page(10, 50), Page(50, 50)};
  renderer.DrawTriStrip(strip, 4, nullptr);
  // No outline: the column just inside the left edge shows the paper between hatch lines.
  int paper = 0;
  // An outline along the left edge would cover this column completely. More than 10 white rows out
  // of the 36 show that there is none.
  for (int y = 12; y < 48; ++y) paper += Pixel(10, y) == kWhite;
  EXPECT_GT(paper, 10);

  renderer.SetBrushColor(&kGreen);
  const DLPoint solid[3] = {Page(100, 10), Page(140, 10), Page(100, 50)};
  renderer.DrawTriStrip(solid, 3, nullptr);
  EXPECT_EQ(Pixel(105, 30), kGreen);
  EXPECT_EQ(Pixel(100, 49), kGreen);  // the outline closes the open bottom edge
}

TEST_F(StandardRendererPrimitivesTest, FullCirclesAreDrawnWithoutFlattening) {
  renderer.SetBrushColor(&kGreen);
  CEvaluatableElipticalArcSegment circle = Arc(20, 20, 0.0, 6.283185307179586);
  // A true answer means that the circle was drawn directly. The rows below each differ from this
  // circle in one respect, and that is enough for a refusal.
  EXPECT_TRUE(renderer.DrawEllipse(&circle, true, true));
  EXPECT_EQ(Pixel(100, 50), kGreen);
  EXPECT_EQ(Pixel(120, 50), kBlack);  // the outline
  EXPECT_EQ(Pixel(130, 50), kWhite);

  const struct {
    float rx;
    float ry;
    double end;
    int linestyle;
    bool hatch;
  } refused[] = {{20, 10, 6.283185307179586, -1, false},  // unequal axes
                 {20, 20, 3.0, -1, false},                // a partial arc
                 {20, 20, 6.283185307179586, -2, false},  // a dashed outline
                 {20, 20, 6.283185307179586, -1, true}};  // a hatch fill
  for (const auto& c : refused) {
    renderer.SetLinestyleIndex(c.linestyle);
    if (c.hatch) renderer.SetBrushHatch(&kGreen, 1, false, &kWhite);
    CEvaluatableElipticalArcSegment arc = Arc(c.rx, c.ry, 0.0, c.end);
    EXPECT_FALSE(renderer.DrawEllipse(&arc, true, true)) << c.rx << " " << c.ry << " " << c.end;
    // The line style and the brush are put back, so that the next row is refused for its own
    // reason and not for one left over from this row.
    renderer.SetLinestyleIndex(-1);
    renderer.SetBrushColor(&kGreen);
  }
}

TEST_F(StandardRendererPrimitivesTest, GradientOutsideTheViewDrawsNothingAndKeepsTheClip) {
  const DLPoint clip[4] = {Page(0, 0), Page(50, 0), Page(50, kHeight), Page(0, kHeight)};
  renderer.ModifyClipRegion(0, 4, clip);
  // The triangle starts at column 300, past the view's 200.
  const DLPoint outside[3] = {Page(300, 10), Page(350, 10), Page(300, 60)};
  const uint8_t red[3] = {255, 0, 0};
  const uint8_t green[3] = {0, 255, 0};
  const uint8_t blue[3] = {0, 0, 255};
  const uint32_t triangle[3] = {0, 1, 2};
  renderer.DrawGradient(outside, red, green, blue, 3, triangle, 1, nullptr);
  // Filling the whole view makes the clip visible: only its 50 columns may turn black.
  renderer.SetBrushColor(&kBlack);
  const DLPoint all[4] = {Page(0, 0), Page(kWidth, 0), Page(kWidth, kHeight), Page(0, kHeight)};
  renderer.DrawPolygon(all, 4, false, nullptr);
  EXPECT_EQ(Pixel(20, 50), kBlack);
  EXPECT_EQ(Pixel(100, 50), kWhite);  // the clip still holds

  // A triangle naming a point that does not exist is left out.
  const uint32_t wrong[3] = {0, 1, 7};
  const DLPoint inside[3] = {Page(10, 10), Page(40, 10), Page(10, 40)};
  renderer.ModifyClipRegion(1, 0, nullptr);
  renderer.DrawGradient(inside, red, green, blue, 3, wrong, 1, nullptr);
}

// A gradient page drawn through the gdi area's gradient-triangle fill and through the renderer's
// own rasteriser: the same pixels, each within one level a channel. Triangles sharing an edge,
// one reaching past the view, and a clip that cuts them all.
TEST_F(StandardRendererPrimitivesTest, GradientFillAndOwnRasteriserAgreeWithinOneLevel) {
  const DLPoint corners[5] = {Page(10, 10), Page(190, 10), Page(190, 90), Page(10, 90), Page(260, 50)};
  const uint8_t red[5] = {200, 150, 120, 180, 90};
  const uint8_t green[5] = {60, 110, 140, 90, 130};
  const uint8_t blue[5] = {30, 80, 40, 100, 70};
  // The first two triangles share the diagonal from point 0 to point 2 and make up the rectangle.
  // The third joins it along the right side and runs out to column 260, beyond the view.
  const uint32_t triangles[9] = {0, 1, 2, 0, 2, 3, 1, 4, 2};
  const DLPoint clip[4] = {Page(0, 0), Page(150, 0), Page(150, 70), Page(0, 70)};
  const auto draw = [&](bool useFill) {
    renderer.SetBrushColor(&kWhite);
    const DLPoint all[4] = {Page(0, 0), Page(kWidth, 0), Page(kWidth, kHeight), Page(0, kHeight)};
    // The clip of the previous run is still in force, so it is lifted before the page is painted
    // white. Otherwise the second run would start on the first run's pixels outside the clip.
    renderer.ModifyClipRegion(1, 0, nullptr);
    renderer.DrawPolygon(all, 4, false, nullptr);
    // Only this switch differs between the two runs; clip, colours and triangles are the same.
    renderer.SetUseGradientFill(useFill);
    renderer.ModifyClipRegion(0, 4, clip);
    renderer.DrawGradient(corners, red, green, blue, 5, triangles, 3, nullptr);
    std::vector<DLColor> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<DLColor> filled = draw(true), rasterised = draw(false);
  int shaded = 0, apart = 0;
  for (size_t i = 0; i < filled.size(); ++i) {
    const DLColor& a = filled[i];
    const DLColor& b = rasterised[i];
    // The corner colours are far from white, so a pixel that is still white was not shaded.
    shaded += !(a == kWhite);
    apart += std::abs(a.red - b.red) > 1 || std::abs(a.green - b.green) > 1 || std::abs(a.blue - b.blue) > 1;
  }
  // Inside the clip the rectangle covers 140 x 60 = 8,400 pixels. Asking for more than 7,700 keeps
  // two blank pages from passing as agreement.
  EXPECT_GT(shaded, 140 * 55);
  EXPECT_EQ(apart, 0);
}

// Vertices two billion pixels away, further apart than an int reaches, shade the visible part of
// their triangles.
TEST_F(StandardRendererPrimitivesTest, GradientsReachingFarBeyondTheViewShadeWhatIsVisible) {
  // Takes device coordinates as floats, which Page cannot do with its int parameters, and turns y
  // round in the same way.
  auto device = [](float x, float y) { return DLPoint(x, kHeight - y); };
  const uint8_t full[3] = {255, 255, 255};
  const uint8_t none[3] = {0, 0, 0};
  const uint32_t triangle[3] = {0, 1, 2};
  // From -2e9 to 2e9 is a distance of 4e9, while a 32-bit int ends at 2,147,483,647. All three
  // vertices have the same colour, so the visible pixels can be expected exactly.
  const DLPoint everything[3] = {device(100, -2e9f), device(2e9f, 2e9f), device(-2e9f, 2e9f)};
  renderer.DrawGradient(everything, full, none, none, 3, triangle, 1, nullptr);
  // The right angle lies at (190, 90) and the sides run left and up, so everything above and to
  // the left of that corner turns blue. Row 95 is below it and keeps the red.
  const DLPoint upperLeft[3] = {device(190, 90), device(-2e9f, 90), device(190, -2e9f)};
  renderer.DrawGradient(upperLeft, none, none, full, 3, triangle, 1, nullptr);
  EXPECT_EQ(Pixel(20, 20), DLColor(0, 0, 255));
  EXPECT_EQ(Pixel(150, 80), DLColor(0, 0, 255));
  EXPECT_EQ(Pixel(195, 95), DLColor(255, 0, 0));
  EXPECT_EQ(Pixel(5, 95), DLColor(255, 0, 0));
}

TEST_F(StandardRendererPrimitivesTest, SmallTilesShowTheAverageColourOfTheirImage) {
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(4, 4));
  // In an image of one colour the average is that colour, so the expected pixel does not depend on
  // how the tiles are aligned.
  image.Fill(DLColor(0, 0, 200).ToColorRef());
  DLMatrix placement;
  placement.SetAffine(0.5, 0, 0, 0.5, 0, 0);  // 4 pixels make a 2 x 2 tile
  const DLPoint quad[4] = {Page(10, 10), Page(50, 10), Page(50, 50), Page(10, 50)};
  const DLPoint origin = Page(10, 50);
  renderer.FillWithRasterTile(&image, &placement, quad, &origin);
  EXPECT_EQ(Pixel(30, 30), DLColor(0, 0, 200));
  EXPECT_EQ(Pixel(60, 30), kWhite);
}

TEST_F(StandardRendererPrimitivesTest, VisibilityQueriesNeedARectangularClip) {
  EXPECT_TRUE(renderer.IsPointVisible(50, 50));
  // Without a clip region the point query answers true but the rectangle query false, so false
  // here does not mean that the rectangle is hidden.
  EXPECT_FALSE(renderer.IsRectFullyVisible(10, 10, 20, 20));  // no clip region at all
  const DLPoint clip[4] = {Page(0, 0), Page(100, 0), Page(100, kHeight), Page(0, kHeight)};
  renderer.ModifyClipRegion(0, 4, clip);
  EXPECT_TRUE(renderer.IsRectFullyVisible(10, 10, 20, 20));
  // The last two arguments are width and height: 90 + 20 = 110 passes the clip's right edge at
  // 100.
  EXPECT_FALSE(renderer.IsRectFullyVisible(90, 10, 20, 20));
  EXPECT_FALSE(renderer.IsPointVisible(150, 50));
}

TEST_F(StandardRendererPrimitivesTest, CurvesFlattenToAThirdOfAPixelUnlessFarLargerThanTheView) {
  const DLRect small = DLRect::FromBounds(0, 0, 50, 50);
  EXPECT_NEAR(renderer.GetCurveTolerance(&small), 1.0f / 3.0f, 1e-4);
  // 1600 x 800 pixels of shape against four times the view's 200 x 100: the tolerance grows with
  // the square root of the ratio of the areas, here 16.
  const DLRect huge = DLRect::FromBounds(0, 0, 1600, 800);
  // The shape has 1,280,000 pixels and four times the view has 80,000. The ratio is 16 and its
  // root 4, so the tolerance becomes 4/3 of a pixel.
  EXPECT_NEAR(renderer.GetCurveTolerance(&huge), (1.0f / 3.0f) * 1600.0f / 400.0f, 1e-3);
}

}  // namespace
}  // namespace OXU
