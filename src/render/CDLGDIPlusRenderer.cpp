// The anti-aliased renderer's lifecycle: the process-wide start-up of the drawing interface,
// the passes, the graphics and its quality settings, GDI sections, the device modes that switch
// anti-aliasing off, and visibility tests.
#include "render/CDLGDIPlusRenderer.h"

#include <mutex>

#include "platform/gdi/Gdi.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr int kInitialPathCapacity = 4000;
constexpr int kClipReset = 1;

// Export renderers built on this one are made on converter threads too: the count is guarded.
std::mutex startupLock;
int startupCount = 0;
ULONG_PTR startupToken = 0;

}  // namespace

CDLGDIPlusRenderer::CDLGDIPlusRenderer() {
  {
    const std::lock_guard<std::mutex> hold(startupLock);
    if (startupCount == 0) {
      GdiplusStartupInput input;
      GdiplusStartupOutput output;
      GdiplusStartup(&startupToken, &input, &output);
    }
    // Counted also when the start-up failed: the destructor pairs with every construction.
    ++startupCount;
  }
  rendererKind_ = kGdiPlusRenderer;
  pointBuffer_.resize(kInitialPathCapacity);
  typeBuffer_.resize(kInitialPathCapacity);
}

CDLGDIPlusRenderer::~CDLGDIPlusRenderer() {
  ReleaseGraphics();
  const std::lock_guard<std::mutex> hold(startupLock);
  if (--startupCount == 0) GdiplusShutdown(startupToken);
}

void CDLGDIPlusRenderer::BeginDraw(HDC dc) {
  ZODStandardRenderer::BeginDraw(dc);
  // The screen renderer leaves the stipple and fixed-colour modes off at every pass, so the
  // switch they made no longer holds.
  if (reEnablePending_) {
    enabled_ = true;
    reEnablePending_ = false;
  }
  if (!enabled_ || !smoothing_) {
    active_ = false;
    return;
  }
  active_ = true;
  fillWinding_ = false;
  MarkGdiPlusDirty();
  ReleaseGraphics();
  ClearDashPattern();
  savedStates_.clear();
  AttachGraphics(dc);
  ModifyClipRegion(kClipReset, 0, nullptr);
}

void CDLGDIPlusRenderer::EndDraw(HDC dc) {
  RestoreAllClipStates();
  if (graphics_) GdipResetClip(graphics_.get());
  gpPen_.reset();
  ReleaseBrushes();
  ReleaseGraphics();
  ZODStandardRenderer::EndDraw(dc);
}

void CDLGDIPlusRenderer::AttachGraphics(HDC dc) {
  if (dc == nullptr) return;
  GpGraphics* made = nullptr;
  if (GdipCreateFromHDC(dc, &made) != Ok || made == nullptr) return;
  graphics_.reset(made);
  GdipSetSmoothingMode(made, highQuality_ ? SmoothingModeHighQuality : SmoothingModeHighSpeed);
  GdipSetPixelOffsetMode(made, highQuality_ ? PixelOffsetModeHighQuality : PixelOffsetModeHighSpeed);
  GdipSetCompositingQuality(made, highQuality_ ? CompositingQualityHighQuality : CompositingQualityHighSpeed);
  GdipSetCompositingMode(made, CompositingModeSourceOver);
  deviceBounds_ = DeviceBounds{};
  if (viewState_ != nullptr) {
    const RECT& device = viewState_->GetDeviceRect();
    deviceBounds_ = DeviceBounds{device.left, device.right, device.top, device.bottom};
  }
  SetMapMode(dc, MM_TEXT);
  GdipSetPageUnit(made, UnitPixel);
}

void CDLGDIPlusRenderer::ReleaseGraphics() {
  if (!graphics_) return;
  // A GDI section still holding the device context gives it back before the graphics goes.
  if (sectionDC_ != nullptr) {
    GdipReleaseDC(graphics_.get(), sectionDC_);
    sectionDC_ = nullptr;
  }
  GdipFlush(graphics_.get(), FlushIntentionSync);
  graphics_.reset();
}

bool CDLGDIPlusRenderer::BeginGdiSection() {
  if (!active_ || !graphics_) return false;
  GpGraphics* graphics = graphics_.get();
  GdipFlush(graphics, FlushIntentionSync);
  HRGN clip = GetClipRegion();
  HDC dc = nullptr;
  GdipGetDC(graphics, &dc);
  sectionDC_ = dc;
  if (dc != nullptr) ExtSelectClipRgn(dc, clip, RGN_COPY);
  if (clip != nullptr) DeleteObject(clip);
  active_ = false;
  MarkGdiPlusDirty();
  return true;
}

void CDLGDIPlusRenderer::EndGdiSection() {
  if (active_ || !enabled_ || !graphics_) return;
  GpGraphics* graphics = graphics_.get();
  GdiFlush();
  HDC dc = sectionDC_ != nullptr ? sectionDC_ : targetDC_;
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  const bool clipped = dc != nullptr && GetClipRgn(dc, clip) > 0;
  // The clip moves into the graphics; left on the device context as well, it would still
  // narrow the graphics' drawing after a later clip reset.
  if (dc != nullptr && clipped) ExtSelectClipRgn(dc, nullptr, RGN_COPY);
  if (sectionDC_ != nullptr) GdipReleaseDC(graphics, sectionDC_);
  sectionDC_ = nullptr;
  if (clipped) {
    GdipSetClipHrgn(graphics, clip, CombineModeReplace);
  } else {
    GdipResetClip(graphics);
  }
  DeleteObject(clip);
  active_ = true;
  MarkGdiPlusDirty();
}

void CDLGDIPlusRenderer::SetState(const ZODRenderState* in) {
  MarkGdiPlusDirty();
  ZODStandardRenderer::SetState(in);
}

void CDLGDIPlusRenderer::FollowDeviceModes() {
  const bool modeOn = stippleMode_ || fixedColorMode_;
  if (modeOn && enabled_) {
    reEnablePending_ = true;
    if (active_) BeginGdiSection();
    enabled_ = false;
  } else if (!modeOn && reEnablePending_) {
    enabled_ = true;
    reEnablePending_ = false;
    // A non-copy raster operation set meanwhile keeps GDI drawing.
    if (!active_ && state_.ropCode == R2_COPYPEN) EndGdiSection();
  }
  MarkGdiPlusDirty();
}

void CDLGDIPlusRenderer::SetStippleMode(bool on) {
  ZODStandardRenderer::SetStippleMode(on);
  FollowDeviceModes();
}

void CDLGDIPlusRenderer::SetFixedColor(bool on, const DLColor* color) {
  ZODStandardRenderer::SetFixedColor(on, color);
  FollowDeviceModes();
}

void CDLGDIPlusRenderer::SetROPCode(int rop) {
  ZODStandardRenderer::SetROPCode(rop);
  if (!enabled_) return;
  // Raster operations other than copying have no anti-aliased form: GDI draws until copying
  // is set again.
  if (rop == R2_COPYPEN) {
    EndGdiSection();
  } else {
    BeginGdiSection();
  }
}

void CDLGDIPlusRenderer::SetAlpha(float alpha) {
  ZODStandardRenderer::SetAlpha(alpha);
  MarkGdiPlusDirty();
  if (!enabled_ || !graphics_) return;
  // Translucent drawing composes in linear quality, opaque drawing in high quality.
  GdipSetCompositingQuality(graphics_.get(),
                            alpha != 1.0f ? CompositingQualityAssumeLinear : CompositingQualityHighQuality);
}

void CDLGDIPlusRenderer::SetPolyFillMode(int mode) {
  fillWinding_ = mode == 1;
  ZODStandardRenderer::SetPolyFillMode(mode);
}

int CDLGDIPlusRenderer::IsPointVisible(int x, int y) {
  if (!active_) return ZODStandardRenderer::IsPointVisible(x, y);
  BOOL visible = FALSE;
  if (graphics_) GdipIsVisiblePointI(graphics_.get(), x, y, &visible);
  return visible ? 1 : 0;
}

bool CDLGDIPlusRenderer::IsRectFullyVisible(int x, int y, int width, int height) {
  if (!active_) return ZODStandardRenderer::IsRectFullyVisible(x, y, width, height);
  BOOL visible = FALSE;
  if (graphics_) GdipIsVisibleRectI(graphics_.get(), x, y, width, height, &visible);
  return visible != FALSE;
}

// ---- operations of the screen renderer in a GDI section ------------------------------------

void CDLGDIPlusRenderer::InvertRectangle(HDC dc, const RECT* r) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::InvertRectangle(dc, r);
}

void CDLGDIPlusRenderer::DrawCheckMarker(const DLPoint* point, const DLColor* color, DLRect* extents) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawCheckMarker(point, color, extents);
}

void CDLGDIPlusRenderer::DrawCenteredLabel(const DLColor* color, const DLPoint* point, const DLString* text) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawCenteredLabel(color, point, text);
}

void CDLGDIPlusRenderer::DrawTagLabel(const DLColor* color, const RECT* anchor, const DLString* text) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawTagLabel(color, anchor, text);
}

void CDLGDIPlusRenderer::DrawPoint(const DLPoint* point, const DLColor* color, float size, int kind,
                                   DLRect* extents) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawPoint(point, color, size, kind, extents);
}

// Point runs are page content: GDI draws them inside the clip of the moment.
void CDLGDIPlusRenderer::DrawRun(const DLPoint* from, const DLPoint* to, const DLColor* color, float width,
                                 DLRect* extents) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawRun(from, to, color, width, extents);
}

void CDLGDIPlusRenderer::FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red, uint8_t green,
                                        uint8_t blue, bool frame, uint8_t frameRed, uint8_t frameGreen,
                                        uint8_t frameBlue, DLRect* extents, bool blend) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::FillQuadRegion(points, included, excluded, red, green, blue, frame, frameRed, frameGreen,
                                      frameBlue, extents, blend);
}

void CDLGDIPlusRenderer::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color,
                                    float opacity, uint32_t rop, const DLString* name) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawRaster(image, placement, color, opacity, rop, name);
}

void CDLGDIPlusRenderer::DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawAlphaMaskRaster(image, placement, color);
}

void CDLGDIPlusRenderer::FillWithRasterTile(CRasterImage* image, const DLMatrix* placement, const DLPoint* quad,
                                            const DLPoint* origin) {
  ScopedGdiSection section(*this);
  ZODStandardRenderer::FillWithRasterTile(image, placement, quad, origin);
}

void CDLGDIPlusRenderer::DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret,
                                  int caretIndex, bool opaque, const DLColor* background, DLRect* extents) {
  if (!HasTextToDraw(text, origin, advances, showCaret)) return;
  // Shaded banner glyphs in a metafile need GDI's shading: anti-aliasing stays off for the
  // call, without handing the device context over.
  const bool shadedBanner = active_ && drawingBanners_ && metafileTarget_ && bannerTextStyle_.opacity != 1.0f;
  if (shadedBanner) active_ = false;
  ZODStandardRenderer::DrawText(text, origin, advances, showCaret, caretIndex, opaque, background, extents);
  if (shadedBanner) active_ = true;
}

void CDLGDIPlusRenderer::DrawTextRun(const DLString* text, const DLPoint* origin, const float* advances,
                                     bool showCaret, int caretIndex, bool opaque, const DLColor* background,
                                     DLRect* extents) {
  // TrueType text is GDI's, and clipped by the clip of the moment.
  ScopedGdiSection section(*this);
  ZODStandardRenderer::DrawTextRun(text, origin, advances, showCaret, caretIndex, opaque, background, extents);
}

}  // namespace OXU
