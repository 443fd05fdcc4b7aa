// The radial shading (type 3): rings between successive circles interpolated from the start
// circle to the end circle, each in the colour of the middle of its domain interval; the
// extensions continue the cone of circles beyond either end. Concentric rings are limited to the
// radii that reach the clip.
#pragma once

#include "pdfengine/shade/shader.h"

namespace pdfengine {

class Radial : public Shader {
  GCO_CLASS(Radial)

 public:
  void Shade(const double* r) override;                                  // 5
  // coords: x0, y0, r0, x1, y1, r1; r: the clip rectangle.
  void Draw(const double coords[6], const double r[4]);                 // 6
  void DrawExtend(const double coords[6], int end, const double r[4]);  // 7

 private:
  double fDomain[2] = {};
  double fExtend[2] = {};
};

}  // namespace pdfengine
