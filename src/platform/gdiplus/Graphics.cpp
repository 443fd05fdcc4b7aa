// What the modes of a graphics object mean for drawing, and the pixels its output may reach.
#include "platform/gdiplus/Graphics.h"

#include "platform/gdiplus/Startup.h"

namespace oxu::gdiplus {

bool IsAntiAliased(GpSmoothingMode mode) { return mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias; }

// Half and high-quality offsets put pixel centres at +0.5, where cairo has them; the others put
// them on whole coordinates.
double PixelOffsetOf(GpPixelOffsetMode mode) {
  return mode == PixelOffsetModeHighQuality || mode == PixelOffsetModeHalf ? 0.0 : 0.5;
}

bool BlendsInLinearLight(GpCompositingQuality quality) {
  return quality == CompositingQualityHighQuality || quality == CompositingQualityGammaCorrected;
}

GpStatus AdmitDrawing(const GpGraphics* graphics, bool argumentsValid) {
  GpStatus status = Admit(graphics && argumentsValid);
  if (status == Ok && graphics->dcHandedOut) return ObjectBusy;
  return status;
}

}  // namespace oxu::gdiplus

oxu::gdi::PixelSet GpGraphics::Reach(const oxu::gdi::DeviceContext& dc) const {
  oxu::gdi::PixelSet visible = dc.Visible();
  return settings.clip ? oxu::gdi::PixelSet::Intersect(visible, *settings.clip) : visible;
}
