/*
 * Gives a sink that draws nothing: most operations ignore their arguments, and the queries and
 * attempts to draw answer 0 or null, which sends the device base to its own path drawing. Three
 * answers differ, because there 0 would not be neutral: EndGlyph, BeginTextArray and
 * BeginOptionalContent.
 */
#include "pdfengine/gfx/gfxsink.h"

namespace pdfengine {

GCO_DEFINE_CLASS(GfxSink, Generic);

// Leaves data unwritten, so a caller asking for doubles must not read them after a 0.
int GfxSink::Query(int, void*) { return 0; }
void GfxSink::SetParameter(int, const void*) {}
double GfxSink::GlyphWidth(int) { return 0; }
FntOutline* GfxSink::MissingGlyph(int) { return nullptr; }
void GfxSink::SetFillColor(Clr*) {}
void GfxSink::SetStrokeColor(Clr*) {}
void GfxSink::SetFillAlpha(double) {}
void GfxSink::SetStrokeAlpha(double) {}
void GfxSink::SetBlendMode(int) {}
void GfxSink::SetFont(Fnt*) {}
void GfxSink::SetFontMatrix(const Matrix*) {}
void GfxSink::SetLineCap(int) {}
void GfxSink::SetLineJoin(int) {}
void GfxSink::SetMiterLimit(double) {}
void GfxSink::SetLineWidth(double) {}
void GfxSink::SetDash(int, const double*, double) {}
void GfxSink::SetFillRule(int) {}
int GfxSink::StrokePath(const Pth*) { return 0; }
int GfxSink::FillPath(const Pth*) { return 0; }
void GfxSink::TextSetup(const double*, const double*, int) {}
void GfxSink::SetTextRenderMode(int) {}
// 0 reports the text as not shown, so the caller still has to draw it.
int GfxSink::ShowText(const uint8_t*, int, const double*) { return 0; }
void GfxSink::SetCharSpacing(double) {}
void GfxSink::SetClip(Pth* const*, const int32_t*, int) {}
void GfxSink::InvisibleText(const uint8_t*, int, const double*) {}
int GfxSink::Glyph(const GfxGlyphCall&) { return 0; }
// 1 ends the glyph after a single pass; 0 would have it drawn again.
int GfxSink::EndGlyph(const char*, int) { return 1; }
void GfxSink::DrawGlyphBitmap(const FntGlyphBitmap*, const double*, const double*) {}
void GfxSink::DrawImage(ImageSource*, const PointRecord*) {}
int GfxSink::DeviceCall37() { return 0; }
void GfxSink::DeviceCall38() {}
void GfxSink::SetOverprint(int, int, int) {}
// Passes the caller's visibility back, lowest bit only: 3 gives 1, 2 gives 0.
int GfxSink::BeginOptionalContent(Generic*, Generic*, int visible) { return visible & 1; }
void GfxSink::EndOptionalContent(Generic*) {}
void GfxSink::BeginText() {}
void GfxSink::EndText() {}
int GfxSink::BeginTextArray(int, int) { return 1; }
void GfxSink::EndTextArray() {}
int GfxSink::BeginMaskGroup(const RectRecord*, int, int, int, int) { return 0; }
// Null, so there is no reference for the caller to release.
Generic* GfxSink::EndMaskGroup(int) { return nullptr; }
void GfxSink::SetSoftMask(Generic*) {}
int GfxSink::BeginGroup(const RectRecord*, int, int) { return 0; }
void GfxSink::EndGroup() {}
int GfxSink::BeginAnnotation(Generic*) { return 0; }
void GfxSink::EndAnnotation() {}
int GfxSink::BeginMarkedContent(GfxMarkedContent*) { return 0; }
void GfxSink::EndMarkedContent(GfxMarkedContent*) {}

}  // namespace pdfengine
