// PDiColorCapture: a drawing interface that only watches what a tiling cell paints, so that a
// cell too small to show can paint its area in one colour: the colour of its one painted shape,
// or of its one one-bit image mixed with the colour under it by the share of painted samples.
// A fill of nothing but rectangles (the cell's background) does not count as painted.
#pragma once

#include "pdfengine/gco/pdiimpl.h"

namespace pdfengine {

class Clr;

class PDiColorCapture : public PDiImpl {
  GCO_CLASS(PDiColorCapture)

 public:
  static PDiColorCapture* New();

  // The one colour, or null when the content painted none or more than one thing (borrowed).
  Clr* Result();

  void SetGray(double gray, int stroke) override;
  void SetRGB(const double rgb[3], int stroke) override;
  void SetCMYK(const double cmyk[4], int stroke) override;
  void SetColorSpace(const char* resourceName, Clr* space, int stroke) override;
  void SetColor(int count, const double* components, int stroke) override;
  void SetColorN(int count, const double* components, const char* patternName, PdfItem* pattern, int stroke) override;
  void MoveTo(const double*) override { fOtherShapes = true; }
  void LineTo(const double*) override { fOtherShapes = true; }
  void CurveTo(const double*, int) override { fOtherShapes = true; }
  void Rectangle(const double*) override { fRectangles = true; }
  void EndPath() override { fOtherShapes = false; }
  void Stroke() override { ++fPaints; }
  void CloseStroke() override { ++fPaints; }
  void Fill(int evenOdd) override;
  void FillStroke(int evenOdd) override;
  void CloseFillStroke(int evenOdd) override { FillStroke(evenOdd); }
  void TextObject(int) override { ++fPaints; }
  void DrawImage(ImageSource* image) override;

  PDiColorCapture() = default;

 protected:
  ~PDiColorCapture() override;

 private:
  void SetDeviceColour(int components, const double* values, int stroke);
  void ImageColours(ImageSource* image);

  Clr* fFirst = nullptr;    // owned
  Clr* fCurrent = nullptr;  // owned
  bool fComponentsSet = false;
  double fCoverage = 0;
  int32_t fFillStrokes = 0;
  int32_t fPaints = 0;
  bool fOtherShapes = false;
  bool fRectangles = false;
};

}  // namespace pdfengine
