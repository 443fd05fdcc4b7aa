// The anti-aliased renderer's pens and brushes, made from the render state only when a stroke or
// fill needs them and the state changed since. Colours go through the screen renderer's colour
// resolution and carry the state's alpha.
#include <algorithm>
#include <cmath>

#include "geometry/DLLinestyle.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/LineStrokePattern.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Patterns whose lengths add up to less than this many pixels draw solid.
constexpr float kSolidDashSum = 2.0f;
// Keeps the dash scale positive when the line style scale is zero or negative. Dashes of 10 and 5
// then add up to 0.0015 pixels, which falls below kSolidDashSum and draws solid.
constexpr float kSmallestDashScale = 0.0001f;

GpLineJoin LineJoinOf(int join) {
  switch (join) {
    case 1: return LineJoinBevel;
    case 2: return LineJoinMiter;
    default: return LineJoinRound;
  }
}

// Hatch codes of the display list as hatch styles, as the screen renderer maps them.
GpHatchStyle HatchStyleOf(int code) {
  switch (code) {
    case 0: return HatchStyleBackwardDiagonal;
    case 1: return HatchStyleCross;
    case 2: return HatchStyleDiagonalCross;
    case 3: return HatchStyleForwardDiagonal;
    case 4: return HatchStyleHorizontal;
    case 5: return HatchStyleVertical;
    // Codes from 6 up are passed on as GDI+ hatch style numbers. The six above need the table
    // because GDI+ numbers those styles differently; its 0, for example, is horizontal.
    default: return static_cast<GpHatchStyle>(code);
  }
}

// Each cap on its own: a dash cap the pen cannot take (square) leaves the line caps in place.
void SetPenCaps(GpPen* pen, int start, int end, int dash) {
  GdipSetPenStartCap(pen, static_cast<GpLineCap>(start));
  GdipSetPenEndCap(pen, static_cast<GpLineCap>(end));
  GdipSetPenDashCap197819(pen, static_cast<GpDashCap>(dash));
}

// The built-in indices run downwards: the dash is the highest of the range and the dash-dot-dot
// the lowest, both included.
bool IsBuiltInDash(int index) { return index <= kLinestyleBuiltInDash && index >= kLinestyleBuiltInDashDotDot; }

}  // namespace

uint8_t CDLGDIPlusRenderer::GetAlphaByte() const {
  const float alpha = state_.alpha;
  if (alpha > 1.0f) return 255;
  if (alpha < 0.0f) return 0;
  // Truncates, so 0.5 gives 127. The range tests above keep the product within a byte.
  return static_cast<uint8_t>(alpha * 255.0f);
}

GdiPlusBrush CDLGDIPlusRenderer::MakeSolidBrush(COLORREF colour, uint8_t alpha) {
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(MakeArgb(alpha, colour), &brush);
  return GdiPlusBrush(brush);
}

bool CDLGDIPlusRenderer::IsTranslucentSolidBrush(GpBrush* brush) {
  if (brush == nullptr) return false;
  GpBrushType type = BrushTypeSolidColor;
  if (GdipGetBrushType(brush, &type) != Ok || type != BrushTypeSolidColor) return false;
  // Starts opaque so that a failed read counts as not translucent. A colour of 0x80FF0000 shifts
  // down to 128 and is translucent.
  ARGB colour = 0xFF000000u;
  GdipGetSolidFillColor(static_cast<GpSolidFill*>(brush), &colour);
  return colour >> 24 < 255;
}

GdiPlusBrush CDLGDIPlusRenderer::MakeHatchBrush(COLORREF fore, COLORREF back, int style, bool opaque,
                                                uint8_t alpha) {
  GpHatch* brush = nullptr;
  // A hatch that is not opaque gets a background alpha of 0, so what lies beneath shows between
  // the lines; an opaque one fades lines and background together.
  GdipCreateHatchBrush(HatchStyleOf(style), MakeArgb(alpha, fore), MakeArgb(opaque ? alpha : 0, back), &brush);
  return GdiPlusBrush(brush);
}

GdiPlusBrush CDLGDIPlusRenderer::MakeTextureBrush(CRasterImage* pattern) const {
  // A null pattern or one that is not a colour raster ends in a null brush, with which
  // FillWithBrush draws nothing. The state's alpha plays no part in a texture.
  auto* colour = dynamic_cast<CColorRasterImage*>(pattern);
  HBITMAP bitmap = colour != nullptr ? colour->GetCompatibleBitmap(targetDC_) : nullptr;
  if (bitmap == nullptr) return nullptr;
  GpBitmap* image = nullptr;
  if (GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Ok || image == nullptr) return nullptr;
  GdiPlusHandle<GpImage> owned(image);
  GpTexture* brush = nullptr;
  GdipCreateTexture(image, WrapModeTile, &brush);
  return GdiPlusBrush(brush);
}

GdiPlusPen CDLGDIPlusRenderer::CreateSolidPen(float width, ARGB colour, int startCap, int endCap, int join,
                                              float miterLimit) const {
  GpPen* pen = nullptr;
  if (GdipCreatePen1(colour, width, UnitWorld, &pen) != Ok || pen == nullptr) return nullptr;
  // Caps of their own (arrows and the like) are drawn as line-end markers: the line ends flat.
  const int cap = startCap == endCap && startCap < 3 ? startCap : LineCapFlat;
  // Start and end caps of 2 give 2 at both ends; a start of 2 with an end of 0 gives flat ends,
  // while the dashes still take the start cap of 2.
  SetPenCaps(pen, cap, cap, startCap);
  GdipSetPenLineJoin(pen, LineJoinOf(join));
  if (LineJoinOf(join) == LineJoinMiter) GdipSetPenMiterLimit(pen, miterLimit);
  return GdiPlusPen(pen);
}

GdiPlusPen CDLGDIPlusRenderer::CreateBrushPen(float width, GpBrush* brush, int startCap, int endCap, int join) const {
  GpPen* pen = nullptr;
  // A brush that could not be made gives no pen, rather than a pen in some fallback colour.
  if (brush == nullptr || GdipCreatePen2(brush, width, UnitWorld, &pen) != Ok || pen == nullptr) return nullptr;
  // Unlike the solid pen, a brush pen passes both caps on unchanged, even when they differ.
  SetPenCaps(pen, startCap, endCap, startCap);
  GdipSetPenLineJoin(pen, LineJoinOf(join));
  if (LineJoinOf(join) == LineJoinMiter) GdipSetPenMiterLimit(pen, state_.miterLimit);
  return GdiPlusPen(pen);
}

GpPen* CDLGDIPlusRenderer::RealizeGdiPlusPen() {
  if (!gpPenDirty_) return gpPen_.get();
  gpPen_.reset();
  // Cleared before the pen is built, so a hidden style or a failed creation keeps returning null
  // without another attempt until something marks the pen dirty again.
  gpPenDirty_ = false;
  if (state_.linestyleIndex == kLinestyleInvisible) {
    ClearDashPattern();
    return nullptr;
  }
  // Widths are rounded up to whole pixels: 1.2 becomes 2. The dash lengths are scaled from the
  // same whole number.
  const int width = static_cast<int>(std::ceil(GetEffectivePenWidth()));
  const float penWidth = static_cast<float>(width);
  if (state_.penFromBrush) {
    // This brush is freed at the end of the branch, so the pen has to be created before then.
    GdiPlusBrush brush;
    const uint8_t alpha = GetAlphaByte();
    switch (state_.penBrushKind) {
      case kBrushSolid: brush = MakeSolidBrush(ResolveGdiColor(state_.penBrushColor), alpha); break;
      case kBrushPattern: brush = MakeTextureBrush(state_.penPattern); break;
      case kBrushHatch:
        brush = MakeHatchBrush(ResolveGdiColor(state_.penBrushColor), ResolveGdiColor(state_.penHatchBackground),
                               state_.penHatchStyle, state_.penHatchOpaque, alpha);
        break;
      default: break;
    }
    gpPen_ = CreateBrushPen(penWidth, brush.get(), state_.endcapStart, state_.endcapEnd, state_.joinStyle);
  } else {
    gpPen_ = CreateSolidPen(penWidth, ResolveArgb(state_.penColor), state_.endcapStart, state_.endcapEnd,
                            state_.joinStyle, state_.miterLimit);
  }
  // The stroker keeps the dash pattern apart from the pen, so the two are renewed together;
  // otherwise a new pen would follow the pattern of the previous line style.
  RealizeDashPattern(width);
  return gpPen_.get();
}

void CDLGDIPlusRenderer::RealizeDashPattern(int width) {
  const int index = state_.linestyleIndex;
  const DLLinestyle* pattern = state_.linestylePattern;
  const bool builtIn = IsBuiltInDash(index);
  const bool cloud = index == kLinestyleCloud;
  // A custom index without a pattern is treated as solid. The cloud style needs no pattern and
  // goes on with an empty list of lengths.
  if (index == kLinestyleSolid || (!builtIn && !cloud && pattern == nullptr)) {
    ClearDashPattern();
    return;
  }
  const float unit = width >= 1 ? static_cast<float>(width) : 1.0f;
  float lengths[CGDIPlusLineStroker::kMaxDashLengths];
  int count = 0;
  auto add = [&](float length) {
    // Lengths beyond the stroker's limit are dropped, which keeps the writes inside the fixed
    // array.
    if (count < CGDIPlusLineStroker::kMaxDashLengths) lengths[count++] = length;
  };
  if (builtIn) {
    int builtInCount = 0;
    const float* builtInLengths = lineStyles_.GetLengths(index, &builtInCount);
    for (int i = 0; i < builtInCount; ++i) add(builtInLengths[i] * unit);
  } else if (!cloud) {
    const float zoom = viewState_ != nullptr ? viewState_->GetScale() : 1.0f;
    // Method 1 scales dashes with the view's zoom, other methods with the pen width. At width 4
    // and a line style scale of 0.5 the factor is 2, so a dash of 6 becomes 12 pixels.
    const float s = state_.linestyleScaleMethod == 1 ? zoom : std::max(static_cast<float>(width), 1.0f);
    const float scale = std::max(state_.linestyleScale * s, kSmallestDashScale);
    for (float length : pattern->GetDashes()) add(length * scale);
  }
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += lengths[i];
  // Dashes of 0.5 and 0.25 at a factor of 2 add up to 1.5 pixels and draw solid. A cloud has a sum
  // of 0 and has to bypass this test.
  if (cloud || sum >= kSolidDashSum) {
    dashStroker_.SetDashPattern(lengths, count, markupHint_, state_.linestyleJustification, cloud);
  } else {
    ClearDashPattern();
  }
}

GpPen* CDLGDIPlusRenderer::RealizeSeamPen() {
  // Reuses gpPen_, so a pointer obtained earlier from RealizeGdiPlusPen is no longer valid after
  // this call. GDI+ draws a width of 0 as one pixel.
  gpPen_ = CreateSolidPen(0.0f, ResolveArgb(state_.brushColor), state_.endcapStart, state_.endcapEnd,
                          state_.joinStyle, state_.miterLimit);
  ClearDashPattern();
  // Without this the next stroke would keep the seam pen, with the brush colour and no dashes.
  gpPenDirty_ = true;
  return gpPen_.get();
}

void CDLGDIPlusRenderer::ReleaseBrushes() {
  // currentBrush_ owns nothing, so it is cleared along with the brushes it may point to.
  currentBrush_ = nullptr;
  hatchBrush_.reset();
  solidBrush_.reset();
  textureBrush_.reset();
}

GpBrush* CDLGDIPlusRenderer::RealizeGdiPlusBrush() {
  // The returned pointer stays owned by this renderer and is good until the next rebuild. Null is
  // a valid cached result and means no fill.
  if (!gpBrushDirty_) return currentBrush_;
  ReleaseBrushes();
  gpBrushDirty_ = false;
  switch (state_.brushKind) {
    case kBrushSolid:
      solidBrush_ = MakeSolidBrush(ResolveGdiColor(state_.brushColor), GetAlphaByte());
      currentBrush_ = solidBrush_.get();
      break;
    case kBrushPattern:
      textureBrush_ = MakeTextureBrush(state_.brushPattern);
      currentBrush_ = textureBrush_.get();
      break;
    case kBrushHatch:
      hatchBrush_ = MakeHatchBrush(ResolveGdiColor(state_.brushColor), ResolveGdiColor(state_.brushHatchBackground),
                                   state_.brushHatchStyle, state_.brushHatchOpaque, GetAlphaByte());
      currentBrush_ = hatchBrush_.get();
      break;
    case kBrushHide:
      // Painted at full alpha whatever the state's alpha is, so that what lies beneath is covered
      // completely.
      solidBrush_ = MakeSolidBrush(state_.backgroundColor.ToColorRef(), 255);
      currentBrush_ = solidBrush_.get();
      break;
    default: break;
  }
  return currentBrush_;
}

void CDLGDIPlusRenderer::FillWithBrush(GpBrush* brush, const std::function<void()>& fill) {
  if (!graphics_ || brush == nullptr) return;
  if (!IsTranslucentSolidBrush(brush)) {
    fill();
    return;
  }
  // The initial value is what gets restored if the current setting cannot be read.
  GpCompositingQuality previous = CompositingQualityHighQuality;
  GdipGetCompositingQuality(graphics_.get(), &previous);
  GdipSetCompositingQuality(graphics_.get(), CompositingQualityAssumeLinear);
  fill();
  // The setting belongs to the graphics, so it is put back to keep later drawing from being
  // composed in linear quality.
  GdipSetCompositingQuality(graphics_.get(), previous);
}

}  // namespace OXU
