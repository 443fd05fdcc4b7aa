// Filling and stroking outlines with cairo: cutting far geometry, caps, joins and one-pixel lines.
#include "platform/gdiplus/Drawing.h"

#include <cmath>

#include "platform/gdi/Coverage.h"
#include "platform/gdiplus/Canvas.h"

namespace oxu::gdiplus {
namespace {

// Geometry is cut this far beyond the canvas, so that the cut edges never show.
constexpr double kCutMargin = 16;

void Trace(cairo_t* cr, const std::vector<Figure>& figures) {
  for (const Figure& figure : figures) {
    for (size_t i = 0; i < figure.points.size(); ++i) {
      if (i == 0) cairo_move_to(cr, figure.points[i].x, figure.points[i].y);
      else cairo_line_to(cr, figure.points[i].x, figure.points[i].y);
    }
    if (figure.closed) cairo_close_path(cr);
  }
}

template <class Draw>
void PaintWith(Canvas& canvas, const Paint& paint, Draw draw) {
  cairo_pattern_t* pattern = paint.Pattern(canvas.Grid());
  cairo_set_source(canvas.Context(), pattern);
  draw(canvas.Context());
  cairo_pattern_destroy(pattern);
  canvas.Commit();
}

double HalfWidth(const GpPen& pen) { return std::max<double>(pen.width, 1) / 2; }

bool IsMiter(GpLineJoin join) { return join == LineJoinMiter || join == LineJoinMiterClipped; }

// How far a stroke's outline lies from its points at most: half its width out to a side, more at
// square cap corners and miter tips.
double OutlineReach(const GpPen& pen) {
  return HalfWidth(pen) * (IsMiter(pen.join) ? std::max<double>(pen.miterLimit, M_SQRT2) : M_SQRT2);
}

// The pixels a stroke's canvas holds around its points: its outline and a pixel more.
double StrokeReach(const GpPen& pen) { return OutlineReach(pen) + 1; }

cairo_line_cap_t CairoCap(GpLineCap cap) {
  return cap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE : cap == LineCapRound ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t CairoJoin(GpLineJoin join) {
  return join == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL : join == LineJoinRound ? CAIRO_LINE_JOIN_ROUND
                                                                               : CAIRO_LINE_JOIN_MITER;
}

// The cap shape at `end`, `direction` pointing away from the line, with the line's half width.
void TraceCap(cairo_t* cr, GpLineCap cap, DPoint end, DPoint direction, double h) {
  DPoint n{-direction.y * h, direction.x * h}, d{direction.x * h, direction.y * h};
  switch (cap) {
    case LineCapSquare:
      cairo_move_to(cr, end.x + n.x, end.y + n.y);
      cairo_line_to(cr, end.x + n.x + d.x, end.y + n.y + d.y);
      cairo_line_to(cr, end.x - n.x + d.x, end.y - n.y + d.y);
      cairo_line_to(cr, end.x - n.x, end.y - n.y);
      cairo_close_path(cr);
      break;
    case LineCapRound: {
      double angle = std::atan2(direction.y, direction.x);
      cairo_new_sub_path(cr);
      cairo_arc(cr, end.x, end.y, h, angle - M_PI / 2, angle + M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case LineCapTriangle:
      cairo_move_to(cr, end.x + n.x, end.y + n.y);
      cairo_line_to(cr, end.x + d.x, end.y + d.y);
      cairo_line_to(cr, end.x - n.x, end.y - n.y);
      cairo_close_path(cr);
      break;
    default: break;
  }
}

// Direction from the last distinct point before `end` towards `end`, or false for a figure
// without length.
template <class It>
bool EndDirection(It from, It to, DPoint& direction) {
  DPoint end = *from;
  for (It it = from + 1; it != to; ++it) {
    double dx = end.x - it->x, dy = end.y - it->y, length = std::hypot(dx, dy);
    if (length > 1e-9) {
      direction = {dx / length, dy / length};
      return true;
    }
  }
  return false;
}

DPoint Unit(DPoint from, DPoint to) {
  double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
  return {dx / length, dy / length};
}

double Dot(DPoint a, DPoint b) { return a.x * b.x + a.y * b.y; }

// Joins whose miter would reach beyond the limit end in a miter cut straight across at the
// limit (the limit times the half width from the vertex, across the bisector). Cairo bevels
// such joins; the part between the bevel and the cut is traced here (when `cr` is given).
// Answers whether any join needs it.
bool TraceClippedMiters(cairo_t* cr, const std::vector<Figure>& pieces, double h, double limit) {
  bool any = false;
  for (const Figure& piece : pieces) {
    // A figure of two points has no corner.
    if (piece.points.size() < 3) continue;
    std::vector<DPoint> points;
    for (const DPoint& p : piece.points)
      if (points.empty() || std::hypot(p.x - points.back().x, p.y - points.back().y) > 1e-9) points.push_back(p);
    size_t n = points.size();
    if (piece.closed && n > 2 && std::hypot(points[0].x - points[n - 1].x, points[0].y - points[n - 1].y) <= 1e-9)
      points.pop_back(), --n;
    if (n < 3) continue;
    for (size_t i = piece.closed ? 0 : 1; i < (piece.closed ? n : n - 1); ++i) {
      DPoint v = points[i], d1 = Unit(points[(i + n - 1) % n], v), d2 = Unit(v, points[(i + 1) % n]);
      double cross = d1.x * d2.y - d1.y * d2.x, halfAngleSine = std::sqrt(std::max(0.0, (1 + Dot(d1, d2)) / 2));
      if (std::fabs(cross) < 1e-9 || halfAngleSine * limit >= 1) continue;
      any = true;
      if (!cr) return true;
      double side = cross > 0 ? -1 : 1;
      DPoint n1{side * -d1.y, side * d1.x}, n2{side * -d2.y, side * d2.x};
      DPoint m = Unit({0, 0}, {n1.x + n2.x, n1.y + n2.y});
      double reach = limit * h;
      double t = (reach - h * Dot(n1, m)) / Dot(d1, m), u = (reach - h * Dot(n2, m)) / -Dot(d2, m);
      DPoint a{v.x + n1.x * h, v.y + n1.y * h}, b{v.x + n2.x * h, v.y + n2.y * h};
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, a.x + d1.x * t, a.y + d1.y * t);
      cairo_line_to(cr, b.x - d2.x * u, b.y - d2.y * u);
      cairo_line_to(cr, b.x, b.y);
      cairo_close_path(cr);
    }
  }
  return any;
}

bool CairoDrawsCaps(const GpPen& pen) { return pen.startCap == pen.endCap && pen.startCap != LineCapTriangle; }

// Caps cairo cannot draw (triangles, or different caps at the two ends) and clipped miters are
// drawn as shapes next to the stroke, all in one coverage mask: the shapes do not overlap the
// stroke, so adding their coverage gives the coverage of the whole.
void StrokeInMask(cairo_t* cr, const GpPen& pen, const std::vector<Figure>& pieces, bool clipMiters) {
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  bool shapeCaps = !CairoDrawsCaps(pen);
  cairo_set_line_cap(cr, shapeCaps ? CAIRO_LINE_CAP_BUTT : CairoCap(pen.startCap));
  cairo_stroke(cr);
  double h = HalfWidth(pen);
  for (const Figure& piece : pieces) {
    if (!shapeCaps || piece.closed || piece.points.size() < 2) continue;
    DPoint direction;
    if (EndDirection(piece.points.begin(), piece.points.end(), direction))
      TraceCap(cr, pen.startCap, piece.points.front(), direction, h);
    if (EndDirection(piece.points.rbegin(), piece.points.rend(), direction))
      TraceCap(cr, pen.endCap, piece.points.back(), direction, h);
  }
  if (clipMiters) TraceClippedMiters(cr, pieces, h, pen.miterLimit);
  cairo_fill(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

// Aliased lines of pens under a pixel wide: one pixel per step along the longer axis, both ends
// included, each pixel filled as a square.
void TraceThinLines(cairo_t* cr, const std::vector<Figure>& pieces, const PixelGrid& grid) {
  // Pixel centres lie at integers for the stepping; move them where the pixel offset puts them.
  double shift = grid.offset - 0.5;
  std::vector<Figure> shifted = pieces;
  std::vector<gdi::LinePixel> pixels;
  for (Figure& figure : shifted) {
    for (DPoint& p : figure.points) p = {p.x + shift, p.y + shift};
    if (!figure.closed && !figure.points.empty())
      pixels.push_back({static_cast<int>(std::lround(figure.points.back().x)),
                        static_cast<int>(std::lround(figure.points.back().y)), true});
  }
  RECT within{grid.left, grid.top, grid.left + grid.width, grid.top + grid.height};
  std::vector<gdi::LinePixel> steps = gdi::CosmeticLines(shifted, {}, within);
  pixels.insert(pixels.end(), steps.begin(), steps.end());
  for (const gdi::LinePixel& p : pixels) {
    if (p.x < within.left || p.x >= within.right || p.y < within.top || p.y >= within.bottom) continue;
    cairo_rectangle(cr, p.x - grid.offset, p.y - grid.offset, 1, 1);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void FillOutline(const GpGraphics& graphics, const Paint& paint, const Outline& outline, GpFillMode mode) {
  std::vector<Figure> figures = FiguresOf(outline);
  if (figures.empty()) return;
  Canvas canvas(graphics, BoundsOf(figures));
  if (canvas.IsEmpty()) return;
  std::vector<Figure> polygons = CutPolygons(figures, canvas.DeviceBox().Grown(kCutMargin));
  if (!canvas.Prepare(polygons, 0)) return;
  cairo_t* cr = canvas.Context();
  Trace(cr, polygons);
  cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  PaintWith(canvas, paint, [](cairo_t* c) { cairo_fill(c); });
}

void StrokeOutline(const GpGraphics& graphics, const GpPen& pen, const Outline& outline) {
  std::vector<Figure> figures = FiguresOf(outline);
  if (figures.empty() || !pen.paint) return;
  double reach = StrokeReach(pen);
  Canvas canvas(graphics, BoundsOf(figures).Grown(reach));
  if (canvas.IsEmpty()) return;
  const Box cut = canvas.DeviceBox().Grown(reach + kCutMargin);
  std::vector<Figure> pieces = gdi::ClipFigures(figures, cut.left, cut.top, cut.right, cut.bottom);
  if (!canvas.Prepare(pieces, OutlineReach(pen))) return;
  cairo_t* cr = canvas.Context();
  bool thin = pen.width < 1;
  if (thin && !canvas.IsAntiAliased()) {
    TraceThinLines(cr, pieces, canvas.Grid());
    PaintWith(canvas, *pen.paint, [](cairo_t* c) { cairo_fill(c); });
    return;
  }
  Trace(cr, pieces);
  cairo_set_line_width(cr, thin ? 1.0 : pen.width);
  cairo_set_line_join(cr, CairoJoin(pen.join));
  cairo_set_miter_limit(cr, pen.miterLimit);
  bool clipMiters = pen.join == LineJoinMiter && TraceClippedMiters(nullptr, pieces, HalfWidth(pen), pen.miterLimit);
  if (CairoDrawsCaps(pen) && !clipMiters) {
    cairo_set_line_cap(cr, CairoCap(pen.startCap));
    PaintWith(canvas, *pen.paint, [](cairo_t* c) { cairo_stroke(c); });
    return;
  }
  PaintWith(canvas, *pen.paint, [&](cairo_t* c) { StrokeInMask(c, pen, pieces, clipMiters); });
}

}  // namespace oxu::gdiplus
