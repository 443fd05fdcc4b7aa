// PDiGfx: the drawing interface over a graphics device. Most operations go straight to the
// device; the adapter itself keeps the pending clip (applied when the path ends, after any paint),
// the last path point (for the implied control points of v and y), the current font (which follows
// the device's state across restores), the open marked-content sequences and the ActualText of
// the innermost Span, which travels with the text shown inside it.
#pragma once

#include <cstdint>

#include "pdfengine/gco/pdiimpl.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

class FntPT3;
class Gfx;
class Matrix;

// One item of a TJ array: a string's bytes, or (bytes null) a number.
struct PDiTextItem {
  const unsigned char* bytes;
  int32_t length;
  double adjustment;
};

// A marked-content sequence as the device hears of it.
struct GfxMarkedContent {
  int32_t index;
  const char* tag;        // in the adapter's tag pool, or null
  PdfItem* properties;    // one reference held while the sequence is open, or null
  Generic* structElement; // the structure element of the sequence, or null
};

class PDiGfx : public PDiImpl {
  GCO_CLASS(PDiGfx)

 public:
  static constexpr int kMaxMarked = 32;
  static constexpr int kTagPool = 512;
  static constexpr int kMaxActualText = 127;  // UTF-16 units after the byte-order mark

  // Class operation 5: over the device (a reference is taken); the device's matrix now is the
  // base matrix of default user space.
  static PDiGfx* New(Gfx* device);

  Gfx* GetDevice() const { return fDevice; }
  int32_t MarkedDepth() const { return fMarkedDepth; }

  void Begin(PdfDictionary* page, double x1, double y1) override;
  void End() override;
  void Save() override;
  void Restore() override;
  void SaveForImage() override;
  void RestoreForImage() override;
  void GetBaseMatrix(double out[6]) override;
  void GetMatrix(double out[6]) override;
  void SetMatrix(const double m[6]) override;
  void Concat(const double m[6]) override;
  void SetFlatness(double flatness) override;
  void SetLineCap(int cap) override;
  void SetDash(int count, const double* array, double phase) override;
  void SetLineJoin(int join) override;
  void SetLineWidth(double width) override;
  void SetMiterLimit(double limit) override;
  void SetOverprint(int strokeOverprint, int fillOverprint, int mode) override;
  void SetSmoothness(double smoothness) override;
  void SetStrokeAdjust(int adjust) override;
  void SetGray(double gray, int stroke) override;
  void SetRGB(const double rgb[3], int stroke) override;
  void SetCMYK(const double cmyk[4], int stroke) override;
  void SetColorSpace(const char* resourceName, Clr* space, int stroke) override;
  void SetColorN(int count, const double* components, const char* patternName, PdfItem* pattern,
                 int stroke) override;
  void SetRenderingIntent(int intent) override;
  void SetAlpha(double alpha, int stroke, int alphaIsShape) override;
  void SetBlendMode(int mode) override;
  void MoveTo(const double p[2]) override;
  void LineTo(const double p[2]) override;
  void CurveTo(const double* points, int kind) override;
  void ClosePath() override;
  void EndPath() override;
  void Stroke() override;
  void Fill(int evenOdd) override;
  void FillStroke(int evenOdd) override;
  void Clip(int evenOdd) override;
  void ClipToPath(int evenOdd, Pth* path) override;
  void SetCharSpacing(double spacing) override;
  void SetWordSpacing(double spacing) override;
  void SetHorizScaling(double scaling) override;
  void SetLeading(double leading) override;
  void SetFont(const char* resourceName, Fnt* font, double size) override;
  void SetTextRender(int mode) override;
  void SetTextRise(double rise) override;
  void SetTextMatrix(const double m[6]) override;
  void TextObject(int end) override;
  void TextMove(const double t[2]) override;
  void NextLine() override;
  void ShowText(const unsigned char* bytes, int length) override;
  // d0 and d1 tell the device of the Type 3 glyph being drawn (unless it is drawn again) and
  // answer what it says: 0 ends the glyph's procedure. A d1 glyph is a shape painted in the
  // text's colour, stroked parts too.
  int SetCharWidth(const double w[2]) override;
  int SetCacheDevice(const double w[6]) override;
  int ShowTextArray(const PDiTextItem* items, int count) override;
  void BeginMarked(PdfDictionary* owner, const char* tag, PdfItem* properties) override;
  void EndMarked() override;
  void DrawImage(ImageSource* image) override;
  int ShadeRegion(const double bounds[4], int reserved1, int reserved2, ShaderData* data) override;
  void EndShadeRegion() override;
  int BeginOptional(const char* groupName, int visible, PdfLayer* group) override;
  void EndOptional(const char* groupName) override;
  void ClearSoftMask() override;
  // The mask's content is drawn into a mask group of the device: BeginMaskGroup(bounds,
  // components, luminosity flag, the backdrop's luminosity in 1/65535 (-1 for none), 0), the
  // transfer function sampled in 256 steps before it (Gfx::SetMaskTransfer).
  int BeginSoftMask(const double bounds[4], int components, const double* backdrop, int luminosity,
                    Function* transfer) override;
  int EndSoftMask(int* scratch) override;
  int BeginGroup(const double bounds[4], int components, int flags) override;
  void EndGroup() override;
  int GetClipBounds(double out[4]) override;
  int GetTransparency(double* strokeAlpha, double* fillAlpha, int* softMaskActive) override;
  int GetBlendFlag(int* out) override;

  PDiGfx() = default;

 protected:
  ~PDiGfx() override;

 private:
  void SetDeviceColor(Clr* color, int stroke);  // consumes
  void ShowType3(FntPT3* font, const unsigned char* bytes, int length);
  // One pass of a Type 3 glyph's procedure in text space at the glyph's place.
  void DrawType3Pass(FntPT3* font, int code, const Matrix* place, double lineWidth);
  // The metrics of d0 (two numbers, the box left zero) or d1, mapped by the glyph's font
  // matrix, told to the device unless the glyph is being drawn again.
  int NotifyGlyph(const double* metrics, int count);
  void PaintTextPattern();
  // Codes to the device: those of a font over a CMap go as their CIDs with the Unicode values of
  // the codes. An ActualText replaces the text, whole or (when shared) the share of these codes;
  // answers the units shared.
  int ShowCodes(const unsigned char* bytes, int length, bool shareActualText);
  void FillStep(int evenOdd);
  void TakeDeviceFont();
  void RequireFont(rt_Where where = rt_Where::current());
  // The ActualText units for a string of `codes` codes: the byte-order mark and the next share.
  int ActualTextShare(int codes);

  PdfDictionary* fPage = nullptr;  // borrowed
  double fBase[6] = {1, 0, 0, 1, 0, 0};
  Gfx* fDevice = nullptr;
  Fnt* fFont = nullptr;
  double fPoint[2] = {};
  int32_t fClipPending = 0;
  int32_t fClipRule = 0;
  char16_t fActualText[kMaxActualText + 1] = {};  // [0] the byte-order mark
  int32_t fActualTextLength = 0;                  // units after the mark; 0 = none
  // The Type 3 glyph being drawn: its code and font matrix, the metrics of its last d0 or d1,
  // whether this is the pass that draws it again, and the notifications not yet ended.
  int fGlyphCode = 0;
  double fGlyphFontMatrix[6] = {1, 0, 0, 1, 0, 0};
  double fGlyphMetrics[6] = {};
  bool fGlyphRedraw = false;
  int fGlyphNotifications = 0;
  GfxMarkedContent fMarked[kMaxMarked] = {};
  int32_t fMarkedDepth = 0;
  char fTagPool[kTagPool] = {};
};

}  // namespace pdfengine
