// The screen renderer's lifecycle: construction, the passes, scratch rasters and buffers, and
// the mapping of page points onto the device grid.
#include "render/ZODStandardRenderer.h"

#include <climits>
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "render/ZODRenderable.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr int kScratchRasterSize = 400;
constexpr int kPatternRasterSize = 8;

}  // namespace

ZODStandardRenderer::ZODStandardRenderer() {
  rendererKind_ = kGdiRenderer;
  pathifier_.SetTarget(this);
  pathifier_.SetDrawHitMap(true);
  patternRaster_ = std::make_unique<CColorRasterImageDC>();
  patternRaster_->Create(kPatternRasterSize, kPatternRasterSize);
}

// Frees the clip regions still on the stack, where null entries are allowed. Pens, brushes and
// fonts are not freed here; that is the work of EndDraw.
ZODStandardRenderer::~ZODStandardRenderer() {
  for (HRGN region : clipStack_)
    if (region != nullptr) DeleteObject(region);
  ReleaseGlobalClip();
}

// Drops the handles without deleting them, so whatever they refer to must already be deleted or
// belong to the system. Both dirty flags are set because no usable pen or brush is left.
void ZODStandardRenderer::ForgetDeviceObjects() {
  pen_ = nullptr;
  brush_ = nullptr;
  font_ = fineFont_ = nullptr;
  previousPen_ = previousBrush_ = previousFont_ = nullptr;
  stockNullBrush_ = stockNullPen_ = nullptr;
  penDirty_ = brushDirty_ = true;
}

// Each call needs a matching EndDraw: the handles of the previous pass are forgotten here, not
// deleted, and the device context gets its own objects back only there.
void ZODStandardRenderer::BeginDraw(HDC dc) {
  ZODRenderer::BeginDraw(dc);
  ForgetDeviceObjects();
  if (dc != nullptr) {
    stockNullBrush_ = GetStockObject(NULL_BRUSH);
    stockNullPen_ = GetStockObject(NULL_PEN);
    // These first objects are placeholders. Selecting them yields the context's original pen,
    // brush and font, which must be kept for restoring; the dirty flags stay set so that the real
    // pen and brush replace them.
    pen_ = CreatePen(PS_SOLID, 0, 0);
    brush_ = CreateSolidBrush(0);
    LOGFONTW logical{};
    logical.lfHeight = 8;
    logical.lfWeight = FW_NORMAL;
    logical.lfCharSet = DEFAULT_CHARSET;
    const char16_t arial[] = u"Arial";
    // The array size includes the terminating null, so six characters are copied.
    for (size_t i = 0; i < sizeof(arial) / sizeof(arial[0]); ++i) logical.lfFaceName[i] = arial[i];
    font_ = CreateFontIndirectW(&logical);
    previousPen_ = SelectObject(dc, pen_);
    previousBrush_ = SelectObject(dc, brush_);
    previousFont_ = SelectObject(dc, font_);
  }
  pathifier_.SetTarget(this);

  hitMapRegionColor_ = 0;
  SelectHitMapObjects();
  insideHitRegion_ = false;
  hitMapPenDirty_ = hitMapBrushDirty_ = true;
  // The region lists and the raster are cleared together. Pixels left from an earlier drawing
  // would otherwise stand for regions that are no longer listed.
  if (hitMapActive_ && hitMapDC_ != nullptr && hitMapRaster_ != nullptr) {
    hitRegions_.clear();
    openRegionsHierarchy0_.clear();
    openRegionsHierarchy1_.clear();
    openRegions_.clear();
    hitMapRaster_->Fill(kNoRegionColor);
  }
  scratchRaster_.reset();
  lightTranslucency_ = false;
  if (dc != nullptr) SetROP2(dc, R2_COPYPEN);
  ReleaseGlobalClip();
  stippleMode_ = fixedColorMode_ = false;
  cachedPenWidth_ = 0.0f;
}

void ZODStandardRenderer::SelectHitMapObjects() {
  if (hitMapDC_ == nullptr) {
    hitMapPen_ = nullptr;
    hitMapBrush_ = nullptr;
    previousHitMapPen_ = previousHitMapBrush_ = nullptr;
    return;
  }
  hitMapPen_ = CreatePen(PS_SOLID, 0, kNoRegionColor);
  hitMapBrush_ = CreateSolidBrush(kNoRegionColor);
  previousHitMapPen_ = SelectObject(hitMapDC_, hitMapPen_);
  previousHitMapBrush_ = SelectObject(hitMapDC_, hitMapBrush_);
}

void ZODStandardRenderer::DeleteHitMapObjects() {
  // The original objects go back first, because GDI objects must not be deleted while they are
  // selected into a device context.
  if (hitMapDC_ != nullptr) {
    if (previousHitMapPen_ != nullptr) SelectObject(hitMapDC_, previousHitMapPen_);
    if (previousHitMapBrush_ != nullptr) SelectObject(hitMapDC_, previousHitMapBrush_);
  }
  if (hitMapPen_ != nullptr) DeleteObject(hitMapPen_);
  if (hitMapBrush_ != nullptr) DeleteObject(hitMapBrush_);
  hitMapPen_ = nullptr;
  hitMapBrush_ = nullptr;
  previousHitMapPen_ = previousHitMapBrush_ = nullptr;
}

void ZODStandardRenderer::DeleteTargetObjects(HDC dc) {
  if (dc != nullptr) {
    if (previousPen_ != nullptr) SelectObject(dc, previousPen_);
    if (previousFont_ != nullptr) SelectObject(dc, previousFont_);
    if (previousBrush_ != nullptr) SelectObject(dc, previousBrush_);
  }
  if (pen_ != nullptr) DeleteObject(pen_);
  if (font_ != nullptr) DeleteObject(font_);
  if (fineFont_ != nullptr) DeleteObject(fineFont_);
  if (brush_ != nullptr) DeleteObject(brush_);
  // Clearing the handles afterwards makes a second call harmless and prevents a double deletion.
  ForgetDeviceObjects();
}

void ZODStandardRenderer::EndDraw(HDC dc) {
  ZODRenderer::EndDraw(dc);
  DeleteTargetObjects(dc);
  DeleteHitMapObjects();
  // Regions remain here when clips were pushed and not popped during the drawing; the stack owns
  // them.
  for (HRGN region : clipStack_)
    if (region != nullptr) DeleteObject(region);
  clipStack_.clear();
  ReleaseGlobalClip();
  // A null region with RGN_COPY removes the clipping altogether, and the state flag below is
  // brought in line with it.
  if (dc != nullptr) ExtSelectClipRgn(dc, nullptr, RGN_COPY);
  state_.clipActive = false;
  if (hitMapActive_ && hitMapDC_ != nullptr) ExtSelectClipRgn(hitMapDC_, nullptr, RGN_COPY);
  scratchRaster_.reset();
  if (dc != nullptr) SetROP2(dc, R2_COPYPEN);
  stippleMode_ = fixedColorMode_ = false;
}

void ZODStandardRenderer::SetState(const ZODRenderState* in) {
  // The incoming state may carry other colours and widths, so the realized pen and brush can no
  // longer be relied on.
  penDirty_ = brushDirty_ = true;
  ZODRenderer::SetState(in);
}

void ZODStandardRenderer::SetStippleMode(bool on) {
  stippleMode_ = on;
  penDirty_ = brushDirty_ = fontDirty_ = true;
}

void ZODStandardRenderer::SetFixedColor(bool on, const DLColor* color) {
  fixedColorMode_ = on;
  // A null colour keeps the fixed colour set earlier, so the mode can be switched without naming
  // it again.
  if (color != nullptr) fixedColor_ = *color;
  penDirty_ = brushDirty_ = fontDirty_ = true;
}

// There is one scratch raster, owned by the renderer. Each call wipes it to white, and BeginDraw
// and EndDraw destroy it, so a caller must finish with the pointer before any of these.
CRasterImage* ZODStandardRenderer::GetScratchRaster() {
  if (!scratchRaster_) scratchRaster_ = std::make_unique<CColorRasterImageDC>();
  scratchRaster_->Create(kScratchRasterSize, kScratchRasterSize);
  scratchRaster_->Fill(DLColor(255, 255, 255).ToColorRef());
  return scratchRaster_.get();
}

// Redirects the target raster while the element renders under the extra matrix, then undoes both
// in reverse order. A null element draws nothing and still returns true.
bool ZODStandardRenderer::DrawElementIntoRaster(CRasterImage* raster, ZODRenderable* element, const DLMatrix* m) {
  CRasterImage* saved = targetRaster_;
  targetRaster_ = raster;
  PushMatrix(m, 1, 0);
  if (element != nullptr) element->Render(*this, nullptr);
  PopMatrix();
  targetRaster_ = saved;
  return true;
}

float ZODStandardRenderer::GetCurveTolerance(const DLRect* extents) {
  constexpr float kThird = 1.0f / 3.0f;
  if (viewState_ == nullptr) return kThird;
  const DLMatrix& toDevice = viewState_->GetPageToDevice();
  float w = extents != nullptr ? toDevice.TransformLength(extents->GetWidth()) : 0.0f;
  float h = extents != nullptr ? toDevice.TransformLength(extents->GetHeight()) : 0.0f;
  if (std::fabs(w) < 1e-6f) w = 0.0f;
  if (std::fabs(h) < 1e-6f) h = 0.0f;
  const RECT& d = viewState_->GetDeviceRect();
  // Coarsening starts when a shape covers more than four times the view's area, and grows from
  // there without a jump. In a view of 1000 by 1000 pixels, a shape of 6000 by 6000 gives a ratio
  // of 6000 / 2000, so the tolerance rises from a third of a pixel to one pixel.
  const float area = 4.0f * static_cast<float>(d.right - d.left) * static_cast<float>(d.bottom - d.top);
  float t = kThird;
  // Shapes far larger than the view are flattened more coarsely: their detail is off screen.
  if (w * h > area && area > 0.0f) t = kThird * std::sqrt(w * h) / std::sqrt(area);
  // Worked out in device pixels, but returned in page units.
  return viewState_->GetDeviceToPage().TransformLength(t);
}

int ZODStandardRenderer::GetResolution() {
  if (targetDC_ == nullptr) return 96;
  // The mean of both directions: 600 by 1200 dots per inch gives 900.
  return (GetDeviceCaps(targetDC_, LOGPIXELSX) + GetDeviceCaps(targetDC_, LOGPIXELSY)) >> 1;
}

int ZODStandardRenderer::GetBoldStrokeWidth() {
  if (state_.textWeight <= 1.0f) return 1;
  const float scale = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformLength(1.0f) : 1.0f;
  // One device pixel for every 15 pixels that a page unit covers, rounded: a scale of 40 gives 3.
  // A scale of 10 gives 1, which the next line raises to 2 for weights of 2 and more.
  int width = static_cast<int>(scale / 15.0f + 0.5f);
  if (state_.textWeight >= 2.0f && width < 2) width = 2;
  return width;
}

float ZODStandardRenderer::GetEffectivePenWidth() {
  cachedPenWidth_ = ComputeDevicePenWidth();
  return cachedPenWidth_;
}

// ---- device coordinates and scratch buffers -----------------------------------------------

int ZODStandardRenderer::ClampDeviceCoordinate(float value) const {
  // NaN passes both comparisons unchanged and is caught by the negated range test below. The final
  // cast cuts towards zero after the half is added, so 10.6 becomes 11 and -2.4 becomes -1.
  if (value < deviceMin_) value = deviceMin_;
  if (value > deviceMax_) value = deviceMax_;
  const float rounded = value + 0.5f;
  // Beyond the 32-bit range (the upper limit itself included) the conversion has no value;
  // the device grid takes the smallest integer, as the processor's conversion does.
  if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) return INT_MIN;
  return static_cast<int>(rounded);
}

POINT ZODStandardRenderer::ToDevicePoint(const DLPoint& p) const {
  if (viewState_ == nullptr) return POINT{ClampDeviceCoordinate(p.x), ClampDeviceCoordinate(p.y)};
  const DLPoint d = viewState_->GetPageToDevice().TransformPoint(p);
  return POINT{ClampDeviceCoordinate(d.x), ClampDeviceCoordinate(d.y)};
}

// Leaves out the limits of the device grid, so far-off points keep their true position; just the
// integer range is checked.
POINT ZODStandardRenderer::ToDevicePointUnclamped(const DLPoint& p) const {
  const DLPoint d = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(p) : p;
  auto toInt = [](float v) {
    const float rounded = v + 0.5f;
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(rounded);
  };
  return POINT{toInt(d.x), toInt(d.y)};
}

// The result lies in a buffer of the renderer, which the next call may overwrite, and must not be
// freed by the caller. The extra slots after the mapped points are left for the caller to fill.
POINT* ZODStandardRenderer::MapPoints(const DLPoint* points, int count, int extra) {
  POINT* out = count + extra < kFixedBufferSize ? pointBuffer_ : GetLargePointBuffer(count + extra);
  for (int i = 0; i < count; ++i) out[i] = ToDevicePoint(points[i]);
  return out;
}

POINT* ZODStandardRenderer::GetLargePointBuffer(int count) {
  // Releasing the old block first avoids holding two large ones at once. Pointers from an earlier
  // call become invalid.
  largePointBuffer_.reset();
  largePointBuffer_ = std::make_unique<POINT[]>(static_cast<size_t>(count));
  return largePointBuffer_.get();
}

BYTE* ZODStandardRenderer::GetPathTypeBuffer(int count) {
  if (count < kFixedBufferSize) return pathTypeFixed_;
  pathTypeBuffer_ = std::make_unique<BYTE[]>(static_cast<size_t>(count));
  return pathTypeBuffer_.get();
}

int* ZODStandardRenderer::GetAdvanceBuffer(int count) {
  if (count < kFixedBufferSize) return advanceFixed_;
  advanceBuffer_ = std::make_unique<int[]>(static_cast<size_t>(count));
  return advanceBuffer_.get();
}

void ZODStandardRenderer::ReleaseScratchBuffers() {
  largePointBuffer_.reset();
  pathTypeBuffer_.reset();
  advanceBuffer_.reset();
}

// ---- copying rasters to devices ------------------------------------------------------------

namespace {

// A raster without a memory device context or without bits cannot be a blit source; both copy
// functions then do nothing and report nothing.
bool CanBlit(HDC dst, CRasterImage* src) {
  return dst != nullptr && src != nullptr && src->GetMemoryDC() != nullptr && src->GetBits() != nullptr &&
         src->GetWidth() > 0 && src->GetHeight() > 0;
}

}  // namespace

void BlitRaster(HDC dst, CRasterImage* src, const RECT* dstRect) {
  if (dstRect == nullptr || !CanBlit(dst, src)) return;
  // Copies without scaling from the raster's top left corner: a rectangle of 200 by 100 takes the
  // first 200 by 100 pixels.
  BitBlt(dst, dstRect->left, dstRect->top, dstRect->right - dstRect->left, dstRect->bottom - dstRect->top,
         src->GetMemoryDC(), 0, 0, SRCCOPY);
}

void BlitRasterRect(HDC dst, CRasterImage* src, const RECT* srcRect, const POINT* dstPos) {
  if (srcRect == nullptr || dstPos == nullptr || !CanBlit(dst, src)) return;
  // The source rectangle sets the size as well as the start: (10, 20, 60, 50) copies 50 by 30
  // pixels to the given position.
  BitBlt(dst, dstPos->x, dstPos->y, srcRect->right - srcRect->left, srcRect->bottom - srcRect->top,
         src->GetMemoryDC(), srcRect->left, srcRect->top, SRCCOPY);
}

}  // namespace OXU
