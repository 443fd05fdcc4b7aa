// Anti-aliased drawing through the GDI+-style layer into a screen-sized 24-bit DIB section: long
// thin lines (a large box holding few pixels), short hairlines in many colours (as a dense
// drawing has them), filled polygons and translucent fills, each with blending in linear light
// (HighQuality) and by byte values (AssumeLinear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Ties the GDI+ session, the DC, its bitmap and the graphics object to one lifetime. GDI+ must be
// started before any other Gdip call, and pens and brushes made by a benchmark must be deleted
// before its Surface goes out of scope, because the destructor ends the session.
class Surface {
 public:
  explicit Surface(GpCompositingQuality quality) {
    GdiplusStartupInput input;
    GdiplusStartup(&token_, &input, nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    void* pixels = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The graphics object is made once the bitmap is selected, so that it draws into the DIB
    // section and not into the DC's initial bitmap.
    GdipCreateFromHDC(dc_, &graphics_);
    GdipSetSmoothingMode(graphics_, SmoothingModeHighQuality);
    GdipSetPixelOffsetMode(graphics_, PixelOffsetModeHighQuality);
    GdipSetCompositingQuality(graphics_, quality);
  }
  ~Surface() {
    // Teardown runs backwards: the graphics object goes before the DC it draws to, the bitmap is
    // deselected before it is deleted, and GDI+ is shut down last.
    GdipDeleteGraphics(graphics_);
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    GdiplusShutdown(token_);
  }
  GpGraphics* graphics() const { return graphics_; }

 private:
  ULONG_PTR token_ = 0;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
  GpGraphics* graphics_ = nullptr;
};

// The benchmark's argument picks the blending, so in the results a name ending in /0 is
// AssumeLinear and one ending in /1 is HighQuality.
GpCompositingQuality QualityOf(const benchmark::State& state) {
  return state.range(0) ? CompositingQualityHighQuality : CompositingQualityAssumeLinear;
}

// A star of `points` spikes around the centre of the surface.
std::vector<GpPointF> Star(int points, float outer, float inner) {
  std::vector<GpPointF> star;
  // Corners alternate between the two radii at steps of pi / points. With 12 points and radii 500
  // and 150 there are 24 corners, 15 degrees apart: the first at (1460, 540), the second at about
  // (1104.9, 578.8). An outer radius up to 540 stays within the height of the surface.
  for (int i = 0; i < 2 * points; ++i) {
    double angle = M_PI * i / points, radius = i % 2 ? inner : outer;
    star.push_back({static_cast<REAL>(kWidth / 2 + radius * std::cos(angle)),
                    static_cast<REAL>(kHeight / 2 + radius * std::sin(angle))});
  }
  return star;
}

void LongThinLines(benchmark::State& state) {
  Surface s(QualityOf(state));
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF203040, 1.0f, UnitWorld, &pen);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // The start goes down from 0 to 1039.5 while the end goes up from 1079 to 39.5, so the
      // slopes run from falling to rising. The fractional ends keep the lines off the pixel grid,
      // which gives the anti-aliasing partly covered pixels.
      float t = i * 10.5f;
      GdipDrawLine(s.graphics(), pen, 0.3f, t, kWidth - 1.7f, kHeight - 1 - t);
    }
  }
  GdipDeletePen(pen);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(LongThinLines)->Arg(0)->Arg(1);

// Lines up to 80 pixels long each way, each in its own colour, all over the surface: the cost of
// a drawing call that touches few pixels.
void ShortHairlines(benchmark::State& state) {
  Surface s(QualityOf(state));
  // The fixed seed gives both blending modes the same lines, so their times can be compared.
  std::mt19937 random(20261217);
  // Starts stay 10 pixels inside the surface, but ends may leave it by up to 70: a start at x = 10
  // with a step of -80 ends at -70. Some lines may therefore be clipped.
  std::uniform_real_distribution<float> x(10.0f, kWidth - 10.0f), y(10.0f, kHeight - 10.0f), step(-80.0f, 80.0f);
  // Stopping at 200 keeps the colours apart from the white background.
  std::uniform_int_distribution<int> channel(0, 200);
  struct Line {
    GpPointF from, to;
    ARGB colour;
  };
  std::vector<Line> lines(1000);
  for (Line& line : lines) {
    line.from = {x(random), y(random)};
    line.to = {line.from.X + step(random), line.from.Y + step(random)};
    // Opaque alpha on top, then red, green and blue: channels of 200, 0 and 100 make 0xFFC80064.
    line.colour = 0xFF000000u | channel(random) << 16 | channel(random) << 8 | channel(random);
  }
  for (auto _ : state) {
    for (const Line& line : lines) {
      // The pen is made and deleted inside the timed loop because the colour changes with each
      // line, so its cost is part of the result.
      GpPen* pen = nullptr;
      GdipCreatePen1(line.colour, 1.0f, UnitWorld, &pen);
      GdipDrawLine(s.graphics(), pen, line.from.X, line.from.Y, line.to.X, line.to.Y);
      GdipDeletePen(pen);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(ShortHairlines)->Arg(0)->Arg(1);

void FilledPolygons(benchmark::State& state) {
  Surface s(QualityOf(state));
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF4080C0, &brush);
  std::vector<GpPointF> star = Star(12, 500, 150);
  // Only the fill is timed; the corners are worked out once, before the loop.
  for (auto _ : state) GdipFillPolygon(s.graphics(), brush, star.data(), static_cast<INT>(star.size()), FillModeAlternate);
  GdipDeleteBrush(brush);
}
BENCHMARK(FilledPolygons)->Arg(0)->Arg(1);

void TranslucentFills(benchmark::State& state) {
  Surface s(QualityOf(state));
  GpSolidFill* brush = nullptr;
  // The alpha of 0x60 is 96 of 255, about 38 percent, so pixels wholly inside the ellipse need
  // blending too, not just those on its edge. The passes land on top of one another, and the
  // colour builds up from one to the next.
  GdipCreateSolidFill(0x6000A000, &brush);
  for (auto _ : state) GdipFillEllipse(s.graphics(), brush, 200.4f, 100.4f, 1200, 800);
  GdipDeleteBrush(brush);
}
BENCHMARK(TranslucentFills)->Arg(0)->Arg(1);

void WideTranslucentLines(benchmark::State& state) {
  Surface s(QualityOf(state));
  GpPen* pen = nullptr;
  GdipCreatePen1(0x80C02020, 6.0f, UnitWorld, &pen);
  GdipSetPenLineCap197819(pen, LineCapRound, LineCapRound, DashCapRound);
  std::vector<GpPointF> zigzag;
  // Makes 21 points, so 20 steep segments: x goes from 40 to 1840 in steps of 90 while y jumps
  // between 80 and 1000. They are drawn as one connected line in a single call.
  for (int i = 0; i <= 20; ++i) zigzag.push_back({static_cast<REAL>(40 + i * 90), static_cast<REAL>(i % 2 ? 1000 : 80)});
  for (auto _ : state) GdipDrawLines(s.graphics(), pen, zigzag.data(), static_cast<INT>(zigzag.size()));
  GdipDeletePen(pen);
}
BENCHMARK(WideTranslucentLines)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
