/*
 * Turns curved outlines into straight figures that can be stepped or stroked. Flatten replaces
 * Bezier segments by lines, SplitFigures cuts the result at moves and closing points, and
 * ClipFigures trims those figures to a box. The order matters, since SplitFigures takes whatever
 * point it meets for the end of a straight line. AppendArcBeziers works at the other end, adding
 * arcs to an outline as curves. No state is kept between calls.
 */
#include "platform/gdi/Outline.h"

#include <algorithm>
#include <cmath>

namespace oxu::gdi {
namespace {

constexpr double kFlatness = 0.25;
// Sixteen halvings bound the recursion at 65536 lines a curve, even when coordinates such as NaN
// never pass the flatness test.
constexpr int kMaxDepth = 16;

// Appends the end of each line but not p0, which the caller has already written.
void FlattenBezier(DPoint p0, DPoint p1, DPoint p2, DPoint p3, int depth, Outline& out) {
  // Distance of the control points from the chord bounds the error of the chord.
  double dx = p3.x - p0.x, dy = p3.y - p0.y;
  // These cross products are distance times chord length, so comparing squares with chord2 saves a
  // square root. On a chord 10 long, control points 0.1 off give d1 = d2 = 1 and 4 <= 6.25, flat;
  // 0.2 off gives 16, and the curve is split.
  double d1 = std::fabs((p1.x - p3.x) * dy - (p1.y - p3.y) * dx);
  double d2 = std::fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx);
  double chord2 = dx * dx + dy * dy;
  bool flat = (d1 + d2) * (d1 + d2) <= kFlatness * kFlatness * chord2 ||
              (chord2 < 1e-12 && std::hypot(p1.x - p0.x, p1.y - p0.y) < kFlatness &&
               std::hypot(p2.x - p0.x, p2.y - p0.y) < kFlatness);
  if (flat || depth >= kMaxDepth) {
    out.push_back({p3.x, p3.y, PT_LINETO});
    return;
  }
  // Halving by midpoints (de Casteljau): mid lies on the curve, and the two halves share it. The
  // first half is emitted first to keep the points in drawing order.
  DPoint a{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2}, b{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2},
      c{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  DPoint ab{(a.x + b.x) / 2, (a.y + b.y) / 2}, bc{(b.x + c.x) / 2, (b.y + c.y) / 2};
  DPoint mid{(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
  FlattenBezier(p0, a, ab, mid, depth + 1, out);
  FlattenBezier(mid, bc, c, p3, depth + 1, out);
}

}  // namespace

// The sine is subtracted because y grows downwards: an angle of pi/2 is the top of the ellipse,
// (cx, cy - ry).
DPoint ArcPoint(double cx, double cy, double rx, double ry, double angle) {
  return {cx + rx * std::cos(angle), cy - ry * std::sin(angle)};
}

void AppendArcBeziers(Outline& outline, double cx, double cy, double rx, double ry, double start,
                      double sweep) {
  // One piece for each quarter turn begun, and at least one. The small subtraction stops rounding
  // from giving a full circle a fifth piece; a sweep of 3 radians takes 3 / 1.571 = 1.91, so 2
  // pieces.
  int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-9)));
  double step = sweep / pieces;
  // The length of the control arms relative to the radii, about 0.552 for a quarter turn. It takes
  // the sign of the sweep, which turns the tangents round for clockwise arcs.
  double k = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    double a0 = start + step * i, a1 = a0 + step;
    DPoint p0 = ArcPoint(cx, cy, rx, ry, a0), p3 = ArcPoint(cx, cy, rx, ry, a1);
    // Tangents of the screen-space ellipse (y grows downwards).
    DPoint c1{p0.x - k * rx * std::sin(a0), p0.y - k * ry * std::cos(a0)};
    DPoint c2{p3.x + k * rx * std::sin(a1), p3.y + k * ry * std::cos(a1)};
    outline.push_back({c1.x, c1.y, PT_BEZIERTO});
    outline.push_back({c2.x, c2.y, PT_BEZIERTO});
    outline.push_back({p3.x, p3.y, PT_BEZIERTO});
  }
}

Outline Flatten(const Outline& outline) {
  Outline out;
  out.reserve(outline.size());
  DPoint current{0, 0};
  for (size_t i = 0; i < outline.size(); ++i) {
    const PathPoint& p = outline[i];
    BYTE kind = p.type & ~PT_CLOSEFIGURE;
    // A curve takes three points at once. Bezier points at the end that do not make up three fall
    // through and become lines.
    if (kind == PT_BEZIERTO && i + 2 < outline.size()) {
      const PathPoint& c2 = outline[i + 1];
      const PathPoint& end = outline[i + 2];
      FlattenBezier(current, {p.x, p.y}, {c2.x, c2.y}, {end.x, end.y}, 0, out);
      // FlattenBezier appends at least one point and ends on the curve's end, so the last point is
      // the right one to carry the closing flag.
      out.back().type |= end.type & PT_CLOSEFIGURE;
      current = {end.x, end.y};
      i += 2;
      continue;
    }
    out.push_back({p.x, p.y, kind == PT_MOVETO ? PT_MOVETO
                                                    : static_cast<BYTE>(PT_LINETO | (p.type & PT_CLOSEFIGURE))});
    current = {p.x, p.y};
  }
  return out;
}

std::vector<Figure> SplitFigures(const Outline& flat) {
  std::vector<Figure> figures;
  for (size_t first = 0; first < flat.size();) {
    // A figure runs to its closing point, or to the point before the next move.
    size_t last = first;
    while (!(flat[last].type & PT_CLOSEFIGURE) && last + 1 < flat.size() && flat[last + 1].type != PT_MOVETO) ++last;
    // A line after a closed figure starts a new one where the last one started.
    const bool continues = first > 0 && flat[first].type != PT_MOVETO;
    // Copied by value, since emplace_back may move the figures and leave a reference dangling.
    const DPoint start = continues ? figures.back().points.front() : DPoint{0, 0};
    Figure& figure = figures.emplace_back();
    figure.points.reserve(last - first + 1 + (continues ? 1 : 0));
    if (continues) figure.points.push_back(start);
    for (size_t i = first; i <= last; ++i) figure.points.push_back({flat[i].x, flat[i].y});
    figure.closed = (flat[last].type & PT_CLOSEFIGURE) != 0;
    first = last + 1;
  }
  return figures;
}

namespace {

// Liang-Barsky: the parameter range of the segment a-b inside the box, false when none.
bool ClipSegment(DPoint a, DPoint b, double left, double top, double right, double bottom, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // A negative p means the segment enters across this side, a positive one that it leaves. From
    // x = -10 to 30 in a box from 0 to 20, the left side gives t0 = 10 / 40 = 0.25 and the right
    // side t1 = 30 / 40 = 0.75.
    double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

bool Inside(DPoint p, double left, double top, double right, double bottom) {
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

}  // namespace

std::vector<Figure> ClipFigures(const std::vector<Figure>& figures, double left, double top, double right,
                                double bottom) {
  std::vector<Figure> pieces;
  for (const Figure& figure : figures) {
    bool inside = std::all_of(figure.points.begin(), figure.points.end(),
                              [&](DPoint p) { return Inside(p, left, top, right, bottom); });
    if (inside) {
      pieces.push_back(figure);
      continue;
    }
    std::vector<DPoint> points = figure.points;
    if (figure.closed && !points.empty()) {
      // Walk a closed figure from a point outside, so that every corner inside stays a corner
      // (with its join) rather than becoming the two ends of a piece.
      auto outside = std::find_if(points.begin(), points.end(),
                                  [&](DPoint p) { return !Inside(p, left, top, right, bottom); });
      std::rotate(points.begin(), outside, points.end());
      // Repeating the first point makes the closing edge a segment like the others.
      points.push_back(points.front());
    }
    Figure piece;
    for (size_t i = 1; i < points.size(); ++i) {
      double t0, t1;
      DPoint a = points[i - 1], b = points[i];
      if (!ClipSegment(a, b, left, top, right, bottom, t0, t1)) continue;
      DPoint from{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
      DPoint to{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
      // A piece runs on while segments meet inside the box.
      if (t0 > 0 || piece.points.empty()) {
        if (piece.points.size() > 1) pieces.push_back(piece);
        piece.points = {from};
      }
      piece.points.push_back(to);
      // The segment leaves the box before its end, so the piece is finished and the next visible
      // segment starts another.
      if (t1 < 1) {
        pieces.push_back(piece);
        piece.points.clear();
      }
    }
    if (piece.points.size() > 1) pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace oxu::gdi
