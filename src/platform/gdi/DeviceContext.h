// A device context: what it draws into, the objects selected into it and its drawing state.
// SaveDC pushes the whole state; RestoreDC brings a saved one back.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Path.h"
#include "platform/gdi/PenBrush.h"
#include "platform/gdi/Region.h"

namespace oxu::gdi {

class Font;
class VectorSurface;

// What a device is: its technology, resolution and size in pixels. Memory contexts take the size
// of their selected bitmap.
struct DeviceDescription {
  int technology = DT_RASDISPLAY;
  int dpiX = 96;
  int dpiY = 96;
  int width = 1920;
  int height = 1080;
  int bitsPerPixel = 32;
  // A printer's whole paper, and where its printable area (width x height) begins on it; a
  // paper of 0 is the printable area itself.
  int physicalWidth = 0;
  int physicalHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
};

struct DcState {
  std::shared_ptr<Bitmap> bitmap;
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF backColour = RGB(255, 255, 255);
  int backMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  int arcDirection = AD_COUNTERCLOCKWISE;
  UINT textAlign = 0;
  int charExtra = 0;
  float miterLimit = 10.0f;
  POINT brushOrigin{0, 0};
  POINT position{0, 0};  // logical units
  std::optional<PixelSet> clip;  // device pixels; none means the whole surface
  Path path;
};

class DeviceContext : public GdiObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::DeviceContext;
  DeviceContext(bool memory, const DeviceDescription& device);
  // A window's context: it draws into `surface` (a view of its top-level window's pixels) within
  // the system clip, which the window system sets and SelectClipRgn cannot widen.
  DeviceContext(std::shared_ptr<Bitmap> surface, PixelSet systemClip);

  bool IsMemory() const { return memory_; }
  const DeviceDescription& Device() const { return device_; }

  DcState state;
  std::vector<DcState> saved;

  // The pixels drawn into, or null for a device without pixels here.
  Bitmap* Target() const;
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  // The pixels output may reach: the surface, within the clip region and the system clip.
  PixelSet Visible() const;
  const std::optional<PixelSet>& SystemClip() const { return systemClip_; }
  void SetSystemClip(PixelSet clip) { systemClip_ = std::move(clip); }

  // Where a device that keeps drawings instead of pixels records them (a printer's page between
  // StartPage and EndPage), or null: drawing calls then go there rather than to the pixels.
  VectorSurface* Vector() const { return vector_.get(); }
  void SetVector(std::shared_ptr<VectorSurface> vector) { vector_ = std::move(vector); }

  // Logical units to device pixels under the map mode (unrounded), and back.
  void ToDevice(double x, double y, double& dx, double& dy) const;
  void ToLogical(double dx, double dy, double& x, double& y) const;
  POINT ToDevicePoint(POINT p) const;
  // Scale of a logical length to device pixels (1 in MM_TEXT).
  double DeviceScaleX() const;
  double DeviceScaleY() const;

 private:
  bool memory_;
  DeviceDescription device_;
  std::shared_ptr<Bitmap> surface_;  // of a window's context
  std::optional<PixelSet> systemClip_;
  std::shared_ptr<VectorSurface> vector_;
};

// A context of a device other than the screen (a printer at its resolution), for the layers that
// stand in for those devices. It answers GetDeviceCaps for that device; it keeps no pixels.
HDC CreateDeviceContext(const DeviceDescription& device);

// The screen's context, and a window's context on a view of its top-level window's pixels (the
// window system hands both out through GetDC and takes them back through ReleaseDC).
HDC CreateScreenContext();
HDC CreateWindowContext(std::shared_ptr<Bitmap> surface, PixelSet systemClip);
// Retires a screen, device or window context; false for a memory context or a stale handle.
bool ReleaseContext(HDC hdc);

}  // namespace oxu::gdi
