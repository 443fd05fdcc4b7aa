// Lines, curves and shapes drawn with the pen and filled with the brush.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Output.h"
#include "platform/gdi/Painter.h"

using namespace oxu::gdi;

namespace {

constexpr double kDegrees = M_PI / 180.0;

PathPoint At(const DeviceContext& dc, double x, double y, BYTE type) {
  DPoint p = ToDevice(dc, x, y);
  return {p.x, p.y, type};
}

Outline PointsOutline(const DeviceContext& dc, const POINT* points, int count, bool closed) {
  Outline outline;
  for (int i = 0; i < count; ++i)
    outline.push_back(At(dc, points[i].x, points[i].y, i == 0 ? PT_MOVETO : PT_LINETO));
  if (closed && !outline.empty()) outline.back().type |= PT_CLOSEFIGURE;
  return outline;
}

// One less, except at the smallest coordinate, which has nothing below it.
LONG OneLess(LONG value) { return value > std::numeric_limits<LONG>::min() ? value - 1 : value; }

// Shapes given by a bounding box keep inside it: the right and bottom edges are left out.
RECT ShapeBox(const DeviceContext& dc, int left, int top, int right, int bottom) {
  RECT r = DeviceRect(dc, left, top, right, bottom);
  r.right = OneLess(r.right);
  r.bottom = OneLess(r.bottom);
  return r;
}

// The centre and radii of the ellipse a box bounds, in floating point: the sum or difference of
// coordinates near the ends of the integer range does not fit an integer.
struct BoxEllipse {
  double cx, cy, rx, ry;
};

BoxEllipse EllipseIn(const RECT& box) {
  const double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  return {(left + right) / 2.0, (top + bottom) / 2.0, (right - left) / 2.0, (bottom - top) / 2.0};
}

Outline EllipseOutline(const RECT& box) {
  const auto [cx, cy, rx, ry] = EllipseIn(box);
  Outline outline{{cx + rx, cy, PT_MOVETO}};
  AppendArcBeziers(outline, cx, cy, rx, ry, 0, 2 * M_PI);
  outline.back().type |= PT_CLOSEFIGURE;
  return outline;
}

// The angle of a point as seen from the centre, counter-clockwise on the screen.
double ScreenAngle(double cx, double cy, double rx, double ry, DPoint p) {
  return std::atan2(-(p.y - cy) / (ry > 0 ? ry : 1), (p.x - cx) / (rx > 0 ? rx : 1));
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.position;
  dc->state.position = {x, y};
  dc->state.path.figureOpen = false;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* position) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  POINT from = dc->state.position;
  Outline outline{At(*dc, from.x, from.y, PT_MOVETO), At(*dc, x, y, PT_LINETO)};
  DrawOutline(*dc, outline, false, true, true);
  dc->state.position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !points || count < 2) return FALSE;
  DrawOutline(*dc, PointsOutline(*dc, points, count, false), false, true);
  return TRUE;
}

BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !points || count == 0 || count % 3 != 0) return FALSE;
  POINT from = dc->state.position;
  Outline outline{At(*dc, from.x, from.y, PT_MOVETO)};
  for (DWORD i = 0; i < count; ++i) outline.push_back(At(*dc, points[i].x, points[i].y, PT_BEZIERTO));
  DrawOutline(*dc, outline, false, true, true);
  dc->state.position = points[count - 1];
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !points || count < 2) return FALSE;
  DrawOutline(*dc, PointsOutline(*dc, points, count, true), true, true);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  RECT b = ShapeBox(*dc, left, top, right, bottom);
  Outline outline{{double(b.left), double(b.top), PT_MOVETO},
                  {double(b.right), double(b.top), PT_LINETO},
                  {double(b.right), double(b.bottom), PT_LINETO},
                  {double(b.left), double(b.bottom), PT_LINETO | PT_CLOSEFIGURE}};
  DrawOutline(*dc, outline, true, true);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  DrawOutline(*dc, EllipseOutline(ShapeBox(*dc, left, top, right, bottom)), true, true);
  return TRUE;
}

// Corners of an ellipse `width` by `height`, each no larger than the box; counter-clockwise from
// the top edge's right end, as Ellipse runs.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  const RECT b = ShapeBox(*dc, left, top, right, bottom);
  const double rx = std::min(std::abs(width) / 2.0, (b.right - b.left) / 2.0);
  const double ry = std::min(std::abs(height) / 2.0, (b.bottom - b.top) / 2.0);
  const double l = b.left, t = b.top, r = b.right, bt = b.bottom;
  Outline outline{{r - rx, t, PT_MOVETO}};
  AppendArcBeziers(outline, l + rx, t + ry, rx, ry, M_PI / 2, M_PI / 2);
  outline.push_back({l, bt - ry, PT_LINETO});
  AppendArcBeziers(outline, l + rx, bt - ry, rx, ry, M_PI, M_PI / 2);
  outline.push_back({r - rx, bt, PT_LINETO});
  AppendArcBeziers(outline, r - rx, bt - ry, rx, ry, 3 * M_PI / 2, M_PI / 2);
  outline.push_back({r, t + ry, PT_LINETO});
  AppendArcBeziers(outline, r - rx, t + ry, rx, ry, 0, M_PI / 2);
  outline.back().type |= PT_CLOSEFIGURE;
  DrawOutline(*dc, outline, true, true);
  return TRUE;
}

// The arc runs from the ray through the start point to the ray through the end point, in the
// arc direction of the context; equal rays give the whole ellipse.
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  const auto [cx, cy, rx, ry] = EllipseIn(ShapeBox(*dc, left, top, right, bottom));
  double start = ScreenAngle(cx, cy, rx, ry, ToDevice(*dc, xStart, yStart));
  double end = ScreenAngle(cx, cy, rx, ry, ToDevice(*dc, xEnd, yEnd));
  double sweep = end - start;
  if (dc->state.arcDirection == AD_COUNTERCLOCKWISE) {
    while (sweep <= 1e-12) sweep += 2 * M_PI;
  } else {
    while (sweep >= -1e-12) sweep -= 2 * M_PI;
  }
  DPoint first = ArcPoint(cx, cy, rx, ry, start);
  Outline outline{{first.x, first.y, PT_MOVETO}};
  AppendArcBeziers(outline, cx, cy, rx, ry, start, sweep);
  DrawOutline(*dc, outline, false, true);
  return TRUE;
}

// A line from the current position to the start of the arc, then the arc; the pen ends at the
// arc's end. Angles are degrees, counter-clockwise.
BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || radius > 0x7FFFFFFF) return FALSE;
  DPoint centre = ToDevice(*dc, x, y);
  double rx = radius * dc->DeviceScaleX(), ry = radius * dc->DeviceScaleY();
  double start = startAngle * kDegrees, sweep = sweepAngle * kDegrees;
  DPoint from = ToDevice(*dc, dc->state.position.x, dc->state.position.y);
  DPoint first = ArcPoint(centre.x, centre.y, rx, ry, start);
  Outline outline{{from.x, from.y, PT_MOVETO}, {first.x, first.y, PT_LINETO}};
  AppendArcBeziers(outline, centre.x, centre.y, rx, ry, start, sweep);
  DrawOutline(*dc, outline, false, true, true);
  DPoint last = ArcPoint(centre.x, centre.y, rx, ry, start + sweep);
  double lx, ly;
  dc->ToLogical(last.x, last.y, lx, ly);
  dc->state.position = {static_cast<LONG>(std::lround(lx)), static_cast<LONG>(std::lround(ly))};
  return TRUE;
}

int SetArcDirection(HDC hdc, int direction) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)) return 0;
  int previous = dc->state.arcDirection;
  dc->state.arcDirection = direction;
  return previous;
}

// Single pixels, outside the clip left alone (CLR_INVALID there for GetPixel).
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  auto dc = Find<DeviceContext>(hdc);
  Bitmap* target = dc ? dc->Target() : nullptr;
  if (!target) return CLR_INVALID;
  POINT p = dc->ToDevicePoint(POINT{x, y});
  if (!dc->Visible().Contains(p.x, p.y)) return CLR_INVALID;
  uint32_t value = target->ValueOf(colour);
  target->Set(p.x, p.y, value);
  return target->ColourOf(value);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto dc = Find<DeviceContext>(hdc);
  Bitmap* target = dc ? dc->Target() : nullptr;
  if (!target) return CLR_INVALID;
  POINT p = dc->ToDevicePoint(POINT{x, y});
  if (!dc->Visible().Contains(p.x, p.y)) return CLR_INVALID;
  return target->ColourOf(target->Get(p.x, p.y));
}
