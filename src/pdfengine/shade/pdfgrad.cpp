/*
 * Turns shading shapes into colour, path and fill calls on the spec's drawing context. Begin
 * fetches the context and colour space, saves the state and opens a group if the outer state is
 * transparent; the shape methods rely on what it set, and End undoes it. StepCount fetches the
 * context itself and so does not depend on Begin.
 */
#include "pdfengine/shade/pdfgrad.h"

#include "pdfengine/gco/pdi.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/shade/shadepath.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfGrad, ShaderEx);

namespace {

// Group colour-space value of the shading's group, and its isolated flag.
constexpr int kGroupComponents = 4;
constexpr int kGroupIsolated = 1;

// Adapts the path builders' separate coordinates to the point arrays the drawing interface takes;
// it borrows the context and lives for one shape.
class PDiPath final : public ShadePathSink {
 public:
  explicit PDiPath(PDi* pdi) : fPdi(pdi) {}
  void MoveTo(double x, double y) override {
    const double p[2] = {x, y};
    fPdi->MoveTo(p);
  }
  void LineTo(double x, double y) override {
    const double p[2] = {x, y};
    fPdi->LineTo(p);
  }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    const double p[6] = {x1, y1, x2, y2, x3, y3};
    fPdi->CurveTo(p, 0);
  }
  void Close() override { fPdi->ClosePath(); }

 private:
  PDi* fPdi;
};

}  // namespace

PdfGrad* PdfGrad::New(ClassRecord* c, ShaderSpec* spec) {
  auto* self = static_cast<PdfGrad*>(Generic::New(c));
  self->fSpec = spec;
  return self;
}

void PdfGrad::Begin(const double r[4]) {
  Init();
  fColorSpace = fSpec->GetColorSpace();
  fPdi = fSpec->GetDrawingContext();
  fComponents = fSpec->GetInt("NComponents");
  fPdi->Save();
  // Declared outside the block below because r may point to it for the rest of the method.
  double area[4];
  if (!r) {
    // The group covers the spec's clip when the caller gives no area.
    fSpec->GetClip(area);
    r = area;
  }
  double strokeAlpha = 1, fillAlpha = 1;
  int softMask = 0, blend = 0;
  // The stroke alpha is fetched but not tested, since shapes are filled, not stroked. A fill alpha
  // of 0.995 counts as opaque, while 0.5 asks for a group.
  const bool transparent = (fPdi->GetTransparency(&strokeAlpha, &fillAlpha, &softMask) && (fillAlpha < 0.99 || softMask)) ||
                           (fPdi->GetBlendFlag(&blend) && blend != 0);
  fGroup = 0;
  // If no group can be opened, fGroup stays 0 and the shapes are painted directly under the outer
  // state.
  if (transparent && fPdi->BeginGroup(r, kGroupComponents, kGroupIsolated)) {
    fGroup = 1;
    // The group is put down through the soft mask and the alpha as a whole: the shapes inside
    // it are painted without them, or the mask would count twice.
    if (softMask) fPdi->ClearSoftMask();
    fPdi->SetOverprint(-1, -1, 0);
    fPdi->SetBlendMode(0);
    fPdi->SetAlpha(1.0, 0, 0);
    fPdi->SetAlpha(1.0, 1, 0);
  }
  fColorSpace->AddRef();
  fPdi->SetColorSpace(nullptr, fColorSpace, 0);
}

void PdfGrad::End() {
  fPdi->Restore();
  // Ends a group only if Begin opened one; clearing the flag afterwards keeps it from being ended
  // twice.
  if (fGroup) fPdi->EndGroup();
  fGroup = 0;
}

int PdfGrad::StepCount(int type, double x0, double y0, double x1, double y1) {
  double ctm[6], base[6];
  PDi* pdi = fSpec->GetDrawingContext();
  pdi->GetMatrix(ctm);
  pdi->GetBaseMatrix(base);
  return StepsThrough(type, ctm, base, x0, y0, x1, y1);
}

// Uses the component count read in Begin, so Begin has to come first.
void PdfGrad::SetColour(const double* colour) { fPdi->SetColor(fComponents, colour, 0); }

void PdfGrad::ClipRect(const double r[4]) {
  PDiPath path(fPdi);
  ShadePath_Rect(path, r);
  fPdi->Clip(1);
  fPdi->EndPath();
}

void PdfGrad::FillPolygon(const double* points, int count, const double* colour, int curved) {
  // The colour precedes the path because PDF content allows no colour operators between building a
  // path and painting it. The other fills keep the same order.
  SetColour(colour);
  PDiPath path(fPdi);
  ShadePath_Polygon(path, points, count, curved);
  fPdi->Fill(0);
}

void PdfGrad::FillRing(const double* c1, const double* c2, const double* colour) {
  SetColour(colour);
  PDiPath path(fPdi);
  // Either circle may be null: a single circle paints its whole disk, and two go into one path
  // with opposite flags to leave the ring between them.
  if (c1) ShadePath_Circle(path, c1, false);
  if (c2) ShadePath_Circle(path, c2, true);
  fPdi->Fill(0);
}

void PdfGrad::FillSector(double cx, double cy, double r, const double* points, int count, int direction,
                         const double* colour) {
  SetColour(colour);
  PDiPath path(fPdi);
  ShadePath_Sector(path, cx, cy, r, points, count, direction);
  fPdi->Fill(0);
}

void PdfGrad::FillOutsideCircle(double cx, double cy, double r, const double rect[4], const double* colour) {
  SetColour(colour);
  PDiPath path(fPdi);
  const double circle[3] = {cx, cy, r};
  ShadePath_Circle(path, circle, false);
  ShadePath_Rect(path, rect);
  fPdi->Fill(1);
}

}  // namespace pdfengine
