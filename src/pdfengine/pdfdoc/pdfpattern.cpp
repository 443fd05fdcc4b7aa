/*
 * Turns a pattern dictionary into a tiling or shading pattern and lets a colour space paint paths
 * with it. The factory picks the subclass from /PatternType and hands it the dictionary, kind and
 * matrix. The colour space holds a counted pattern, an optional underlying space for the pattern's
 * own colour, and a draw object; painting forwards all of these to the pattern. The area step
 * moves the graphics state into pattern space and reports which part of that space the path
 * covers.
 */
#include "pdfengine/pdfdoc/pdfpattern.h"

#include <algorithm>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfshadepat.h"
#include "pdfengine/pdfdoc/pdftilepat.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfPattern, Generic);
GCO_DEFINE_CLASS(PdfClrPat, ClrPat);

PdfPattern* PdfPattern::FromDict(PdfDictionary* dictionary) {
  const int32_t type = dictionary->GetInt("/PatternType", 0);
  if (type != kTiling && type != kShading) RaiseError<PDE>(PDE::invalidobject);
  // The matrix is read first: a damaged one raises, and must not leave a pattern unowned.
  double matrix[6];
  dictionary->GetMatrix(matrix, "/Matrix");  // the identity when there is none
  PdfPattern* pattern = type == kTiling ? static_cast<PdfPattern*>(PdfTilePat::New(dictionary))
                                        : static_cast<PdfPattern*>(PdfShadePat::New(dictionary));
  if (!pattern) return nullptr;
  pattern->fDict = dictionary;
  pattern->fKind = type;
  std::copy(matrix, matrix + 6, pattern->fMatrix);
  return pattern;
}

// False means there is nothing to paint, and it is answered before SaveForImage, so no state has
// been saved. True leaves the state saved, with the pattern's matrix in force.
bool PdfPattern::BeginArea(PdfDraw* draw, Pth* path, double area[4]) {
  if (!path || path->GetCount() == 0) return false;
  PDi* pdi = draw->GetPDi();
  RectRecord box;
  path->GetBBox(&box);
  double clip[4];
  if (!fUnmapped && pdi->GetClipBounds(clip)) {
    if (clip[0] == 0 && clip[1] == 0 && clip[2] == 0 && clip[3] == 0) return false;
    // The min and max accept clip corners in either order: a path from 0 to 100 under a clip of 80
    // to 20 is cut to 20 to 80.
    box.x0 = std::max(box.x0, std::min(clip[0], clip[2]));
    box.y0 = std::max(box.y0, std::min(clip[1], clip[3]));
    box.x1 = std::min(box.x1, std::max(clip[0], clip[2]));
    box.y1 = std::min(box.y1, std::max(clip[1], clip[3]));
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return false;
  }
  pdi->SaveForImage();
  const double black[3] = {0, 0, 0};
  pdi->SetRGB(black, 0);
  pdi->SetRGB(black, 1);
  double base[6];
  draw->GetBaseMatrix(base);
  // The pattern matrix is applied to the base matrix, not to the current one, so the pattern stays
  // put when the current matrix changes between fills.
  pdi->SetMatrix(base);
  pdi->Concat(fMatrix);
  double m[6];
  pdi->GetMatrix(m);
  const MatrixRecord current{m[0], m[1], m[2], m[3], m[4], m[5]};
  // Identity stands in when the matrix cannot be inverted, and the area is then the box itself.
  // With a plain scale of 2, a box from 0 to 100 becomes 0 to 50.
  MatrixRecord inverse{1, 0, 0, 1, 0, 0};
  if (Matrix_IsInvertible(&current)) Matrix_Invert(&current, &inverse);
  PointRecord corners[4] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  for (PointRecord& p : corners) p = Matrix_TransformPoint(inverse, p);
  RectRecord mapped;
  // All four corners are mapped because a rotation or skew can make any of them the extreme one.
  Matrix_QuadBounds(corners, &mapped);
  area[0] = mapped.x0, area[1] = mapped.y0, area[2] = mapped.x1, area[3] = mapped.y1;
  return true;
}

// Tiling patterns paint with the identity in place of their matrix and without the clip cut in
// BeginArea. Both members belong to the shared pattern, so they are put back on a throw too.
int PdfPattern::PaintUnmapped(PdfDraw* draw, Clr* underlying, Pth* path, int evenOdd) {
  if (fKind != kTiling) return Paint(draw, underlying, path, evenOdd);
  double kept[6];
  std::copy(fMatrix, fMatrix + 6, kept);
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  std::copy(identity, identity + 6, fMatrix);
  fUnmapped = true;
  auto restore = [&] {
    std::copy(kept, kept + 6, fMatrix);
    fUnmapped = false;
  };
  int painted = 0;
  try {
    painted = Paint(draw, underlying, path, evenOdd);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return painted;
}

PdfClrPat* PdfClrPat::New(Clr* underlying) {
  auto* space = static_cast<PdfClrPat*>(Clr::New(Class()));
  gco_AddRef(underlying);
  space->fUnderlying = underlying;
  space->fNVals = underlying ? underlying->NComponents() : 0;
  return space;
}

// The copy shares the pattern and the underlying space, taking its own reference to each; the draw
// pointer is copied without one.
PdfClrPat::PdfClrPat(const PdfClrPat& source, int)
    : ClrPat(source, 0), fUnderlying(source.fUnderlying), fPattern(source.fPattern), fDraw(source.fDraw) {
  gco_AddRef(fUnderlying);
  gco_AddRef(fPattern);
}

PdfClrPat::~PdfClrPat() {
  gco_Release(fPattern);
  gco_Release(fUnderlying);
}

void PdfClrPat::SetPattern(PdfPattern* pattern) {
  // Adding the reference first keeps the pattern alive when it is set to itself.
  gco_AddRef(pattern);
  gco_Release(fPattern);
  fPattern = pattern;
}

int PdfClrPat::Paint(Pth* path, int evenOdd) { return PaintWith(&PdfPattern::Paint, path, evenOdd); }

int PdfClrPat::PaintUnmapped(Pth* path, int evenOdd) { return PaintWith(&PdfPattern::PaintUnmapped, path, evenOdd); }

int PdfClrPat::PaintWith(int (PdfPattern::*paint)(PdfDraw*, Clr*, Pth*, int), Pth* path, int evenOdd) {
  if (!fPattern || !fDraw) return 0;
  Clr* underlying = nullptr;
  if (fUnderlying) {
    // The values go into a clone, so the underlying space shared with copies of this colour keeps
    // its own.
    underlying = static_cast<Clr*>(fUnderlying->Clone());
    underlying->SetValues(fNVals, Values());
  }
  // The colour stays alive while its pattern paints, whatever the painting does to the state.
  AddRef();
  int painted = 0;
  try {
    painted = (fPattern->*paint)(fDraw, underlying, path, evenOdd);
  } catch (...) {
    gco_Release(underlying);
    Release();
    throw;
  }
  gco_Release(underlying);
  Release();
  return painted;
}

int PdfClrPat::GetTiling(PdfTiling* out) const {
  auto* tiling = gco_Cast<PdfTilePat>(fPattern);
  if (!tiling || !out) return 0;
  double base[6] = {1, 0, 0, 1, 0, 0};
  if (fDraw) fDraw->GetBaseMatrix(base);
  tiling->GetTiling(out, base);
  return 1;
}

PdfShaderSpec* PdfClrPat::GetShading() const {
  auto* shading = gco_Cast<PdfShadePat>(fPattern);
  return shading ? shading->GetSpec() : nullptr;
}

ImageSource* PdfClrPat::GetSingleImage() const {
  auto* tiling = gco_Cast<PdfTilePat>(fPattern);
  return tiling ? tiling->GetSingleImage(nullptr, nullptr) : nullptr;
}

// Does nothing without a draw object, whereas GetTiling falls back to an identity base.
void PdfClrPat::SetCellMatrix() {
  auto* tiling = gco_Cast<PdfTilePat>(fPattern);
  if (!tiling || !fDraw) return;
  double base[6];
  fDraw->GetBaseMatrix(base);
  tiling->SetCellMatrix(base);
}

}  // namespace pdfengine
