#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/DibCanvas.h"

using oxu::test::DibCanvas;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

struct Dib {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

Dib Header(int width, int height, int bits, std::vector<RGBQUAD> colours) {
  Dib d{};
  d.header = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<uint16_t>(bits), BI_RGB, 0, 0, 0,
              static_cast<uint32_t>(colours.size()), 0};
  for (size_t i = 0; i < colours.size(); ++i) d.colours[i] = colours[i];
  return d;
}

const BITMAPINFO* Info(const Dib& d) { return reinterpret_cast<const BITMAPINFO*>(&d); }

// The ternary operations the raster drawing uses, with their results written out.
TEST(RasterOperations, TernaryCodesFollowTheirFormulas) {
  const uint32_t P = 0x3C5AA5, S = 0x0FF00F, D = 0x6699CC;
  struct Case {
    DWORD code;
    std::function<uint32_t(uint32_t, uint32_t, uint32_t)> result;
  } cases[] = {
      {BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
      {NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(d | s); }},
      {NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
      {SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
      {DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
      {PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return d ^ p; }},
      {SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return d ^ s; }},
      {SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return d & s; }},
      {0xB8074A, [](uint32_t p, uint32_t s, uint32_t d) { return ((d ^ p) & s) ^ p; }},
      {MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
      {MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
      {SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
      {SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return d | s; }},
      {PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
      {PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return ~s | p | d; }},
      {WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
  };
  Dib header = Header(2, 2, 24, {});
  uint8_t source[16] = {};
  for (int i : {0, 3, 8, 11}) source[i] = S & 0xFF, source[i + 1] = (S >> 8) & 0xFF, source[i + 2] = S >> 16;
  for (const Case& c : cases) {
    DibCanvas canvas(3, 3, 24);
    canvas.Clear(D);
    DeleteObject(SelectObject(canvas.dc(), CreateSolidBrush(RGB(P >> 16, (P >> 8) & 0xFF, P & 0xFF))));
    StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, source, Info(header), DIB_RGB_COLORS, c.code);
    EXPECT_EQ(canvas.At(1, 1), c.result(P, S, D) & 0xFFFFFF) << std::hex << c.code;
    EXPECT_EQ(canvas.At(2, 2), D);
  }
}

TEST(StretchDIBits, OneBitColourTablesMakeSetPixelsInkAndLeaveClearOnes) {
  // 4 x 2 one-bit image, most significant bit first: top row 1010, bottom row 0110.
  uint8_t bits[8] = {0x60, 0, 0, 0, 0xA0, 0, 0, 0};
  const COLORREF ink = RGB(200, 0, 0);
  DibCanvas canvas(8, 4, 24);
  canvas.Clear(0x00FF00);
  // The transparent copy: clear pixels OR black then AND white, set ones OR white then AND ink.
  Dib first = Header(4, 2, 1, {{0, 0, 0, 0}, {255, 255, 255, 0}});
  Dib second = Header(4, 2, 1, {{255, 255, 255, 0}, {0, 0, 200, 0}});
  StretchDIBits(canvas.dc(), 0, 0, 8, 4, 0, 0, 4, 2, bits, Info(first), DIB_RGB_COLORS, SRCPAINT);
  StretchDIBits(canvas.dc(), 0, 0, 8, 4, 0, 0, 4, 2, bits, Info(second), DIB_RGB_COLORS, SRCAND);
  const uint32_t inkValue = (GetRValue(ink) << 16);
  // Each source pixel covers 2 x 2 device pixels.
  EXPECT_EQ(canvas.At(0, 0), inkValue);
  EXPECT_EQ(canvas.At(3, 1), 0x00FF00u);
  EXPECT_EQ(canvas.At(4, 0), inkValue);
  EXPECT_EQ(canvas.At(0, 2), 0x00FF00u);
  EXPECT_EQ(canvas.At(2, 3), inkValue);
}

TEST(StretchDIBits, EightBitColourTablesAndShrinkingModes) {
  Dib header = Header(4, 1, 8, {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}});
  uint8_t bits[4] = {2, 1, 0, 1};
  DibCanvas canvas(4, 1, 24);
  canvas.Clear(kWhite);
  StretchDIBits(canvas.dc(), 0, 0, 4, 1, 0, 0, 4, 1, bits, Info(header), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(canvas.At(0, 0), 0xFF0000u);
  EXPECT_EQ(canvas.At(2, 0), 0u);
  // Halving: black-on-white keeps the dark pixel of each pair, white-on-black the light one.
  struct Case {
    int mode;
    uint32_t left, right;
  } cases[] = {{BLACKONWHITE, 0xFF0000u, 0u}, {WHITEONBLACK, kWhite, kWhite}};
  for (const Case& c : cases) {
    SetStretchBltMode(canvas.dc(), c.mode);
    StretchDIBits(canvas.dc(), 0, 0, 2, 1, 0, 0, 4, 1, bits, Info(header), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), c.left);
    EXPECT_EQ(canvas.At(1, 0), c.right);
  }
}

TEST(BitBlt, CopiesBetweenContextsAndMirrorsOnNegativeWidths) {
  DibCanvas source(3, 1, 32), target(3, 1, 24);
  source.Put(0, 0, 0x112233);
  source.Put(1, 0, 0x445566);
  source.Put(2, 0, 0x778899);
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 3, 1, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(target.At(2, 0), 0x778899u);
  EXPECT_TRUE(StretchBlt(target.dc(), 3, 0, -3, 1, source.dc(), 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), 0x778899u);
  EXPECT_EQ(target.At(2, 0), 0x112233u);
  EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 3, 1, nullptr, 0, 0, SRCCOPY));
}

// Unstretched copies between every pair of direct depths and between palette bitmaps of one
// table, through a clip of two separate rectangles and from a source place that runs off the
// source's left and bottom: inside the clip and the source each pixel takes the source value as
// the target holds it (24 to 32 bits: a zero top byte; 32 to 24: the top byte dropped), every
// other pixel keeps its own.
TEST(BitBlt, UnstretchedCopiesTakeTheSourceValueInsideTheClipAndTheSourceOnly) {
  struct Case {
    int from, to;
    uint32_t valueMask;
  } cases[] = {{24, 24, 0xFFFFFF}, {24, 32, 0xFFFFFF}, {32, 24, 0xFFFFFF}, {32, 32, 0xFFFFFFFF}, {8, 8, 0xFF}};
  std::vector<RGBQUAD> grey(256);
  for (int i = 0; i < 256; ++i) grey[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
  const int sw = 23, sh = 17, tw = 31, th = 29;
  for (const Case& c : cases) {
    DibCanvas source(sw, sh, c.from, c.from == 8 ? grey : std::vector<RGBQUAD>{});
    DibCanvas target(tw, th, c.to, c.to == 8 ? grey : std::vector<RGBQUAD>{});
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) source.Put(x, y, next() & (c.from == 8 ? 0xFFu : c.from == 32 ? 0xFFFFFFFFu : 0xFFFFFFu));
    const uint32_t paper = c.to == 8 ? 0x5Au : 0x00A5C3E1u;
    target.Clear(paper);
    const RECT clips[2] = {{2, 1, 14, 20}, {17, 6, 30, 27}};
    HRGN clip = CreateRectRgn(clips[0].left, clips[0].top, clips[0].right, clips[0].bottom);
    HRGN second = CreateRectRgn(clips[1].left, clips[1].top, clips[1].right, clips[1].bottom);
    CombineRgn(clip, clip, second, RGN_OR);
    SelectClipRgn(target.dc(), clip);
    // Target (1, 3) takes source (-4, 5): the first four columns and rows past 16 lie outside.
    const int x0 = 1, y0 = 3, sx0 = -4, sy0 = 5, w = 28, h = 25;
    ASSERT_TRUE(BitBlt(target.dc(), x0, y0, w, h, source.dc(), sx0, sy0, SRCCOPY));
    long wrong = 0;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const int sx = x - x0 + sx0, sy = y - y0 + sy0;
        const auto inside = [&](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
        const bool inClip = inside(clips[0]) || inside(clips[1]);
        const bool copied = inClip && x >= x0 && x < x0 + w && y >= y0 && y < y0 + h && sx >= 0 && sx < sw && sy >= 0 &&
                            sy < sh;
        const uint32_t expected = copied ? source.At(sx, sy) & c.valueMask : paper;
        wrong += target.At(x, y) != expected;
      }
    EXPECT_EQ(wrong, 0) << c.from << " to " << c.to << " bits";
    SelectClipRgn(target.dc(), nullptr);
    DeleteObject(second);
    DeleteObject(clip);
  }
}

TEST(BitBlt, MonochromeBitmapsMeetColourThroughTextAndBackgroundColours) {
  HDC screen = GetDC(nullptr);
  HDC mono = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(mono, 2, 1);
  HGDIOBJ old = SelectObject(mono, bitmap);
  DibCanvas colour(2, 1, 24);
  colour.Put(0, 0, 0x0000FF);
  colour.Put(1, 0, 0xFFFFFF);
  // Colour to monochrome: the background colour becomes white, everything else black.
  SetBkColor(colour.dc(), RGB(0, 0, 255));
  SetBkColor(mono, RGB(0, 0, 255));
  BitBlt(mono, 0, 0, 2, 1, colour.dc(), 0, 0, SRCCOPY);
  // Monochrome to colour: black takes the text colour, white the background colour.
  SetTextColor(colour.dc(), RGB(1, 2, 3));
  SetBkColor(colour.dc(), RGB(4, 5, 6));
  BitBlt(colour.dc(), 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.At(0, 0), 0x040506u);
  EXPECT_EQ(colour.At(1, 0), 0x010203u);
  SelectObject(mono, old);
  DeleteObject(bitmap);
  DeleteDC(mono);
  ReleaseDC(nullptr, screen);
}

TEST(FillRect, PaintsLeftAndTopEdgesButNotRightAndBottom) {
  DibCanvas canvas(5, 4, 24);
  canvas.Clear(kWhite);
  HBRUSH brush = CreateSolidBrush(0);
  SetROP2(canvas.dc(), R2_NOP);  // rectangles of brushes do not use the binary operation
  RECT r{1, 1, 4, 3};
  FillRect(canvas.dc(), &r, brush);
  EXPECT_EQ(canvas.Picture(kWhite), ".....\n.###.\n.###.\n.....\n");
  InvertRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.Picture(kWhite), ".....\n.....\n.....\n.....\n");
  DeleteObject(brush);
}

TEST(Brushes, HatchesAndPatternsFollowTheBrushOrigin) {
  DibCanvas canvas(8, 8, 24);
  canvas.Clear(kWhite);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, 0);
  RECT all{0, 0, 8, 8};
  SetBkMode(canvas.dc(), TRANSPARENT);
  FillRect(canvas.dc(), &all, hatch);
  int lines = 0;
  for (int x = 0; x < 8; ++x) lines += canvas.At(x, 3) == 0;
  EXPECT_EQ(lines, 8);
  EXPECT_EQ(canvas.At(0, 0), kWhite);

  // A 2 x 1 monochrome pattern: black in the text colour, white in the background colour.
  uint8_t row[2] = {0x40, 0};
  HBITMAP pattern = CreateBitmap(2, 1, 1, 1, row);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  SetBrushOrgEx(canvas.dc(), 1, 0, nullptr);
  FillRect(canvas.dc(), &all, brush);
  EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
  EXPECT_EQ(canvas.At(1, 0), 0xFF0000u);
  DeleteObject(hatch);
  DeleteObject(brush);
}

}  // namespace
