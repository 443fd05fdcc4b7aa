// The default drawing interface: every operation does nothing (those answering an int answer 0,
// d0 and d1 answer 1, BeginOptional answers its visible argument) and the compound operators are
// expressed through simpler ones, so an implementation overrides only what it handles.
#pragma once

#include "pdfengine/gco/pdi.h"

namespace pdfengine {

// Forwards compound operations to finer virtual ones and leaves the rest without effect. The
// forwarding calls reach the overrides of a derived class: CloseFillStroke runs ClosePath and
// FillStroke, which in turn runs Fill and Stroke. A derived class that overrides only the finer
// operations therefore receives the compound ones in pieces, in that order. An answer of 0 hands
// the step back to the caller, or says that a query left its outputs unwritten.
class PDiImpl : public PDi {
  GCO_CLASS(PDiImpl)

 public:
  void Begin(PdfDictionary*, double, double) override {}
  void End() override {}
  void Save() override {}
  void Restore() override {}
  // Does not forward to Save, so an implementation that keeps a state stack has to override both
  // pairs.
  void SaveForImage() override {}
  void RestoreForImage() override {}
  // Writes nothing and has no result to say so; a caller that reads the matrix must fill it
  // beforehand.
  void GetBaseMatrix(double[6]) override {}
  void GetMatrix(double[6]) override {}
  void SetMatrix(const double[6]) override {}
  void Concat(const double[6]) override {}
  void SetFlatness(double) override {}
  void SetLineCap(int) override {}
  void SetDash(int, const double*, double) override {}
  void SetLineJoin(int) override {}
  void SetLineWidth(double) override {}
  void SetMiterLimit(double) override {}
  int SetExtGState(const char*, PdfDictionary*) override { return 0; }
  void SetOverprint(int, int, int) override {}
  void SetSmoothness(double) override {}
  void SetStrokeAdjust(int) override {}
  // Gray, RGB and CMYK do not pass through SetColor or SetColorN, so each needs its own override.
  void SetGray(double, int) override {}
  void SetRGB(const double[3], int) override {}
  void SetCMYK(const double[4], int) override {}
  void SetColorSpace(const char*, Clr* space, int) override;  // releases the reference it is given
  void SetColor(int count, const double* components, int stroke) override;  // SetColorN, no pattern
  void SetColorN(int, const double*, const char*, PdfItem*, int) override {}
  void SetRenderingIntent(int) override {}
  void SetAlpha(double, int, int) override {}
  void SetBlendMode(int) override {}
  void MoveTo(const double[2]) override {}
  void LineTo(const double[2]) override {}
  void CurveTo(const double*, int) override {}
  // For {10, 20, 30, 40} the path starts at (10, 20), runs to (40, 20), (40, 60) and (10, 60), and
  // is closed.
  void Rectangle(const double r[4]) override;  // m, three l, h
  void ClosePath() override {}
  void EndPath() override {}
  void Stroke() override {}
  void CloseStroke() override;                     // h, S
  void Fill(int) override {}
  // Stroke comes after Fill on the same path, so an implementation whose Fill discards the path
  // must override this too.
  void FillStroke(int evenOdd) override;           // f, S
  void CloseFillStroke(int evenOdd) override;      // h, B
  void Clip(int) override {}
  void ClipToPath(int, Pth*) override {}
  void SetCharSpacing(double) override {}
  void SetWordSpacing(double) override {}
  void SetHorizScaling(double) override {}
  void SetLeading(double) override {}
  void SetFont(const char*, Fnt*, double) override {}
  void SetTextRender(int) override {}
  void SetTextRise(double) override {}
  void SetTextMatrix(const double[6]) override {}
  int SetCharWidth(const double[2]) override { return 1; }
  int SetCacheDevice(const double[6]) override { return 1; }
  void TextObject(int) override {}
  void TextMove(const double[2]) override {}
  // A move of {0, -12} sets the leading to 12 and then moves by the unchanged vector.
  void TextMoveLeading(const double t[2]) override;  // TL with -ty, then Td
  void NextLine() override {}
  void ShowText(const unsigned char*, int) override {}
  void NextLineShowText(const unsigned char* bytes, int length) override;  // T*, Tj
  // The spacings are set before the line moves and the text is shown, and they stay in force
  // afterwards.
  void SpacingShowText(const unsigned char* bytes, int length, const double s[2]) override;  // Tw, Tc, '
  int ShowTextArray(const PDiTextItem*, int) override { return 0; }
  void Compatibility(int) override {}
  void BeginMarked(PdfDictionary*, const char*, PdfItem*) override {}
  void EndMarked() override {}
  void MarkPoint(PdfDictionary*, const char*, PdfItem*) override {}
  void DrawImage(ImageSource*) override {}
  int DoImage(const char*, PdfItem*) override { return 0; }
  int DoForm(const char*, PdfItem*) override { return 0; }
  int DoShading(const char*, PdfItem*) override { return 0; }
  int ShadeRegion(const double[4], int, int, ShaderData*) override { return 0; }
  void EndShadeRegion() override {}
  // Passing visible through keeps hidden content hidden even when an implementation ignores
  // optional groups.
  int BeginOptional(const char*, int visible, PdfLayer*) override { return visible; }
  void EndOptional(const char*) override {}
  void ClearSoftMask() override {}
  void Spare() override {}
  int BeginSoftMask(const double[4], int, const double*, int, Function*) override { return 0; }
  int EndSoftMask(int*) override { return 0; }
  int BeginGroup(const double[4], int, int) override { return 0; }
  void EndGroup() override {}
  int BeginAnnotation(PdfDictionary*) override { return 0; }
  void EndAnnotation() override {}
  int GetClipBounds(double[4]) override { return 0; }
  int GetTransparency(double*, double*, int*) override { return 0; }
  int GetBlendFlag(int*) override { return 0; }
};

}  // namespace pdfengine
