// The rectangle modes of the gradient fill: the colour runs from the first corner's to the
// second's across or down the rectangle, whose right and bottom edges are left out as a
// filled rectangle's are, within the clip; bad corners and modes draw nothing.
#include <gtest/gtest.h>

#include "platform/gdi/DibCanvas.h"
#include "platform/gdi/GradientFill.h"
#include "platform/kernel/last_error.h"

using oxu::test::DibCanvas;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Red 0 to 200 from the first corner to the second; blue stays 100.
TRIVERTEX Corner(LONG x, LONG y, int red) {
  return TRIVERTEX{x, y, static_cast<COLOR16>(red << 8), 0, static_cast<COLOR16>(100 << 8), 0};
}

uint32_t Red(uint32_t pixel) { return pixel >> 16; }

TEST(GradientFillRectangles, ColourRunsFromTheFirstCornerToTheSecondAcrossOrDown) {
  for (const bool vertical : {false, true}) {
    DibCanvas canvas(12, 12, 24);
    canvas.Clear(kWhite);
    const TRIVERTEX corners[2] = {Corner(1, 1, 0), Corner(11, 11, 200)};
    const GRADIENT_RECT rect{0, 1};
    ASSERT_TRUE(GradientFill(canvas.dc(), corners, 2, &rect, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H));
    // Along the gradient: 20 levels a pixel, from 0 at the first corner's edge.
    for (int step = 0; step < 10; ++step) {
      const int x = vertical ? 5 : 1 + step;
      const int y = vertical ? 1 + step : 5;
      EXPECT_EQ(Red(canvas.At(x, y)), static_cast<uint32_t>(20 * step)) << vertical << " step " << step;
      EXPECT_EQ(canvas.At(x, y) & 0xFF, 100u);
    }
    // Across it the colour stays.
    for (int across = 1; across < 11; ++across)
      EXPECT_EQ(canvas.At(vertical ? across : 7, vertical ? 7 : across), canvas.At(7, 7)) << vertical;
    // The row and column outside, and the right and bottom edges, are untouched.
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(canvas.At(0, i), kWhite);
      EXPECT_EQ(canvas.At(i, 0), kWhite);
      EXPECT_EQ(canvas.At(11, i), kWhite);
      EXPECT_EQ(canvas.At(i, 11), kWhite);
    }
  }
}

TEST(GradientFillRectangles, TheClipCutsThem) {
  DibCanvas canvas(10, 4, 24);
  canvas.Clear(kWhite);
  HRGN clip = CreateRectRgn(0, 0, 5, 4);
  ExtSelectClipRgn(canvas.dc(), clip, RGN_COPY);
  DeleteObject(clip);
  const TRIVERTEX corners[2] = {Corner(0, 0, 0), Corner(10, 4, 200)};
  const GRADIENT_RECT rect{0, 1};
  ASSERT_TRUE(GradientFill(canvas.dc(), corners, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(Red(canvas.At(4, 2)), 80u);
  EXPECT_EQ(canvas.At(5, 2), kWhite);
}

TEST(GradientFillRectangles, BadCornersAndModesDrawNothing) {
  const TRIVERTEX corners[2] = {Corner(0, 0, 0), Corner(6, 6, 200)};
  const GRADIENT_RECT past{0, 2};
  const GRADIENT_RECT good{0, 1};
  const struct {
    const GRADIENT_RECT* rect;
    ULONG mode;
  } cases[] = {{&past, GRADIENT_FILL_RECT_H}, {&past, GRADIENT_FILL_RECT_V}, {&good, 3}};
  for (const auto& c : cases) {
    DibCanvas canvas(6, 6, 24);
    canvas.Clear(kWhite);
    SetLastError(0);
    EXPECT_FALSE(GradientFill(canvas.dc(), corners, 2, c.rect, 1, c.mode)) << c.mode;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(canvas.Picture(kWhite), "......\n......\n......\n......\n......\n......\n");
  }
}

}  // namespace
