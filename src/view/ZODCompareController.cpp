/*
 * Filters pointer positions, tools and commands before the markup controller gets them, depending
 * on whether the view shows two documents. In a side-by-side picture, x is folded onto the left
 * half, and the half is held from the press of the left button to its release. Mode changes,
 * alignment and nudges go on to the view.
 */
#include "view/ZODCompareController.h"

#include "markup/tools/ZODRedlineSearch.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

constexpr int kFirstToolId = 1;
constexpr int kLastToolId = 57;

// Tools that work on both documents at once.
bool IsCompareTool(int id) {
  switch (id) {
    case ZODController::kToolPan:
    case ZODController::kToolZoom:
    case ZODController::kToolRotate:
    case ZODController::kToolMagnifier:
    case ZODController::kToolPrintRegion:
    case ZODController::kToolSlideZoom:
    case ZODController::kToolCopyRegion:
    case 38:
    case 54:
    case 56: return true;
    default: return false;
  }
}

// Commands of markups and measurements, which a comparison leaves alone.
bool IsSingleDocumentCommand(int code) {
  // Codes in the gaps, such as 16 to 19, 40 and 42, still reach the base class while two documents
  // are shown.
  return (code >= 7 && code <= 15) || (code >= 20 && code <= 39) || code == 41 || (code >= 43 && code <= 48) ||
         code == 51 || (code >= 59 && code <= 67);
}

}  // namespace

bool ZODCompareController::IsTwoDocumentMode() const {
  const ZODView* view = GetView();
  return view != nullptr && view->GetCompareMode() != ZODCompareView::kPrimaryOnly &&
         view->GetCompareMode() != ZODCompareView::kCompareOnly;
}

int ZODCompareController::FindInForm(const char16_t* prefix, const DLString& text, const SearchOptions& options,
                                     std::vector<HitRecord>& results) {
  if (!IsTwoDocumentMode()) return ZODRedlineableController::FindInForm(prefix, text, options, results);
  // Hits left from an earlier search must not remain beside an answer of nothing found.
  results.clear();
  return kSearchNothingAnywhere;
}

int ZODCompareController::MapSideBySidePointer(int x) {
  const ZODView* view = GetView();
  if (view == nullptr || !ZODCompareView::IsSideBySideMode(view->GetCompareMode()) ||
      GetMouseTool() == kToolCopyRegion)
    return x;
  const int split = view->GetSplitPosition();
  // The half is chosen only while the left button is up. With the split at 400, a press at 450
  // acts at 50, and dragging on to 390 gives -10 rather than a jump to 390.
  if (!leftButtonHeld_) pointerInRightHalf_ = x > split;
  return pointerInRightHalf_ ? x - split : x;
}

void ZODCompareController::OnLButtonDown(int x, int y) {
  // The position is mapped before the flag is set, so the press itself still chooses the half.
  ZODRedlineableController::OnLButtonDown(MapSideBySidePointer(x), y);
  leftButtonHeld_ = true;
}

void ZODCompareController::OnLButtonUp(int x, int y) {
  // Mapped while the flag is still set, so the release uses the same half as the press.
  ZODRedlineableController::OnLButtonUp(MapSideBySidePointer(x), y);
  leftButtonHeld_ = false;
}

void ZODCompareController::SetMouseTool(int id) {
  const bool anyMode = IsCompareTool(id) || id < kFirstToolId || id > kLastToolId;
  // Without a view the tools are restricted as if two documents were shown, although
  // IsTwoDocumentMode answers false then.
  if (anyMode || (GetView() != nullptr && !IsTwoDocumentMode())) return ZODRedlineableController::SetMouseTool(id);
  // Any other refused tool is dropped without notice, and the current tool stays.
  if (id == kToolSelect) ZODRedlineableController::SetMouseTool(kToolPan);
}

void ZODCompareController::RestrictToolForCompare() {
  const int id = GetMouseTool();
  if (id >= kFirstToolId && id <= kLastToolId && !IsCompareTool(id)) SetMouseTool(kToolPan);
}

void ZODCompareController::GetCommandState(int code, int& enabled, int& active) const {
  // Returns with both values untouched, also when there is no view.
  if (IsSingleDocumentCommand(code) && (GetView() == nullptr || IsTwoDocumentMode())) return;
  ZODRedlineableController::GetCommandState(code, enabled, active);
}

void ZODCompareController::SetCompareMode(int mode) {
  ZODView* view = GetView();
  if (view == nullptr || view->GetCompareMode() == mode) return;
  view->SetCompareMode(mode);
  // Going back to a single document does not bring back the tool that gave way here.
  if (mode != ZODCompareView::kPrimaryOnly && mode != ZODCompareView::kCompareOnly) RestrictToolForCompare();
}

int ZODCompareController::GetCompareMode() const {
  return GetView() != nullptr ? GetView()->GetCompareMode() : ZODCompareView::kPrimaryOnly;
}

void ZODCompareController::AlignByPoints(const DLPoint* points, int count) {
  if (ZODView* view = GetView()) view->AlignByPoints(points, count);
}

// IsTwoDocumentMode is false without a view, so GetView() is not null after the check; with one
// document shown a nudge does nothing.
#define OXU_COMPARE_NUDGE(Operation)                                   \
  void ZODCompareController::Operation() {                             \
    if (IsTwoDocumentMode()) GetView()->Operation();                   \
  }
OXU_COMPARE_NUDGE(NudgeUp)
OXU_COMPARE_NUDGE(NudgeDown)
OXU_COMPARE_NUDGE(NudgeLeft)
OXU_COMPARE_NUDGE(NudgeRight)
OXU_COMPARE_NUDGE(NudgeShrink)
OXU_COMPARE_NUDGE(NudgeGrow)
#undef OXU_COMPARE_NUDGE

}  // namespace OXU
