#include "platform/gdi/DeviceContext.h"

#include <cmath>

namespace oxu::gdi {
namespace {

constexpr double kHimetricPerInch = 2540.0;

}  // namespace

DeviceContext::DeviceContext(bool memory, const DeviceDescription& device)
    : GdiObject(kKind), memory_(memory), device_(device) {}

DeviceContext::DeviceContext(std::shared_ptr<Bitmap> surface, PixelSet systemClip)
    : GdiObject(kKind), memory_(false), surface_(std::move(surface)), systemClip_(std::move(systemClip)) {}

Bitmap* DeviceContext::Target() const { return memory_ ? state.bitmap.get() : surface_.get(); }

int DeviceContext::SurfaceWidth() const {
  if (surface_) return surface_->Width();
  return memory_ ? (state.bitmap ? state.bitmap->Width() : 0) : device_.width;
}

int DeviceContext::SurfaceHeight() const {
  if (surface_) return surface_->Height();
  return memory_ ? (state.bitmap ? state.bitmap->Height() : 0) : device_.height;
}

PixelSet DeviceContext::Visible() const {
  // A window's surface that reaches past its top-level window's buffer (a buffer that could not
  // grow to a huge window keeps its old size) is drawn only where the buffer is.
  PixelSet visible(surface_ ? surface_->Reachable() : RECT{0, 0, SurfaceWidth(), SurfaceHeight()});
  if (state.clip) visible = PixelSet::Intersect(visible, *state.clip);
  return systemClip_ ? PixelSet::Intersect(visible, *systemClip_) : visible;
}

double DeviceContext::DeviceScaleX() const {
  return state.mapMode == MM_HIMETRIC ? device_.dpiX / kHimetricPerInch : 1.0;
}

double DeviceContext::DeviceScaleY() const {
  return state.mapMode == MM_HIMETRIC ? device_.dpiY / kHimetricPerInch : 1.0;
}

// In MM_HIMETRIC the y axis points up: logical y = -100 is one millimetre below the origin.
void DeviceContext::ToDevice(double x, double y, double& dx, double& dy) const {
  dx = x * DeviceScaleX();
  dy = state.mapMode == MM_HIMETRIC ? -y * DeviceScaleY() : y;
}

void DeviceContext::ToLogical(double dx, double dy, double& x, double& y) const {
  x = dx / DeviceScaleX();
  y = state.mapMode == MM_HIMETRIC ? -dy / DeviceScaleY() : dy;
}

POINT DeviceContext::ToDevicePoint(POINT p) const {
  if (state.mapMode == MM_TEXT) return p;
  double dx, dy;
  ToDevice(p.x, p.y, dx, dy);
  return POINT{static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
}

}  // namespace oxu::gdi
