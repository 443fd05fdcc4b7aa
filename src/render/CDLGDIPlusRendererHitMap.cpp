// The hit map of the anti-aliased renderer: what it draws inside an open hit region is painted
// again with GDI into the hit-map device context, on the device grid, so that picking works as
// it does with the screen renderer. A cloud's bumps are the anti-aliased stroker's own, so that a
// click on a bump the screen shows finds the cloud.
#include "platform/gdi/Gdi.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/CLineStroker.h"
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
  if (!filled && state_.linestyleIndex == kLinestyleCloud) return HitMapCloud(points, count, closed);
  POINT* device = MapPoints(points, count, 1);
  int n = count;
  if (closed) device[n++] = device[0];
  RealizeHitMapPen(!filled);
  if (filled) {
    RealizeHitMapBrush();
    Polygon(hitMapDC_, device, n);
  } else {
    Polyline(hitMapDC_, device, n);
  }
  ReleaseScratchBuffers();
}

void CDLGDIPlusRenderer::HitMapCloud(const DLPoint* points, int count, bool closed) {
  // The pen sets the stroker's cloud pattern, as it did for the screen.
  if (RealizeGdiPlusPen() == nullptr) return;
  GpPointF* device = GetPointBuffer(count + 1);
  for (int i = 0; i < count; ++i) device[i] = ToDevice(points[i]);
  int n = count;
  if (closed) device[n++] = device[0];
  dashStroker_.TraceCloudArcs(device, n, cloudArcs_);
  RealizeHitMapPen(true);
  for (const CGDIPlusLineStroker::CloudArc& arc : cloudArcs_) {
    // Counterclockwise from the end is the stroker's clockwise from the start.
    DrawHalfCircleOnChord(hitMapDC_, DLPoint(arc.to.X, arc.to.Y), DLPoint(arc.from.X, arc.from.Y));
  }
}

}  // namespace OXU
