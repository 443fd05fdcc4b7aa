// What the interpreter draws and what it hides: marked content under optional content, the
// artifacts that artifact mode skips, XObjects and annotations with /OC, and the appearances of
// a page's annotations.
#include <algorithm>
#include <cstring>

#include "pdfengine/gco/pdi.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

namespace {

// The narrowest appearance box drawn, in its own units.
constexpr double kMinAppearanceSide = 0.1;

// Both inputs are copied into records before out is written, so out may be the same array as a or
// b.
void Multiply(const double a[6], const double b[6], double out[6]) {
  const MatrixRecord first{a[0], a[1], a[2], a[3], a[4], a[5]}, second{b[0], b[1], b[2], b[3], b[4], b[5]};
  MatrixRecord product;
  Matrix_Multiply(&product, &first, &second);
  out[0] = product.a, out[1] = product.b, out[2] = product.c, out[3] = product.d, out[4] = product.e, out[5] = product.f;
}

}  // namespace

// The old value is returned so that a caller can restore it. Change the mode only while no
// artifact is open: BeginMarkedContent tests the mode but EndMarkedContent only the depth, and the
// levels would no longer pair up.
int32_t PdfDraw::SetArtifactMode(int32_t flag) {
  const int32_t previous = fArtifactMode;
  fArtifactMode = flag;
  return previous;
}

void PdfDraw::BeginMarkedContent(PdfDictionary* owner, const char* tag, PdfItem* properties) {
  fPDi->BeginMarked(owner, tag, properties);
  // Inside an artifact every nested level is counted, whatever its tag, and the tracker is not
  // told. For /Artifact holding /Span the depth goes 1, 2, 1, 0; the visibility saved at the first
  // step comes back at the last.
  if (fArtifactMode && (fArtifactDepth > 0 || std::strcmp(tag, "/Artifact") == 0)) {
    if (fArtifactDepth++ == 0) fArtifactVisible = fVisible;
    fVisible = 0;
    return;
  }
  if (!fTracker) return;
  PdfDictionary* dict = properties ? properties->AsDictionary() : nullptr;
  if (!dict) {
    // Content without a property dictionary cannot change visibility, but it still takes a level
    // so that its end does not close an outer one.
    fTracker->Push();
    return;
  }
  int visible = 1;
  PdfLayer* layer = nullptr;
  const char* name = fTracker->BeginMarked(tag, dict, &visible, nullptr, &layer, nullptr, nullptr);
  if (layer && name) {
    // The drawing interface has the last word on visibility. The tracker is corrected when the two
    // differ, so that its level agrees with fVisible.
    const int verdict = fPDi->BeginOptional(name, visible, layer) ? 1 : 0;
    if (verdict != visible) fTracker->SetVisible(verdict);
    visible = verdict;
  }
  fVisible = visible;
}

void PdfDraw::EndMarkedContent() {
  fPDi->EndMarked();
  // Artifact levels were never given to the tracker, so they are taken off here before it is
  // consulted.
  if (fArtifactDepth > 0) {
    if (--fArtifactDepth == 0) fVisible = fArtifactVisible;
    return;
  }
  // A surplus end of marked content finds no level and leaves the visibility as it is.
  if (!fTracker || fTracker->Depth() == 0) return;
  int visible = fVisible;
  const char* left = fTracker->EndMarked(&visible);
  fVisible = visible;
  if (left) fPDi->EndOptional(left);
}

void PdfDraw::CloseOptionalLevels() {
  // Levels that the content left open are closed here, innermost first, and each one the tracker
  // names gets its EndOptional.
  while (fTracker && fTracker->Depth() > 0) {
    int visible = 1;
    if (const char* left = fTracker->EndMarked(&visible)) fPDi->EndOptional(left);
    fVisible = visible;
  }
}

// When begun comes back true the caller owes an EndOptional with that name, even if the result is
// false. Without /OC or a tracker the object counts as visible.
bool PdfDraw::BeginOptionalOf(PdfDictionary* dict, const char** name, bool* begun) {
  *begun = false;
  *name = nullptr;
  PdfDictionary* membership = dict ? dict->GetDict("/OC") : nullptr;
  if (!membership || !fTracker) return true;
  int visible = 1;
  PdfLayer* layer = nullptr;
  *name = fTracker->Query(membership, &visible, nullptr, &layer);
  if (!layer) return visible != 0;
  *begun = true;
  return fPDi->BeginOptional(*name, visible, layer) != 0;
}

// ---- Annotations

void PdfDraw::DrawAnnotations(PdfPage* page) {
  PdfAnnots* list = PdfAnnots::New(page);
  for (int32_t i = 0; list && i < list->Count(); ++i) {
    PdfAnnot* annot = list->Get(i);
    if (!annot || !annot->IsViewable()) continue;
    PdfDictionary* dict = annot->GetDict();
    double rect[4];
    if (!PdfAnnot_ReadRect(dict, rect)) continue;
    const char* group = nullptr;
    bool begun = false;
    const bool visible = BeginOptionalOf(dict, &group, &begun);
    try {
      // A nonzero answer from BeginAnnotation skips the appearance, but EndAnnotation still
      // follows.
      if (visible && !fPDi->BeginAnnotation(dict)) {
        if (PdfStream* appearance = PdfAnnot_GetNormalAppearance(annot)) {
          double turn[6];
          const bool turned = annot->GetNoRotateMatrix(turn, rect) != 0;
          DrawAnnotationAppearance(dict, appearance, rect, turned ? turn : nullptr);
        }
      }
      if (visible) fPDi->EndAnnotation();
    } catch (...) {
      if (begun) fPDi->EndOptional(group);
      throw;
    }
    if (begun) fPDi->EndOptional(group);
  }
}

// The appearance's box goes onto the rectangle: its matrix (or the page turn an annotation that
// does not rotate undoes) first, then the scaling and shift that fit the box to the rectangle.
void PdfDraw::DrawAnnotationAppearance(PdfDictionary* annotation, PdfStream* appearance, const double rect[4],
                                       const double* compensation) {
  double own[6] = {1, 0, 0, 1, 0, 0};
  const bool hasMatrix = appearance->GetMatrix(own, "/Matrix") != 0;
  // The compensation replaces the appearance's own matrix; the two are not combined.
  if (compensation) std::copy(compensation, compensation + 6, own);
  const bool mapped = hasMatrix || compensation;
  double fit[6] = {1, 0, 0, 1, 0, 0};
  double box[4];
  if (appearance->GetBBox(box)) {
    if (mapped) {
      const MatrixRecord m{own[0], own[1], own[2], own[3], own[4], own[5]};
      // A turned box has its extremes at other corners, so all four are mapped and enclosed again.
      const PointRecord corners[4] = {Matrix_TransformPoint(m, {box[0], box[1]}), Matrix_TransformPoint(m, {box[2], box[1]}),
                                      Matrix_TransformPoint(m, {box[2], box[3]}), Matrix_TransformPoint(m, {box[0], box[3]})};
      RectRecord bounds;
      Matrix_QuadBounds(corners, &bounds);
      box[0] = bounds.x0, box[1] = bounds.y0, box[2] = bounds.x1, box[3] = bounds.y1;
    }
    const double width = box[2] - box[0], height = box[3] - box[1];
    // This also keeps the divisions below away from a zero side.
    if (width < kMinAppearanceSide || height < kMinAppearanceSide) return;
    const double sx = (rect[2] - rect[0]) / width, sy = (rect[3] - rect[1]) / height;
    // For the box 10 10 60 30 and the rectangle 100 200 200 240 both scales are 2 and the shift is
    // 80 180, so x = 10 lands on 100 and x = 60 on 200. Without a /BBox the fit stays the
    // identity.
    const double m[6] = {sx, 0, 0, sy, rect[0] - box[0] * sx, rect[1] - box[1] * sy};
    std::copy(m, m + 6, fit);
  }
  double placement[6];
  if (mapped) Multiply(own, fit, placement);
  else std::copy(fit, fit + 6, placement);
  RunSaved(annotation, appearance->GetDict("/Resources"), appearance, [&] {
    fPDi->Concat(fUserUnit);
    fPDi->Concat(placement);
  });
}

}  // namespace pdfengine
