// A drawing call moves only the pixels near its figures between cairo and the bitmap. Whatever
// cairo draws must still arrive, and nothing of one call may stay behind for the next: many lines
// of every kind and fills, at every angle and subpixel position, in many colours, give the pixels
// of cairo drawing each of them on a surface as large as the bitmap.
#include <cairo.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/gdiplus/GdiPlusFixture.h"
#include "platform/gdiplus/LinearLight.h"

namespace oxu::test {
namespace {

using WholeSurfaceTest = GdiPlusTest;

constexpr int kWidth = 150;
constexpr int kHeight = 110;
// Far enough from the edges for the widest pen's caps and joins.
constexpr float kInset = 8;

// A line through the points, or the polygon they make filled.
struct Call {
  std::vector<GpPointF> points;
  bool filled;
  ARGB colour;
  REAL width;
  GpLineCap cap;
  GpLineJoin join;
};

cairo_line_cap_t CairoCap(GpLineCap cap) {
  return cap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE : cap == LineCapRound ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t CairoJoin(GpLineJoin join) {
  return join == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL : join == LineJoinRound ? CAIRO_LINE_JOIN_ROUND
                                                                               : CAIRO_LINE_JOIN_MITER;
}

// Hairlines above all, as dense drawings have them, then wider pens with every cap and join cairo
// draws itself, and some small polygons filled. Everything stays within the bitmap: where a figure
// leaves the surface, cairo cuts its edges at the bounds it draws within, which differ with the
// surface's size.
std::vector<Call> Calls() {
  std::mt19937 random(135);
  std::uniform_real_distribution<float> x(kInset, kWidth - kInset), y(kInset, kHeight - kInset), step(-45.0f, 45.0f);
  std::uniform_int_distribution<uint32_t> channel(0, 255), pick(0, 2);
  const REAL widths[] = {1.0f, 1.0f, 1.0f, 0.5f, 2.5f, 4.0f};
  const GpLineCap caps[] = {LineCapFlat, LineCapSquare, LineCapRound};
  const GpLineJoin joins[] = {LineJoinMiterClipped, LineJoinBevel, LineJoinRound};
  std::vector<Call> calls;
  for (int i = 0; i < 600; ++i) {
    Call s;
    s.filled = i % 5 == 4;
    s.points.push_back({x(random), y(random)});
    const int corners = s.filled ? 3 + i % 3 : i % 4 == 3 ? 3 : 2;
    while (static_cast<int>(s.points.size()) < corners) {
      const GpPointF next{s.points.back().X + step(random), s.points.back().Y + step(random)};
      if (next.X >= kInset && next.X <= kWidth - kInset && next.Y >= kInset && next.Y <= kHeight - kInset)
        s.points.push_back(next);
    }
    // Opaque mostly; a quarter translucent.
    const uint32_t alpha = i % 4 == 1 ? 1 + channel(random) % 254 : 255;
    s.colour = alpha << 24 | channel(random) << 16 | channel(random) << 8 | channel(random);
    s.width = widths[i % 6];
    s.cap = caps[pick(random)];
    s.join = joins[pick(random)];
    calls.push_back(std::move(s));
  }
  return calls;
}

// The bitmap as cairo leaves it: each call drawn over all of it (byte values), or on a clear
// layer of its size composed in linear light.
std::vector<uint32_t> CairoPicture(const std::vector<Call>& calls, bool inLight) {
  std::vector<uint32_t> pixels(kWidth * kHeight, kWhite);
  const int stride = kWidth * 4;
  std::vector<uint32_t> layer(kWidth * kHeight);
  for (const Call& s : calls) {
    uint32_t* target = inLight ? layer.data() : pixels.data();
    if (inLight) std::fill(layer.begin(), layer.end(), 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target), inLight ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, kWidth, kHeight,
        stride);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, inLight ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, (s.colour >> 16 & 0xFF) / 255.0, (s.colour >> 8 & 0xFF) / 255.0,
                          (s.colour & 0xFF) / 255.0, (s.colour >> 24) / 255.0);
    for (const GpPointF& p : s.points) cairo_line_to(cr, p.X, p.Y);
    cairo_set_line_width(cr, std::max(s.width, 1.0f));
    cairo_set_line_cap(cr, CairoCap(s.cap));
    cairo_set_line_join(cr, CairoJoin(s.join));
    cairo_set_miter_limit(cr, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    s.filled ? cairo_fill(cr) : cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (inLight)
      for (int row = 0; row < kHeight; ++row)
        gdiplus::ComposeInLinearLight(layer.data() + row * kWidth,
                                      reinterpret_cast<uint8_t*>(pixels.data() + row * kWidth), 4, kWidth);
  }
  return pixels;
}

TEST_F(WholeSurfaceTest, CallsGiveThePixelsOfCairoOnTheWholeSurface) {
  const std::vector<Call> calls = Calls();
  for (auto [quality, bits] : {std::pair{CompositingQualityHighQuality, 24}, std::pair{CompositingQualityHighQuality, 32},
                               std::pair{CompositingQualityAssumeLinear, 24}}) {
    PlusCanvas canvas(kWidth, kHeight, bits);
    GdipSetSmoothingMode(canvas.graphics(), SmoothingModeHighQuality);
    GdipSetPixelOffsetMode(canvas.graphics(), PixelOffsetModeHighQuality);
    GdipSetCompositingQuality(canvas.graphics(), quality);
    for (const Call& s : calls) {
      const INT count = static_cast<INT>(s.points.size());
      if (s.filled) {
        BrushPtr brush = SolidBrush(s.colour);
        ASSERT_EQ(GdipFillPolygon(canvas.graphics(), brush.get(), s.points.data(), count, FillModeAlternate), Ok);
        continue;
      }
      PenPtr pen = SolidPen(s.colour, s.width);
      GdipSetPenLineCap197819(pen.get(), s.cap, s.cap, DashCapFlat);
      GdipSetPenLineJoin(pen.get(), s.join);
      GdipSetPenMiterLimit(pen.get(), 10);
      ASSERT_EQ(GdipDrawLines(canvas.graphics(), pen.get(), s.points.data(), count), Ok);
    }
    const bool inLight = quality == CompositingQualityHighQuality;
    const std::vector<uint32_t> expected = CairoPicture(calls, inLight);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((canvas.dib().At(x, y) & 0xFFFFFF) == (expected[y * kWidth + x] & 0xFFFFFF)) continue;
        if (differing++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(differing, 0) << "in light " << inLight << ", " << bits << " bits, first at " << firstX << ", " << firstY;
  }
}

}  // namespace
}  // namespace oxu::test
