// The anti-aliased renderer's property setters: the screen renderer's, then the mark that makes
// the next stroke or fill rebuild its anti-aliased pen or brush.
#include "render/CDLGDIPlusRenderer.h"

namespace OXU {

// The base setter runs first, so the state already holds the new value when the pen is rebuilt.
// Nothing is built here, so several setters in a row can share one rebuild. A pen setter without
// the mark would leave the old pen in use.
void CDLGDIPlusRenderer::SetPenColor(const DLColor* color) {
  ZODStandardRenderer::SetPenColor(color);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetPenPattern(CRasterImage* pattern) {
  ZODStandardRenderer::SetPenPattern(pattern);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetPenHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  ZODStandardRenderer::SetPenHatch(color, style, opaque, background);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetPenWidth(float width) {
  ZODStandardRenderer::SetPenWidth(width);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetPenWeight(float inches) {
  ZODStandardRenderer::SetPenWeight(inches);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetEndcapStyleStart(int style) {
  ZODStandardRenderer::SetEndcapStyleStart(style);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetEndcapStyleEnd(int style) {
  ZODStandardRenderer::SetEndcapStyleEnd(style);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetJoinStyle(int style) {
  ZODStandardRenderer::SetJoinStyle(style);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetMiterLimit(float limit) {
  ZODStandardRenderer::SetMiterLimit(limit);
  MarkGdiPlusPenDirty();
}

// The stroker receives its dash pattern when the pen is built, so the linestyle setters need the
// pen's mark as much as colour or width do.
void CDLGDIPlusRenderer::SetLinestylePattern(const DLLinestyle* pattern) {
  ZODStandardRenderer::SetLinestylePattern(pattern);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetLinestyleIndex(int index) {
  ZODStandardRenderer::SetLinestyleIndex(index);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetLinestyleScale(float scale) {
  ZODStandardRenderer::SetLinestyleScale(scale);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetLinestyleScaleMethod(int method) {
  ZODStandardRenderer::SetLinestyleScaleMethod(method);
  MarkGdiPlusPenDirty();
}

void CDLGDIPlusRenderer::SetLinestyleJustificationMethod(int method) {
  ZODStandardRenderer::SetLinestyleJustificationMethod(method);
  MarkGdiPlusPenDirty();
}

// Only the brush flag is set, so a change of fill does not force the pen to be rebuilt.
void CDLGDIPlusRenderer::SetBrushColor(const DLColor* color) {
  ZODStandardRenderer::SetBrushColor(color);
  gpBrushDirty_ = true;
}

void CDLGDIPlusRenderer::SetBrushPattern(CRasterImage* pattern) {
  ZODStandardRenderer::SetBrushPattern(pattern);
  gpBrushDirty_ = true;
}

void CDLGDIPlusRenderer::SetBrushNull() {
  ZODStandardRenderer::SetBrushNull();
  gpBrushDirty_ = true;
}

void CDLGDIPlusRenderer::SetBrushHide() {
  ZODStandardRenderer::SetBrushHide();
  gpBrushDirty_ = true;
}

// Uses the general mark, not just the brush flag that the other brush setters set.
void CDLGDIPlusRenderer::SetBrushHatch(const DLColor* color, int style, bool opaque, const DLColor* background) {
  ZODStandardRenderer::SetBrushHatch(color, style, opaque, background);
  MarkGdiPlusDirty();
}

// The mark is made when the layer is set. A callback whose answers change later, without another
// call here, does not mark anything through this method.
void CDLGDIPlusRenderer::SetCurrentLayer(DLRenderByLayerCallback* layer) {
  ZODStandardRenderer::SetCurrentLayer(layer);
  MarkGdiPlusDirty();
}

void CDLGDIPlusRenderer::SetCurrentInsert(DLRenderByInsertCallback* insert) {
  ZODStandardRenderer::SetCurrentInsert(insert);
  MarkGdiPlusDirty();
}

void CDLGDIPlusRenderer::SetColorBy(int mode) {
  ZODStandardRenderer::SetColorBy(mode);
  MarkGdiPlusDirty();
}

// The general mark is used here too, although the linestyle setters above mark only the pen.
void CDLGDIPlusRenderer::SetLinestyleBy(int mode) {
  ZODStandardRenderer::SetLinestyleBy(mode);
  MarkGdiPlusDirty();
}

// Marked on both switches: what was built while hidden must not survive into visible drawing, nor
// the reverse.
void CDLGDIPlusRenderer::SetHide(bool on) {
  ZODStandardRenderer::SetHide(on);
  MarkGdiPlusDirty();
}

}  // namespace OXU
