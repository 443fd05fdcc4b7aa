// The output of the shading rasterisers: it receives filled shapes of one colour each (polygons,
// rings between two circles, sectors, a rectangle less a circle) and answers how many steps a
// distance deserves. The fineness comes from the options read at each Begin: "ShaderPPI1" to
// "ShaderPPI7" (steps per inch of default space) and "ShaderConvergence2", 4 to 7 (the colour
// difference below which neighbouring steps count as equal).
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class ShaderSpec;

// The most steps one distance gets, whatever the matrix: a bound on the work a file can ask for.
constexpr int32_t kMaxShadeSteps = 1 << 16;
// The options' defaults: steps per inch of types 1 to 7, tolerances of types 2, 4, 5, 6, 7.
constexpr int32_t kShaderPpiDefaults[7] = {24, 48, 48, 24, 24, 24, 24};
constexpr double kShaderConvergenceDefaults[5] = {1.0 / 48, 1.0 / 36, 1.0 / 36, 1.0 / 72, 1.0 / 72};

class ShaderEx : public Generic {
  GCO_CLASS(ShaderEx)

 public:
  virtual void Begin(const double* /*r*/) { Init(); }                 // 4
  virtual void End() = 0;                                             // 5
  virtual void Prepare(int /*alpha*/, ShaderSpec* /*spec*/) {}        // 6
  virtual int StepCount(int type, double x0, double y0, double x1, double y1) = 0;  // 7
  virtual void ClipRect(const double r[4]) = 0;                       // 8
  // 9: points are (x, y) pairs in shading space; curved: each three points after the first
  // are one cubic Bézier edge.
  virtual void FillPolygon(const double* points, int count, const double* colour, int curved) = 0;
  // 10: circles are (centre x, centre y, radius); either may be null.
  virtual void FillRing(const double* c1, const double* c2, const double* colour) = 0;
  // 11: the arc of the circle from the last point's angle to the first's, the way direction
  // turns (positive: counter-clockwise), closed by the polyline through the points.
  virtual void FillSector(double cx, double cy, double r, const double* points, int count, int direction,
                          const double* colour) = 0;
  // 12: the rectangle less the circle.
  virtual void FillOutsideCircle(double cx, double cy, double r, const double rect[4], const double* colour) = 0;
  double GetConvergence(int type) const;                              // 13: types 2, 4-7
  int GetSteps(int type, double inches) const;                        // 14

 protected:
  void Init();
  // StepCount of an output that draws through a current matrix (ctm) over a default one (base):
  // the vector's length in inches of default space.
  int StepsThrough(int type, const double ctm[6], const double base[6], double x0, double y0, double x1,
                   double y1) const;

  int32_t fPixelsPerInch[7] = {kShaderPpiDefaults[0], kShaderPpiDefaults[1], kShaderPpiDefaults[2],
                               kShaderPpiDefaults[3], kShaderPpiDefaults[4], kShaderPpiDefaults[5],
                               kShaderPpiDefaults[6]};
  double fConvergence[5] = {kShaderConvergenceDefaults[0], kShaderConvergenceDefaults[1],
                            kShaderConvergenceDefaults[2], kShaderConvergenceDefaults[3],
                            kShaderConvergenceDefaults[4]};
};

}  // namespace pdfengine
