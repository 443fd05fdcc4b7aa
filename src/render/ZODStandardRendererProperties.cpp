// The screen renderer's property setters: the base behaviour, the application's colour mapping,
// and the dirty marks that make the next primitive rebuild its pen, brush or font.
#include "platform/gdi/Gdi.h"
#include "render/DisplayListAppServices.h"
#include "render/ZODStandardRenderer.h"

namespace OXU {

// Takes in drawing properties, lets the base class store them and marks the GDI objects that
// depend on them as stale. Pen, text and solid brush colours pass through this mapping before they
// are stored, so the state holds mapped colours; hatch colours are handed on as given. The fill
// mode and the raster operation need no rebuilt object and go to the DC at once. Collision
// replacement is built on the colour setters and rewrites the current pen and brush when it is
// turned on.
DLColor ZODStandardRenderer::MapThroughApp(const DLColor* color, bool brush) const {
  // The mapping works in place on a copy, so the caller's colour is untouched. color is read
  // before anything is tested and must not be null.
  DLColor mapped = *color;
  if (app_ == nullptr || appColorMappingDisabled_) return mapped;
  if (brush) {
    app_->MapBrushColor(&mapped);
  } else {
    app_->MapPenColor(&mapped);
  }
  return mapped;
}

void ZODStandardRenderer::SetPenColor(const DLColor* color) {
  const DLColor mapped = MapThroughApp(color, false);
  ZODRenderer::SetPenColor(&mapped);
  MarkPenDirty();
}

// Text shares the pen's mapping. No object is marked, since the colour is not part of a font.
void ZODStandardRenderer::SetTextColor(const DLColor* color) {
  const DLColor mapped = MapThroughApp(color, false);
  ZODRenderer::SetTextColor(&mapped);
}

void ZODStandardRenderer::SetBrushColor(const DLColor* color) {
  const DLColor mapped = MapThroughApp(color, true);
  ZODRenderer::SetBrushColor(&mapped);
  MarkBrushDirty();
}

void ZODStandardRenderer::SetBrushPattern(CRasterImage* pattern) {
  ZODRenderer::SetBrushPattern(pattern);
  MarkBrushDirty();
}

// Neither colour goes through MapThroughApp, unlike a solid brush colour. A caller that wants
// mapped hatch colours has to map them first.
void ZODStandardRenderer::SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  ZODRenderer::SetBrushHatch(color, style, opaque, background);
  MarkBrushDirty();
}

void ZODStandardRenderer::SetBrushNull() {
  ZODRenderer::SetBrushNull();
  MarkBrushDirty();
}

void ZODStandardRenderer::SetBrushHide() {
  ZODRenderer::SetBrushHide();
  MarkBrushDirty();
}

void ZODStandardRenderer::SetPenPattern(CRasterImage* pattern) {
  ZODRenderer::SetPenPattern(pattern);
  MarkPenDirty();
}

void ZODStandardRenderer::SetPenHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  ZODRenderer::SetPenHatch(color, style, opaque, background);
  MarkPenDirty();
}

void ZODStandardRenderer::SetPenWidth(float width) {
  ZODRenderer::SetPenWidth(width);
  MarkPenDirty();
}

void ZODStandardRenderer::SetEndcapStyleStart(int style) {
  ZODRenderer::SetEndcapStyleStart(style);
  MarkPenDirty();
}

void ZODStandardRenderer::SetEndcapStyleEnd(int style) {
  ZODRenderer::SetEndcapStyleEnd(style);
  MarkPenDirty();
}

void ZODStandardRenderer::SetJoinStyle(int style) {
  ZODRenderer::SetJoinStyle(style);
  MarkPenDirty();
}

void ZODStandardRenderer::SetMiterLimit(float limit) {
  ZODRenderer::SetMiterLimit(limit);
  MarkPenDirty();
}

void ZODStandardRenderer::SetPenWeight(float inches) {
  ZODRenderer::SetPenWeight(inches);
  penDirty_ = true;
}

void ZODStandardRenderer::SetLinestylePattern(const DLLinestyle* pattern) {
  ZODRenderer::SetLinestylePattern(pattern);
  penDirty_ = true;
}

void ZODStandardRenderer::SetLinestyleIndex(int index) {
  ZODRenderer::SetLinestyleIndex(index);
  penDirty_ = true;
}

void ZODStandardRenderer::SetLinestyleScale(float scale) {
  ZODRenderer::SetLinestyleScale(scale);
  penDirty_ = true;
}

void ZODStandardRenderer::SetLinestyleScaleMethod(int method) {
  ZODRenderer::SetLinestyleScaleMethod(method);
  penDirty_ = true;
}

void ZODStandardRenderer::SetLinestyleJustificationMethod(int method) {
  ZODRenderer::SetLinestyleJustificationMethod(method);
  penDirty_ = true;
}

// A change of layer may alter what by-layer properties resolve to, so pen and brush are both
// marked even though no property was set.
void ZODStandardRenderer::SetCurrentLayer(DLRenderByLayerCallback* layer) {
  ZODRenderer::SetCurrentLayer(layer);
  penDirty_ = brushDirty_ = true;
}

// Marks the font as well, which a change of layer does not.
void ZODStandardRenderer::SetCurrentInsert(DLRenderByInsertCallback* insert) {
  ZODRenderer::SetCurrentInsert(insert);
  penDirty_ = brushDirty_ = fontDirty_ = true;
}

void ZODStandardRenderer::SetColorBy(int mode) {
  ZODRenderer::SetColorBy(mode);
  penDirty_ = brushDirty_ = true;
}

void ZODStandardRenderer::SetLinestyleBy(int mode) {
  ZODRenderer::SetLinestyleBy(mode);
  penDirty_ = brushDirty_ = true;
}

// The flag is kept in this class and the base setter is not called, so code that works from the
// base state does not learn of it here.
void ZODStandardRenderer::SetHide(bool on) {
  hideMode_ = on;
  penDirty_ = brushDirty_ = true;
}

void ZODStandardRenderer::SetPolyFillMode(int mode) {
  // The leading :: is needed, because the member function of the same name hides the GDI function.
  // Any mode other than 0 means winding.
  if (targetDC_ != nullptr) ::SetPolyFillMode(targetDC_, mode != 0 ? WINDING : ALTERNATE);
  ZODRenderer::SetPolyFillMode(mode);
}

// The code is passed to SetROP2 unchanged, so it must be one of the R2_ values and not a ternary
// code such as SRCCOPY. Without a DC it is only stored.
void ZODStandardRenderer::SetROPCode(int rop) {
  ZODRenderer::SetROPCode(rop);
  if (targetDC_ != nullptr) SetROP2(targetDC_, rop);
}

void ZODStandardRenderer::SetCCR(bool on) {
  // Switching collision replacement on turns what is drawn in the paper colour visible again.
  if (on) {
    // Both colours are copied first, because the setters called below write to the same state_.
    // With white paper and a black collision colour, a white pen turns black while a red one stays
    // red.
    const DLColor paper = state_.backgroundColor;
    const DLColor collision = state_.collisionColor;
    if (state_.penColor == paper) SetPenColor(&collision);
    if (state_.brushColor == paper) {
      if (state_.brushKind == kBrushHatch) {
        // The background is copied too: passing a pointer into state_ would let the base setter
        // overwrite the value it is still reading. Style and opacity are passed on, so only the
        // hatch lines change colour.
        const DLColor background = state_.brushHatchBackground;
        SetBrushHatch(&collision, state_.brushHatchStyle, state_.brushHatchOpaque, &background);
      } else if (state_.brushKind == kBrushSolid) {
        SetBrushColor(&collision);
      }
    }
  }
  // Only the base call depends on a real change. The replacement above also runs when the mode was
  // on already, and switching it off does not bring the earlier colours back.
  if (on != colorCollisionEnabled_) ZODRenderer::SetCCR(on);
}

}  // namespace OXU
