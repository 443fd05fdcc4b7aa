#include "control/ViewportStates.h"

#include <algorithm>
#include <cmath>

#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr double kDegreesOfRadian = 57.29577951308232;

struct Point {
  double x;
  double y;
};

Point Rotated(const Point& p, double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// No viewport shows the page's longer side larger than this many pixels.
constexpr double kLargestPageShown = 1e7;

bool WithinZoomLimits(double zoom, const DLRect* extents, float maxZoom) {
  if (maxZoom > 0 && zoom > maxZoom) return false;
  if (extents == nullptr) return true;
  return zoom * std::max(std::fabs(extents->GetWidth()), std::fabs(extents->GetHeight())) <= kLargestPageShown;
}

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point OnPage(const ZODViewState& state, double x, double y) {
  const DLPoint p = state.GetDeviceToPage().TransformPoint(DLPoint(static_cast<float>(x), static_cast<float>(y)));
  return {p.x, p.y};
}

bool HasArea(const DLRect* extents) {
  return extents != nullptr && std::fabs(extents->GetWidth()) > 0 && std::fabs(extents->GetHeight()) > 0;
}

}  // namespace

bool ReadViewport(const ZODViewState& state, int kind, const DLRect* pageExtents, ViewportValues& values) {
  const RECT& device = state.GetDeviceRect();
  const Point centre{state.GetCentre().x, state.GetCentre().y};
  const double degrees = state.GetRotation() * kDegreesOfRadian;
  if (kind == kViewportZoom) {
    if (device.right == device.left || device.bottom == device.top) return false;
    values = {centre.x, centre.y, state.GetZoom(), 0.0, degrees};
    return true;
  }
  if (kind != kViewportRegion && kind != kViewportPageFraction) return false;
  Point p1 = OnPage(state, device.left, device.bottom);
  Point p2 = OnPage(state, device.right, device.bottom);
  Point p3 = OnPage(state, device.left, device.top);
  Point c = centre;
  if (kind == kViewportPageFraction) {
    if (!HasArea(pageExtents)) return false;
    const double w = std::fabs(pageExtents->GetWidth());
    const double h = std::fabs(pageExtents->GetHeight());
    for (Point* p : {&p1, &p2, &p3, &c}) {
      *p = Rotated(*p, -state.GetRotation());
      *p = {p->x / w, p->y / h};
    }
  }
  values = {c.x, c.y, Distance(p1, p2), Distance(p1, p3), degrees};
  return true;
}

bool ToViewportRegion(const ViewportValues& values, int kind, const DLRect* pageExtents, const RECT& viewport,
                      float maxZoom, ViewportRegion& region) {
  for (double value : values) {
    if (!std::isfinite(value) || std::fabs(value) > 1e30) return false;
  }
  region = {};
  region.degrees = static_cast<float>(values[4]);
  if (kind == kViewportZoom) {
    if (!(values[2] > 0) || !WithinZoomLimits(values[2], pageExtents, maxZoom)) return false;
    region.centre = DLPoint(static_cast<float>(values[0]), static_cast<float>(values[1]));
    region.zoom = static_cast<float>(values[2]);
    region.keepZoom = true;
    return true;
  }
  Point centre{values[0], values[1]};
  double width = values[2];
  double height = values[3];
  if (kind == kViewportPageFraction) {
    if (!HasArea(pageExtents)) return false;
    const double w = std::fabs(pageExtents->GetWidth());
    const double h = std::fabs(pageExtents->GetHeight());
    centre = Rotated({centre.x * w, centre.y * h}, region.degrees / kDegreesOfRadian);
    width *= w;
    height *= h;
  } else if (kind != kViewportRegion) {
    return false;
  }
  if (!(width > 0) || !(height > 0)) return false;
  region.centre = DLPoint(static_cast<float>(centre.x), static_cast<float>(centre.y));
  region.width = static_cast<float>(width);
  region.height = static_cast<float>(height);
  if (!(region.width > 0) || !(region.height > 0)) return false;
  const double fitted = std::min((viewport.bottom - viewport.top) / height, (viewport.right - viewport.left) / width);
  return WithinZoomLimits(fitted, pageExtents, maxZoom);
}

}  // namespace OXU
