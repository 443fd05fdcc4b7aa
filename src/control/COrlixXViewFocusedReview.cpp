// The focused review: the document read through a band, in a modal window of its own (see
// CFocusViewDlg), while the control's own view waits.
#include "control/CFocusViewDlg.h"
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CThumbnailPanel.h"

namespace OXU {

void COrlixXView::CreateFocusViewDialog() {
  // The review of the document before may still be running (its document went while it ran):
  // it is let go once its window has closed.
  if (focusMode) endedFocusDialog = std::move(focusDialog);
  focusDialog = std::make_unique<CFocusViewDlg>(*this);
}

void COrlixXView::EndFocusedReview() {
  if (focusMode && focusDialog) focusDialog->EndRun();
}

HRESULT COrlixXView::ShowFocusedReview() {
  ShowFocusViewDialog();
  return S_OK;
}

void COrlixXView::ShowFocusViewDialog() {
  // A review already running keeps its window; a second one would hand the control's view
  // back while the first still shows the document.
  if (focusMode || !documentOpen || !focusDialog || !triadManager || triadManager->GetView() == nullptr) return;
  focusMode = true;
  CFocusViewDlg& review = *focusDialog;
  review.SetFocusSize(focusedReviewOption);
  review.DoModal(Window());
  focusedReviewOption = review.GetFocusSize();
  focusMode = false;
  endedFocusDialog.reset();
  if (triadManager->GetView() != nullptr) triadManager->GetView()->ApplyRenderSettings();
  // The review took the engine's markup events for itself: what was redacted in it reaches the
  // thumbnails now.
  if (CThumbnailPanel* thumbnails = panelContainer ? panelContainer->GetThumbnailPanel() : nullptr)
    thumbnails->MarkAllThumbnailsDirty();
  RedrawDocumentWindow();
  UpdateControlVisibility();
}

}  // namespace OXU
