// PDiOut: the drawing interface written out as content-stream text. Every operation appends its
// operator line to the output stream in call order; nothing is checked, tracked or optimised.
// The only state is the matrix last set with SetMatrix, from which the next one is reached.
// What content text cannot express (transparency, soft masks, groups, optional content, shading
// regions, annotations) keeps the harmless defaults and writes nothing. An inline image goes
// back as the content gave it; an image handed over only as rows leaves a comment line.
#pragma once

#include "pdfengine/gco/pdiimpl.h"
#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

class FFs;

class PDiOut : public PDiImpl {
  GCO_CLASS(PDiOut)

 public:
  // A writer appending to out, which it holds a reference on but never closes or flushes; c is
  // the class made, PDiOut or a subclass.
  static PDiOut* New(FFs* out, ClassRecord* c = Class());

  void Save() override;
  void Restore() override;
  void SaveForImage() override;
  void RestoreForImage() override;  // not for this writer: raises Unimplemented
  void GetBaseMatrix(double out[6]) override;
  void GetMatrix(double out[6]) override;
  // Undoes the kept matrix, then applies m: two "cm" lines.
  void SetMatrix(const double m[6]) override;
  void Concat(const double m[6]) override;
  void SetFlatness(double flatness) override;
  void SetLineCap(int cap) override;
  void SetDash(int count, const double* array, double phase) override;
  void SetLineJoin(int join) override;
  void SetLineWidth(double width) override;
  void SetMiterLimit(double limit) override;
  int SetExtGState(const char* resourceName, PdfDictionary* state) override;
  void SetGray(double gray, int stroke) override;
  void SetRGB(const double rgb[3], int stroke) override;
  void SetCMYK(const double cmyk[4], int stroke) override;
  void SetColorSpace(const char* resourceName, Clr* space, int stroke) override;
  void SetColor(int count, const double* components, int stroke) override;
  void SetColorN(int count, const double* components, const char* patternName, PdfItem* pattern,
                 int stroke) override;
  void SetRenderingIntent(int intent) override;
  void MoveTo(const double p[2]) override;
  void LineTo(const double p[2]) override;
  void CurveTo(const double* points, int kind) override;
  void Rectangle(const double r[4]) override;
  void ClosePath() override;
  void EndPath() override;
  void Stroke() override;
  void CloseStroke() override;
  void Fill(int evenOdd) override;
  void FillStroke(int evenOdd) override;
  void CloseFillStroke(int evenOdd) override;
  void Clip(int evenOdd) override;
  void ClipToPath(int, Pth*) override;  // not for this writer: raises Unimplemented
  void SetCharSpacing(double spacing) override;
  void SetWordSpacing(double spacing) override;
  void SetHorizScaling(double scaling) override;
  void SetLeading(double leading) override;
  void SetFont(const char* resourceName, Fnt* font, double size) override;
  void SetTextRender(int mode) override;
  void SetTextRise(double rise) override;
  void SetTextMatrix(const double m[6]) override;
  int SetCharWidth(const double w[2]) override;
  int SetCacheDevice(const double w[6]) override;
  void TextObject(int end) override;
  void TextMove(const double t[2]) override;
  void TextMoveLeading(const double t[2]) override;
  void NextLine() override;
  void ShowText(const unsigned char* bytes, int length) override;
  void NextLineShowText(const unsigned char* bytes, int length) override;
  void SpacingShowText(const unsigned char* bytes, int length, const double s[2]) override;
  int ShowTextArray(const PDiTextItem* items, int count) override;
  void Compatibility(int end) override;
  void BeginMarked(PdfDictionary* owner, const char* tag, PdfItem* properties) override;
  void EndMarked() override;
  void MarkPoint(PdfDictionary* owner, const char* tag, PdfItem* properties) override;
  void DrawImage(ImageSource* image) override;
  int DoImage(const char* resourceName, PdfItem* xobject) override;
  int DoForm(const char* resourceName, PdfItem* xobject) override;
  int DoShading(const char* resourceName, PdfItem* shading) override;

  PDiOut() = default;
  ~PDiOut() override;

 private:
  void Byte(char c);
  void Text(const char* text);
  void Operator(const char* op);               // the operator and its line feed
  void Number(double value, int decimals);     // the number and its space
  void Numbers(const double* values, int count, int decimals);
  void Integer(int value);
  void Name(const char* name);                 // as given, and a space
  void String(const unsigned char* bytes, int length);  // a literal string, no space after
  void StrokeOrFill(const char* fillOp, const char* strokeOp, int stroke);

  FFs* fOut = nullptr;
  MatrixRecord fMatrix = kIdentityMatrix;
};

}  // namespace pdfengine
