// The compare view members: the mode in which the document and the compare document are shown,
// the overlay's mixture, the manual alignment, and what the comparison holds.
#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "ui/tasks/ZODCompareCtrl.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "ui/shell/CPanelContainerCtrl.h"

namespace OXU {
namespace {

constexpr int kCompareCommand = 143;
constexpr int kTextCompareCommand = 283;
constexpr int kFirstMode = 1;
constexpr int kLastMode = 10;
constexpr int kMixturePercentMax = 100;

}  // namespace

bool COrlixXView::IsCompareViewShown() {
  return documentOpen && triadManager && triadManager->GetController() != nullptr && IsCompareActive();
}

HRESULT COrlixXView::get_CompareViewMode(SHORT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  if (!IsCompareViewShown()) *result = ZODCompareView::kPrimaryOnly;
  else if (textCompareShown) *result = ZODCompareView::kTextCompare;
  else *result = static_cast<SHORT>(triadManager->GetController()->GetCompareMode());
  return S_OK;
}

HRESULT COrlixXView::put_CompareViewMode(SHORT value) {
  const int mode = value;
  if (!IsCompareViewShown() || triadManager->GetCurrentDocument() == nullptr || mode < kFirstMode ||
      mode > kLastMode || !IsCommandAvailable(kCompareCommand))
    return S_OK;
  int shown = mode;
  int recorded = mode;
  const bool textCompareAllowed = textCompare && IsCommandAvailable(kTextCompareCommand);
  if (mode != ZODCompareView::kTextCompare || !textCompareAllowed) ShowTextCompare(false);
  if (mode == ZODCompareView::kTextCompare) {
    if (!textCompareAllowed) {
      // Text compare not allowed, or without its panes: the view shows the differences, and the
      // mode asked for is what the control records.
      shown = ZODCompareView::kOverlayDifferences;
    } else if (textCompare->EnsureCompared()) {
      // The panes show the texts; the view above them shows one document at a time.
      shown = ZODCompareView::kPrimaryOnly;
    } else {
      shown = recorded = ZODCompareView::kOverlayDifferences;
    }
  }
  triadManager->GetController()->SetCompareMode(shown);
  SetCompareViewMode(recorded);
  if (mode == ZODCompareView::kTextCompare && shown == ZODCompareView::kPrimaryOnly) ShowTextCompare(true);
  if (initialised) InvalidateRect(Window(), nullptr, TRUE);
  return S_OK;
}

void COrlixXView::SetCompareViewMode(int mode) {
  if (!documentOpen) return;
  triadManager->compareViewMode = mode;
  triadManager->compareIsCurrent = mode == ZODCompareView::kCompareOnly;
  RefreshCompareBar();
  // The thumbnail panel shows the strip of the new mode, however the mode was chosen.
  if (panelContainer) panelContainer->Refresh();
}

void COrlixXView::ShowCompareDocument() {
  if (!documentOpen || !IsCompareActive()) return;
  triadManager->GetController()->SetMouseTool(ZODController::kToolPan);
  compareShown = true;
  const int mode = parameters ? parameters->GetValue(kKeyCompareViewMode).number : 0;
  put_CompareViewMode(static_cast<SHORT>(mode >= kFirstMode && mode <= kLastMode ? mode
                                                                                 : ZODCompareView::kOverlayDifferences));
  if (initialised) InvalidateRect(Window(), nullptr, TRUE);
}

HRESULT COrlixXView::get_CompareViewMixtureLevel(SHORT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = -1;
  if (!IsCompareViewShown()) return S_OK;
  const float level = triadManager->GetView()->GetMixtureLevel();
  if (level >= 0.0f && level <= 1.0f) *result = static_cast<SHORT>(level * 100.0f + 0.5f);
  return S_OK;
}

HRESULT COrlixXView::put_CompareViewMixtureLevel(SHORT value) {
  if (!IsCompareViewShown() || value < 0 || value > kMixturePercentMax) return S_OK;
  triadManager->GetView()->SetMixtureLevel(static_cast<float>(value) / 100.0f);
  return S_OK;
}

HRESULT COrlixXView::ClearCompareAlignment() {
  if (IsCompareViewShown()) triadManager->GetView()->ResetAlignment();
  return S_OK;
}

HRESULT COrlixXView::get_CompareViewHasBeenAligned(LONG* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = IsCompareViewShown() && !triadManager->GetView()->IsAlignmentIdentity() ? 1 : 0;
  return S_OK;
}

HRESULT COrlixXView::get_CompareViewAttached(LONG* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = IsCompareViewShown() ? 1 : 0;
  return S_OK;
}

HRESULT COrlixXView::get_CompareTotalPages(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  CDLOXElaborateDocument* compare = triadManager ? triadManager->GetCompareDocument() : nullptr;
  *result = IsCompareViewShown() && compare != nullptr ? compare->GetPageCount() : 0;
  return S_OK;
}

HRESULT COrlixXView::get_CompareCurrentPageNumber(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = IsCompareViewShown() ? triadManager->GetView()->GetComparePage() + 1 : 0;
  return S_OK;
}

}  // namespace OXU
