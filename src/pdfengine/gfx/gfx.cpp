/*
 * Keeps the PDF graphics state in one live object and stacks clones of it for save and restore.
 * Many setters compare the incoming value with the stored one, record a difference as a bit in
 * fChanges and then store it, so that a deriving device can send on just what changed. Path points
 * go through the CTM as they arrive, so fPath holds device coordinates, while text is tracked by a
 * text matrix and a line matrix in user space. InitState has to run before other calls, because
 * the setters and path methods use fAttrs, fPath and fCTM without testing them.
 */
#include "pdfengine/gfx/gfx.h"

#include <cmath>
#include <string>
#include <utility>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/pthstroke.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Gfx, Generic);
GCO_DEFINE_CLASS(GfxImpl, Gfx);

namespace {

// Passes null through, so a state with an unset member can still be cloned.
template <class T>
T* CloneOf(const T* object) {
  return object ? static_cast<T*>(object->Clone()) : nullptr;
}

bool MovedMoreThanTolerance(double a, double b) { return std::fabs(a - b) > 1e-6; }

}  // namespace

GfxImpl* GfxImpl::New(ClassRecord* c) {
  auto* state = static_cast<GfxImpl*>(Generic::New(c));
  if (!state) return nullptr;
  // The object is fully constructed by now, so virtual calls in InitState reach the overrides of
  // class c.
  state->InitState();
  return state;
}

void GfxImpl::InitState() {
  // The attributes come first because the setters below read the old values from them; fPath
  // likewise has to exist before NewPath.
  fAttrs = gco_New<GxAttr>();
  fTextMatrix = Matrix::New(kIdentityMatrix);
  fTextLineMatrix = Matrix::New(kIdentityMatrix);
  fPath = Pth::New();
  SetFillColor(Clr_ManagedDeviceSpace(1));
  SetStrokeColor(Clr_ManagedDeviceSpace(1));
  SetStrokeAlpha(1.0, 0);
  SetFillAlpha(1.0, 0);
  SetCTM(Matrix::New(kIdentityMatrix));
  NewPath();
  GxAttr_SetFlatness(fAttrs, 1.0);
  // Set last, so a device's first look finds every bit raised, even for values the setters found
  // equal to the stored ones.
  fChanges = kGxAllChanges;
}

// Members are cloned rather than shared, because the live state edits its matrices, path and
// attributes in place and a saved copy must not follow.
GfxImpl::GfxImpl(const GfxImpl& source, int)
    : Gfx(source, 0),
      fCTM(CloneOf(source.fCTM)),
      fPath(CloneOf(source.fPath)),
      fAttrs(CloneOf(source.fAttrs)),
      fTextMatrix(CloneOf(source.fTextMatrix)),
      fTextLineMatrix(CloneOf(source.fTextLineMatrix)),
      fChanges(source.fChanges) {}

GfxImpl::~GfxImpl() {
  // Releasing the top saved state releases the one below it in turn, so the recursion goes as deep
  // as the save stack, which kMaxSaveDepth bounds.
  gco_Release(fSaved);
  gco_Release(fTextMatrix);
  gco_Release(fTextLineMatrix);
  gco_Release(fCTM);
  gco_Release(fPath);
  gco_Release(fAttrs);
}

void GfxImpl::Save() {
  if (fSaveDepth >= kMaxSaveDepth) {
    static const std::string kTooDeep = "graphics states saved more than " + std::to_string(kMaxSaveDepth) + " deep (q)";
    RaiseErrorMsg<GXE>(GXE::LimitCheck, kTooDeep.c_str());
  }
  // The live object stays the current one and the clone goes on the stack, so pointers to the
  // device stay valid across a save. The clone takes over the reference to the older states.
  auto* copy = static_cast<GfxImpl*>(Clone());
  copy->fSaved = fSaved;
  fSaved = copy;
  ++fSaveDepth;
}

void GfxImpl::PopState(bool withPath) {
  GfxImpl* top = fSaved;
  fSaved = top->fSaved;
  // Unlinked before the release below, else the destructor of top would release the remaining
  // stack as well.
  top->fSaved = nullptr;
  --fSaveDepth;
  // Swapping hands the outgoing values to top, which frees them when it is released. Without
  // withPath the live path stays and the saved clone is dropped.
  std::swap(fCTM, top->fCTM);
  std::swap(fTextMatrix, top->fTextMatrix);
  std::swap(fTextLineMatrix, top->fTextLineMatrix);
  std::swap(fAttrs, top->fAttrs);
  if (withPath) std::swap(fPath, top->fPath);
  // Bits pending at the time of the save are still pending; differences between the outgoing and
  // restored values are added to them.
  fChanges |= top->fChanges;
  fChanges = GxAttr_Compare(fAttrs, top->fAttrs, fChanges);
  if (!fCTM || !top->fCTM || !Matrix_Equal(fCTM, top->fCTM)) fChanges |= kGxCtmChange;
  top->Release();
}

void GfxImpl::Restore() {
  if (!fSaved) {
    rt_Note("invalid restore");
    return;
  }
  PopState(false);
}

void GfxImpl::RestoreWithPath() {
  if (!fSaved) {
    rt_Note("invalid restore");
    return;
  }
  PopState(true);
}

void GfxImpl::SetCTM(Matrix* ctm) {
  // Compared before Replace, which may free the old matrix. A null on either side counts as a
  // change.
  if (!fCTM || !ctm || !Matrix_Equal(fCTM, ctm)) fChanges |= kGxCtmChange;
  Replace(fCTM, ctm);
}

void GfxImpl::SetFillColor(Clr* color) {
  Clr* old = fAttrs->FillColor;
  // Passing the object already stored raises the bit too: it may have been altered in place, and
  // comparing it with itself could not show that.
  if (!(old && old != color && color && old->Equal(color))) fChanges |= kGxFillColor;
  Replace(fAttrs->FillColor, color);
}

void GfxImpl::SetStrokeColor(Clr* color) {
  Clr* old = fAttrs->StrokeColor;
  if (!(old && old != color && color && old->Equal(color))) fChanges |= kGxStrokeColor;
  Replace(fAttrs->StrokeColor, color);
}

void GfxImpl::SetFillAlpha(double alpha, int alphaIsShape) {
  const int32_t shape = alphaIsShape ? 1 : 0;
  // Returns without storing, so later calls are measured against the last value that raised the
  // bit, and tiny steps cannot add up unnoticed.
  if (std::fabs(alpha - fAttrs->FillAlpha) <= 1e-6 && shape == fAttrs->FillAlphaIsShape) return;
  fChanges |= kGxFillAlpha;
  fAttrs->FillAlpha = alpha;
  fAttrs->FillAlphaIsShape = shape;
}

void GfxImpl::SetStrokeAlpha(double alpha, int alphaIsShape) {
  const int32_t shape = alphaIsShape ? 1 : 0;
  if (std::fabs(alpha - fAttrs->StrokeAlpha) <= 1e-6 && shape == fAttrs->StrokeAlphaIsShape) return;
  fChanges |= kGxStrokeAlpha;
  fAttrs->StrokeAlpha = alpha;
  fAttrs->StrokeAlphaIsShape = shape;
}

int GfxImpl::SetBlendMode(int mode) {
  if (mode != fAttrs->BlendMode) fChanges |= kGxBlendMode;
  fAttrs->BlendMode = mode;
  return 1;
}

void GfxImpl::SetOverprint(int strokeOverprint, int fillOverprint, int mode) {
  // A negative argument keeps the stored value: (1, -1, -1) changes stroke overprint alone. No
  // change bit is raised here, so a device has to pass the values on itself.
  if (strokeOverprint >= 0) fAttrs->StrokeOverprint = strokeOverprint;
  if (fillOverprint >= 0) fAttrs->FillOverprint = fillOverprint;
  if (mode >= 0) fAttrs->OverprintMode = mode;
}

void GfxImpl::SetLineCap(int cap) {
  if (cap != fAttrs->LineCap) fChanges |= kGxLineCap;
  fAttrs->LineCap = cap;
}

void GfxImpl::SetLineJoin(int join) {
  if (join != fAttrs->LineJoin) fChanges |= kGxLineJoin;
  fAttrs->LineJoin = join;
}

void GfxImpl::SetMiterLimit(double limit) {
  if (MovedMoreThanTolerance(limit, fAttrs->MiterLimit)) fChanges |= kGxMiterLimit;
  fAttrs->MiterLimit = limit;
}

void GfxImpl::SetLineWidth(double width) {
  if (MovedMoreThanTolerance(width, fAttrs->LineWidth)) fChanges |= kGxLineWidth;
  fAttrs->LineWidth = width;
}

void GfxImpl::SetDash(int count, const double* array, double phase) {
  bool differs = count != fAttrs->NDash || MovedMoreThanTolerance(phase, fAttrs->DashPhase);
  // Entries are compared only when the counts match, which keeps the index within the stored
  // dashes.
  for (int i = 0; !differs && i < count; ++i) differs = MovedMoreThanTolerance(array[i], fAttrs->Dash[i]);
  if (differs) fChanges |= kGxDash;
  GxAttr_SetDash(fAttrs, count, phase, array);
}

void GfxImpl::SetFont(Fnt* font) {
  Fnt* old = fAttrs->Font;
  if (!(old && font && old->IsSame(font))) fChanges |= kGxFont;
  // The caller keeps its reference. Adding one before Replace keeps the font alive when it is the
  // one already stored.
  gco_AddRef(font);
  Replace(fAttrs->Font, font);
}

void GfxImpl::SetFontSize(double size) {
  if (GxAttr_Differ(size, fAttrs->FontSize)) fChanges |= kGxFontSize;
  fAttrs->FontSize = size;
}

void GfxImpl::SetCharSpacing(double spacing) {
  if (GxAttr_Differ(spacing, fAttrs->CharSpacing)) fChanges |= kGxCharSpacing;
  fAttrs->CharSpacing = spacing;
}

void GfxImpl::SetWordSpacing(double spacing) {
  if (GxAttr_Differ(spacing, fAttrs->WordSpacing)) fChanges |= kGxWordSpacing;
  fAttrs->WordSpacing = spacing;
}

void GfxImpl::SetHorizScaling(double scaling) {
  if (GxAttr_Differ(scaling, fAttrs->HorizScaling)) fChanges |= kGxHorizScaling;
  fAttrs->HorizScaling = scaling;
}

void GfxImpl::SetLeading(double leading) {
  if (GxAttr_Differ(leading, fAttrs->Leading)) fChanges |= kGxLeading;
  fAttrs->Leading = leading;
}

void GfxImpl::SetRenderMode(int mode) {
  if (mode != fAttrs->RenderMode) fChanges |= kGxRenderMode;
  fAttrs->RenderMode = mode;
}

void GfxImpl::SetRise(double rise) {
  if (GxAttr_Differ(rise, fAttrs->Rise)) fChanges |= kGxRise;
  fAttrs->Rise = rise;
}

void GfxImpl::BeginText() {
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  SetTextMatrix(identity);
}

void GfxImpl::MoveText(double tx, double ty) {
  const MatrixRecord move{1, 0, 0, 1, tx, ty};
  // Starts from the line matrix, so the advance of text shown since is dropped. With line matrix
  // [2 0 0 2 10 20], a move by (5, 0) gives the origin (5 * 2 + 10, 0 * 2 + 20) = (20, 20).
  Matrix_Multiply(&fTextMatrix->m, &move, &fTextLineMatrix->m);
  fTextLineMatrix->m = fTextMatrix->m;
}

void GfxImpl::SetTextMatrix(const double m[6]) {
  fTextMatrix->m = MatrixRecord{m[0], m[1], m[2], m[3], m[4], m[5]};
  fTextLineMatrix->m = fTextMatrix->m;
}

void GfxImpl::NewPath() { fPath->Reset(); }

void GfxImpl::MoveTo(double x, double y) {
  // Transformed now, so a later SetCTM does not move points already in the path.
  const PointRecord p = Matrix_TransformPoint(fCTM->m, {x, y});
  fPath->MoveToPt(&p);
}

void GfxImpl::LineTo(double x, double y) {
  const PointRecord p = Matrix_TransformPoint(fCTM->m, {x, y});
  fPath->LineToPt(&p);
}

void GfxImpl::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  const PointRecord p1 = Matrix_TransformPoint(fCTM->m, {x1, y1});
  const PointRecord p2 = Matrix_TransformPoint(fCTM->m, {x2, y2});
  const PointRecord p3 = Matrix_TransformPoint(fCTM->m, {x3, y3});
  fPath->CurveToPt(&p1, &p2, &p3);
}

void GfxImpl::ClosePath() { fPath->ClosePath(); }
void GfxImpl::FlattenPath() { fPath->FlattenDefault(); }
void GfxImpl::ReversePath() { fPath->Reverse(); }

void GfxImpl::StrokeToPath() {
  Matrix* inverse = Matrix_NewInverse(fCTM);  // a singular CTM raises before the path changes
  fPath->FlattenDefault();
  fPath->RemoveDuplicates(1e-6);
  fPath->Transform(inverse);
  inverse->Release();
  Pth* userPath = fPath;
  if (fAttrs->NDash > 0) {
    userPath = Pth_Dash(fPath, fAttrs->NDash, fAttrs->DashPhase, fAttrs->Dash);
  } else {
    // Gives both branches a reference to drop, so the Release below balances either way.
    userPath->AddRef();
  }
  Pth* outline = Pth_Stroke(userPath, fAttrs->LineCap, fAttrs->LineWidth, fAttrs->LineJoin, fAttrs->MiterLimit);
  userPath->Release();
  outline->Transform(fCTM);
  Replace(fPath, outline);
}

Matrix* GfxImpl::GetTextRenderingMatrix() {
  // Horizontal scaling is a percentage: size 12, scaling 50 and rise 3 give [6 0 0 12 0 3]. The
  // products then apply the text matrix and last the CTM.
  const MatrixRecord size{fAttrs->FontSize * fAttrs->HorizScaling / 100, 0, 0, fAttrs->FontSize, 0, fAttrs->Rise};
  Matrix* m = Matrix::New();
  Matrix_Multiply(&m->m, &size, &fTextMatrix->m);
  Matrix_Multiply(&m->m, &m->m, &fCTM->m);
  return m;
}

namespace {

// Horizontal writing needs a font whose code mode is not negative.
bool WritesHorizontally(Fnt* font) { return font && font->GetCodeMode() >= 0; }

}  // namespace

// Moves the text matrix alone, leaving the line matrix as the point MoveText starts from. Scaling
// applies to the spacing too: size 12, w 0.5, character spacing 1 and scaling 50 advance by (6 +
// 1) * 0.5 = 3.5. Without a font, or in vertical writing, the move is along y and unscaled.
void GfxImpl::AdvanceText(double w, int useCharSpacing, int useWordSpacing) {
  const double tc = useCharSpacing ? fAttrs->CharSpacing : 0;
  const double tw = useWordSpacing ? fAttrs->WordSpacing : 0;
  const double advance = fAttrs->FontSize * w + tc + tw;
  MatrixRecord move{1, 0, 0, 1, 0, advance};
  if (WritesHorizontally(fAttrs->Font)) move = MatrixRecord{1, 0, 0, 1, advance * fAttrs->HorizScaling / 100, 0};
  Matrix_Multiply(&fTextMatrix->m, &move, &fTextMatrix->m);
}

// Finds the device position at w along the current line without moving the text matrix; character
// and word spacing are not counted. Both x and y must be given.
void GfxImpl::TextPosition(double w, double* x, double* y) {
  PointRecord p{0, -w * fAttrs->FontSize};
  if (WritesHorizontally(fAttrs->Font)) p = PointRecord{w * fAttrs->FontSize * fAttrs->HorizScaling / 100, 0};
  p = Matrix_TransformPoint(fCTM->m, Matrix_TransformPoint(fTextMatrix->m, p));
  *x = p.x;
  *y = p.y;
}

int GfxImpl::GetTransparency(double* strokeAlpha, double* fillAlpha, int* blendMode) {
  // Each result is optional; a null pointer skips it.
  if (strokeAlpha) *strokeAlpha = fAttrs->StrokeAlpha;
  if (fillAlpha) *fillAlpha = fAttrs->FillAlpha;
  if (blendMode) *blendMode = fAttrs->BlendMode;
  return 1;
}

}  // namespace pdfengine
