// Outlines of paths and shapes, and cutting figures to a box for fills and strokes.
#include "platform/gdiplus/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace oxu::gdiplus {
namespace {

// Turns paths and simple shapes into outlines of moves, lines and Beziers, flattens those into
// figures, and clips figures to a box. The builders share one Outline form, which FiguresOf checks
// and flattens; BoundsOf and CutPolygons then work on the flattened points. No state is kept
// between calls.
constexpr double kDegrees = M_PI / 180.0;

// A kind that is neither start nor Bezier becomes a line. The close flag is carried over
// separately, so a Bezier point ending a closed figure becomes PT_BEZIERTO with PT_CLOSEFIGURE.
BYTE OutlineType(BYTE pathType) {
  BYTE kind = pathType & PathPointTypePathTypeMask;
  BYTE type = kind == PathPointTypeStart ? PT_MOVETO : kind == PathPointTypeBezier ? PT_BEZIERTO
                                                                                        : PT_LINETO;
  if (pathType & PathPointTypeCloseSubpath) type |= PT_CLOSEFIGURE;
  return type;
}

// One pass of polygon clipping against the half plane where `inside` holds; `cross` finds where
// an edge meets the boundary.
template <class Inside, class Cross>
std::vector<DPoint> CutBy(const std::vector<DPoint>& polygon, Inside inside, Cross cross) {
  std::vector<DPoint> out;
  if (polygon.empty()) return out;
  // Starting from the last point makes the closing edge the first one tested, so the polygon
  // counts as closed.
  DPoint previous = polygon.back();
  bool previousIn = inside(previous);
  for (const DPoint& p : polygon) {
    bool in = inside(p);
    // The crossing goes in before the point, which keeps the output in order. Cutting (-2,0),
    // (2,0), (2,4) to x >= 0 gives (0,2), (0,0), (2,0), (2,4).
    if (in != previousIn) out.push_back(cross(previous, p));
    if (in) out.push_back(p);
    previous = p;
    previousIn = in;
  }
  return out;
}

// CutBy asks for a crossing only when the edge's ends lie on different sides of the line, so the
// divisor is not zero. The cut coordinate is returned as given, which puts the new point exactly
// on the boundary.
DPoint AtX(DPoint a, DPoint b, double x) { return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; }
DPoint AtY(DPoint a, DPoint b, double y) { return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; }

}  // namespace

bool IsValidFillMode(GpFillMode mode) { return mode == FillModeAlternate || mode == FillModeWinding; }

int PolyFillModeOf(GpFillMode mode) { return mode == FillModeWinding ? WINDING : ALTERNATE; }

Outline OutlineOf(const GpPath& path) {
  Outline outline;
  outline.reserve(path.points.size());
  for (size_t i = 0; i < path.points.size(); ++i) {
    // The first point starts a figure whatever its stored type says, so an outline cannot open
    // with a line or curve; its close flag is kept.
    BYTE type = i == 0 ? PT_MOVETO | (OutlineType(path.types[i]) & PT_CLOSEFIGURE) : OutlineType(path.types[i]);
    outline.push_back({path.points[i].X, path.points[i].Y, type});
  }
  return outline;
}

Outline PolylineOutline(const GpPointF* points, int count, bool closed) {
  Outline outline;
  outline.reserve(count);
  for (int i = 0; i < count; ++i)
    outline.push_back({points[i].X, points[i].Y, i == 0 ? PT_MOVETO : PT_LINETO});
  if (closed && !outline.empty()) outline.back().type |= PT_CLOSEFIGURE;
  return outline;
}

Outline ArcOutline(double x, double y, double width, double height, double startAngle, double sweepAngle) {
  double cx = x + width / 2, cy = y + height / 2, rx = width / 2, ry = height / 2;
  // The shared arc code turns counter-clockwise on the screen for positive angles.
  double start = -startAngle * kDegrees, sweep = -std::clamp(sweepAngle, -360.0, 360.0) * kDegrees;
  // The curves need a move to the arc's start before them. The sweep is already held to one turn,
  // so 450 degrees draws as 360.
  DPoint first = gdi::ArcPoint(cx, cy, rx, ry, start);
  Outline outline{{first.x, first.y, PT_MOVETO}};
  gdi::AppendArcBeziers(outline, cx, cy, rx, ry, start, sweep);
  return outline;
}

Outline EllipseOutline(double x, double y, double width, double height) {
  Outline outline = ArcOutline(x, y, width, height, 0, 360);
  // Without this flag the full turn would be an open arc whose ends merely meet.
  outline.back().type |= PT_CLOSEFIGURE;
  return outline;
}

Outline RectangleOutline(double x, double y, double width, double height) {
  return {{x, y, PT_MOVETO},
          {x + width, y, PT_LINETO},
          {x + width, y + height, PT_LINETO},
          {x, y + height, PT_LINETO | PT_CLOSEFIGURE}};
}

// An outline with a point that is not a number, or infinitely far, draws nothing.
std::vector<Figure> FiguresOf(const Outline& outline) {
  for (const gdi::PathPoint& p : outline)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  return gdi::SplitFigures(gdi::Flatten(outline));
}

Box BoundsOf(const std::vector<Figure>& figures) {
  bool any = false;
  Box box;
  for (const Figure& figure : figures) {
    for (const DPoint& p : figure.points) {
      // Starting from the first point, not from zeros, keeps the origin out of the box.
      if (!any) {
        box = {p.x, p.y, p.x, p.y};
        any = true;
      }
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return box;
}

std::vector<Figure> CutPolygons(const std::vector<Figure>& figures, const Box& box) {
  std::vector<Figure> cut;
  for (const Figure& figure : figures) {
    std::vector<DPoint> p = figure.points;
    // Each pass clips a copy against one side and feeds the next pass.
    p = CutBy(p, [&](DPoint q) { return q.x >= box.left; }, [&](DPoint a, DPoint b) { return AtX(a, b, box.left); });
    p = CutBy(p, [&](DPoint q) { return q.x <= box.right; }, [&](DPoint a, DPoint b) { return AtX(a, b, box.right); });
    p = CutBy(p, [&](DPoint q) { return q.y >= box.top; }, [&](DPoint a, DPoint b) { return AtY(a, b, box.top); });
    p = CutBy(p, [&](DPoint q) { return q.y <= box.bottom; }, [&](DPoint a, DPoint b) { return AtY(a, b, box.bottom); });
    // Fewer than three points enclose no area, so a figure wholly outside the box drops out here.
    if (p.size() >= 3) cut.push_back(Figure{std::move(p), true});
  }
  return cut;
}

}  // namespace oxu::gdiplus
