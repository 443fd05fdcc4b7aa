/*
 * Draws through GDI calls into small in-memory bitmaps and checks the pixels that come out. A test
 * makes a DibCanvas, fills it with a known background, selects pens, brushes or modes into the
 * canvas's dc, draws, and reads the result back. Picture gives the whole bitmap as text, top row
 * first, with a dot for a pixel of the given background and # for one of another colour; At gives
 * a single pixel where the colour itself matters. Tests that loop over cases make a new canvas for
 * each one, so pens, modes and the current position do not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "platform/gdi/DibCanvas.h"

using oxu::test::DibCanvas;

namespace {

// Pixels of the 24 and 32 bit canvases read as 0xRRGGBB, while RGB() puts red in the lowest byte:
// RGB(255, 0, 0) is read back as 0xFF0000. White and black are the same in both orders.
constexpr uint32_t kWhite = 0xFFFFFF;

// SelectObject hands back the object it replaces, so each delete hits the former pen or brush
// after it has left the dc. Deleting a stock object, as a fresh dc holds, does no harm. The new
// pen and brush stay selected, and a second call on the same dc would delete them.
void SelectPenAndBrush(HDC dc, HPEN pen, HBRUSH brush) {
  DeleteObject(SelectObject(dc, pen));
  DeleteObject(SelectObject(dc, brush));
}

TEST(Lines, OnePixelLinesLeaveOutTheirLastPixel) {
  // The start pixel is painted and the end pixel is not, so the direction matters: (0, 0) to (4,
  // 0) paints x = 0 to 3, while (4, 2) to (0, 2) paints x = 4 down to 1.
  struct Case {
    POINT from, to;
    std::string picture;
  } cases[] = {
      {{0, 0}, {4, 0}, "####.\n.....\n.....\n"},
      {{4, 2}, {0, 2}, ".....\n.....\n.####\n"},
      {{1, 0}, {1, 3}, ".#...\n.#...\n.#...\n"},
      {{0, 0}, {2, 2}, "#....\n.#...\n.....\n"},
  };
  for (const Case& c : cases) {
    DibCanvas canvas(5, 3, 24);
    canvas.Clear(kWhite);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(canvas.Picture(kWhite), c.picture) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    // LineTo moves the current position to the end point although that pixel stays unpainted; a
    // following LineTo would start there and paint it.
    POINT position{};
    GetCurrentPositionEx(canvas.dc(), &position);
    EXPECT_EQ(position.x, c.to.x);
  }
}

// The two segments meet at x = 5. The alternate style paints x = 0, 2, 4 of the first and must go
// on with 6, 8, 10 in the second. Counting the join twice, or starting the style again at 5, would
// shift the second half to odd columns.
TEST(Lines, PolylineJoinsAreDrawnOnceAndStylesRunAcrossSegments) {
  DibCanvas canvas(12, 1, 24);
  canvas.Clear(kWhite);
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  // A cosmetic pen has to have width 1, and the style count and array stay 0 and null because they
  // serve user-defined styles.
  SelectObject(canvas.dc(), ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr));
  POINT points[] = {{0, 0}, {5, 0}, {11, 0}};
  Polyline(canvas.dc(), points, 3);
  EXPECT_EQ(canvas.Picture(kWhite), "#.#.#.#.#.#.\n");
}

TEST(Lines, ALineAfterAClosedFigureStartsWhereThatFigureStarted) {
  DibCanvas canvas(5, 4, 24);
  canvas.Clear(kWhite);
  // From the pen at (0, 0): a closed figure along the top row, then a line with no move before
  // it, which runs down from (0, 0) rather than from the last point (4, 0).
  POINT points[] = {{4, 0}, {0, 3}};
  // The close flag draws from (4, 0) back to (0, 0). That return line paints (4, 0), which the way
  // out leaves unpainted, so the top row is full. The last line then paints rows 0 to 2 of column
  // 0 and leaves out its end at row 3.
  BYTE types[] = {PT_LINETO | PT_CLOSEFIGURE, PT_LINETO};
  ASSERT_TRUE(PolyDraw(canvas.dc(), points, types, 2));
  EXPECT_EQ(canvas.Picture(kWhite), "#####\n#....\n#....\n.....\n");
}

// Boxes at the ends of the integer range leave out their edges without wrapping round.
TEST(Shapes, BoxesAtTheEndsOfTheIntegerRangeDrawNothingOnThePage) {
  // Right and bottom edges are exclusive, so a box from kLow to kLow is empty. Taking one from
  // kLow in 32 bits would wrap to kHigh and turn it into a box that covers the whole canvas.
  constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  DibCanvas canvas(4, 4, 24);
  canvas.Clear(kWhite);
  // Pen and brush are both black, so a stray outline shows as well as a stray fill.
  SelectPenAndBrush(canvas.dc(), CreatePen(PS_SOLID, 1, 0), CreateSolidBrush(0));
  // An empty box counts as success: the calls answer TRUE and paint nothing.
  EXPECT_TRUE(Rectangle(canvas.dc(), kLow, kLow, kLow, kLow));
  EXPECT_TRUE(Ellipse(canvas.dc(), kLow, kLow, kLow, kLow));
  // The last four numbers are the points that set the arc's start and end rays. Between kLow and
  // kHigh lie 4294967295 units, more than an int holds, so differences taken here need a wider
  // type.
  EXPECT_TRUE(Arc(canvas.dc(), kLow, kLow, kLow, kLow, kHigh, 0, kLow, 0));
  EXPECT_EQ(canvas.Picture(kWhite), "....\n....\n....\n....\n");
}

TEST(Polygons, RightAndBottomEdgesAreLeftOutInBothFillModes) {
  for (int mode : {ALTERNATE, WINDING}) {
    DibCanvas canvas(6, 6, 32);
    canvas.Clear(kWhite);
    SetPolyFillMode(canvas.dc(), mode);
    // Without a pen the fill stands alone. A one-pixel outline would paint row 5 and column 5 and
    // hide that the fill from 1 to 5 covers pixels 1 to 4.
    SelectPenAndBrush(canvas.dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(0));
    POINT square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    Polygon(canvas.dc(), square, 4);
    EXPECT_EQ(canvas.Picture(kWhite), "......\n.####.\n.####.\n.####.\n.####.\n......\n");
  }
}

TEST(Polygons, FillModeDecidesOverlappingWindings) {
  // Two squares traced in one outline, the inner one in the same direction: alternate leaves the
  // inner square empty, winding fills it.
  POINT twice[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  for (int mode : {ALTERNATE, WINDING}) {
    DibCanvas canvas(8, 8, 24);
    canvas.Clear(kWhite);
    SetPolyFillMode(canvas.dc(), mode);
    SelectPenAndBrush(canvas.dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(0));
    // The outline steps from (0, 0) to (2, 2), and closing it steps back along the same line, so
    // the link between the squares encloses nothing.
    Polygon(canvas.dc(), twice, 10);
    // (4, 4) lies in both squares: its winding number is 2, which is not zero and so inside for
    // WINDING, but even and so outside for ALTERNATE. (1, 1) lies in the outer square alone and is
    // filled in both modes.
    EXPECT_EQ(canvas.At(4, 4) == 0, mode == WINDING);
    EXPECT_EQ(canvas.At(1, 1), 0u);
  }
}

TEST(Shapes, RectangleKeepsInsideItsBoxAndShrinksWithTheNullPen) {
  DibCanvas canvas(6, 5, 24);
  canvas.Clear(kWhite);
  SelectPenAndBrush(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
  Rectangle(canvas.dc(), 0, 0, 5, 4);
  // The box 0, 0, 5, 4 covers columns 0 to 4 and rows 0 to 3, outline included. The picture shows
  // black outline and red fill alike as #, hence the single pixels read after it.
  EXPECT_EQ(canvas.Picture(kWhite), "#####.\n#####.\n#####.\n#####.\n......\n");
  EXPECT_EQ(canvas.At(0, 0), 0u);
  EXPECT_EQ(canvas.At(2, 1), 0xFF0000u);
  EXPECT_EQ(canvas.At(4, 3), 0u);

  canvas.Clear(kWhite);
  // With the null pen the fill ends one pixel earlier on the right and at the bottom: 4 by 3
  // pixels instead of 5 by 4.
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.dc(), 0, 0, 5, 4);
  EXPECT_EQ(canvas.Picture(kWhite), "####..\n####..\n####..\n......\n......\n");
}

// Expected results of the binary raster operations, written out per code.
TEST(RasterOperations, EveryBinaryCodeFollowsItsTruthTable) {
  // In each of the three bytes the bits of P and D meet in all four combinations. In the top byte
  // 0x3C against 0x0F gives 0-0, 1-0, 1-1 and 0-1 in pairs of bits, so a wrong entry for one
  // combination changes the result.
  const uint32_t P = 0x3C5AA5, D = 0x0FF00F;
  // Indexed by the R2 code. The codes start at 1, so slot 0 is an empty function that the loop
  // must not call.
  const std::function<uint32_t(uint32_t, uint32_t)> expected[17] = {
      nullptr,
      [](uint32_t, uint32_t) { return 0u; },                  // R2_BLACK
      [](uint32_t p, uint32_t d) { return ~(p | d); },        // R2_NOTMERGEPEN
      [](uint32_t p, uint32_t d) { return ~p & d; },          // R2_MASKNOTPEN
      [](uint32_t p, uint32_t) { return ~p; },                // R2_NOTCOPYPEN
      [](uint32_t p, uint32_t d) { return p & ~d; },          // R2_MASKPENNOT
      [](uint32_t, uint32_t d) { return ~d; },                // R2_NOT
      [](uint32_t p, uint32_t d) { return p ^ d; },           // R2_XORPEN
      [](uint32_t p, uint32_t d) { return ~(p & d); },        // R2_NOTMASKPEN
      [](uint32_t p, uint32_t d) { return p & d; },           // R2_MASKPEN
      [](uint32_t p, uint32_t d) { return ~(p ^ d); },        // R2_NOTXORPEN
      [](uint32_t, uint32_t d) { return d; },                 // R2_NOP
      [](uint32_t p, uint32_t d) { return ~p | d; },          // R2_MERGENOTPEN
      [](uint32_t p, uint32_t) { return p; },                 // R2_COPYPEN
      [](uint32_t p, uint32_t d) { return p | ~d; },          // R2_MERGEPENNOT
      [](uint32_t p, uint32_t d) { return p | d; },           // R2_MERGEPEN
      [](uint32_t, uint32_t) { return 0xFFFFFFu; },           // R2_WHITE
  };
  for (int code = R2_BLACK; code <= R2_WHITE; ++code) {
    DibCanvas canvas(4, 1, 24);
    canvas.Clear(D);
    // P is 0xRRGGBB and is taken apart for RGB(), which wants red first.
    SelectObject(canvas.dc(), CreatePen(PS_SOLID, 0, RGB(P >> 16, (P >> 8) & 0xFF, P & 0xFF)));
    SetROP2(canvas.dc(), code);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 3, 0);
    // The complements set the top byte too, which a 24 bit pixel lacks, so it is masked off. For
    // R2_MASKPEN, 0x3C5AA5 & 0x0FF00F gives 0x0C5005.
    EXPECT_EQ(canvas.At(1, 0), expected[code](P, D) & 0xFFFFFF) << "code " << code;
    // x = 3 is the line's end and keeps the background under all codes.
    EXPECT_EQ(canvas.At(3, 0), D) << "code " << code;
  }
}

TEST(RasterOperations, BinaryCodesWorkOnPaletteIndexes) {
  std::vector<RGBQUAD> grey;
  // Entry i is grey level i, so the pen's colour 0x333333 has its exact match at index 0x33.
  for (int i = 0; i < 256; ++i) grey.push_back({uint8_t(i), uint8_t(i), uint8_t(i), 0});
  DibCanvas canvas(3, 1, 8, grey);
  canvas.Clear(0x0F);
  SelectObject(canvas.dc(), CreatePen(PS_SOLID, 0, RGB(0x33, 0x33, 0x33)));
  SetROP2(canvas.dc(), R2_XORPEN);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 2, 0);
  // At gives the index on an 8 bit canvas: 0x0F ^ 0x33 is 0x3C. Clear likewise took an index
  // above.
  EXPECT_EQ(canvas.At(0, 0), 0x0Fu ^ 0x33u);
}

TEST(RasterOperations, XorFramesDrawnTwiceCancel) {
  DibCanvas canvas(24, 20, 32);
  // The background changes from pixel to pixel, so a write that ignores what was there cannot
  // restore it.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) canvas.Put(x, y, static_cast<uint32_t>(x * 9 + y * 31) * 0x010307u & 0xFFFFFF);
  auto before = canvas.Bytes();
  SetROP2(canvas.dc(), R2_XORPEN);
  SelectPenAndBrush(canvas.dc(), CreatePen(PS_DOT, 1, RGB(200, 100, 50)), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  POINT zigzag[] = {{1, 1}, {20, 3}, {2, 17}, {22, 18}, {1, 1}};
  // Since d ^ p ^ p is d, the second pass undoes the first if it touches the same pixels as often.
  // Pixels where the shapes cross are changed more than once within a pass, and the pen's dots
  // must fall in the same places both times.
  for (int pass = 0; pass < 2; ++pass) {
    Rectangle(canvas.dc(), 2, 2, 20, 15);
    Polyline(canvas.dc(), zigzag, 5);
    Ellipse(canvas.dc(), 3, 3, 21, 19);
    // Without this check, passes that draw nothing would satisfy the comparison at the end.
    if (pass == 0) {
      EXPECT_NE(canvas.Bytes(), before);
    }
  }
  EXPECT_EQ(canvas.Bytes(), before);
}

TEST(Lines, FarEndPointsKeepTheLineDirection) {
  for (bool wide : {false, true}) {
    DibCanvas canvas(10, 10, 24);
    canvas.Clear(kWhite);
    LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
    // The thin case uses the pen a new dc starts with, the wide one a flat-ended pen three pixels
    // across.
    if (wide) SelectObject(canvas.dc(), ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT, 3, &lb, 0, nullptr));
    MoveToEx(canvas.dc(), -1000000000, -1000000000, nullptr);
    LineTo(canvas.dc(), 1000000000, 1000000000);
    // This line spans 4000000000 units, beyond a 32 bit int, so its length must be worked out in a
    // wider type or the line changes direction.
    MoveToEx(canvas.dc(), -2000000000, 8, nullptr);
    LineTo(canvas.dc(), 2000000000, 8);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(canvas.At(i, i), 0u) << wide << " " << i;
    EXPECT_EQ(canvas.At(0, 8), 0u);
    EXPECT_EQ(canvas.At(9, 8), 0u);
    // Both white pixels lie off the two lines even for the wide pen, which reaches 1.5 to either
    // side: (1, 5) is about 2.8 from the diagonal and three rows above the level line.
    EXPECT_EQ(canvas.At(8, 1), kWhite);
    EXPECT_EQ(canvas.At(1, 5), kWhite);
  }
}

TEST(Pens, AClosedOutlineRunningFarOffKeepsTheJoinOfItsFirstCorner) {
  DibCanvas canvas(20, 20, 24);
  canvas.Clear(kWhite);
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  // Flat caps add nothing past a line's end, so if the outline were cut open at its first point,
  // the corner outside (5, 5) would stay empty.
  SelectObject(canvas.dc(), ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 4, &lb, 0, nullptr));
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  const POINT square[] = {{5, 5}, {100000, 5}, {100000, 100000}, {5, 100000}};
  Polygon(canvas.dc(), square, 4);
  // The mitred corner at the first point reaches the pixel diagonally outside it.
  EXPECT_EQ(canvas.At(3, 3), 0u);
  EXPECT_EQ(canvas.At(10, 4), 0u);
  EXPECT_EQ(canvas.At(4, 10), 0u);
  EXPECT_EQ(canvas.At(10, 10), kWhite);
}

TEST(Pens, GeometricPensPaintTheirWidthWithCaps) {
  DibCanvas canvas(20, 10, 24);
  canvas.Clear(kWhite);
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  SelectObject(canvas.dc(), ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 4, &lb, 0, nullptr));
  MoveToEx(canvas.dc(), 4, 5, nullptr);
  LineTo(canvas.dc(), 16, 5);
  // Flat caps end at the end points; the width lies across the line.
  EXPECT_EQ(canvas.At(4, 5), 0u);
  EXPECT_EQ(canvas.At(15, 5), 0u);
  EXPECT_EQ(canvas.At(16, 5), kWhite);
  EXPECT_EQ(canvas.At(3, 5), kWhite);
  // A width of 4 around y = 5 reaches from 3 to 7, which is rows 3 to 6.
  EXPECT_EQ(canvas.At(10, 3), 0u);
  EXPECT_EQ(canvas.At(10, 6), 0u);
  EXPECT_EQ(canvas.At(10, 8), kWhite);
}

// Distance from the centre of pixel (x, y) to the segment a-b.
double CentreDistance(int x, int y, POINT a, POINT b) {
  // End points are whole coordinates, the corners of pixels, while a pixel's centre lies half a
  // pixel further on both axes.
  const double px = x + 0.5 - a.x, py = y + 0.5 - a.y, dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies. Holding it to 0..1 makes the distance
  // beyond an end run to the end point itself, which gives round caps. A segment of no length uses
  // its one point instead of dividing by zero.
  const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

TEST(Pens, RoundPensPaintThePixelsWithinHalfTheirWidthOfTheSegment) {
  // A wide pen along one pixel is the round dot that points and filled circles paint. Pixel
  // centres exactly on the upper flat edge are painted, on the lower one not, as in fills.
  struct Picture {
    int width;
    std::string picture;
  } dots[] = {
      {2, ".......\n..###..\n..###..\n.......\n"},
      {3, "...#...\n..###..\n..###..\n.......\n"},
      {4, "..###..\n.#####.\n.#####.\n..###..\n"},
  };
  // Width 3 shows the rule for the rim: the centre of pixel (3, 0) is exactly 1.5 above the line
  // and is painted, that of (3, 3) exactly 1.5 below and is not.
  for (const Picture& d : dots) {
    DibCanvas canvas(7, 4, 24);
    canvas.Clear(kWhite);
    SelectObject(canvas.dc(), CreatePen(PS_SOLID, d.width, RGB(0, 0, 0)));
    MoveToEx(canvas.dc(), 3, 2, nullptr);
    LineTo(canvas.dc(), 4, 2);
    EXPECT_EQ(canvas.Picture(kWhite), d.picture) << d.width;
    // A pen has to leave the dc before it is deleted; SelectObject hands it back.
    DeleteObject(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)));
  }

  // Dots, lines across and along the axes and slanted lines: every pixel whose centre is within
  // half the width is painted, every other one left, but for centres on the rim itself.
  struct Segment {
    POINT from, to;
    int width;
  } segments[] = {{{30, 30}, {31, 30}, 9},  {{30, 30}, {31, 30}, 26}, {{30, 30}, {31, 30}, 41},
                  {{30, 10}, {30, 50}, 7},  {{10, 30}, {50, 30}, 12}, {{12, 15}, {47, 41}, 11},
                  {{50, 8}, {14, 52}, 20},  {{-30, 40}, {90, 20}, 15}};
  for (const Segment& s : segments) {
    DibCanvas canvas(60, 60, 24);
    canvas.Clear(kWhite);
    SelectObject(canvas.dc(), CreatePen(PS_SOLID, s.width, RGB(0, 0, 0)));
    MoveToEx(canvas.dc(), s.from.x, s.from.y, nullptr);
    LineTo(canvas.dc(), s.to.x, s.to.y);
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        // Negative inside the pen's reach and positive outside it. Centres within 1e-9 of zero are
        // skipped, as rounding could put them on either side.
        const double beyond = CentreDistance(x, y, s.from, s.to) - s.width / 2.0;
        if (std::fabs(beyond) < 1e-9) continue;
        wrong += (canvas.At(x, y) == 0) != (beyond < 0);
      }
    }
    EXPECT_EQ(wrong, 0) << s.from.x << "," << s.from.y << " to " << s.to.x << "," << s.to.y << " width " << s.width;
    DeleteObject(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)));
  }
}

TEST(Shapes, ArcsRunCounterClockwiseFromStartToEndUnlessToldOtherwise) {
  for (int direction : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
    DibCanvas canvas(21, 21, 24);
    canvas.Clear(kWhite);
    SetArcDirection(canvas.dc(), direction);
    // From the ray to the right to the ray upwards.
    Arc(canvas.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
    // The rays run right and up from the middle. Counterclockwise that is the upper right quarter
    // alone; clockwise it is the other three quarters, so the lower left tells the two apart.
    bool upperRight = false, lowerLeft = false;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 21; ++x)
        if (canvas.At(x, y) == 0) {
          upperRight |= x > 12 && y < 8;
          lowerLeft |= x < 8 && y > 12;
        }
    EXPECT_EQ(upperRight, direction == AD_COUNTERCLOCKWISE);
    EXPECT_EQ(lowerLeft, direction == AD_CLOCKWISE);
  }
}

TEST(Shapes, AngleArcDrawsALineToTheArcAndMovesThePen) {
  DibCanvas canvas(21, 21, 24);
  canvas.Clear(kWhite);
  MoveToEx(canvas.dc(), 0, 10, nullptr);
  // Angles are degrees counterclockwise from the right: the arc starts at (15, 10), where the line
  // from (0, 10) leads, and ends a quarter turn on at (10, 5), where the pen is left.
  AngleArc(canvas.dc(), 10, 10, 5, 0.0f, 90.0f);
  POINT position{};
  GetCurrentPositionEx(canvas.dc(), &position);
  EXPECT_EQ(position.x, 10);
  EXPECT_EQ(position.y, 5);
  EXPECT_EQ(canvas.At(2, 10), 0u);   // the line to the arc's start
  EXPECT_EQ(canvas.At(15, 8), 0u);  // on the arc, up and to the right of the centre
  EXPECT_EQ(canvas.At(7, 7), kWhite);
}

TEST(MapModes, HimetricCoordinatesAreHundredthsOfAMillimetreWithYUp) {
  DibCanvas canvas(100, 20, 24);
  canvas.Clear(kWhite);
  // Y grows upwards in this mode, so positions down the page are negative.
  SetMapMode(canvas.dc(), MM_HIMETRIC);
  MoveToEx(canvas.dc(), 0, -254, nullptr);  // 2.54 mm down: 9.6 pixels at 96 dpi
  LineTo(canvas.dc(), 2540, -254);         // one inch: 96 pixels
  EXPECT_EQ(canvas.At(50, 10), 0u);
  // The line ends at 2540 * 96 / 2540 = 96 and leaves that pixel out, so 95 is the last one
  // painted. Its row, 9.6, rounds to 10.
  EXPECT_EQ(canvas.At(95, 10), 0u);
  EXPECT_EQ(canvas.At(96, 10), kWhite);
}

TEST(Debugging, AnyProgramCanDrawLinesShapesTextAndWriteAPng) {
  DibCanvas canvas(40, 30, 24);
  canvas.Clear(kWhite);
  SelectPenAndBrush(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 255)), CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0)));
  MoveToEx(canvas.dc(), 2, 2, nullptr);
  LineTo(canvas.dc(), 37, 27);
  POINT triangle[] = {{20, 2}, {38, 28}, {4, 25}};
  Polygon(canvas.dc(), triangle, 3);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 2, 2, u"Ab", 2);
  std::string path = ::testing::TempDir() + "gdi-debug.png";
  ASSERT_TRUE(canvas.WritePng(path));
  // The shell answers non-zero when the tool is missing. The drawing and the writing of the file
  // have been exercised by then, and only the check of the PNG's format is skipped.
  if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) GTEST_SKIP() << "pngcheck is not installed";
  EXPECT_EQ(std::system(("pngcheck -q " + path).c_str()), 0);
}

}  // namespace
