#include "control/ControlTextCompareOwner.h"

#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "control/KeystrokeHandler.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

int ControlTextCompareOwner::GetRecordedCompareViewMode() {
  SHORT mode = 0;
  control_.get_CompareViewMode(&mode);
  return mode;
}

ZODCompareView* ControlTextCompareOwner::GetCompareView() {
  return control_.triadManager ? control_.triadManager->GetView() : nullptr;
}

ZODCompareController* ControlTextCompareOwner::GetCompareController() {
  return control_.triadManager ? control_.triadManager->GetController() : nullptr;
}

const CCompareOptions* ControlTextCompareOwner::GetCompareOptions() {
  return control_.parameters ? &control_.parameters->GetCompareOptions() : nullptr;
}

void ControlTextCompareOwner::SetActiveDocument(int side) {
  // The page members and the document commands address the side's document.
  if (control_.triadManager) control_.triadManager->compareIsCurrent = side == 2;
}

void ControlTextCompareOwner::OnActiveSideChanged() {
  if (control_.textCompareBar && control_.textCompareBar->GetWindow())
    InvalidateRect(control_.textCompareBar->GetWindow(), nullptr, FALSE);
}

void ControlTextCompareOwner::HandleKeystroke(UINT message, WPARAM key) {
  if (control_.keystrokes) control_.keystrokes->HandleKey(message, key);
}

HCURSOR ControlTextCompareOwner::GetToolCursor() { return LoadCursorW(nullptr, IDC_SIZEALL); }

int ControlTextCompareOwner::GetTextCompareSplit() { return control_.GetTextCompareSplit(); }

void ControlTextCompareOwner::SetTextCompareSplit(int split) { control_.SetTextCompareSplit(split); }

void ControlTextCompareOwner::DragTextCompareSplit(int screenY) { control_.DragTextCompareSplit(screenY); }

bool ControlTextCompareOwner::IsTextCompareShown() { return control_.textCompareShown; }

int ControlTextCompareOwner::GetActiveSide() {
  return control_.textCompare ? control_.textCompare->GetActiveSide() : 0;
}

COLORREF ControlTextCompareOwner::GetTextColor() {
  return control_.textCompare ? control_.textCompare->textColor : RGB(0, 0, 0);
}

}  // namespace OXU
