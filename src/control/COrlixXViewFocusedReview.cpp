// The focused review: the document read through a band, in a modal window of its own (see
// CFocusViewDlg), while the control's own view waits.
#include "control/CFocusViewDlg.h"
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

void COrlixXView::CreateFocusViewDialog() { focusDialog = std::make_unique<CFocusViewDlg>(*this); }

HRESULT COrlixXView::ShowFocusedReview() {
  // A review already running keeps its window; a second one would hand the control's view
  // back while the first still shows the document.
  if (focusMode || !documentOpen || !focusDialog || !triadManager || triadManager->GetView() == nullptr) return S_OK;
  focusMode = true;
  focusDialog->SetFocusSize(focusedReviewOption);
  focusDialog->DoModal(Window());
  focusedReviewOption = focusDialog->GetFocusSize();
  focusMode = false;
  triadManager->GetView()->ApplyRenderSettings();
  RedrawDocumentWindow();
  return S_OK;
}

}  // namespace OXU
