// A graphics object: drawing on the bitmap of a device context with its own clip and modes, a
// stack of saved states, and the hand-over of the device context to GDI.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdiplus/ClipRegion.h"
#include "platform/gdiplus/ScratchSurface.h"

struct GpGraphics;

namespace oxu::gdiplus {

struct GraphicsSettings {
  Pixels clip;  // device pixels; none: no clip of its own
  GpSmoothingMode smoothing = SmoothingModeDefault;
  GpPixelOffsetMode pixelOffset = PixelOffsetModeDefault;
  GpCompositingQuality compositingQuality = CompositingQualityDefault;
  GpCompositingMode compositingMode = CompositingModeSourceOver;
  GpUnit pageUnit = UnitDisplay;
  GpInterpolationMode interpolation = InterpolationModeBilinear;
  GpTextRenderingHint textHint = TextRenderingHintSystemDefault;
};

bool IsAntiAliased(GpSmoothingMode mode);
// How far geometry is moved so that cairo's pixel centres (at +0.5) fall where the mode puts them.
double PixelOffsetOf(GpPixelOffsetMode mode);
// Whether colours blend in linear light rather than by their byte values.
bool BlendsInLinearLight(GpCompositingQuality quality);

// The status of a call that changes pixels or the clip: also refused while the device context is
// handed to GDI.
GpStatus AdmitDrawing(const GpGraphics* graphics, bool argumentsValid);

}  // namespace oxu::gdiplus

struct GpGraphics {
  HDC hdc = nullptr;
  oxu::gdiplus::GraphicsSettings settings;
  std::vector<std::pair<GraphicsState, oxu::gdiplus::GraphicsSettings>> saved;
  GraphicsState nextState = 1;
  bool dcHandedOut = false;
  // Kept between drawing calls: the transparent layer blending calls draw on (each call clears
  // again what it drew), and the copies of bitmap pixels the others draw on.
  mutable oxu::gdiplus::ScratchSurface layer;
  mutable oxu::gdiplus::ScratchSurface pixels;

  // The device context, or null when it is gone.
  std::shared_ptr<oxu::gdi::DeviceContext> Dc() const { return oxu::gdi::Find<oxu::gdi::DeviceContext>(hdc); }
  // Every pixel output may reach: the surface within the device context's clip and this clip.
  oxu::gdi::PixelSet Reach(const oxu::gdi::DeviceContext& dc) const;
};
