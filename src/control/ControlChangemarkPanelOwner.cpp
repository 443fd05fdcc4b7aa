// The changemark panel's dialogs ask what the control's other markup dialogs ask, answered by
// the containers' owner; the rest comes from the open document and the control's members.
#include "control/ControlChangemarkPanelOwner.h"

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "markup/model/IRedlineableDocument.h"
#include "ui/markup/CChangemarkPanel.h"

namespace OXU {

// A member of the panel owner, defined here beside the owner it hands over. The container owner
// goes in twice because it fills two of the panel's constructor parameters. The panel gets plain
// pointers to members of the control, so they are good only while the control lives.
std::unique_ptr<COXDialogBar> ControlPanelOwner::CreateChangemarkPanel(HWND parent) {
  return std::make_unique<CChangemarkPanel>(parent, &control_.containerOwner, &control_.changemarkPanelOwner,
                                            &control_.containerOwner);
}

HWND ControlChangemarkPanelOwner::GetOwnerWindow() const { return control_.containerOwner.GetOwnerWindow(); }

CUICustomizationManager* ControlChangemarkPanelOwner::GetCustomizationManager() const {
  return control_.containerOwner.GetCustomizationManager();
}

int32_t ControlChangemarkPanelOwner::GetCurrentMouseTool() const { return control_.containerOwner.GetCurrentMouseTool(); }

bool ControlChangemarkPanelOwner::IsReady() const { return control_.containerOwner.IsReady(); }

void ControlChangemarkPanelOwner::SetFocusWindow(HWND window) { control_.containerOwner.SetFocusWindow(window); }

bool ControlChangemarkPanelOwner::HasParameters() const { return control_.containerOwner.HasParameters(); }

bool ControlChangemarkPanelOwner::AllowsStatusDialog() const { return control_.containerOwner.AllowsStatusDialog(); }

bool ControlChangemarkPanelOwner::AllowsStatusCancel() const { return control_.containerOwner.AllowsStatusCancel(); }

void ControlChangemarkPanelOwner::SetOperationContainer(COX2DControlContainer* container, bool cancellable) {
  control_.containerOwner.SetOperationContainer(container, cancellable);
}

void ControlChangemarkPanelOwner::DisplayHelpTopic(int topic) { control_.containerOwner.DisplayHelpTopic(topic); }

bool ControlChangemarkPanelOwner::IsRecordingSessionScript() const {
  return control_.containerOwner.IsRecordingSessionScript();
}

DLString ControlChangemarkPanelOwner::GetSelectedText() const { return control_.containerOwner.GetSelectedText(); }

const ChangemarkManager* ControlChangemarkPanelOwner::GetChangemarkTypes() const {
  return control_.containerOwner.GetChangemarkTypes();
}

bool ControlChangemarkPanelOwner::RequestChangemarkText(DLString& text) {
  return control_.containerOwner.RequestChangemarkText(text);
}

// Needs both an open document and the triad manager, and answers null otherwise. The pointer
// refers to the app the manager hands out, so callers ask again rather than keep it across a
// change of document.
CRedlineableDisplayListApp* ControlChangemarkPanelOwner::GetChangemarkApp() {
  return control_.documentOpen && control_.triadManager ? &control_.triadManager->GetApp() : nullptr;
}

// The open document is tested before the markup owner is asked, so a caller gets null without one,
// whatever the markup owner would answer.
IRedlineableController* ControlChangemarkPanelOwner::GetChangemarkController() {
  return control_.documentOpen ? control_.markupOwner.GetMarkupController() : nullptr;
}

ZODDocument* ControlChangemarkPanelOwner::GetChangemarkDocument() { return control_.markupOwner.GetBaseDocument(); }

// The markups are reached through the markup host; with no host there is no manager to ask, and
// the caller must cope with null.
ZODRedlineElementManager* ControlChangemarkPanelOwner::GetChangemarkMarkups() {
  IRedlineableDocument* host = control_.markupOwner.GetMarkupHost();
  return host != nullptr ? host->GetPositionOrderManager() : nullptr;
}

bool ControlChangemarkPanelOwner::IsMarkupEditLoaded() {
  LONG loaded = 0;
  // The result code is not looked at: the value starts at 0, so a getter that writes nothing reads
  // as no edit markup loaded.
  control_.get_MarkupEditLoaded(&loaded);
  return loaded != 0;
}

void ControlChangemarkPanelOwner::StartNewMarkup() { control_.markupOwner.RunNewMarkupCommand(); }

void ControlChangemarkPanelOwner::SetControlParameter(const DLString& name, const DLString& value) {
  control_.markupOwner.SetControlParameter(name, value);
}

DLString ControlChangemarkPanelOwner::GetDateFormat() { return control_.GetDateFormat(); }

// These are client coordinates, so left and top are 0 while right and bottom carry the size: an
// 800 by 600 client area gives 0, 0, 800, 600. Without a window or its handle the rectangle stays
// all zero, which a caller can take as no area.
RECT ControlChangemarkPanelOwner::GetDocumentArea() {
  RECT area{};
  CDocumentDrawingWnd* window = control_.GetDocumentDrawingWindow();
  if (window != nullptr && window->GetHwnd() != nullptr) GetClientRect(window->GetHwnd(), &area);
  return area;
}

// Asked at every refresh of the panel, so a refusal leaves no error with the control.
bool ControlChangemarkPanelOwner::MayCopyDocument() {
  // Without rights information copying is allowed. The null test has to stay first, since the
  // second half reads the document's own copy flag through the same pointer.
  return !control_.rightsInfo ||
         control_.HostGrantsRight(kSCFRightCopyToClipboard, control_.rightsInfo->Local().copyText);
}

}  // namespace OXU
