// The screen renderer's device objects: colours as GDI draws them, and the pen, brush and font
// made from the render state when a primitive needs them (never per property record).
#include <algorithm>
#include <cmath>

#include "geometry/DLLinestyle.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {


// Hatch codes of the display list as GDI hatch styles; pens and brushes differ in the
// fallback for unknown codes.
int GdiHatchStyle(int code, int fallback) {
  switch (code) {
    case 0: return HS_BDIAGONAL;
    case 1: return HS_CROSS;
    case 2: return HS_DIAGCROSS;
    case 3: return HS_FDIAGONAL;
    case 4: return HS_HORIZONTAL;
    case 5: return HS_VERTICAL;
    default: return fallback;
  }
}

// The display list's charset numbers as GDI charsets.
uint8_t GdiCharset(int code) {
  static constexpr uint8_t kTable[17] = {0, 186, 136, 1, 238, 134, 161, 129, 77, 255, 204, 128, 2, 162, 177, 178, 222};
  // A number outside 0 to 16 never reaches the table; such text gets DEFAULT_CHARSET, so an
  // unknown code still yields a usable font.
  return code >= 0 && code < 17 ? kTable[code] : DEFAULT_CHARSET;
}

// Gives null both for a null pattern and for a raster that is not a colour raster, because
// dynamic_cast turns either into null. Callers then keep the solid description they had already
// prepared. The bitmap comes from the raster itself, and callers here never delete it.
HBITMAP PatternBitmap(CRasterImage* pattern, HDC dc) {
  auto* color = dynamic_cast<CColorRasterImage*>(pattern);
  return color != nullptr ? color->GetCompatibleBitmap(dc) : nullptr;
}

}  // namespace

// The modes are tested in order of precedence: hiding beats single-colour mode, which beats grey.
// In single-colour mode a colour is replaced once one channel differs from the paper by 15 or
// more. On paper 255,255,255 the colour 240,255,255 becomes the collision colour, while
// 245,245,245 differs by 10, goes on to the grey test and may stay as it is.
COLORREF ZODStandardRenderer::ResolveGdiColor(const DLColor& color) const {
  if (hideMode_) return state_.backgroundColor.ToColorRef();
  const DLColor& paper = state_.backgroundColor;
  if (state_.singleColorMode &&
      (std::abs(color.red - paper.red) >= 15 || std::abs(color.green - paper.green) >= 15 ||
       std::abs(color.blue - paper.blue) >= 15)) {
    return state_.collisionColor.ToColorRef();
  }
  if (state_.greyMode) {
    // A plain mean of the channels without weighting: pure red 255,0,0 becomes 85,85,85.
    const auto grey = static_cast<uint8_t>((color.red + color.green + color.blue) / 3);
    return DLColor(grey, grey, grey).ToColorRef();
  }
  return color.ToColorRef();
}

// Builds the 8 by 8 black and white checker once and keeps it, because checkerBrush_ refers to a
// bitmap obtained from checkerRaster_. The raster must therefore outlive the pens and brushes
// being made from that description.
void ZODStandardRenderer::BuildCheckerPattern() {
  if (checkerRaster_) return;
  checkerRaster_ = std::make_unique<CColorRasterImage>();
  if (!checkerRaster_->Create(8, 8)) return;
  // Memory rows run bottom-up: the picture's first row, white at its first pixel, is memory row 7.
  for (int row = 0; row < 8; ++row) {
    uint8_t* pixels = checkerRaster_->GetBits() + static_cast<ptrdiff_t>(7 - row) * checkerRaster_->GetStride();
    for (int x = 0; x < 8; ++x) {
      const uint8_t value = (x + row) % 2 == 0 ? 255 : 0;
      // Three equal bytes make the pixel white or black whatever the channel order is.
      std::fill_n(pixels + x * 3, 3, value);
    }
  }
  checkerBrush_ = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(checkerRaster_->GetCompatibleBitmap(targetDC_))};
}

// Works only when penDirty_ is set, so state changes between two primitives cost one pen at most.
// Code that changes a value read here has to set the flag, or the old pen stays selected.
void ZODStandardRenderer::RealizePen() {
  if (!penDirty_ || targetDC_ == nullptr) return;
  // GDI does not delete a pen that is still selected, so the earlier object goes back into the
  // context before DeleteObject.
  if (previousPen_ != nullptr) SelectObject(targetDC_, previousPen_);
  if (pen_ != nullptr) DeleteObject(pen_);
  pen_ = nullptr;

  // Dashes thinner than a pixel at this zoom make the line solid.
  if (state_.linestyleScaleMethod == 1 && state_.linestylePattern != nullptr && viewState_ != nullptr) {
    // The pattern length is measured in device pixels. Dashes of 0.5 and 0.25 at linestyle scale 1
    // and view scale 1 add up to 0.75, which is under one pixel, so the line turns solid. This has
    // to come before the pen style is picked from linestyleIndex further down.
    float sum = 0.0f;
    for (float dash : state_.linestylePattern->GetDashes()) sum += dash;
    if (sum * state_.linestyleScale * viewState_->GetScale() < 1.0f) state_.linestyleIndex = kLinestyleSolid;
  }

  COLORREF colour = ResolveGdiColor(state_.penColor);
  LOGBRUSH brush{BS_SOLID, colour, 0};
  // Rounded up, so a width of 2.2 gives a 3-pixel pen; the choice between the pen kinds below
  // depends on this rounded number.
  const int width = static_cast<int>(std::ceil(GetEffectivePenWidth()));
  const UINT style = state_.linestyleIndex == kLinestyleInvisible ? PS_NULL : PS_SOLID;
  const UINT cap = state_.endcapStart == 1 ? PS_ENDCAP_SQUARE : state_.endcapStart == 2 ? PS_ENDCAP_ROUND : PS_ENDCAP_FLAT;
  UINT join = PS_JOIN_ROUND;
  if (state_.joinStyle == 1) {
    join = PS_JOIN_BEVEL;
  } else if (state_.joinStyle == 2) {
    join = PS_JOIN_MITER;
    ::SetMiterLimit(targetDC_, state_.miterLimit, nullptr);
  }

  // A pen that takes its look from a brush replaces both the colour and the brush description. A
  // pattern without a bitmap, or a kind other than pattern and hatch, leaves the solid brush. The
  // description counts for pens wider than 3 pixels; thinner ones are made from the colour alone.
  if (state_.penFromBrush) {
    colour = ResolveGdiColor(state_.penBrushColor);
    brush = LOGBRUSH{BS_SOLID, colour, 0};
    if (state_.penBrushKind == kBrushPattern) {
      if (HBITMAP bitmap = PatternBitmap(state_.penPattern, targetDC_))
        brush = LOGBRUSH{BS_PATTERN, colour, reinterpret_cast<ULONG_PTR>(bitmap)};
    } else if (state_.penBrushKind == kBrushHatch) {
      brush = LOGBRUSH{BS_HATCHED, colour, static_cast<ULONG_PTR>(GdiHatchStyle(state_.penHatchStyle, HS_CROSS))};
      // The gaps of a hatch are painted through the background mode and colour of the context, not
      // through the pen, so both are set here. The background colour matters only in OPAQUE mode.
      SetBkMode(targetDC_, state_.penHatchOpaque ? OPAQUE : TRANSPARENT);
      if (state_.penHatchOpaque) SetBkColor(targetDC_, ResolveGdiColor(state_.penHatchBackground));
    }
  }

  if (stippleMode_) {
    // PS_ALTERNATE exists for cosmetic pens only, and those are one pixel wide. From 2 pixels on,
    // the same broken look comes from a geometric pen filled with the checker.
    if (width < 2) {
      const LOGBRUSH solid{BS_SOLID, state_.collisionColor.ToColorRef(), 0};
      pen_ = ExtCreatePen(PS_ALTERNATE, 1, &solid, 0, nullptr);
    } else {
      BuildCheckerPattern();
      pen_ = ExtCreatePen(PS_GEOMETRIC | cap | join, width, &checkerBrush_, 0, nullptr);
    }
  } else if (fixedColorMode_) {
    // Fixed-colour mode draws with a one-pixel solid pen, whatever width and linestyle the state
    // holds.
    pen_ = CreatePen(PS_SOLID, 1, fixedColor_.ToColorRef());
  } else if (width > 3) {
    // Caps, joins and patterned brushes need a geometric pen. Widths of 3 and below go to the
    // simpler CreatePen, where width 0 still draws a one-pixel line.
    pen_ = ExtCreatePen(PS_GEOMETRIC | cap | join | style, width, &brush, 0, nullptr);
  } else {
    pen_ = CreatePen(static_cast<int>(style), width, colour);
  }
  // The earlier pen was taken out above, so SelectObject returns the context's own object here and
  // not one of this class's pens. The next call relies on that when it restores previousPen_.
  previousPen_ = SelectObject(targetDC_, pen_);
  penDirty_ = false;
}

// Follows the same cycle as RealizePen: leave when clean, deselect and delete the old brush, then
// make and select the new one. Stipple mode comes before fixed colour, and both override the brush
// kind of the state.
void ZODStandardRenderer::RealizeBrush() {
  if (!brushDirty_ || targetDC_ == nullptr) return;
  if (previousBrush_ != nullptr) SelectObject(targetDC_, previousBrush_);
  if (brush_ != nullptr) DeleteObject(brush_);
  brush_ = nullptr;

  const COLORREF colour = ResolveGdiColor(state_.brushColor);
  // Solid colour is the starting value; it survives for unlisted brush kinds and for a pattern
  // that has no bitmap.
  LOGBRUSH description{BS_SOLID, colour, 0};
  if (stippleMode_) {
    BuildCheckerPattern();
    description = checkerBrush_;
  } else if (fixedColorMode_) {
    description = LOGBRUSH{BS_SOLID, fixedColor_.ToColorRef(), 0};
  } else {
    switch (state_.brushKind) {
      case kBrushPattern:
        if (HBITMAP bitmap = PatternBitmap(state_.brushPattern, targetDC_))
          description = LOGBRUSH{BS_PATTERN, colour, reinterpret_cast<ULONG_PTR>(bitmap)};
        break;
      case kBrushHatch:
        description =
            LOGBRUSH{BS_HATCHED, colour, static_cast<ULONG_PTR>(GdiHatchStyle(state_.brushHatchStyle, HS_HORIZONTAL))};
        // As with hatched pens, the space between hatch lines depends on the context's background
        // mode, so the brush alone would not be enough.
        SetBkMode(targetDC_, state_.brushHatchOpaque ? OPAQUE : TRANSPARENT);
        if (state_.brushHatchOpaque) SetBkColor(targetDC_, ResolveGdiColor(state_.brushHatchBackground));
        break;
      case kBrushNull: description = LOGBRUSH{BS_NULL, 0, 0}; break;
      // Paints in the paper colour directly, without passing through the single-colour or grey
      // modes.
      case kBrushHide: description = LOGBRUSH{BS_SOLID, state_.backgroundColor.ToColorRef(), 0}; break;
      default: break;
    }
  }
  brush_ = CreateBrushIndirect(&description);
  previousBrush_ = SelectObject(targetDC_, brush_);
  brushDirty_ = false;
}

// The new pen is selected before the old one is deleted, so the old one is already out of the
// context when DeleteObject runs.
void ZODStandardRenderer::RealizeHitMapPen(bool useLineWidth) {
  if (!hitMapPenDirty_ || hitMapDC_ == nullptr) return;
  // The width is cut down and not rounded up as on the screen: 2.7 gives 2. Width 0 is GDI's
  // one-pixel pen.
  const int width = useLineWidth ? std::max(0, static_cast<int>(GetEffectivePenWidth())) : 0;
  HPEN pen = CreatePen(PS_SOLID, width, hitMapRegionColor_);
  HGDIOBJ replaced = SelectObject(hitMapDC_, pen);
  // Stored the first time only. Later calls get back this class's own former pen, which is about
  // to be deleted and must not be remembered as the context's original.
  if (previousHitMapPen_ == nullptr) previousHitMapPen_ = replaced;
  if (hitMapPen_ != nullptr) DeleteObject(hitMapPen_);
  hitMapPen_ = pen;
  hitMapPenDirty_ = false;
}

void ZODStandardRenderer::RealizeHitMapBrush() {
  if (!hitMapBrushDirty_ || hitMapDC_ == nullptr) return;
  // Hatches and patterns become a solid fill in the region colour, so the whole interior carries
  // that one colour. A null brush leaves the interior unmarked here too.
  const LOGBRUSH description = state_.brushKind == kBrushNull ? LOGBRUSH{BS_NULL, 0, 0}
                                                              : LOGBRUSH{BS_SOLID, hitMapRegionColor_, 0};
  HBRUSH brush = CreateBrushIndirect(&description);
  HGDIOBJ replaced = SelectObject(hitMapDC_, brush);
  if (previousHitMapBrush_ == nullptr) previousHitMapBrush_ = replaced;
  if (hitMapBrush_ != nullptr) DeleteObject(hitMapBrush_);
  hitMapBrush_ = brush;
  hitMapBrushDirty_ = false;
}

// The base class runs first, since the test on currentFont_ follows from its work. For other
// fonts, a probe at height 100 is measured and its metrics are scaled to the wanted size, which
// costs two font creations, or three when text is smoothed.
void ZODStandardRenderer::RealizeFont() {
  if (!fontDirty_) return;
  ZODRenderer::RealizeFont();
  // Display-list fonts draw their own glyphs: no GDI font is needed for them.
  if (currentFont_ && currentFont_->IsEmbedded()) return;
  if (targetDC_ == nullptr) return;
  // Takes the old font out of the context so that it can be deleted. fineFont_ is not selected in
  // this method and needs no such step.
  if (previousFont_ != nullptr) SelectObject(targetDC_, previousFont_);
  if (font_ != nullptr) DeleteObject(font_);
  if (fineFont_ != nullptr) DeleteObject(fineFont_);
  font_ = fineFont_ = nullptr;

  LOGFONTW logical{};
  logical.lfHeight = 100;
  // Maps weight 1.0 to 400 and 2.0 to 700, and holds the result within the 0 to 1000 that GDI
  // accepts.
  logical.lfWeight = std::clamp(static_cast<int>(state_.textWeight * 300.0f + 100.0f), 0, 1000);
  logical.lfItalic = state_.textItalic ? 1 : 0;
  logical.lfUnderline = state_.textUnderline ? 1 : 0;
  logical.lfStrikeOut = state_.textStrikeOut ? 1 : 0;
  logical.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  logical.lfPitchAndFamily = state_.textPitchAndFamily;
  logical.lfCharSet = GdiCharset(state_.textCharset);
  // One place is kept for the terminating zero, which the zeroed structure already supplies;
  // longer names are cut.
  const int nameLength = std::min(state_.fontName.GetLength(), LF_FACESIZE - 1);
  for (int i = 0; i < nameLength; ++i) logical.lfFaceName[i] = state_.fontName.GetAt(i);

  ::SetTextColor(targetDC_, fixedColorMode_ ? fixedColor_.ToColorRef() : ResolveGdiColor(state_.textColor));
  SetTextCharacterExtra(targetDC_, 0);
  SetTextAlign(targetDC_, TA_BASELINE);

  // The face is measured once at height 100 and scaled, instead of searched for a height.
  TEXTMETRICW metrics{};
  HFONT probe = CreateFontIndirectW(&logical);
  HGDIOBJ replaced = SelectObject(targetDC_, probe);
  GetTextMetricsW(targetDC_, &metrics);
  // The probe has to leave the context before it is deleted; its metrics have been copied by then.
  SelectObject(targetDC_, replaced);
  DeleteObject(probe);
  float widthAt100 = static_cast<float>(metrics.tmAveCharWidth);
  if (std::fabs(state_.textWidthX - 1.0f) >= 1e-6f) widthAt100 *= state_.textWidthX;

  const DLMatrix* toDevice = viewState_ != nullptr ? &viewState_->GetPageToDevice() : nullptr;
  const float h = toDevice != nullptr ? toDevice->TransformLength(state_.textHeight) : state_.textHeight;
  // The text height means either the full cell or the character height without internal leading.
  // Take a metric height of 100 with 20 of leading and a wanted height of 40: by character height
  // the divisor is 80, e is 0.5 and the font is asked for at 50, whose character part is 40. A
  // zero cell gives e = 0 instead of a division by zero.
  const LONG cell = state_.textHeightByCharHeight ? metrics.tmHeight - metrics.tmInternalLeading : metrics.tmHeight;
  const float e = cell != 0 ? h / static_cast<float>(cell) : 0.0f;

  int height = static_cast<int>(e * 100.0f);
  // Heights from -2 to 2 become 3. Zero in particular must not get through, because GDI reads it
  // as a request for its default height.
  if (height > -3 && height < 3) height = 3;
  logical.lfHeight = height;
  logical.lfWidth = static_cast<int32_t>(widthAt100 * e);
  logical.lfQuality =
      SmoothsText() && state_.textAntiAliased && std::abs(height) < 50 ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
  const float angle = toDevice != nullptr ? toDevice->GetRotationAngle(state_.textOrientation, true)
                                          : state_.textOrientation;
  // GDI wants tenths of a degree, so 90 degrees become 900. Escapement and orientation get the
  // same value so that the characters turn together with their baseline.
  logical.lfEscapement = logical.lfOrientation = static_cast<int32_t>(angle * kDegreesPerRadian * 10.0 + 0.5);

  font_ = CreateFontIndirectW(&logical);
  previousFont_ = SelectObject(targetDC_, font_);
  // Smoothed text gets a second, larger font with the same face and angle, sized from the
  // unrounded values. With e = 0.2 and a factor of 26, the height is 520 where the screen font has
  // 20. It stays null for unsmoothed text and is not selected here.
  if (logical.lfQuality == ANTIALIASED_QUALITY) {
    const double units = HimetricPerPixel(targetDC_);
    logical.lfHeight = static_cast<int32_t>(std::lround(e * 100.0 * units));
    logical.lfWidth = static_cast<int32_t>(std::lround(widthAt100 * e * units));
    fineFont_ = CreateFontIndirectW(&logical);
  }
  fontDirty_ = false;
}

}  // namespace OXU
