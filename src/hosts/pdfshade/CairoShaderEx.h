// A shading output that fills its shapes on a cairo context: shading space goes to the device
// through the spec's current matrix, colours through the spec's colour space to RGB. Shapes
// are filled without antialiasing, so neighbouring stripes and cells meet without seams.
#pragma once

#include <cairo.h>

#include "pdfengine/shade/shaderex.h"

namespace pdfhost {

class CairoShaderEx : public pdfengine::ShaderEx {
  GCO_CLASS(CairoShaderEx)

 public:
  // Both are borrowed: the context draws, the spec answers the matrix (through its drawing
  // context) and converts the colours.
  static CairoShaderEx* New(cairo_t* cr, pdfengine::ShaderSpec* spec);

  void Begin(const double* r) override;
  void End() override;
  int StepCount(int type, double x0, double y0, double x1, double y1) override;
  void ClipRect(const double r[4]) override;
  void FillPolygon(const double* points, int count, const double* colour, int curved) override;
  void FillRing(const double* c1, const double* c2, const double* colour) override;
  void FillSector(double cx, double cy, double r, const double* points, int count, int direction,
                  const double* colour) override;
  void FillOutsideCircle(double cx, double cy, double r, const double rect[4], const double* colour) override;

 private:
  void Fill(const double* colour, cairo_fill_rule_t rule);

  cairo_t* fCairo = nullptr;
  pdfengine::ShaderSpec* fSpec = nullptr;
};

}  // namespace pdfhost
