// The shading output that draws through the PDF drawing interface: each shape becomes a fill
// colour, a path and a fill (or a clip) of the spec's drawing context, so a shading can be
// written into a content stream or drawn onto a device. Under transparency the shapes go into an
// isolated group, where they compose opaquely with one another and the group takes the outer
// alpha, blend mode and soft mask as a whole.
#pragma once

#include "pdfengine/shade/shaderex.h"

namespace pdfengine {

class Clr;
class PDi;
class ShaderSpec;

class PdfGrad : public ShaderEx {
  GCO_CLASS(PdfGrad)

 public:
  // Class operation 5: a new output bound to the spec (borrowed).
  static PdfGrad* New(ClassRecord* c, ShaderSpec* spec);

  void Begin(const double r[4]) override;
  void End() override;
  int StepCount(int type, double x0, double y0, double x1, double y1) override;
  void ClipRect(const double r[4]) override;
  void FillPolygon(const double* points, int count, const double* colour, int curved) override;
  void FillRing(const double* c1, const double* c2, const double* colour) override;
  void FillSector(double cx, double cy, double r, const double* points, int count, int direction,
                  const double* colour) override;
  void FillOutsideCircle(double cx, double cy, double r, const double rect[4], const double* colour) override;

 private:
  void SetColour(const double* colour);

  int32_t fComponents = 0;
  ShaderSpec* fSpec = nullptr;  // borrowed
  PDi* fPdi = nullptr;          // borrowed from the spec
  Clr* fColorSpace = nullptr;   // borrowed from the spec
  int32_t fGroup = 0;
};

}  // namespace pdfengine
