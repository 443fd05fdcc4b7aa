// Copying to the clipboard: the selection (text, or the selected markups) and the current
// page's whole text. The host hears BeforeCopy first and may stop the copy by lowering its
// Continue answer below 1; AfterCopy follows only a copy that ran.
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

constexpr int kCopySelectionCommand = 100;
constexpr int kCopyPageTextCommand = 206;
// The controller's codes for the two copies.
constexpr int kCopySelectionCode = 5;
constexpr int kCopyPageTextCode = 7;

}  // namespace

void COrlixXView::RunCopy(int command, int controllerCode) {
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (controller == nullptr || triadManager->GetView() == nullptr || !IsCommandAvailable(command)) return;
  LONG proceed = 1;
  viewEvents.Fire_BeforeCopy(&proceed);
  if (proceed < 1) return;
  controller->ZoomCommand(controllerCode);
  viewEvents.Fire_AfterCopy();
}

void COrlixXView::Copy() { RunCopy(kCopySelectionCommand, kCopySelectionCode); }

void COrlixXView::CopyPageText() { RunCopy(kCopyPageTextCommand, kCopyPageTextCode); }

HRESULT COrlixXView::CopySelection() {
  if (OpenDocumentController() != nullptr) Copy();
  return S_OK;
}

HRESULT COrlixXView::CopyPageTextToClipboard() {
  if (OpenDocumentController() != nullptr) CopyPageText();
  return S_OK;
}

}  // namespace OXU
