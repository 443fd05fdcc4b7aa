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

void TracePolylines(cairo_t* cr, const Outline& outline) {
  for (const PathPoint& p : outline) {
    if ((p.type & ~PT_CLOSEFIGURE) == PT_MOVETO) cairo_move_to(cr, Clamp(p.x), Clamp(p.y));
    else cairo_line_to(cr, Clamp(p.x), Clamp(p.y));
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

// The x range [low, high] that the closed capsule of radius r around segment a-b covers on the
// horizontal line y; false when the line misses it. The capsule is convex, so its two discs and
// its band each give an interval and together they give one.
bool CapsuleChord(const DPoint& a, const DPoint& b, double r, double y, double& low, double& high) {
  low = HUGE_VAL;
  high = -HUGE_VAL;
  for (const DPoint& centre : {a, b}) {
    const double dy = y - centre.y, rest = r * r - dy * dy;
    if (rest < 0) continue;
    const double half = std::sqrt(rest);
    low = std::min(low, centre.x - half);
    high = std::max(high, centre.x + half);
  }
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length > 0) {
    // Along the segment (0 to length) and across it (-r to r), each linear in x on this line.
    const double ux = dx / length, uy = dy / length;
    double bandLow = -HUGE_VAL, bandHigh = HUGE_VAL;
    auto bound = [&](double slope, double at0, double least, double most) {
      if (slope == 0) {
        if (at0 < least || at0 > most) bandLow = HUGE_VAL;
        return;
      }
      double first = (least - at0) / slope, second = (most - at0) / slope;
      if (first > second) std::swap(first, second);
      bandLow = std::max(bandLow, first);
      bandHigh = std::min(bandHigh, second);
    };
    bound(ux, -a.x * ux + (y - a.y) * uy, 0, length);
    bound(-uy, a.x * uy + (y - a.y) * ux, -r, r);
    if (bandLow <= bandHigh) {
      low = std::min(low, bandLow);
      high = std::max(high, bandHigh);
    }
  }
  return low <= high;
}

// A round-capped segment is one convex shape: the pixels whose centres lie within half the width
// of it, found row by row. Its lowest edge leaves out the row whose centres lie on it, as a fill
// leaves out its bottom edge, and each row's right end leaves out the centre on it.
PixelSet RoundSegmentCoverage(const DPoint& a, const DPoint& b, double width, const RECT& within) {
  const double r = width / 2;
  if (!std::isfinite(a.x + a.y + b.x + b.y + r)) return PixelSet();
  const double top = Clamp(std::min(a.y, b.y) - r), bottom = Clamp(std::max(a.y, b.y) + r);
  const long firstRow = std::max<long>(within.top, static_cast<long>(std::floor(top - 0.5)));
  const long lastRow = std::min<long>(within.bottom, static_cast<long>(std::ceil(bottom + 0.5)));
  std::vector<RECT> rows;
  for (long row = firstRow; row < lastRow; ++row) {
    const double y = row + 0.5;
    double low = 0, high = 0;
    if (y < top || y >= bottom || !CapsuleChord(a, b, r, y, low, high)) continue;
    // The pixels whose centres x + 0.5 lie in [low, high).
    const double left = std::max<double>(within.left, std::ceil(Clamp(low) - 0.5));
    const double right = std::min<double>(within.right, std::ceil(Clamp(high) - 0.5));
    if (left < right) rows.push_back({static_cast<LONG>(left), static_cast<LONG>(row), static_cast<LONG>(right),
                                      static_cast<LONG>(row + 1)});
  }
  return PixelSet::FromRects(rows);
}

bool IsOneOpenSegment(const Outline& outline) {
  return outline.size() == 2 && outline[0].type == PT_MOVETO && outline[1].type == PT_LINETO;
}

}  // namespace

PixelSet FillCoverage(const Outline& outline, int polyFillMode, const RECT& within) {
  return PixelSet::FromRects(ScanFigures(SplitFigures(Flatten(outline)), polyFillMode, within));
}

CoverageMask SmoothFillCoverage(const Outline& outline, const RECT& within) {
  CoverageMask mask;
  mask.box = OutlineBounds(outline, 1, within);
  if (EmptyRect(mask.box)) return mask;
  const int width = mask.box.right - mask.box.left, height = mask.box.bottom - mask.box.top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    mask.box = RECT{0, 0, 0, 0};
    return mask;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -mask.box.left, -mask.box.top);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  TracePolylines(cr, Flatten(outline));
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  mask.alpha.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(data + static_cast<size_t>(stride) * y, width, mask.alpha.begin() + static_cast<size_t>(width) * y);
  cairo_surface_destroy(surface);
  return mask;
}

PixelSet StrokeCoverage(const Outline& outline, const StrokeGeometry& stroke, const RECT& within) {
  // A round dot (a wide pen along one pixel) or a single round-ended line needs no stroker.
  if (stroke.endCap == PS_ENDCAP_ROUND && stroke.dashes.empty() && IsOneOpenSegment(outline))
    return RoundSegmentCoverage({outline[0].x, outline[0].y}, {outline[1].x, outline[1].y}, stroke.width, within);
  double margin = stroke.width * std::max(1.0, stroke.miterLimit) + 2;
  // Cut away what lies beyond the reach of the pen, so that far points keep their directions.
  Outline near;
  for (const Figure& piece : ClipFigures(SplitFigures(Flatten(outline)), within.left - margin, within.top - margin,
                                         within.right + margin, within.bottom + margin)) {
    for (size_t i = 0; i < piece.points.size(); ++i)
      near.push_back({piece.points[i].x, piece.points[i].y, static_cast<BYTE>(i == 0 ? PT_MOVETO : PT_LINETO)});
    if (piece.closed) near.back().type |= PT_CLOSEFIGURE;
  }
  return Rasterise(OutlineBounds(near, margin, within), [&](cairo_t* cr) {
    TracePolylines(cr, near);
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

namespace {

// Whether position `step` of a styled pattern is lit.
bool Lit(const std::vector<int>& pattern, int length, long long step) {
  if (length <= 0) return true;
  int offset = static_cast<int>(step % length);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (offset < pattern[i]) return (i % 2) == 0;
    offset -= pattern[i];
  }
  return true;
}

// The steps of a line of `steps` steps along its major axis whose minor coordinate can lie in
// [low, high): from the line's slope, widened by a step each way.
void MinorRange(long long from, long long delta, long long steps, long long low, long long high, long long& first,
                long long& last) {
  if (delta == 0) {
    if (from < low || from >= high) last = -1;
    return;
  }
  double perStep = static_cast<double>(delta) / static_cast<double>(steps);
  double a = (low - 0.5 - from) / perStep, b = (high + 0.5 - from) / perStep;
  first = std::max(first, static_cast<long long>(std::floor(std::min(a, b))) - 1);
  last = std::min(last, static_cast<long long>(std::ceil(std::max(a, b))) + 1);
}

}  // namespace

std::vector<LinePixel> CosmeticLines(const std::vector<Figure>& figures, const std::vector<int>& pattern,
                                     const RECT& within) {
  std::vector<LinePixel> pixels;
  int patternLength = 0;
  for (int p : pattern) patternLength += p;
  long long position = 0;
  for (const Figure& figure : figures) {
    const std::vector<DPoint>& points = figure.points;
    const size_t segments = points.empty() ? 0 : points.size() - (figure.closed ? 0 : 1);
    for (size_t i = 0; i < segments; ++i) {
      const DPoint& from = points[i];
      const DPoint& to = points[i + 1 < points.size() ? i + 1 : 0];
      long long x0 = std::llround(from.x), y0 = std::llround(from.y);
      long long x1 = std::llround(to.x), y1 = std::llround(to.y);
      long long dx = x1 - x0, dy = y1 - y0;
      bool xMajor = std::llabs(dx) >= std::llabs(dy);
      long long steps = xMajor ? std::llabs(dx) : std::llabs(dy);
      // Only the steps that can reach the visible rectangle are taken; the pattern keeps its phase.
      long long first = 0, last = steps - 1;
      if (xMajor) {
        MinorRange(x0, dx, steps, within.left, within.right, first, last);
        MinorRange(y0, dy, steps, within.top, within.bottom, first, last);
      } else {
        MinorRange(y0, dy, steps, within.top, within.bottom, first, last);
        MinorRange(x0, dx, steps, within.left, within.right, first, last);
      }
      first = std::max(first, 0LL);
      if (first > last) {
        position += steps;
        continue;
      }
      // The steps left are within the rectangle's reach: room for them at once, not pixel by pixel.
      const size_t reach = static_cast<size_t>(last - first + 1);
      if (pixels.capacity() - pixels.size() < reach) pixels.reserve(std::max(pixels.size() + reach, 2 * pixels.capacity()));
      // The minor coordinate nearest the true line, halves rounded up: the offset at a step is
      // (2 * step * |minor| + |major|) / (2 * |major|), carried from step to step as a quotient
      // and a remainder (|minor| <= |major|, so the quotient grows by at most one a step).
      const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
      const __int128 twiceMajor = 2 * static_cast<__int128>(std::llabs(major));
      const __int128 twiceMinor = 2 * static_cast<__int128>(std::llabs(minor));
      const __int128 start = twiceMinor * first + std::llabs(major);
      long long offset = static_cast<long long>(start / twiceMajor);
      __int128 remainder = start % twiceMajor;
      for (long long step = first; step <= last; ++step) {
        long long along = (major < 0 ? -step : step), across = (minor < 0 ? -offset : offset);
        long long x = x0 + (xMajor ? along : across), y = y0 + (xMajor ? across : along);
        if (x >= within.left && x < within.right && y >= within.top && y < within.bottom)
          pixels.push_back({static_cast<int>(x), static_cast<int>(y), Lit(pattern, patternLength, position + step)});
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
          remainder -= twiceMajor;
          ++offset;
        }
      }
      position += steps;
    }
  }
  return pixels;
}

}  // namespace oxu::gdi
