#include "platform/gdi/Coverage.h"

#include "platform/gdi/ScanConverter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace oxu::gdi {
namespace {

// Cairo holds coordinates in 24.8 fixed point; keep far points inside its range.
constexpr double kCoordinateLimit = 4.0e6;

double Clamp(double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void TracePath(cairo_t* cr, const Outline& outline) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const PathPoint& p = outline[i];
    BYTE kind = p.type & ~PT_CLOSEFIGURE;
    if (kind == PT_MOVETO) {
      cairo_move_to(cr, Clamp(p.x), Clamp(p.y));
    } else if (kind == PT_BEZIERTO && i + 2 < outline.size()) {
      const PathPoint& c2 = outline[i + 1];
      const PathPoint& end = outline[i + 2];
      cairo_curve_to(cr, Clamp(p.x), Clamp(p.y), Clamp(c2.x), Clamp(c2.y), Clamp(end.x), Clamp(end.y));
      if (end.type & PT_CLOSEFIGURE) cairo_close_path(cr);
      i += 2;
      continue;
    } else {
      cairo_line_to(cr, Clamp(p.x), Clamp(p.y));
    }
    if (p.type & PT_CLOSEFIGURE) cairo_close_path(cr);
  }
}

// Runs a drawing function on an 8-bit mask over `within` and collects the pixels it set.
template <class Draw>
PixelSet Rasterise(const RECT& within, Draw draw) {
  if (EmptyRect(within)) return PixelSet();
  int width = within.right - within.left, height = within.bottom - within.top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return PixelSet();
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -within.left, -within.top);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<RECT> runs;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<size_t>(stride) * y;
    for (int x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int start = x;
      while (x < width && row[x]) ++x;
      runs.push_back({within.left + start, within.top + y, within.left + x, within.top + y + 1});
    }
  }
  cairo_surface_destroy(surface);
  return PixelSet::FromRects(runs);
}

RECT OutlineBounds(const Outline& outline, double margin, const RECT& within) {
  if (outline.empty()) return RECT{0, 0, 0, 0};
  double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
  for (const PathPoint& p : outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  RECT box{static_cast<LONG>(std::floor(Clamp(minX - margin))), static_cast<LONG>(std::floor(Clamp(minY - margin))),
           static_cast<LONG>(std::ceil(Clamp(maxX + margin))) + 1, static_cast<LONG>(std::ceil(Clamp(maxY + margin))) + 1};
  return RECT{std::max(box.left, within.left), std::max(box.top, within.top),
              std::min(box.right, within.right), std::min(box.bottom, within.bottom)};
}

}  // namespace

PixelSet FillCoverage(const Outline& outline, int polyFillMode, const RECT& within) {
  return PixelSet::FromRects(ScanFigures(SplitFigures(Flatten(outline)), polyFillMode, within));
}

PixelSet StrokeCoverage(const Outline& outline, const StrokeGeometry& stroke, const RECT& within) {
  double margin = stroke.width * std::max(1.0, stroke.miterLimit) + 2;
  return Rasterise(OutlineBounds(outline, margin, within), [&](cairo_t* cr) {
    TracePath(cr, outline);
    cairo_set_line_width(cr, stroke.width);
    cairo_set_line_cap(cr, stroke.endCap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                           : stroke.endCap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                               : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, stroke.join == PS_JOIN_BEVEL   ? CAIRO_LINE_JOIN_BEVEL
                            : stroke.join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                                           : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, stroke.miterLimit);
    if (!stroke.dashes.empty())
      cairo_set_dash(cr, stroke.dashes.data(), static_cast<int>(stroke.dashes.size()), 0);
    cairo_stroke(cr);
  });
}

std::vector<LinePixel> CosmeticLines(const std::vector<Figure>& figures, const std::vector<int>& pattern,
                                     const RECT& within) {
  std::vector<LinePixel> pixels;
  int patternLength = 0;
  for (int p : pattern) patternLength += p;
  long position = 0;
  auto plot = [&](long x, long y) {
    bool lit = true;
    if (patternLength > 0) {
      int offset = static_cast<int>(position % patternLength);
      for (size_t i = 0; i < pattern.size(); ++i) {
        if (offset < pattern[i]) {
          lit = (i % 2) == 0;
          break;
        }
        offset -= pattern[i];
      }
    }
    ++position;
    if (x < within.left || x >= within.right || y < within.top || y >= within.bottom) return;
    pixels.push_back({static_cast<int>(x), static_cast<int>(y), lit});
  };
  for (const Figure& figure : figures) {
    std::vector<DPoint> points = figure.points;
    if (figure.closed && !points.empty()) points.push_back(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      long x0 = std::lround(Clamp(points[i - 1].x)), y0 = std::lround(Clamp(points[i - 1].y));
      long x1 = std::lround(Clamp(points[i].x)), y1 = std::lround(Clamp(points[i].y));
      // Bresenham stepping along the major axis; the last pixel belongs to the next segment.
      long dx = std::labs(x1 - x0), dy = std::labs(y1 - y0);
      long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
      long steps = std::max(dx, dy);
      long error = (dx > dy ? dx : -dy) / 2;
      long x = x0, y = y0;
      for (long s = 0; s < steps; ++s) {
        plot(x, y);
        long e = error;
        if (e > -dx) {
          error -= dy;
          x += sx;
        }
        if (e < dy) {
          error += dx;
          y += sy;
        }
      }
    }
  }
  return pixels;
}

}  // namespace oxu::gdi
