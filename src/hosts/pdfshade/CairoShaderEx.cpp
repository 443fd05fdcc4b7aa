/*
 * Paints the shapes of a shading on a cairo context. Begin saves the context and adds the spec's
 * matrix, and End restores it, so the two must be paired around the clips and fills, which take
 * shading-space coordinates. A fill adds its outline to the context's current path through
 * CairoPath, then Fill converts the colour and paints.
 */
#include "hosts/pdfshade/CairoShaderEx.h"

#include <algorithm>

#include "pdfengine/gco/pdi.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/shade/shadepath.h"
#include "pdfengine/shade/shader.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfhost {

using namespace pdfengine;

GCO_DEFINE_CLASS(CairoShaderEx, ShaderEx);

namespace {

class CairoPath final : public ShadePathSink {
 public:
  explicit CairoPath(cairo_t* cr) : fCairo(cr) {}
  void MoveTo(double x, double y) override { cairo_move_to(fCairo, x, y); }
  void LineTo(double x, double y) override { cairo_line_to(fCairo, x, y); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    cairo_curve_to(fCairo, x1, y1, x2, y2, x3, y3);
  }
  void Close() override { cairo_close_path(fCairo); }

 private:
  cairo_t* fCairo;
};

}  // namespace

CairoShaderEx* CairoShaderEx::New(cairo_t* cr, ShaderSpec* spec) {
  auto* self = gco_New<CairoShaderEx>();
  self->fCairo = cr;
  self->fSpec = spec;
  return self;
}

// The matrix is multiplied onto the one the context already has, so a context that is already
// scaled scales the shading twice.
void CairoShaderEx::Begin(const double*) {
  Init();
  double m[6];
  fSpec->GetMatrix(m);
  cairo_save(fCairo);
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
  cairo_transform(fCairo, &matrix);
  cairo_set_antialias(fCairo, CAIRO_ANTIALIAS_NONE);
}

void CairoShaderEx::End() { cairo_restore(fCairo); }

int CairoShaderEx::StepCount(int type, double x0, double y0, double x1, double y1) {
  double ctm[6], base[6];
  PDi* context = fSpec->GetDrawingContext();
  context->GetMatrix(ctm);
  context->GetBaseMatrix(base);
  return StepsThrough(type, ctm, base, x0, y0, x1, y1);
}

// Takes two corners: {10, 20, 110, 70} gives a box 100 wide and 50 high. cairo_clip intersects
// with the clip in force, so repeated calls only narrow it until End.
void CairoShaderEx::ClipRect(const double r[4]) {
  cairo_new_path(fCairo);
  cairo_rectangle(fCairo, r[0], r[1], r[2] - r[0], r[3] - r[1]);
  cairo_clip(fCairo);
}

// GetColor converts in place, so it works on a copy and the caller's colour stays as it was.
// cairo_fill also empties the path, without which the next shape would include this one.
void CairoShaderEx::Fill(const double* colour, cairo_fill_rule_t rule) {
  double values[kShadeColourValues] = {};
  std::copy(colour, colour + std::min(fSpec->NComponents(), kShadeColourValues), values);
  fSpec->GetColor(values, kClrRgb);
  cairo_set_source_rgb(fCairo, values[0], values[1], values[2]);
  cairo_set_fill_rule(fCairo, rule);
  cairo_fill(fCairo);
}

void CairoShaderEx::FillPolygon(const double* points, int count, const double* colour, int curved) {
  CairoPath path(fCairo);
  ShadePath_Polygon(path, points, count, curved);
  Fill(colour, CAIRO_FILL_RULE_WINDING);
}

// Either circle may be null. The winding rule leaves a hole only where the outlines run opposite
// ways (1 - 1 = 0), hence the differing flags.
void CairoShaderEx::FillRing(const double* c1, const double* c2, const double* colour) {
  CairoPath path(fCairo);
  if (c1) ShadePath_Circle(path, c1, false);
  if (c2) ShadePath_Circle(path, c2, true);
  Fill(colour, CAIRO_FILL_RULE_WINDING);
}

void CairoShaderEx::FillSector(double cx, double cy, double r, const double* points, int count, int direction,
                               const double* colour) {
  CairoPath path(fCairo);
  ShadePath_Sector(path, cx, cy, r, points, count, direction);
  Fill(colour, CAIRO_FILL_RULE_WINDING);
}

// With even-odd, a point in both circle and rectangle counts two and stays bare; one in the
// rectangle alone counts one and is painted.
void CairoShaderEx::FillOutsideCircle(double cx, double cy, double r, const double rect[4], const double* colour) {
  CairoPath path(fCairo);
  const double circle[3] = {cx, cy, r};
  ShadePath_Circle(path, circle, false);
  ShadePath_Rect(path, rect);
  Fill(colour, CAIRO_FILL_RULE_EVEN_ODD);
}

}  // namespace pdfhost
