/*
 * Serves the text compare container and its resize bar from the control. Views, controllers,
 * documents and options are looked up at each call, with null, 0 or false while the service behind
 * them is absent. The active side travels two ways: SetActiveDocument records it in the triad
 * manager for the page and document commands, while GetActiveSide reads it from the container.
 * OnActiveSideChanged then has the bar repainted.
 */
#include "control/ControlTextCompareOwner.h"

#include <ctime>

#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "control/KeystrokeHandler.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/ZODFileIO.h"
#include "platform/com/Bstr.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

// The result of the getter is not looked at; mode starts at 0, so a call that writes nothing gives
// 0.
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

// The address is that of the options the parameters hold, so it must not be used after the
// parameters are gone.
const CCompareOptions* ControlTextCompareOwner::GetCompareOptions() {
  return control_.parameters ? &control_.parameters->GetCompareOptions() : nullptr;
}

// Side 2 selects the compare document and any other value the first one: 1 gives false, and so
// does 0.
void ControlTextCompareOwner::SetActiveDocument(int side) {
  // The page members and the document commands address the side's document.
  if (control_.triadManager) control_.triadManager->compareIsCurrent = side == 2;
}

void ControlTextCompareOwner::OnActiveSideChanged() {
  // The window is tested because Win32 takes a null handle in InvalidateRect to mean all windows.
  // The call only marks the whole bar for a later paint, without erasing its background.
  if (control_.textCompareBar && control_.textCompareBar->GetWindow())
    InvalidateRect(control_.textCompareBar->GetWindow(), nullptr, FALSE);
}

void ControlTextCompareOwner::HandleKeystroke(UINT message, WPARAM key) {
  if (control_.keystrokes) control_.keystrokes->HandleKey(message, key);
}

// A null instance loads the system's own shared cursor, which the caller must not destroy.
HCURSOR ControlTextCompareOwner::GetToolCursor() { return LoadCursorW(nullptr, IDC_SIZEALL); }

CDisplayListApp* ControlTextCompareOwner::GetApplication() {
  return control_.triadManager ? &control_.triadManager->GetApp() : nullptr;
}

DLString ControlTextCompareOwner::FormatNow() {
  DLString now;
  control_.FormatTime(static_cast<int64_t>(std::time(nullptr)), now, false);
  return now;
}

bool ControlTextCompareOwner::GetReportDocumentNames(DLString& first, DLString& second) {
  CDLOXElaborateDocument* document = control_.triadManager ? control_.triadManager->GetDocument() : nullptr;
  CDLOXElaborateDocument* compare = control_.triadManager ? control_.triadManager->GetCompareDocument() : nullptr;
  // Both documents are tested before the outputs are touched, so on false the caller's strings
  // keep what they held. True promises only that both documents exist; either name may still be
  // empty.
  if (document == nullptr || compare == nullptr) return false;
  // The names the integration shows for the two files; empty outside an integration.
  first = DLString();
  second = DLString();
  if (control_.fileIO) {
    control_.fileIO->QueryIntegrationDocument(first, document->GetSourcePath());
    control_.fileIO->QueryIntegrationDocument(second, compare->GetSourcePath());
  }
  return true;
}

bool ControlTextCompareOwner::IsCommandAvailable(int32_t command) { return control_.IsCommandAvailable(command); }

bool ControlTextCompareOwner::PromptReportFile(DLString& path) {
  return control_.fileIO && control_.fileIO->BrowseTextCompareReport(path);
}

void ControlTextCompareOwner::ExportTextCompareReport(const DLString& path) {
  // Both strings are named locals so that they stay alive throughout the export call.
  const com::Bstr file(std::u16string_view(path.GetData(), static_cast<size_t>(path.GetLength())));
  const com::Bstr description(u"");
  static_cast<IOrlixClientXView_1&>(control_).ExportTextCompareReport(file.Get(), description.Get());
}

int ControlTextCompareOwner::GetTextCompareSplit() { return control_.GetTextCompareSplit(); }

void ControlTextCompareOwner::SetTextCompareSplit(int split) { control_.SetTextCompareSplit(split); }

void ControlTextCompareOwner::DragTextCompareSplit(int screenY) { control_.DragTextCompareSplit(screenY); }

bool ControlTextCompareOwner::IsTextCompareShown() { return control_.textCompareShown; }

// 0 means there is no text compare container, so callers must allow for it besides the real sides.
int ControlTextCompareOwner::GetActiveSide() {
  return control_.textCompare ? control_.textCompare->GetActiveSide() : 0;
}

// Black stands in while there is no container to take the colour from.
COLORREF ControlTextCompareOwner::GetTextColor() {
  return control_.textCompare ? control_.textCompare->textColor : RGB(0, 0, 0);
}

}  // namespace OXU
