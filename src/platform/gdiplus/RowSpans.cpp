// Bounding, row by row, the pixels near the edges of polylines.
#include "platform/gdiplus/RowSpans.h"

#include <algorithm>
#include <cmath>

namespace oxu::gdiplus {
namespace {

// Beyond the geometric reach: cairo rounds the outline's points to 1/256 of a pixel. The partly
// covered pixels of anti-aliased edges need no more, since spans hold every pixel whose square
// comes within the reach, not only those whose centre does.
constexpr double kMargin = 1.0 / 16;

int Clamped(double v, int most) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(std::max(most, 0)))); }

}  // namespace

RowSpans::RowSpans(const PixelGrid& grid) : grid_(grid), spans_(grid.height, Span{grid.width, 0}) {}

void RowSpans::Add(const std::vector<Figure>& figures, double reach) {
  for (const Figure& figure : figures) {
    const std::vector<DPoint>& points = figure.points;
    // A figure of two points has one edge: its closing edge is the same segment run back.
    const size_t edges = points.size() == 2 ? 1 : points.size();
    for (size_t i = 0; i < edges; ++i) AddSegment(points[i], points[(i + 1) % points.size()], reach);
  }
}

// In canvas pixel units, pixel (i, j) covers [i, i + 1) x [j, j + 1). A point of the segment
// within `r` of row j lies in the band [j - r, j + 1 + r]; the pixels it can reach in the row
// are those within r of it across.
void RowSpans::AddSegment(DPoint a, DPoint b, double reach) {
  double r = reach + kMargin;
  double ax = a.x + grid_.offset - grid_.left, ay = a.y + grid_.offset - grid_.top;
  double bx = b.x + grid_.offset - grid_.left, by = b.y + grid_.offset - grid_.top;
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
    std::fill(spans_.begin(), spans_.end(), Span{0, grid_.width});
    return;
  }
  double low = std::min(ay, by), high = std::max(ay, by);
  if (high + r < 0 || low - r >= grid_.height) return;
  int first = Clamped(std::floor(low - r), grid_.height), last = Clamped(std::floor(high + r), grid_.height - 1);
  // A (nearly) level segment lies within each of its rows' bands.
  bool level = std::fabs(by - ay) < 1e-6;
  double slope = level ? 0 : (bx - ax) / (by - ay);
  for (int j = first; j <= last; ++j) {
    double left = std::min(ax, bx), right = std::max(ax, bx);
    if (!level) {
      double x0 = ax + (std::clamp(j - r, low, high) - ay) * slope, x1 = ax + (std::clamp(j + 1 + r, low, high) - ay) * slope;
      left = std::min(x0, x1), right = std::max(x0, x1);
    }
    int from = Clamped(std::floor(left - r), grid_.width), to = Clamped(std::floor(right + r) + 1, grid_.width);
    Span& span = spans_[j];
    span.left = std::min(span.left, from);
    span.right = std::max(span.right, to);
  }
}

}  // namespace oxu::gdiplus
