/*
 * Draws small synthetic images onto one another and compares single target bytes with values
 * worked out by hand, so raster operations, opacity, filtering, alpha and placement are each
 * pinned down apart. A test fills a source and a fresh target, places the source through a matrix
 * and reads back pixels, mostly by way of one shared helper. Pixels are addressed in memory rows,
 * which run bottom up, while placement counts from the top; expected row numbers therefore look
 * shifted. Where a test only cares about colour, flat fills keep filtering from altering the
 * result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "raster/ColorRasterImage.h"
#include "raster/RasterTables.h"
#include "RasterDrawFixtures.h"

namespace {

using OXU::CColorRasterImage;
using OXU::DLColor;
using raster_test::MakeColor;
using raster_test::PixelAt;
using raster_test::Place;

// With noSmoothing set, pixels are sampled nearest; without it they are filtered. The defaults
// give a plain opaque copy, so a test names only the argument it is about.
void DrawColor(CColorRasterImage& source, CColorRasterImage& target, const OXU::DLMatrix& m,
               bool noSmoothing, float opacity = 1.0f, DWORD rop = SRCCOPY,
               const OXU::CRasterImage* pattern = nullptr) {
  source.Draw(&target, m, noSmoothing, DLColor(), DLColor(), 0, 0, opacity, rop, pattern);
}

TEST(ColorRasterDraw, RasterOperationsFollowTheirTernaryCodes) {
  // The first bytes 0x0F, 0x33 and 0x55 pair every combination of an S, D and P bit exactly once,
  // so that channel alone is a full truth table of the operation. SRCAND, for example, must give
  // 0x0F & 0x33 = 0x03.
  const uint8_t s[3] = {0x0F, 0x35, 0xA6}, d[3] = {0x33, 0x5A, 0xC3}, p[3] = {0x55, 0xF0, 0x0C};
  struct Case {
    DWORD rop;
    // Works in int, so ~s comes out negative; the cast to uint8_t at the comparison keeps the low
    // byte, as in ~0x0F = -16, which becomes 0xF0.
    std::function<int(int, int, int)> result;  // (S, D, P)
  } cases[] = {
      {BLACKNESS, [](int, int, int) { return 0; }},
      {NOTSRCERASE, [](int s, int d, int) { return ~(d | s); }},
      {NOTSRCCOPY, [](int s, int, int) { return ~s; }},
      {SRCERASE, [](int s, int d, int) { return s & ~d; }},
      {DSTINVERT, [](int, int d, int) { return ~d; }},
      {PATINVERT, [](int, int d, int p) { return d ^ p; }},
      {SRCINVERT, [](int s, int d, int) { return d ^ s; }},
      {SRCAND, [](int s, int d, int) { return d & s; }},
      {0xB8074A, [](int s, int d, int p) { return ((d ^ p) & s) ^ p; }},
      {MERGEPAINT, [](int s, int d, int) { return ~s | d; }},
      {MERGECOPY, [](int s, int, int p) { return p & s; }},
      {SRCPAINT, [](int s, int d, int) { return d | s; }},
      {PATCOPY, [](int, int, int p) { return p; }},
      {PATPAINT, [](int s, int d, int p) { return ~s | d | p; }},
      {WHITENESS, [](int, int, int) { return 255; }},
      {0x00AA0029, [](int, int d, int) { return d; }},  // not honoured: unchanged
  };
  CColorRasterImage source, pattern;
  MakeColor(source, 6, 6, 24, s);
  MakeColor(pattern, 2, 2, 24, p);
  for (const Case& c : cases) {
    // Drawing changes the target and many operations read it, so each case needs a fresh one.
    CColorRasterImage target;
    MakeColor(target, 6, 6, 24, d);
    DrawColor(source, target, Place(1, 1, 6), true, 1.0f, c.rop, &pattern);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
        for (int k = 0; k < 3; ++k)
          ASSERT_EQ(PixelAt(target, x, y)[k], static_cast<uint8_t>(c.result(s[k], d[k], p[k])))
              << std::hex << c.rop << " at " << x << "," << y << " byte " << k;
  }
}

TEST(ColorRasterDraw, OpacityBlendsThroughTheBlendTable) {
  // The table is indexed by value, then weight, and the two weights add up to 255. The weight is
  // opacity * 255 cut to an integer: 0.999 gives 254 against 1, and 0.5 gives 127 against 128. The
  // raster operation runs first, and its result is what gets blended with the old target byte.
  const auto& t = OXU::BlendTable();
  const uint8_t s[3] = {200, 100, 30}, d[3] = {10, 250, 128};
  struct Case {
    DWORD rop;
    float opacity;
    std::function<int(int, int)> result;
  } cases[] = {
      {SRCCOPY, 0.999f, [&](int s, int d) { return t[s][254] + t[d][1]; }},
      {SRCCOPY, 0.0f, [](int, int d) { return d; }},
      {SRCAND, 0.0f, [](int, int d) { return d; }},
      {SRCAND, 0.5f, [&](int s, int d) { return t[d & s][127] + t[d][128]; }},
      {SRCCOPY, 1.0f, [](int s, int) { return s; }},
  };
  CColorRasterImage source;
  MakeColor(source, 5, 5, 24, s);
  for (const Case& c : cases) {
    CColorRasterImage target;
    MakeColor(target, 5, 5, 24, d);
    DrawColor(source, target, Place(1, 1, 5), false, c.opacity, c.rop);
    // Pixel (2, 2) is inside the image, where filtering averages equal colours and cannot disturb
    // the blend.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(PixelAt(target, 2, 2)[k], c.result(s[k], d[k])) << std::hex << c.rop << " " << c.opacity;
  }
}

// An 8 x 8 source of distinct pixels drawn at scale 1 with its top-left corner at (2, 1) of a
// 12 x 12 target: source pixel (x, y) lands on target pixel (x + 2, y + 3) in memory rows.
TEST(ColorRasterDraw, ScaleOneCopiesOrAveragesTheFourPixelsAtTheCorner) {
  CColorRasterImage source;
  source.Create(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* px = PixelAt(source, x, y);
      // Steps of 30 across and 3 down cannot collide, since 7 * 3 = 21 stays below 30; this
      // channel alone tells all 64 pixels apart.
      px[0] = static_cast<uint8_t>(x * 30 + y * 3);
      px[1] = static_cast<uint8_t>(y * 31);
      px[2] = static_cast<uint8_t>((x * 7 + y * 11) * 3);
    }
  const uint8_t grey[3] = {77, 77, 77};
  CColorRasterImage exact, smooth;
  MakeColor(exact, 12, 12, 24, grey);
  MakeColor(smooth, 12, 12, 24, grey);
  DrawColor(source, exact, Place(1, 1, 8, 2, 1), true);
  DrawColor(source, smooth, Place(1, 1, 8, 2, 1), false);
  // Starts at 1 because the average reads x - 1 and y - 1. The row offset of 3 is what remains
  // below the image: 12 rows less 1 above and 8 drawn.
  for (int y = 1; y < 8; ++y)
    for (int x = 1; x < 8; ++x)
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(PixelAt(exact, x + 2, y + 3)[k], PixelAt(source, x, y)[k]);
        const int sum = PixelAt(source, x, y)[k] + PixelAt(source, x - 1, y)[k] +
                        PixelAt(source, x, y - 1)[k] + PixelAt(source, x - 1, y - 1)[k];
        // The average is truncated: at (1, 1) the first channel sums 33 + 3 + 30 + 0 = 66 and
        // gives 16.
        EXPECT_EQ(PixelAt(smooth, x + 2, y + 3)[k], sum / 4) << x << "," << y;
      }
  EXPECT_EQ(PixelAt(exact, 0, 0)[0], 77) << "outside the image";
  EXPECT_EQ(PixelAt(smooth, 11, 11)[0], 77);
}

TEST(ColorRasterDraw, MagnificationBeyondFourHasHardEdges) {
  const uint8_t black[3] = {0, 0, 0};
  CColorRasterImage source;
  MakeColor(source, 2, 2, 24, black);
  for (int y = 0; y < 2; ++y) PixelAt(source, 1, y)[0] = 200;
  // Counts the blended pixels in one row across the black and 200 columns. Any value other than
  // those two can only come from filtering.
  auto distinctValues = [&](double scale) {
    CColorRasterImage target;
    MakeColor(target, 12, 12, 24, black);
    DrawColor(source, target, Place(scale, scale, 2), false);
    int between = 0;
    for (int x = 0; x < 8; ++x) {
      const int v = PixelAt(target, x, 4)[0];
      between += v != 0 && v != 200;
    }
    return between;
  };
  // The limit applies to the inverse scale: 1 / 4 is still filtered, while 1 / 4.01 falls just
  // below 0.25.
  EXPECT_GT(distinctValues(4.0), 0) << "|a| = 0.25 is filtered";
  EXPECT_EQ(distinctValues(4.01), 0) << "beyond 4: nearest pixel";
}

TEST(ColorRasterDraw, ThirtyTwoBitSourcesBlendWithTheirOwnAlpha) {
  const auto& t = OXU::BlendTable();
  const uint8_t half[4] = {200, 100, 50, 128}, dark[4] = {0, 0, 0, 9};
  CColorRasterImage source;
  MakeColor(source, 6, 6, 32, half);
  // Both operations must give the same bytes despite the opacity of 0.3: the source alpha of 128
  // is the only weight, with 127 left for the target.
  for (DWORD rop : {SRCCOPY, SRCAND}) {
    CColorRasterImage target;
    MakeColor(target, 6, 6, 24, dark);
    DrawColor(source, target, Place(1, 1, 6), true, 0.3f, rop);
    EXPECT_EQ(PixelAt(target, 3, 3)[0], t[200][128] + t[0][127]) << "raster operation and opacity unused";
    EXPECT_EQ(PixelAt(target, 3, 3)[2], t[50][128]);
  }
  CColorRasterImage rough, smooth;
  MakeColor(rough, 6, 6, 32, dark);
  MakeColor(smooth, 6, 6, 32, dark);
  DrawColor(source, rough, Place(1, 1, 6), true);
  DrawColor(source, smooth, Place(1, 1, 6), false);
  EXPECT_EQ(PixelAt(rough, 3, 3)[3], 9) << "nearest sampling keeps the target's alpha";
  EXPECT_EQ(PixelAt(smooth, 3, 3)[3], 128) << "filtered sampling writes the filtered alpha";
}

TEST(ColorRasterDraw, OneRowRectanglesCopyTheFirstRowMirroredWhenFlipped) {
  CColorRasterImage source;
  source.Create(4, 2);
  for (int x = 0; x < 4; ++x) PixelAt(source, x, 0)[0] = static_cast<uint8_t>(10 * (x + 1));
  auto row = [&](const OXU::DLMatrix& m) {
    const uint8_t white[3] = {255, 255, 255};
    CColorRasterImage target;
    MakeColor(target, 8, 8, 24, white);
    DrawColor(source, target, m, false);
    std::vector<int> values;
    for (int x = 0; x < 8; ++x) values.push_back(PixelAt(target, x, 4)[0]);
    return values;
  };
  // The 4 x 2 source shrinks to 8 x 1 at top 3, which is memory row 8 - 1 - 3 = 4. The expected
  // column is x / 2 with halves rounded up and held at 3, so x = 1 reads column 1 and x = 7
  // repeats the last one.
  EXPECT_EQ(row(Place(2, 0.5, 2, 0, 3)), (std::vector<int>{10, 20, 20, 30, 30, 40, 40, 40}));
  OXU::DLMatrix flipped;
  // Maps source column u to 8 - 2u, so target x reads (8 - x) / 2, rounded and limited the same
  // way: x = 0 gives 4, held at 3, and x = 7 gives 0.5, hence column 1. The value 10 never
  // appears.
  flipped.SetAffine(-2, 0, 0, -0.5, 8, 4);
  EXPECT_EQ(row(flipped), (std::vector<int>{40, 40, 40, 40, 30, 30, 20, 20}));

  const uint8_t white[3] = {255, 255, 255};
  CColorRasterImage dot;
  MakeColor(dot, 8, 8, 24, white);
  DrawColor(source, dot, Place(0.25, 0.5, 2, 3, 3), false);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(dot, x, 4)[0], 255) << "a 1 x 1 rectangle draws nothing";
}

TEST(ColorRasterDraw, AlphaMaskPaintsOneColourWhereTheAlphaIs) {
  const uint8_t clear[4] = {9, 9, 9, 0}, grey[3] = {100, 100, 100};
  CColorRasterImage mask, target;
  MakeColor(mask, 6, 6, 32, clear);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 3; ++x) PixelAt(mask, x, y)[3] = 255;
  MakeColor(target, 6, 6, 24, grey);
  mask.DrawAlphaMask(&target, Place(1, 1, 6), true, RGB(255, 0, 0));
  // Pixels are stored blue, green, red, so the red of the mask colour shows up in byte 2.
  EXPECT_EQ(PixelAt(target, 1, 2)[2], 255);
  EXPECT_EQ(PixelAt(target, 1, 2)[0], 0);
  EXPECT_EQ(PixelAt(target, 4, 2)[2], 100) << "alpha 0 leaves the target";

  CColorRasterImage opaque;
  MakeColor(opaque, 6, 6, 24, grey);
  // Draws on the same target again; pixel (4, 2) is still grey there, so any green paint would
  // show as 255 instead of 100.
  opaque.DrawAlphaMask(&target, Place(1, 1, 6), true, RGB(0, 255, 0));
  EXPECT_EQ(PixelAt(target, 4, 2)[1], 100) << "only 32-bit images are masks";
}

TEST(ColorRasterDraw, ReducedDrawingReadsTheLevelThatSuitsTheScale) {
  // 1000 x 1000, every pixel grey 90 except a white right half: at 1/4 the halves stay apart.
  const uint8_t grey[3] = {90, 90, 90}, black[3] = {0, 0, 0};
  CColorRasterImage source, target;
  MakeColor(source, 1000, 1000, 24, grey);
  for (int y = 0; y < 1000; ++y)
    for (int x = 500; x < 1000; ++x) std::memset(PixelAt(source, x, y), 255, 3);
  MakeColor(target, 300, 300, 24, black);
  // The drawn image is 250 pixels wide with its edge between the halves at 125. Columns 60 and 190
  // lie well clear of that edge, so filtering across it cannot reach them, and 260 is past the
  // right side.
  DrawColor(source, target, Place(0.25, 0.25, 1000), false);
  EXPECT_EQ(PixelAt(target, 60, 150)[0], 90);
  EXPECT_EQ(PixelAt(target, 190, 150)[0], 255);
  EXPECT_EQ(PixelAt(target, 260, 150)[0], 0) << "beyond the drawn image";
}

}  // namespace
