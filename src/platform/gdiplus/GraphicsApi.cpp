// Graphics objects: making them on a device context, their modes, saved states and the
// hand-over of the device context to GDI.
#include <algorithm>

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;

namespace {

// The member pointer picks which field of the settings is written, so the mode setters share one
// check. The caller works out `valid` beforehand, and a refused call leaves the old value in
// place. Admit is used rather than AdmitDrawing, so modes can still change while the device
// context is handed out.
template <class T>
GpStatus SetSetting(GpGraphics* graphics, T value, bool valid, T GraphicsSettings::*member) {
  GpStatus status = Admit(graphics && valid);
  if (status == Ok) graphics->settings.*member = value;
  return status;
}

// Reads through the same member pointers as SetSetting. The output is written after the check has
// passed, so a refused call leaves the caller's variable as it was.
template <class T>
GpStatus GetSetting(GpGraphics* graphics, T* value, T GraphicsSettings::*member) {
  GpStatus status = Admit(graphics && value);
  if (status == Ok) *value = graphics->settings.*member;
  return status;
}

}  // namespace

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  // The handle must name a live device context now, but only the handle is stored. GpGraphics::Dc
  // looks it up again on each call, so the context may disappear while the graphics object still
  // exists.
  GpStatus status = Admit(hdc && graphics && oxu::gdi::Find<oxu::gdi::DeviceContext>(hdc));
  if (status != Ok) return status;
  *graphics = new GpGraphics{};
  (*graphics)->hdc = hdc;
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  GpStatus status = Admit(graphics != nullptr);
  // Saved states and scratch surfaces go with the object. The device context stays, since the
  // object holds nothing but its handle.
  if (status == Ok) delete graphics;
  return status;
}

// Drawing happens at once, so there is nothing to wait for.
GpStatus GdipFlush(GpGraphics* graphics, GpFlushIntention) { return Admit(graphics != nullptr); }

GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc) {
  GpStatus status = Admit(graphics && hdc);
  if (status != Ok) return status;
  // Hand-overs do not nest: a second call before GdipReleaseDC gets ObjectBusy and leaves `*hdc`
  // unwritten. While the flag is set, AdmitDrawing refuses drawing too.
  if (graphics->dcHandedOut) return ObjectBusy;
  graphics->dcHandedOut = true;
  *hdc = graphics->hdc;
  return Ok;
}

GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc) {
  // Needs an outstanding hand-over and the very handle that was given out; any other handle leaves
  // the graphics object busy.
  GpStatus status = Admit(graphics && graphics->dcHandedOut && hdc == graphics->hdc);
  if (status == Ok) graphics->dcHandedOut = false;
  return status;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode) {
  return SetSetting(graphics, mode, mode >= SmoothingModeDefault && mode <= SmoothingModeAntiAlias,
                    &GraphicsSettings::smoothing);
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode) {
  return GetSetting(graphics, mode, &GraphicsSettings::smoothing);
}

GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode mode) {
  return SetSetting(graphics, mode, mode >= PixelOffsetModeDefault && mode <= PixelOffsetModeHalf,
                    &GraphicsSettings::pixelOffset);
}

GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode* mode) {
  return GetSetting(graphics, mode, &GraphicsSettings::pixelOffset);
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, GpInterpolationMode mode) {
  // Aliases are resolved before the range check and before storing, so GdipGetInterpolationMode
  // reports the resolved mode: after setting the default mode it returns bilinear.
  if (mode == InterpolationModeDefault || mode == InterpolationModeLowQuality) mode = InterpolationModeBilinear;
  if (mode == InterpolationModeHighQuality) mode = InterpolationModeHighQualityBicubic;
  return SetSetting(graphics, mode, mode >= InterpolationModeDefault && mode <= InterpolationModeHighQualityBicubic,
                    &GraphicsSettings::interpolation);
}

GpStatus GdipGetInterpolationMode(GpGraphics* graphics, GpInterpolationMode* mode) {
  return GetSetting(graphics, mode, &GraphicsSettings::interpolation);
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, GpTextRenderingHint hint) {
  return SetSetting(graphics, hint, hint >= TextRenderingHintSystemDefault && hint <= TextRenderingHintClearTypeGridFit,
                    &GraphicsSettings::textHint);
}

GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, GpTextRenderingHint* hint) {
  return GetSetting(graphics, hint, &GraphicsSettings::textHint);
}

GpStatus GdipSetCompositingQuality(GpGraphics* graphics, GpCompositingQuality quality) {
  return SetSetting(graphics, quality,
                    quality >= CompositingQualityDefault && quality <= CompositingQualityAssumeLinear,
                    &GraphicsSettings::compositingQuality);
}

GpStatus GdipGetCompositingQuality(GpGraphics* graphics, GpCompositingQuality* quality) {
  return GetSetting(graphics, quality, &GraphicsSettings::compositingQuality);
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, GpCompositingMode mode) {
  return SetSetting(graphics, mode, mode == CompositingModeSourceOver || mode == CompositingModeSourceCopy,
                    &GraphicsSettings::compositingMode);
}

GpStatus GdipGetCompositingMode(GpGraphics* graphics, GpCompositingMode* mode) {
  return GetSetting(graphics, mode, &GraphicsSettings::compositingMode);
}

// Coordinates are device pixels: the display and pixel units are the only page units.
GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
  // Two kinds of refusal: a unit outside this range, such as UnitWorld, fails the argument check,
  // while a known unit like the millimetre passes it and gets NotImplemented below.
  GpStatus status = Admit(graphics && unit >= UnitDisplay && unit <= UnitMillimeter);
  if (status != Ok) return status;
  if (unit != UnitDisplay && unit != UnitPixel) return NotImplemented;
  graphics->settings.pageUnit = unit;
  return Ok;
}

GpStatus GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
  return GetSetting(graphics, unit, &GraphicsSettings::pageUnit);
}

GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
  GpStatus status = Admit(graphics && state);
  if (status != Ok) return status;
  *state = graphics->nextState++;
  // Ids start at 1 and grow with each save, so entries lie in the order they were saved. The
  // handle and the hand-over flag are not part of the settings and are not brought back by a
  // restore.
  graphics->saved.emplace_back(*state, graphics->settings);
  return Ok;
}

// Restoring a state drops it and every state saved after it; a state already dropped changes
// nothing.
GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state) {
  GpStatus status = Admit(graphics != nullptr);
  if (status != Ok) return status;
  auto& saved = graphics->saved;
  // With states 1, 2 and 3 saved, restoring 2 brings back its settings and leaves just 1 on the
  // stack. Restoring 3 afterwards finds nothing and returns Ok. The counter is not turned back, so
  // the next save gets 4.
  auto found = std::find_if(saved.begin(), saved.end(), [&](const auto& entry) { return entry.first == state; });
  if (found == saved.end()) return Ok;
  // Must come before the erase, which destroys the entry `found` points to.
  graphics->settings = found->second;
  saved.erase(found, saved.end());
  return Ok;
}
