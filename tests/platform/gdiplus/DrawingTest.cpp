// Filling and stroking: aliasing, blending, pens, long and far geometry, devices without pixels.
#include <cmath>
#include <functional>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdiplus/GdiPlusFixture.h"

namespace oxu::test {
namespace {

using DrawingTest = GdiPlusTest;

// Pixels neither white nor the drawing's black: partly covered ones.
int PartialPixels(DibCanvas& dib) {
  // Each comparison adds 0 or 1. Values are compared whole, which suits the 24-bit canvas this is
  // used on; the tests on 32-bit canvases mask off the top byte before comparing.
  int partial = 0;
  for (int y = 0; y < dib.height(); ++y)
    for (int x = 0; x < dib.width(); ++x) partial += dib.At(x, y) != kWhite && dib.At(x, y) != 0;
  return partial;
}

// The canvas puts pixel centres on whole coordinates, so the square's edges run exactly through
// centres. Columns 1 to 4 and rows 1 to 3 are painted: a centre on the left or top edge counts as
// inside, one on the right edge (x = 5) or bottom edge (y = 4) does not. Shapes sharing an edge
// thus never paint a pixel twice.
TEST_F(DrawingTest, AliasedPolygonFillsThePixelsWhoseCentresItHolds) {
  PlusCanvas canvas(8, 6);
  BrushPtr black = SolidBrush(kOpaqueBlack);
  GpPointF square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  ASSERT_EQ(GdipFillPolygon(canvas.graphics(), black.get(), square, 4, FillModeAlternate), Ok);
  EXPECT_EQ(canvas.Picture(),
            "........\n"
            ".####...\n"
            ".####...\n"
            ".####...\n"
            "........\n"
            "........\n");
}

TEST_F(DrawingTest, AntiAliasedEdgesArePartialAndAliasedOnesAreNot) {
  struct Case {
    GpSmoothingMode mode;
    bool partial;
  } cases[] = {{SmoothingModeNone, false},       {SmoothingModeHighSpeed, false}, {SmoothingModeDefault, false},
               {SmoothingModeHighQuality, true}, {SmoothingModeAntiAlias, true}};
  // Each mode gets a new canvas, so partly covered pixels of an earlier case cannot be counted for
  // a later one.
  for (const Case& c : cases) {
    PlusCanvas canvas(20, 20);
    GdipSetSmoothingMode(canvas.graphics(), c.mode);
    BrushPtr black = SolidBrush(kOpaqueBlack);
    // The fractional bounds make the outline cut through pixels, so smoothing has something to
    // show. The line below the ellipse checks the same for strokes.
    ASSERT_EQ(GdipFillEllipse(canvas.graphics(), black.get(), 2.3f, 3.1f, 14.2f, 12.7f), Ok);
    PenPtr pen = SolidPen(kOpaqueBlack, 1.5f);
    ASSERT_EQ(GdipDrawLine(canvas.graphics(), pen.get(), 0.2f, 19.f, 19.f, 17.3f), Ok);
    EXPECT_EQ(PartialPixels(canvas.dib()) > 0, c.partial) << c.mode;
    // The ellipse's centre is (9.4, 9.45), so this pixel lies deep inside it and must be solid
    // black in either kind of mode. Without this check, an aliased case that drew nothing would
    // pass with its zero partial pixels.
    EXPECT_EQ(canvas.dib().At(9, 9), 0u) << c.mode;
  }
}

// Red is 255 in both the brush and the white below, so it stays 255 however the two are mixed.
// Green and blue go from 255 towards 0, and they alone tell the two ways of blending apart.
TEST_F(DrawingTest, TranslucentRedOverWhiteBlendsBytesOrLight) {
  struct Case {
    GpCompositingQuality quality;
    uint8_t greenAndBlue;
  } cases[] = {
      // 255 x (1 - 128/255) in bytes.
      {CompositingQualityAssumeLinear, 127},
      {CompositingQualityHighSpeed, 127},
      {CompositingQualityDefault, 127},
      // Light (1 - 128/255) = 0.498 encodes as 0.734 x 255.
      {CompositingQualityHighQuality, 187},
      {CompositingQualityGammaCorrected, 187},
  };
  for (const Case& c : cases) {
    for (int bits : {24, 32}) {
      PlusCanvas canvas(4, 4, bits);
      GdipSetCompositingQuality(canvas.graphics(), c.quality);
      BrushPtr red = SolidBrush(0x80FF0000);
      ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), red.get(), 0, 0, 4, 4), Ok);
      // The top byte of a 32-bit pixel is not part of the colour, so it is dropped and both depths
      // share one expected value.
      uint32_t pixel = canvas.dib().At(2, 2) & 0xFFFFFF;
      EXPECT_EQ(pixel, (0xFFu << 16) | (c.greenAndBlue << 8) | c.greenAndBlue)
          << "quality " << c.quality << ", " << bits << " bits";
    }
  }
}

TEST_F(DrawingTest, PaletteBitmapsTakeTheNearestColour) {
  // Entries list blue, green, red, so index 0 is white, 1 black and 2 a dark red. At() gives the
  // palette index on this bitmap, not a colour.
  DibCanvas dib(4, 2, 8, {{255, 255, 255, 0}, {0, 0, 0, 0}, {0, 0, 200, 0}});
  dib.Clear(0);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(dib.dc(), &graphics), Ok);
  // Neither brush colour is in the palette. Pure red is 55 away from entry 2 and 255 from black,
  // so it becomes 2. The dark grey is 32 per channel from black but 168 in red alone from entry 2,
  // so it becomes 1.
  BrushPtr red = SolidBrush(kOpaqueRed);
  BrushPtr dark = SolidBrush(0xFF202020);
  EXPECT_EQ(GdipFillRectangleI(graphics, red.get(), 0, 0, 2, 2), Ok);
  EXPECT_EQ(GdipFillRectangleI(graphics, dark.get(), 2, 1, 1, 1), Ok);
  GdipDeleteGraphics(graphics);
  EXPECT_EQ(dib.At(0, 0), 2u);
  EXPECT_EQ(dib.At(1, 1), 2u);
  EXPECT_EQ(dib.At(2, 1), 1u);
  // No fill touches this pixel, so it keeps the index it was cleared to.
  EXPECT_EQ(dib.At(3, 1), 0u);
}

TEST_F(DrawingTest, SourceCopyReplacesInsteadOfBlending) {
  PlusCanvas canvas(4, 4, 32);
  GdipSetCompositingMode(canvas.graphics(), CompositingModeSourceCopy);
  BrushPtr red = SolidBrush(0x80FF0000);
  ASSERT_EQ(GdipFillRectangleI(canvas.graphics(), red.get(), 0, 0, 4, 4), Ok);
  // The stored colour is multiplied by its alpha: 255 x 128/255 = 128 = 0x80 in red, and 0 in
  // green and blue. Blending over the white would have given 0xFF7F7F instead.
  EXPECT_EQ(canvas.dib().At(1, 1) & 0xFFFFFF, 0x800000u);
}

// One pixel per step along the longer axis, halves rounded up as device context lines round them,
// and the last pixel drawn too.
TEST_F(DrawingTest, ThinPensDrawOnePixelLines) {
  // Widths under one pixel, zero included, still give a full line without gaps. On the way from
  // (0, 0) to (8, 4), y grows by a half per column: x = 1 gives 0.5, rounded up to row 1, x = 2
  // gives 1, and x = 3 gives 1.5, rounded up to row 2.
  for (REAL width : {0.0f, 0.5f}) {
    PlusCanvas canvas(9, 5);
    PenPtr pen = SolidPen(kOpaqueBlack, width);
    ASSERT_EQ(GdipDrawLineI(canvas.graphics(), pen.get(), 0, 0, 8, 4), Ok);
    // Columns 0 to 3 make four pixels, not three, because the end point is painted as well.
    ASSERT_EQ(GdipDrawLineI(canvas.graphics(), pen.get(), 0, 4, 3, 4), Ok);
    EXPECT_EQ(canvas.Picture(),
              "#........\n"
              ".##......\n"
              "...##....\n"
              ".....##..\n"
              "####...##\n")
        << width;
  }
}

TEST_F(DrawingTest, WidePenCapsAndJoinsReachWhereTheyShould) {
  struct Case {
    GpLineCap start, end;
    const char* picture;
  } cases[] = {
      {LineCapFlat, LineCapFlat,
       "..........\n"
       "..........\n"
       "...####...\n"
       "...####...\n"
       "..........\n"
       "..........\n"},
      {LineCapSquare, LineCapFlat,
       "..........\n"
       "..........\n"
       "..#####...\n"
       "..#####...\n"
       "..........\n"
       "..........\n"},
      {LineCapFlat, LineCapTriangle,
       "..........\n"
       "..........\n"
       "...####...\n"
       "...#####..\n"
       "..........\n"
       "..........\n"},
  };
  // The line covers x 3 to 7 and y 2 to 4, so flat caps leave columns 3 to 6 in rows 2 and 3. A
  // square cap adds half the pen width, 1, which is column 2. The triangle's tip is at (8, 3); the
  // centres (7.5, 2.5) and (7.5, 3.5) both lie exactly on its slanted edges, and just the lower
  // one is painted.
  for (const Case& c : cases) {
    PlusCanvas canvas(10, 6);
    // With centres on halves, the edges of the 2 wide pen at y = 2 and y = 4 fall between rows, so
    // the line body's rows do not depend on how ties are settled.
    GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHalf);
    PenPtr pen = SolidPen(kOpaqueBlack, 2);
    GdipSetPenLineCap197819(pen.get(), c.start, c.end, DashCapFlat);
    ASSERT_EQ(GdipDrawLineI(canvas.graphics(), pen.get(), 3, 3, 7, 3), Ok);
    EXPECT_EQ(canvas.Picture(), c.picture) << c.start << " " << c.end;
  }
}

// A sharp corner pointing right along row 10 (pixel centres on whole coordinates): the full
// miter's tip lies 6.74 half widths (2.2) beyond the vertex.
TEST_F(DrawingTest, SharpJoinsFollowTheJoinKindAndMiterLimit) {
  struct Case {
    GpLineJoin join;
    REAL limit;
    int tip;  // rightmost pixel of the corner's row
  } cases[] = {
      {LineJoinMiter, 10, 54},        // the whole miter: 40 + 2.2 x 6.74
      {LineJoinMiter, 3, 46},         // cut across at 3 half widths: 40 + 6.6
      {LineJoinMiterClipped, 3, 40},  // bevelled
      {LineJoinBevel, 10, 40},
      {LineJoinRound, 10, 42},
  };
  // The miter's 6.74 exceeds the limit of 3, and the two miter joins then differ: one is cut at
  // the limit, the other falls back to a bevel. The bevel's flat edge lies only 0.33 beyond the
  // vertex, so pixel 40 is the last one. The round join reaches one half width, 40 + 2.2 = 42.2,
  // so pixel 42 is.
  for (const Case& c : cases) {
    PlusCanvas canvas(60, 20);
    PenPtr pen = SolidPen(kOpaqueBlack, 4.4f);
    GdipSetPenLineJoin(pen.get(), c.join);
    GdipSetPenMiterLimit(pen.get(), c.limit);
    GpPointF corner[] = {{0, 4}, {40, 10}, {0, 16}};
    ASSERT_EQ(GdipDrawLines(canvas.graphics(), pen.get(), corner, 3), Ok);
    // The last black pixel found wins, and -1 remains if the row has none. The row's left part is
    // white, as the two arms meet on it only near the corner.
    int tip = -1;
    for (int x = 0; x < 60; ++x)
      if (canvas.dib().At(x, 10) == 0) tip = x;
    EXPECT_EQ(tip, c.tip) << "join " << c.join << " limit " << c.limit;
  }
}

// Geometry far beyond the surface is cut off before drawing; a closed outline cut open still
// joins at its first corner.
TEST_F(DrawingTest, OutlineLeavingTheSurfaceKeepsTheJoinAtItsFirstCorner) {
  // The pen reaches 3 to each side of the edges at 4, so it covers 1 to 7, which is pixels 1 to 6.
  // The block at columns 1 to 3 and rows 1 to 3 belongs to neither edge: only the join fills it.
  // If the cut outline were stroked as an open line, that block would be white.
  PlusCanvas canvas(12, 12);
  GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHalf);
  PenPtr pen = SolidPen(kOpaqueBlack, 6);
  GpPointF square[] = {{4, 4}, {500, 4}, {500, 500}, {4, 500}};
  ASSERT_EQ(GdipDrawPolygon(canvas.graphics(), pen.get(), square, 4), Ok);
  EXPECT_EQ(canvas.Picture(),
            "............\n"
            ".###########\n"
            ".###########\n"
            ".###########\n"
            ".###########\n"
            ".###########\n"
            ".###########\n"
            ".######.....\n"
            ".######.....\n"
            ".######.....\n"
            ".######.....\n"
            ".######.....\n");
}

// Long point lists reach the library as one path; it must draw what the polygon calls draw.
TEST_F(DrawingTest, AThousandAndOnePointPathDrawsAsThePolygon) {
  std::vector<GpPointF> points;
  // Radii alternate between 27 and 20, giving a dense star that stays within the 64 pixel canvas.
  // The count is odd, so the last point and the first are both at 27.
  for (int i = 0; i < 1001; ++i) {
    double angle = 2 * M_PI * i / 1001;
    double radius = i % 2 ? 20 : 27;
    points.push_back({static_cast<REAL>(32 + radius * std::cos(angle)), static_cast<REAL>(32 + radius * std::sin(angle))});
  }
  std::vector<BYTE> types(points.size(), PathPointTypeLine);
  types[0] = PathPointTypeStart;
  // The flag is added to the line type, not put in its place. It closes the outline, as
  // GdipDrawPolygon does by itself; without it the stroke from the last point to the first would
  // be absent.
  types.back() |= PathPointTypeCloseSubpath;
  for (GpSmoothingMode mode : {SmoothingModeNone, SmoothingModeHighQuality}) {
    PlusCanvas byPath(64, 64), byPolygon(64, 64);
    GdipSetSmoothingMode(byPath.graphics(), mode);
    GdipSetSmoothingMode(byPolygon.graphics(), mode);
    BrushPtr grey = SolidBrush(0xFF808080);
    PenPtr pen = SolidPen(0xFF0000FF, 1.5f);
    GpPath* path = nullptr;
    ASSERT_EQ(GdipCreatePath2(points.data(), types.data(), 1001, FillModeWinding, &path), Ok);
    // Fill comes before stroke on both canvases, since the pen covers part of the grey and the
    // order shows in the bytes. These checks do not end the test on failure, so the path is still
    // deleted.
    EXPECT_EQ(GdipFillPath(byPath.graphics(), grey.get(), path), Ok);
    EXPECT_EQ(GdipDrawPath(byPath.graphics(), pen.get(), path), Ok);
    GdipDeletePath(path);
    EXPECT_EQ(GdipFillPolygon(byPolygon.graphics(), grey.get(), points.data(), 1001, FillModeWinding), Ok);
    EXPECT_EQ(GdipDrawPolygon(byPolygon.graphics(), pen.get(), points.data(), 1001), Ok);
    EXPECT_EQ(byPath.dib().Bytes(), byPolygon.dib().Bytes()) << mode;
    // Two blank canvases would also have equal bytes, so the star's middle must be painted.
    EXPECT_NE(byPath.dib().At(32, 32), kWhite);
  }
}

TEST_F(DrawingTest, PolygonWithFarVerticesFillsTheSurface) {
  for (GpSmoothingMode mode : {SmoothingModeNone, SmoothingModeHighQuality}) {
    PlusCanvas canvas(16, 12);
    GdipSetSmoothingMode(canvas.graphics(), mode);
    GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHalf);
    BrushPtr black = SolidBrush(kOpaqueBlack);
    // Corners at a billion are far outside cairo's fixed-point coordinates, which end near 8.4
    // million, so they cannot be handed over as they are. The square surrounds the whole canvas
    // and every pixel must be black, with smoothing or without.
    GpPointF far[] = {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}};
    ASSERT_EQ(GdipFillPolygon(canvas.graphics(), black.get(), far, 4, FillModeAlternate), Ok);
    // The first white pixel ends the test, so a failure is reported once and not up to 192 times.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.dib().At(x, y), 0u) << x << "," << y << " mode " << mode;
    // A far line through the surface is stroked where it crosses it.
    canvas.dib().Clear(kWhite);
    PenPtr pen = SolidPen(kOpaqueBlack, 2);
    ASSERT_EQ(GdipDrawLine(canvas.graphics(), pen.get(), -1e9f, 6, 1e9f, 6), Ok);
    // The pen covers y 5 to 7 and centres are on halves, so row 5 is wholly covered and solid
    // black even when smoothed. Row 2 is well clear of it.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(canvas.dib().At(x, 5), 0u) << x;
    EXPECT_EQ(canvas.dib().At(8, 2), kWhite);
    // Points that are not numbers draw nothing.
    canvas.dib().Clear(kWhite);
    // One bad coordinate drops the whole figure, though its other points are valid. The calls
    // still report Ok, not InvalidParameter.
    GpPointF broken[] = {{1, 1}, {NAN, 5}, {10, 10}};
    EXPECT_EQ(GdipFillPolygon(canvas.graphics(), black.get(), broken, 3, FillModeAlternate), Ok);
    EXPECT_EQ(GdipDrawPolygon(canvas.graphics(), pen.get(), broken, 3), Ok);
    EXPECT_EQ(canvas.Picture().find('#'), std::string::npos);
  }
}

// Drawing calls reuse their graphics' scratch pixels: what one call drew must not leak into the
// next. Drawing a sequence on one graphics gives what drawing each call on a new one gives.
TEST_F(DrawingTest, CallsOnOneGraphicsDrawAsCallsOnFreshGraphics) {
  // Translucent colours and fractional coordinates leave many partly covered pixels, so a
  // remainder of an earlier call would change the bytes. The figures differ in extent and overlap,
  // which puts later calls on areas used by earlier ones.
  PenPtr wide = SolidPen(0x9020A040, 5.5f);
  GdipSetPenLineCap197819(wide.get(), LineCapTriangle, LineCapRound, DashCapFlat);
  PenPtr thin = SolidPen(0xC0000080, 1.0f);
  BrushPtr wash = SolidBrush(0x70C08000);
  GpPointF zigzag[] = {{3.5f, 30.2f}, {20.1f, 4.4f}, {33.7f, 35.3f}, {57.2f, 6.1f}};
  std::vector<std::function<void(GpGraphics*)>> calls = {
      [&](GpGraphics* g) { GdipDrawLine(g, thin.get(), 0.3f, 0.7f, 59.6f, 38.9f); },
      [&](GpGraphics* g) { GdipDrawLines(g, wide.get(), zigzag, 4); },
      [&](GpGraphics* g) { GdipFillEllipse(g, wash.get(), 8.4f, 5.2f, 40.3f, 28.8f); },
      [&](GpGraphics* g) { GdipDrawLine(g, thin.get(), 59.2f, 1.1f, 1.4f, 37.6f); },
      [&](GpGraphics* g) { GdipFillPolygon(g, wash.get(), zigzag, 4, FillModeAlternate); },
  };
  for (GpCompositingQuality quality : {CompositingQualityAssumeLinear, CompositingQualityHighQuality}) {
    for (GpCompositingMode mode : {CompositingModeSourceOver, CompositingModeSourceCopy}) {
      // A new graphics starts with the library's default settings, so every one made below needs
      // the same four settings as the shared one before it draws.
      auto setUp = [&](GpGraphics* g) {
        GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
        GdipSetPixelOffsetMode(g, PixelOffsetModeHighQuality);
        GdipSetCompositingQuality(g, quality);
        GdipSetCompositingMode(g, mode);
      };
      // Only the graphics is renewed for each call, not the bitmap: both canvases gather all five
      // drawings in the same order and are compared once at the end.
      PlusCanvas shared(60, 40), fresh(60, 40);
      setUp(shared.graphics());
      for (const auto& call : calls) {
        call(shared.graphics());
        GpGraphics* own = nullptr;
        ASSERT_EQ(GdipCreateFromHDC(fresh.dib().dc(), &own), Ok);
        setUp(own);
        call(own);
        GdipDeleteGraphics(own);
      }
      // Equal bytes would prove nothing if neither canvas had been drawn on.
      EXPECT_NE(shared.Picture(), PlusCanvas(60, 40).Picture());
      EXPECT_EQ(shared.dib().Bytes(), fresh.dib().Bytes()) << quality << " " << mode;
    }
  }
}

TEST_F(DrawingTest, PrinterContextWithoutPixelsAcceptsEveryCall) {
  oxu::gdi::DeviceDescription description;
  description.technology = DT_RASPRINTER;
  // At 600 dots per inch, 5100 by 6600 is a page of 8.5 by 11 inches.
  description.dpiX = description.dpiY = 600;
  description.width = 5100;
  description.height = 6600;
  HDC printer = oxu::gdi::CreateDeviceContext(description);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(printer, &graphics), Ok);
  BrushPtr black = SolidBrush(kOpaqueBlack);
  PenPtr pen = SolidPen(kOpaqueBlack, 3);
  GpPointF triangle[] = {{10, 10}, {400, 20}, {30, 500}};
  EXPECT_EQ(GdipFillPolygon(graphics, black.get(), triangle, 3, FillModeAlternate), Ok);
  EXPECT_EQ(GdipDrawPolygon(graphics, pen.get(), triangle, 3), Ok);
  EXPECT_EQ(GdipFillEllipse(graphics, black.get(), 0, 0, 100, 100), Ok);
  // Starts as FALSE so that TRUE can only come from the call. The point (5000, 6500) is just
  // inside the page, which shows that the clip follows the device's size although there are no
  // pixels.
  BOOL visible = FALSE;
  EXPECT_EQ(GdipIsVisiblePointI(graphics, 5000, 6500, &visible), Ok);
  EXPECT_TRUE(visible);
  // The graphics was made on the device context, so it is deleted first.
  EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
  DeleteDC(printer);
}

TEST_F(DrawingTest, BadArgumentsAreRefusedAndDrawNothing) {
  PlusCanvas canvas(6, 6);
  BrushPtr black = SolidBrush(kOpaqueBlack);
  PenPtr pen = SolidPen(kOpaqueBlack, 1);
  // Both points are on the 6 by 6 canvas, so a line drawn despite the refusal would show up in the
  // picture checked at the end.
  GpPointF two[] = {{0, 0}, {5, 5}};
  EXPECT_EQ(GdipFillPolygon(canvas.graphics(), black.get(), two, 2, FillModeAlternate), InvalidParameter);
  EXPECT_EQ(GdipFillPolygon(canvas.graphics(), nullptr, two, 2, FillModeAlternate), InvalidParameter);
  EXPECT_EQ(GdipDrawLines(canvas.graphics(), pen.get(), two, 1), InvalidParameter);
  EXPECT_EQ(GdipDrawLine(nullptr, pen.get(), 0, 0, 5, 5), InvalidParameter);
  EXPECT_EQ(GdipDrawPath(canvas.graphics(), pen.get(), nullptr), InvalidParameter);
  EXPECT_EQ(GdipFillPolygon(canvas.graphics(), black.get(), two, 3, static_cast<GpFillMode>(7)), InvalidParameter);
  EXPECT_EQ(canvas.dib().Picture(kWhite).find('#'), std::string::npos);
}

// A plain TEST, because the fixture's SetUp would already have started the library and the first
// call must find it stopped.
TEST(GdiPlusStartup, CallsOutsideAStartUpAreRefused) {
  GpPen* pen = nullptr;
  EXPECT_EQ(GdipCreatePen1(kOpaqueBlack, 1, UnitWorld, &pen), GdiplusNotInitialized);
  ULONG_PTR first = 0, second = 0;
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
  ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
  // Each start-up has its own token and holds the library open. Ending the first leaves the second
  // in force, so pens can still be made; only after the last shutdown are calls refused again.
  GdiplusShutdown(first);
  ASSERT_EQ(GdipCreatePen1(kOpaqueBlack, 1, UnitWorld, &pen), Ok);
  EXPECT_EQ(GdipDeletePen(pen), Ok);
  GdiplusShutdown(second);
  EXPECT_EQ(GdipCreatePen1(kOpaqueBlack, 1, UnitWorld, &pen), GdiplusNotInitialized);
}

}  // namespace
}  // namespace oxu::test
