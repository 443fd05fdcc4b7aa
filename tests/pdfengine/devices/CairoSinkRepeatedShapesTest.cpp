// Shapes filled again and again on the cairo sink (as the glyphs of lines that begin alike are)
// against cairo_fill of the same paths in the same order: whether the sink puts a shape down
// from the coverage it kept or leaves it to cairo, every byte of the picture must be cairo's.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/pth.h"
#include "support/pdfengine/CairoSurfaceRows.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

constexpr int kWidth = 320, kHeight = 200;

// An "o" with a slanted counter, in device pixels at (x, y) and `size` pixels high.
std::vector<PthElement> Letter(double x, double y, double size) {
  const double k = 0.5523 * size / 2, r = size / 2;
  const double cx = x + r, cy = y + r;
  return {{kPthMove, cx, cy - r},
          {kPthCurve, cx + k, cy - r}, {kPthCurve, cx + r, cy - k}, {kPthCurve, cx + r, cy},
          {kPthCurve, cx + r, cy + k}, {kPthCurve, cx + k, cy + r}, {kPthCurve, cx, cy + r},
          {kPthCurve, cx - k, cy + r}, {kPthCurve, cx - r, cy + k}, {kPthCurve, cx - r, cy},
          {kPthCurve, cx - r, cy - k}, {kPthCurve, cx - k, cy - r}, {kPthCurve, cx, cy - r},
          {kPthClose, cx, cy - r},
          {kPthMove, cx - r / 3, cy}, {kPthLine, cx, cy + r / 2}, {kPthLine, cx + r / 2.5, cy - r / 3},
          {kPthClose, cx - r / 3, cy}};
}

struct Fill {
  std::vector<PthElement> shape;
  double rgb[3];
  bool evenOdd;
};

// Rows of the same letters: each row moved by whole pixels, the letters within it at fractions
// of a pixel, neighbours overlapping, in a few colours and both fill rules. Some letters cross
// the page's edge.
std::vector<Fill> Rows() {
  std::vector<Fill> fills;
  for (int row = 0; row < 12; ++row) {
    for (int i = 0; i < 40; ++i) {
      const double x = -3 + i * 8.37, y = -4 + row * 17 + (i % 3) * 0.4;
      const double rgb[3] = {(i % 4) / 3.0, (i % 3) / 2.0, row % 2 ? 0.2 : 0.9};
      fills.push_back({Letter(x, y, 9 + i % 2 * 5), {rgb[0], rgb[1], rgb[2]}, i % 5 == 0});
    }
  }
  return fills;
}

void AppendTo(cairo_t* cr, const std::vector<PthElement>& shape) {
  cairo_new_path(cr);
  for (size_t i = 0; i < shape.size(); ++i) {
    const PthElement& e = shape[i];
    if (e.kind == kPthMove) cairo_move_to(cr, e.x, e.y);
    if (e.kind == kPthLine) cairo_line_to(cr, e.x, e.y);
    if (e.kind == kPthClose) cairo_close_path(cr);
    if (e.kind == kPthCurve) {
      cairo_curve_to(cr, e.x, e.y, shape[i + 1].x, shape[i + 1].y, shape[i + 2].x, shape[i + 2].y);
      i += 2;
    }
  }
}

Pth* PathOf(const std::vector<PthElement>& shape) {
  Pth* path = Pth::New();
  for (size_t i = 0; i < shape.size(); ++i) {
    const PthElement& e = shape[i];
    if (e.kind == kPthMove) path->MoveTo(e.x, e.y);
    if (e.kind == kPthLine) path->LineTo(e.x, e.y);
    if (e.kind == kPthClose) path->ClosePath();
    if (e.kind == kPthCurve) {
      path->CurveTo(e.x, e.y, shape[i + 1].x, shape[i + 1].y, shape[i + 2].x, shape[i + 2].y);
      i += 2;
    }
  }
  return path;
}

// What is in force while the rows are filled, set on the sink and on cairo alike.
struct State {
  const char* name;
  double alpha;
  std::vector<PthElement> clip;  // none when empty
};

std::vector<State> States() {
  return {
      {"nothing in force", 1, {}},
      {"half alpha", 0.5, {}},
      {"a clip of whole pixels",
       1,
       {{kPthMove, 20, 30}, {kPthLine, 300, 30}, {kPthLine, 300, 170}, {kPthLine, 20, 170}, {kPthClose, 20, 30}}},
      {"a clip of fractions of pixels",
       1,
       {{kPthMove, 20.5, 30}, {kPthLine, 300, 30}, {kPthLine, 300, 170.25}, {kPthLine, 20.5, 170.25},
        {kPthClose, 20.5, 30}}},
      {"a slanted clip", 1, {{kPthMove, 0, 0}, {kPthLine, 320, 40}, {kPthLine, 120, 200}, {kPthClose, 0, 0}}},
  };
}

cairo_surface_t* White(cairo_format_t format) {
  cairo_surface_t* surface = cairo_image_surface_create(format, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

cairo_surface_t* DrawnByCairo(cairo_format_t format, const State& state, const std::vector<Fill>& fills) {
  cairo_surface_t* surface = White(format);
  cairo_t* cr = cairo_create(surface);
  if (!state.clip.empty()) {
    AppendTo(cr, state.clip);
    cairo_clip(cr);
  }
  for (const Fill& fill : fills) {
    AppendTo(cr, fill.shape);
    cairo_set_fill_rule(cr, fill.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(cr, fill.rgb[0], fill.rgb[1], fill.rgb[2], state.alpha);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

cairo_surface_t* DrawnBySink(cairo_format_t format, const State& state, const std::vector<Fill>& fills) {
  cairo_surface_t* surface = White(format);
  cairo_t* cr = cairo_create(surface);
  CairoSink* sink = CairoSink::New(cr, kWidth, kHeight, 72);
  cairo_destroy(cr);
  if (!state.clip.empty()) {
    Pth* clip = PathOf(state.clip);
    const int32_t rule = 0;
    sink->SetClip(&clip, &rule, 1);
    clip->Release();
  }
  sink->SetFillAlpha(state.alpha);
  Clr* colour = ClrRgb::New();
  for (const Fill& fill : fills) {
    colour->SetValues(3, fill.rgb);
    sink->SetFillColor(colour);
    sink->SetFillRule(fill.evenOdd);
    Pth* path = PathOf(fill.shape);
    sink->FillPath(path);
    path->Release();
  }
  colour->Release();
  sink->Release();
  cairo_surface_flush(surface);
  return surface;
}

using testsupport::DifferingRows;
using testsupport::Ink;

using CairoSinkRepeatedShapesTest = testsupport::EngineFixture;

TEST_F(CairoSinkRepeatedShapesTest, EveryFillGivesCairosOwnPixels) {
  const std::vector<Fill> fills = Rows();
  for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
    for (const State& state : States()) {
      cairo_surface_t* cairo = DrawnByCairo(format, state, fills);
      cairo_surface_t* sink = DrawnBySink(format, state, fills);
      EXPECT_EQ(DifferingRows(cairo, sink), 0) << state.name << ", format " << format;
      EXPECT_GT(Ink(sink), 255 * 20000) << state.name << ": the letters were drawn";
      cairo_surface_destroy(cairo);
      cairo_surface_destroy(sink);
    }
  }
}

}  // namespace
