// Brush kinds: what they report and which pixels they paint.
#include <cstdlib>

#include "platform/gdiplus/GdiPlusFixture.h"

namespace oxu::test {
namespace {

using BrushTest = GdiPlusTest;

// Takes one byte out of a 0xRRGGBB value: shift 16 gives red, 8 green, 0 blue. The result is a
// signed int so that Near can subtract two channels and get a negative difference; with uint32_t
// the difference would wrap round before std::abs saw it.
int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Within `tolerance` in every channel.
bool Near(uint32_t pixel, uint32_t expected, int tolerance) {
  // Bits 24 to 31 are left out, so neither alpha nor the spare byte of a 32-bit surface affects
  // the comparison.
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(pixel, shift) - Channel(expected, shift)) > tolerance) return false;
  return true;
}

TEST_F(BrushTest, KindsAndColoursAreReported) {
  BrushPtr solid = SolidBrush(0x80112233);
  GpHatch* hatch = nullptr;
  ASSERT_EQ(GdipCreateHatchBrush(HatchStyleCross, kOpaqueBlack, 0, &hatch), Ok);
  // The owner releases the brush while the raw pointer stays in use for the calls that want the
  // derived type. Line by line below, `hatch` and `gradient` are therefore borrowed.
  BrushPtr hatchOwner(hatch);
  GpPointF triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  GpPathGradient* gradient = nullptr;
  ASSERT_EQ(GdipCreatePathGradient(triangle, 3, WrapModeClamp, &gradient), Ok);
  BrushPtr gradientOwner(gradient);
  GpBrushType type;
  EXPECT_EQ(GdipGetBrushType(solid.get(), &type), Ok);
  EXPECT_EQ(type, BrushTypeSolidColor);
  EXPECT_EQ(GdipGetBrushType(hatch, &type), Ok);
  EXPECT_EQ(type, BrushTypeHatchFill);
  EXPECT_EQ(GdipGetBrushType(gradient, &type), Ok);
  EXPECT_EQ(type, BrushTypePathGradient);
  ARGB colour = 0;
  EXPECT_EQ(GdipGetSolidFillColor(static_cast<GpSolidFill*>(solid.get()), &colour), Ok);
  EXPECT_EQ(colour, 0x80112233u);
  // The handle is deliberately passed as the wrong kind. The cast hides this from the compiler, so
  // the call has to look at the kind stored in the brush and refuse it.
  EXPECT_EQ(GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(static_cast<GpBrush*>(hatch)), &colour),
            InvalidParameter);
  INT count = 0;
  EXPECT_EQ(GdipGetPathGradientPointCount(gradient, &count), Ok);
  EXPECT_EQ(count, 3);
  ARGB four[] = {1, 2, 3, 4};
  // The count goes in as the number of colours offered. Four colours for a path of three points
  // are refused.
  count = 4;
  EXPECT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, four, &count), InvalidParameter);
  // Reusing `hatch` as the output is harmless here, since hatchOwner holds its own pointer to the
  // first brush.
  EXPECT_EQ(GdipCreateHatchBrush(static_cast<GpHatchStyle>(6), kOpaqueBlack, 0, &hatch), InvalidParameter);
}

// The cross hatch has its lines on row 3 and column 4 of every 8 x 8 tile anchored at the
// device origin; a transparent background leaves the gaps alone.
TEST_F(BrushTest, HatchPaintsForegroundAndLeavesTransparentGaps) {
  PlusCanvas canvas(10, 9);
  // Blue tells an untouched gap from a painted one: the hatch background is white with alpha 0, so
  // ignoring its alpha would turn the gaps white.
  canvas.dib().Clear(0x0000FF);
  GpHatch* hatch = nullptr;
  ASSERT_EQ(GdipCreateHatchBrush(HatchStyleCross, kOpaqueBlack, 0x00FFFFFF, &hatch), Ok);
  BrushPtr owner(hatch);
  // The fill starts at (1, 1), yet the lines stay on column 4 and row 3. A pattern anchored at the
  // rectangle's corner would put them on column 5 and row 4.
  ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), hatch, 1, 1, 9, 8), Ok);
  EXPECT_EQ(canvas.dib().Picture(0x0000FF),
            "..........\n"
            "....#.....\n"
            "....#.....\n"
            ".#########\n"
            "....#.....\n"
            "....#.....\n"
            "....#.....\n"
            "....#.....\n"
            "....#.....\n");
  EXPECT_EQ(canvas.dib().At(4, 3), 0u);

  // An opaque background paints the gaps; a pen made from the brush paints what it covers.
  GpHatch* opaque = nullptr;
  ASSERT_EQ(GdipCreateHatchBrush(HatchStyleHorizontal, kOpaqueBlack, 0xFF00FF00, &opaque), Ok);
  BrushPtr opaqueOwner(opaque);
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen2(opaque, 1, UnitWorld, &pen), Ok);
  PenPtr penOwner(pen);
  // The brush goes before the pen is used, so the pen has to work without the caller's handle.
  opaqueOwner.reset();
  // Column 0 is still blue because the first fill began at column 1. The line reaches row 6: row 3
  // shows the hatch line, row 2 the green background, and row 7 stays blue.
  ASSERT_EQ(GdipDrawLineI(canvas.graphics(), pen, 0, 1, 0, 6), Ok);
  EXPECT_EQ(canvas.dib().At(0, 3), 0u);
  EXPECT_EQ(canvas.dib().At(0, 2), 0x00FF00u);
  EXPECT_EQ(canvas.dib().At(0, 7), 0x0000FFu);
}

TEST_F(BrushTest, TextureTilesACopyOfTheBitmapFromTheOrigin) {
  for (int bits : {24, 8}) {
    std::vector<RGBQUAD> palette;
    // RGBQUAD stores blue first, so entries 1, 2 and 3 are red, green and blue.
    if (bits == 8) palette = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    DibCanvas tile(2, 3, bits, palette);
    uint32_t values[3][2];
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 2; ++x) {
        int index = y * 2 + x;
        // At 8 bits the value is a palette index, so the fifth and sixth pixels reuse entries 0
        // and 1. At 24 bits it is a colour, and the six multiples up to 0x60C120 are all
        // different.
        values[y][x] = bits == 8 ? static_cast<uint32_t>(index % 4) : 0x102030u * (index + 1);
        tile.Put(x, y, values[y][x]);
      }
    }
    auto colourOf = [&](uint32_t v) {
      if (bits == 24) return v;
      const RGBQUAD& q = palette[v];
      return static_cast<uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
    };
    GpBitmap* image = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHBITMAP(tile.bitmap(), nullptr, &image), Ok);
    GpTexture* texture = nullptr;
    ASSERT_EQ(GdipCreateTexture(image, WrapModeTile, &texture), Ok);
    BrushPtr owner(texture);
    ASSERT_EQ(GdipDisposeImage(image), Ok);
    tile.Clear(0);  // the brush keeps its own copy

    PlusCanvas canvas(7, 7, 32);
    ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), texture, 1, 1, 5, 5), Ok);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 7; ++x) {
        bool inside = x >= 1 && x < 6 && y >= 1 && y < 6;
        // Tiling counts from the surface origin, not from the filled rectangle: pixel (1, 1) shows
        // values[1][1], and (5, 5) shows values[2][1].
        EXPECT_EQ(canvas.dib().At(x, y) & 0xFFFFFF, inside ? colourOf(values[y % 3][x % 2]) : kWhite)
            << bits << " bits at " << x << "," << y;
      }
    }
  }
}

TEST_F(BrushTest, PathGradientBlendsFromCentreToCornersAndPaintsNothingOutside) {
  PlusCanvas canvas(40, 40);
  GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHalf);
  GpPointF triangle[] = {{2, 2}, {38, 2}, {2, 38}};
  GpPathGradient* gradient = nullptr;
  ASSERT_EQ(GdipCreatePathGradient(triangle, 3, WrapModeClamp, &gradient), Ok);
  BrushPtr owner(gradient);
  ARGB corners[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  INT count = 3;
  ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(gradient, corners, &count), Ok);
  EXPECT_EQ(count, 3);
  // The default centre point is the centroid, (2 + 38 + 2) / 3 = 14 on both axes. 0x55 is a third
  // of 0xFF, so this colour is the mean of the three corners.
  ASSERT_EQ(GdipSetPathGradientCenterColor(gradient, 0xFF555555), Ok);
  ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), gradient, 0, 0, 40, 40), Ok);

  EXPECT_TRUE(Near(canvas.dib().At(2, 2), 0xFF0000, 16)) << std::hex << canvas.dib().At(2, 2);
  // With the half offset this pixel is sampled at (36.5, 2.5), where green has a weight of 34.5 /
  // 36, about 96 percent. Hence a tolerance instead of the pure corner colour.
  EXPECT_TRUE(Near(canvas.dib().At(36, 2), 0x00FF00, 24)) << std::hex << canvas.dib().At(36, 2);
  EXPECT_TRUE(Near(canvas.dib().At(2, 36), 0x0000FF, 24)) << std::hex << canvas.dib().At(2, 36);
  EXPECT_TRUE(Near(canvas.dib().At(14, 14), 0x555555, 8)) << std::hex << canvas.dib().At(14, 14);
  // Beyond the hypotenuse and the margins nothing is painted.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // The hypotenuse is x + y = 40. Pixels with a sum of 40 or 41 are not judged, which leaves
      // room for the edge itself.
      if (x < 2 || y < 2 || x + y > 41) {
        ASSERT_EQ(canvas.dib().At(x, y), kWhite) << x << "," << y;
      }
    }
}

TEST_F(BrushTest, TilingPathGradientsRepeatTheirBoundingBox) {
  // Column 12 is column 2 of the second 10-pixel tile. Plain tiling repeats column 2; a flip in x
  // mirrors it to 9 - 2 = 7. A flip in y changes nothing here, as the canvas is only one tile
  // high.
  struct Case {
    GpWrapMode mode;
    int sourceX;  // the column that pixel column 12 repeats
  } cases[] = {{WrapModeTile, 2}, {WrapModeTileFlipX, 7}, {WrapModeTileFlipY, 2}, {WrapModeTileFlipXY, 7}};
  for (const Case& c : cases) {
    PlusCanvas canvas(20, 10);
    // Sampling at pixel centres makes the mirror exact: 12.5 reflects to 20 - 12.5 = 7.5, the
    // centre of column 7.
    GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHalf);
    GpPointF square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    GpPathGradient* gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(square, 4, c.mode, &gradient), Ok);
    BrushPtr owner(gradient);
    ARGB corners[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000};
    INT count = 4;
    GdipSetPathGradientSurroundColorsWithCount(gradient, corners, &count);
    ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), gradient, 0, 0, 20, 10), Ok);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(canvas.dib().At(12, y), canvas.dib().At(c.sourceX, y)) << c.mode << " " << y;
    // Two unpainted columns would also be equal, so this makes sure that the second tile was
    // painted.
    EXPECT_NE(canvas.dib().At(12, 3), kWhite);
  }
}

// Triangles sharing an edge cover every pixel once: a translucent pair shows no seam.
TEST_F(BrushTest, NeighbouringGradientTrianglesShareTheirEdge) {
  PlusCanvas canvas(20, 20);
  GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHighQuality);
  GpPointF first[] = {{0, 0}, {20, 0}, {0, 20}}, second[] = {{20, 0}, {20, 20}, {0, 20}};
  for (GpPointF* corners : {first, second}) {
    GpPathGradient* gradient = nullptr;
    ASSERT_EQ(GdipCreatePathGradient(corners, 3, WrapModeClamp, &gradient), Ok);
    // Half-transparent black over white gives 255 - 128 = 127, or 0x7F. A pixel painted twice
    // would drop to about 0x3F and a missed one would stay 0xFF, so either kind of seam shows.
    ARGB grey = 0x80000000;
    INT count = 1;
    GdipSetPathGradientSurroundColorsWithCount(gradient, &grey, &count);
    GdipSetPathGradientCenterColor(gradient, grey);
    // Each fill covers the whole canvas; clamping limits it to its own triangle.
    ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), gradient, 0, 0, 20, 20), Ok);
    GdipDeleteBrush(gradient);
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(canvas.dib().At(x, y), 0x7F7F7Fu) << x << "," << y;
}

}  // namespace
}  // namespace oxu::test
