// The hit map of the anti-aliased renderer: what it draws inside an open hit region is painted
// again with GDI into the hit-map device context, on the device grid, so that picking works as
// it does with the screen renderer.
#include "platform/gdi/Gdi.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/LineStrokePattern.h"

namespace OXU {

void CDLGDIPlusRenderer::HitMapSegment(const DLPoint& from, const DLPoint& to) {
  if (!IsInsideHitRegion()) return;
  const POINT a = ToDevicePoint(from);
  POINT b = ToDevicePoint(to);
  if (a.x == b.x && a.y == b.y) b.x += 1;
  RealizeHitMapPen(true);
  MoveToEx(hitMapDC_, a.x, a.y, nullptr);
  LineTo(hitMapDC_, b.x, b.y);
}

void CDLGDIPlusRenderer::HitMapPolyline(const DLPoint* points, int count, bool filled, bool closed) {
  if (!IsInsideHitRegion() || points == nullptr || count < 2) return;
  POINT* device = MapPoints(points, count, 1);
  int n = count;
  if (closed) device[n++] = device[0];
  RealizeHitMapPen(!filled);
  if (filled) {
    RealizeHitMapBrush();
    Polygon(hitMapDC_, device, n);
  } else if (state_.linestyleIndex == kLinestyleCloud) {
    StrokeStyledPolyline(hitMapDC_, device, n);
  } else {
    Polyline(hitMapDC_, device, n);
  }
  ReleaseScratchBuffers();
}

}  // namespace OXU
