// Paging and alignment of the compare view: in the two-document modes both documents move
// together, each stopping at its own first or last page; the alignment matrix lays the primary
// page onto the compare page and follows page extents, picked point pairs or nudges.
#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "markup/model/IRedlineableDocument.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

// Applied to each matrix entry on its own as an absolute difference, so a shift of 0.00001 page
// units already counts as an alignment.
constexpr float kIdentityTolerance = 1e-7f;
constexpr float kNudgeShrink = 0.9999f;
constexpr float kNudgeGrow = 1.0001f;

// A document without a display document counts as having zero pages, which SetCurrentPage and
// StepPages must be able to take.
int PageCountOf(IRedlineableDocument* document) {
  ZODDocument* display = DisplayDocumentOf(document);
  return display != nullptr ? display->GetPageCount() : 0;
}

DLMatrix Translation(double x, double y) {
  DLMatrix m;
  m.SetAffine(1.0, 0.0, 0.0, 1.0, x, y);
  return m;
}

DLMatrix Scale(double s) {
  DLMatrix m;
  m.SetAffine(s, 0.0, 0.0, s, 0.0, 0.0);
  return m;
}

}  // namespace

// Records the page for the active document and, unless lock step is suppressed, takes the other
// document to the same page number or to its last page. The magnifier gets the same call and
// follows with its own fields.
void ZODCompareView::SetCurrentPage(int page) {
  ZODView::SetCurrentPage(page);
  const bool primaryActive = active_ != nullptr && active_ == primary_;
  IRedlineableDocument* other = primaryActive ? compare_ : primary_;
  if (active_ != nullptr) (primaryActive ? primaryPage_ : comparePage_) = page;
  if (active_ != nullptr && !lockStepSuppressed_ && other != nullptr) {
    const int count = PageCountOf(other);
    // With 5 pages in the other document, page 7 becomes 4. The inner max keeps the upper bound at
    // 0 for an empty document, because std::clamp needs a lower bound that is not above the upper
    // one.
    const int follow = std::clamp(page, 0, std::max(0, count - 1));
    (primaryActive ? comparePage_ : primaryPage_) = follow;
    if (ZODDocument* display = DisplayDocumentOf(other)) {
      display->LoadPage(follow);
      // The primary document's layers live in the base view's table and the compare document's in
      // compareLayers_; the same split holds in StepPages.
      SyncDocumentLayers(display, primaryActive ? compareLayers_ : ZODView::GetLayerTable(), follow);
    }
  }
  comparisonStale_ = true;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->SetCurrentPage(page);
  // Comes last because it reads primaryPage_ and comparePage_, which must both be settled by then.
  AutoAlign();
}

void ZODCompareView::GoToPage(int page, bool backwards) {
  if (IsTwoDocumentMode(mode_)) {
    // The picked points and a manual alignment survive only if both documents are already on the
    // requested page.
    if (page != primaryPage_ || page != comparePage_) ResetAlignment();
    ZODRedlineableView::GoToPage(page, backwards);
    SetCurrentPage(page);
    return;
  }
  // With one document shown, the hidden one must keep its page. The magnifier needs the flag too,
  // since SetCurrentPage forwards the page and the magnifier would otherwise move its other
  // document.
  lockStepSuppressed_ = true;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->lockStepSuppressed_ = true;
  ZODRedlineableView::GoToPage(page, backwards);
  lockStepSuppressed_ = false;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->lockStepSuppressed_ = false;
}

// With a single document paging wraps round: after page 4 of 5 comes page 0. The two-document
// modes go through StepPages, which stops at the ends instead.
void ZODCompareView::NextPage(bool flag) {
  if (IsTwoDocumentMode(mode_)) return StepPages(1);
  const int count = GetPageCount();
  if (count <= 0) return;
  const int next = GetCurrentPage() + 1;
  GoToPage(next >= count ? 0 : next, flag);
}

void ZODCompareView::PreviousPage(bool flag) {
  if (IsTwoDocumentMode(mode_)) return StepPages(-1);
  const int count = GetPageCount();
  if (count <= 0) return;
  const int previous = GetCurrentPage() - 1;
  GoToPage(previous < 0 ? count - 1 : previous, flag);
}

// Each document moves by the step while it has a page there; the active one through the view.
void ZODCompareView::StepPages(int step) {
  const bool bothAttached = primary_ != nullptr && compare_ != nullptr && active_ != nullptr;
  if (!bothAttached) return AutoAlign();
  const bool primaryActive = active_ == primary_;
  IRedlineableDocument* other = primaryActive ? compare_ : primary_;
  // Only the end that the step moves towards is tested: page 4 of 5 cannot step forward, page 0
  // cannot step back.
  const auto within = [step](int page, int count) { return step > 0 ? page + step < count : page + step >= 0; };
  bool advanced = false;
  if (within(GetCurrentPage(), PageCountOf(active_))) {
    // Lock step would set the other document to the active one's page number. Suppressing it keeps
    // an offset between the two: pages 3 and 5 step to 4 and 6, not to 4 and 4.
    lockStepSuppressed_ = true;
    ZODRedlineableView::GoToPage(GetCurrentPage() + step, step < 0);
    lockStepSuppressed_ = false;
    advanced = true;
  }
  int& otherPage = primaryActive ? comparePage_ : primaryPage_;
  // The other document is at its end and stays. The active one may have moved while AutoAlign was
  // suppressed, so the automatic alignment is worked out here; a manual one is kept.
  if (!within(otherPage, PageCountOf(other))) return AutoAlign();
  ResetAlignment();
  otherPage += step;
  if (ZODDocument* display = DisplayDocumentOf(other)) {
    display->LoadPage(otherPage);
    SyncDocumentLayers(display, primaryActive ? compareLayers_ : ZODView::GetLayerTable(), otherPage);
  }
  if (ZODCompareView* magnifier = GetCompareMagnifier()) {
    (primaryActive ? magnifier->comparePage_ : magnifier->primaryPage_) = otherPage;
    if (!advanced) SendEvent(kEventPageChanged);
  }
  comparisonStale_ = true;
  AutoAlign();
}

// Every change of alignment_ here goes through this method, so that the magnifier, the stale
// comparison and the render settings stay in step with it. The matrix takes primary page points to
// compare page points.
void ZODCompareView::SetAlignment(const DLMatrix& alignment) {
  alignment_ = alignment;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->SetAlignment(alignment);
  comparisonStale_ = true;
  ApplyRenderSettings();
  RequestRedraw();
}

void ZODCompareView::AutoAlign() {
  // While lock step is suppressed the two page numbers may be only half updated, so aligning waits
  // for a later call.
  if (!autoAlign_ || lockStepSuppressed_ || primary_ == nullptr || compare_ == nullptr) return;
  ZODDocument* first = DisplayDocumentOf(primary_);
  ZODDocument* second = DisplayDocumentOf(compare_);
  DLRect from, to;
  if (first == nullptr || second == nullptr || !first->GetPageExtentsCopy(from, primaryPage_) ||
      !second->GetPageExtentsCopy(to, comparePage_))
    return;
  // A page without width cannot be scaled onto the other.
  if (!(from.GetWidth() > 0.0f) || !(to.GetWidth() > 0.0f)) return;
  // Only the widths set the scale; the heights may still differ. The left and top edges are then
  // made to meet. For a page from x 1 to 11 laid onto one from 5 to 25, the scale is 2 and the
  // shift 3, so 1 goes to 5 and 11 to 25.
  const double s = static_cast<double>(to.GetWidth()) / from.GetWidth();
  DLMatrix aligned;
  DLMatrix::Multiply(aligned, Scale(s), Translation(to.minX - s * from.minX, to.maxY - s * from.maxY));
  SetAlignment(aligned);
}

// Stores the first two points for the active document and aligns once both documents have a pair.
// The pairs stay until ResetAlignment, so picking again in one document aligns it against the
// other's stored pair.
void ZODCompareView::AlignByPoints(const DLPoint* points, int count) {
  if (points == nullptr || count < 2) return;
  const bool primaryActive = active_ != nullptr && active_ == primary_;
  DLPoint* pair = primaryActive ? primaryPair_ : comparePair_;
  pair[0] = points[0];
  pair[1] = points[1];
  (primaryActive ? hasPrimaryPair_ : hasComparePair_) = true;
  if (!hasPrimaryPair_ || !hasComparePair_) return;
  const double px = primaryPair_[1].x - primaryPair_[0].x, py = primaryPair_[1].y - primaryPair_[0].y;
  const double cx = comparePair_[1].x - comparePair_[0].x, cy = comparePair_[1].y - comparePair_[0].y;
  const double primaryLength = std::hypot(px, py);
  // Two equal points give no direction to align by.
  if (!(primaryLength > 0.0)) return;
  // The turn and the scale carry the primary segment onto the direction and length of the compare
  // segment: (1,0)-(2,0) against (5,5)-(5,7) gives a quarter turn and scale 2.
  const double angle = std::atan2(cy, cx) - std::atan2(py, px);
  const double s = std::hypot(cx, cy) / primaryLength;
  DLMatrix turned;
  DLMatrix::BuildTransform(turned, s, s, angle, 0.0, 0.0);
  // The turn is about the origin, so the first point lands off its target and the shift makes up
  // the difference. In that example (1,0) goes to (0,2), the shift is (5,3), and the second point
  // then falls on (5,7) by itself.
  const DLPoint moved = turned.TransformPoint(primaryPair_[0]);
  DLMatrix aligned;
  DLMatrix::Multiply(aligned, turned, Translation(comparePair_[0].x - moved.x, comparePair_[0].y - moved.y));
  SetAlignment(aligned);
}

void ZODCompareView::ResetAlignment() {
  hasPrimaryPair_ = hasComparePair_ = false;
  // Under automatic alignment the matrix is left for AutoAlign to replace; only the picked points
  // are dropped.
  if (!autoAlign_) SetAlignment(DLMatrix());
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->hasPrimaryPair_ = magnifier->hasComparePair_ = false;
}

bool ZODCompareView::IsAlignmentIdentity() const {
  const DLMatrix identity;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (std::fabs(alignment_.At(row, column) - identity.At(row, column)) > kIdentityTolerance) return false;
  return true;
}

void ZODCompareView::SetAutoAlign(bool on) {
  autoAlign_ = on;
  if (ZODCompareView* magnifier = GetCompareMagnifier()) magnifier->autoAlign_ = on;
  // Each call serves one direction. Switched on, AutoAlign sets the matrix and ResetAlignment just
  // clears the points; switched off, AutoAlign returns at once and ResetAlignment restores the
  // identity.
  AutoAlign();
  ResetAlignment();
}

// The step is applied after the current alignment, in compare page units, so nudges add up. With
// automatic alignment on they last until AutoAlign next computes the matrix.
void ZODCompareView::Nudge(const DLMatrix& by) {
  DLMatrix moved;
  DLMatrix::Multiply(moved, alignment_, by);
  SetAlignment(moved);
}

// One screen pixel in page units.
double ZODCompareView::PixelLength() { return GetViewState().GetDeviceToPage().TransformLength(1.0f); }

// Page y grows upwards, hence the positive step. A step of one screen pixel makes nudges finer as
// the view is zoomed in.
void ZODCompareView::NudgeUp() { Nudge(Translation(0.0, PixelLength())); }
void ZODCompareView::NudgeDown() { Nudge(Translation(0.0, -PixelLength())); }
void ZODCompareView::NudgeLeft() { Nudge(Translation(-PixelLength(), 0.0)); }
void ZODCompareView::NudgeRight() { Nudge(Translation(PixelLength(), 0.0)); }
// Scales about the compare page's origin, so content away from the origin also shifts a little.
void ZODCompareView::NudgeShrink() { Nudge(Scale(kNudgeShrink)); }
void ZODCompareView::NudgeGrow() { Nudge(Scale(kNudgeGrow)); }

}  // namespace OXU
