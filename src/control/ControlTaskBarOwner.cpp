/*
 * Answers the task bar's questions and runs its commands on the control it refers to. Yes-or-no
 * questions about markups, stamps and the file mostly go through the automation getters, by way of
 * Answered; commands go to the automation interface, to the control itself, or to its parameters,
 * markup manager and file services. Those services are tested at each call, and a missing one
 * gives false, empty text, E_FAIL, S_FALSE or no action. The tasks that need a side panel display
 * it before they work with it.
 */
#include "control/ControlTaskBarOwner.h"

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "platform/com/Bstr.h"
#include "ui/markup/CChangemarkPanel.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CPanelContainerCtrl.h"

namespace OXU {
namespace {

// The conversion to the interface makes calls through it resolve in IOrlixClientXView_1, so a
// declaration of the same name in the control class cannot hide the member meant.
IOrlixClientXView_1& Automation(COrlixXView& control) { return control; }

// The getter is passed as a pointer to member and called through the interface. A failed call
// counts as no, and any non-zero value as yes, so 1 and -1 both give true. Because value starts at
// 0, a getter that succeeds without writing also reads as no.
bool Answered(HRESULT (IOrlixClientXView_1::*getter)(LONG*), COrlixXView& control) {
  LONG value = 0;
  return SUCCEEDED((Automation(control).*getter)(&value)) && value != 0;
}

// Pointer and length are passed together, so no terminator is searched for. Callers use the result
// as a temporary: it lives until the end of the whole call expression, long enough for Get() as an
// argument, but the pointer must not be stored.
com::Bstr ToBstr(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

}  // namespace

bool ControlTaskBarOwner::IsDocumentLoaded() const { return control_.documentOpen; }

bool ControlTaskBarOwner::IsMarkupEditLoaded() const {
  return Answered(&IOrlixClientXView_1::get_MarkupEditLoaded, control_);
}

bool ControlTaskBarOwner::IsStampTemplateLoaded() const {
  return Answered(&IOrlixClientXView_1::get_MarkupStampTemplateLoaded, control_);
}

bool ControlTaskBarOwner::IsDisplayListFile() const { return Answered(&IOrlixClientXView_1::get_FileIsQIV, control_); }

bool ControlTaskBarOwner::IsFileMarkupEnabled() const {
  return Answered(&IOrlixClientXView_1::get_KLMarkupEnabled, control_);
}

bool ControlTaskBarOwner::IsFileMeasurementEnabled() const {
  return Answered(&IOrlixClientXView_1::get_KLMeasurementEnabled, control_);
}

bool ControlTaskBarOwner::CanDownloadOriginal() const {
  return control_.parameters && control_.parameters->CanDownloadOriginal();
}

// False stands both for a flag that is off and for a control without parameters; the caller cannot
// tell them apart.
bool ControlTaskBarOwner::GetParameterFlag(const DLString& name) const {
  return control_.parameters && control_.parameters->GetValue(name).flag;
}

DLString ControlTaskBarOwner::GetParameterText(const DLString& name) const {
  return control_.parameters ? control_.parameters->GetValue(name).text : DLString();
}

// Writing goes through the automation member, while the two getters above read the parameters
// directly.
void ControlTaskBarOwner::SetParameter(const DLString& name, const DLString& value) {
  Automation(control_).SetOrlixXParam(ToBstr(name).Get(), ToBstr(value).Get(), 0);
}

bool ControlTaskBarOwner::GetTakeoffChoice() const {
  return control_.parameters && control_.parameters->GetPersistedSettings().GetDoTakeoff();
}

// The choice is kept in the persisted settings, where GetTakeoffChoice reads it back; without
// parameters nothing is kept and that getter answers false.
void ControlTaskBarOwner::SetTakeoffChoice(bool takeoff) {
  if (control_.parameters) control_.parameters->GetPersistedSettings().SetDoTakeoff(takeoff);
}

bool ControlTaskBarOwner::IsCommandAvailable(int32_t command) const { return control_.IsCommandAvailable(command); }
void ControlTaskBarOwner::SetMouseTool(int tool) { control_.SetMouseTool(tool); }
void ControlTaskBarOwner::RunMarkupCommand(int32_t command) { control_.RunMarkupCommand(command); }
void ControlTaskBarOwner::OpenMarkupEdit() { control_.OpenMarkupEditCommand(); }
void ControlTaskBarOwner::SaveMarkupAs() { control_.SaveMarkupAs(false); }
void ControlTaskBarOwner::SaveMarkupAsDxf() { control_.SaveMarkupAsDxfCommand(); }
void ControlTaskBarOwner::OpenStampTemplate() { control_.OpenStampTemplateCommand(); }
void ControlTaskBarOwner::SaveStampTemplateAs() { control_.SaveStampTemplateAs(false); }
void ControlTaskBarOwner::OpenMarkupReview() { control_.OpenMarkupReviewCommand(); }
void ControlTaskBarOwner::CloseMarkupReview() { Automation(control_).CloseMarkupReview(-1); }
int ControlTaskBarOwner::GetOpenMarkupCount() { return control_.GetOpenMarkupCount(); }

void ControlTaskBarOwner::ConsolidateMarkups() {
  if (control_.markupManager) control_.markupManager->ConsolidateMarkups(true);
}

// The results of this group are returned unchanged, so the task bar sees the same HRESULT as the
// member called.
HRESULT ControlTaskBarOwner::ShowPrintCtrl() { return Automation(control_).ShowPrintCtrl(); }
HRESULT ControlTaskBarOwner::EditPrintBanners() { return Automation(control_).EditIsoBanners(1); }
HRESULT ControlTaskBarOwner::ShowMeasurementSettings() { return Automation(control_).ShowMeasurementSettings(); }
HRESULT ControlTaskBarOwner::PublishPdf() { return control_.PublishPdfCommand(); }
HRESULT ControlTaskBarOwner::PublishTiff() { return control_.PublishTiffCommand(); }
HRESULT ControlTaskBarOwner::PublishCsf() { return control_.PublishCsfCommand(); }
void ControlTaskBarOwner::SaveViewAs() { control_.SaveViewAsCommand(); }

HRESULT ControlTaskBarOwner::SetExportParam(int32_t kind, const DLString& name, const DLString& value) {
  return Automation(control_).SetExportParam(kind, ToBstr(name).Get(), ToBstr(value).Get());
}

// S_OK says that the request was handed on, not that a file has arrived; E_FAIL means there are no
// parameters to hand it to.
HRESULT ControlTaskBarOwner::DownloadOriginal() {
  if (!control_.parameters) return E_FAIL;
  control_.parameters->DownloadOriginal();
  return S_OK;
}

HRESULT ControlTaskBarOwner::SignAll() { return Automation(control_).SignAll(); }

HRESULT ControlTaskBarOwner::EditSignatureItems() {
  if (!control_.markupManager) return E_FAIL;
  control_.markupManager->GetSignatureStrings().EditSignatureStrings(0);
  return S_OK;
}

// S_FALSE covers both missing file services and a browse that gave no path. It is a success code,
// so a caller testing with FAILED does not take a cancelled dialog for an error. Otherwise the
// result is that of RedactFromScript.
HRESULT ControlTaskBarOwner::RunRedactionScript() {
  DLString path;
  if (!control_.fileIO || !control_.fileIO->BrowseRedactionScript(path, true, control_.Window())) return S_FALSE;
  return Automation(control_).RedactFromScript(ToBstr(path).Get(), nullptr);
}

void ControlTaskBarOwner::ShowPanels() { control_.ShowPanelContainer(true); }

// The container and the search and review panel are displayed before the item is selected in it.
// Only the selection decides the result: S_OK when it succeeds, E_FAIL when it does not.
HRESULT ControlTaskBarOwner::ShowVerifyPanel(int kind) {
  ShowPanels();
  Automation(control_).put_DisplaySearchAndReviewPanel(1);
  return control_.SelectVerifyPanelItem(kind) ? S_OK : E_FAIL;
}

HRESULT ControlTaskBarOwner::ShowFocusedReview() { return Automation(control_).ShowFocusedReview(); }

// The container is shown first, then the takeoff panel in it; the result is that of the second
// step alone.
HRESULT ControlTaskBarOwner::ShowTakeoffPanel() {
  ShowPanels();
  return Automation(control_).SetDisplayPanel(CPanelContainerCtrl::kTakeoff, 1);
}

// The changemark panel opens, then reviewing starts at its first changemark or steps through
// its list with wrap-around, the document following.
HRESULT ControlTaskBarOwner::StepChangemarks(ChangemarkStep step) {
  Automation(control_).SetDisplayPanel(CPanelContainerCtrl::kChangemarks, 1);
  // The panel is fetched only after the display call, and the null test covers a control that
  // still has none, so no step runs without a panel.
  CChangemarkPanel* panel = control_.GetChangemarkPanel();
  if (panel == nullptr) return E_FAIL;
  switch (step) {
    case ChangemarkStep::kReview: panel->GoToListItem(0); break;
    case ChangemarkStep::kNext: panel->GoToNext(); break;
    case ChangemarkStep::kPrevious: panel->GoToPrevious(); break;
  }
  return S_OK;
}

// Open and Add go to the integration that keeps the bookmarks; Delete goes through the file
// services, which hand it on only while the integration routes the document.
HRESULT ControlTaskBarOwner::RunExternalBookmark(ExternalBookmark action) {
  ZODFileIO* files = control_.fileIO.get();
  if (files == nullptr) return S_FALSE;
  // Delete needs the file services alone and returns before the integration manager is fetched.
  // With file services but no manager, Delete therefore answers S_OK, while Open and Add answer
  // S_FALSE.
  if (action == ExternalBookmark::kDelete) {
    files->DeleteIntegrationBookmark();
    return S_OK;
  }
  ZODIntegrationManager* integration = files->GetIntegrationManager();
  if (integration == nullptr) return S_FALSE;
  // Delete has already returned, so whatever is not Open adds a bookmark; a new action in the
  // enumeration needs its own branch before this one.
  if (action == ExternalBookmark::kOpen) {
    integration->OpenBookmark();
  } else {
    integration->AddBookmark();
  }
  return S_OK;
}

void ControlTaskBarOwner::FireButtonPressed(int32_t buttonId) { control_.viewEvents.Fire_NotifyButtonPressed(buttonId); }

}  // namespace OXU
