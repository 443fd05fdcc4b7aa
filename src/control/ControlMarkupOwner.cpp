/*
 * Connects the markup side to the control through two adapters that hold nothing but a reference
 * to it. A request takes one of three paths: straight to a member of the control or its services,
 * through the automation interface a host would use, or out to the host as an event. Questions
 * about the document go through OpenDocument, so without one they end in null or false. Where the
 * host may decide something, an answer object travels with the event and is read back once the
 * event returns.
 */
#include "control/ControlMarkupOwner.h"

#include "control/COrlixXView.h"
#include "control/MouseToolCommands.h"
#include "ui/markup/MarkupTools.h"
#include "control/automation/COxAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CYesNoOrCancelDlg.h"
#include "ui/tasks/CMeasurementPanel.h"
#include "ui/tasks/CTakeoffbarCtrl.h"

namespace OXU {

namespace {

// A result other than null also proves that triadManager is set, which GetMarkupView relies on
// when it dereferences the manager without a test of its own.
CDLOXElaborateDocument* OpenDocument(COrlixXView& control) {
  return control.documentOpen && control.triadManager ? control.triadManager->GetCurrentDocument() : nullptr;
}

// Hands over the stored length with the characters, so the text's end is not searched for by its
// terminator.
com::Bstr ToBstr(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

}  // namespace

// --- The container owner ---

HWND ControlContainerOwner::GetOwnerWindow() const { return control_.Window(); }

CUICustomizationManager* ControlContainerOwner::GetCustomizationManager() const { return control_.customization.get(); }

// The tool starts at 0, so that is what the caller gets if the getter writes nothing; its result
// code is not looked at.
int32_t ControlContainerOwner::GetCurrentMouseTool() const {
  SHORT tool = 0;
  static_cast<IOrlixClientXView_1&>(control_).get_MouseTool(&tool);
  return tool;
}

// The bars hold back their widgets until the host's parameters have customised them; a host that
// opens a document without ever giving parameters has nothing left to apply, so its bars show
// their widgets from the first paint after the open (not only once the pointer has passed).
bool ControlContainerOwner::IsReady() const { return control_.ready || control_.documentOpen; }

void ControlContainerOwner::SetFocusWindow(HWND window) { control_.RememberFocus(window); }

// A container marks the start of a run and null marks its end. The two kinds of run are tracked
// separately, so a page load that starts or ends during a search leaves the search's container and
// its cancelled mark alone.
void ControlContainerOwner::SetOperationContainer(COX2DControlContainer* container, bool cancellable) {
  // A cancellable run is a text search; a plain one loads pages.
  if (cancellable) {
    // The ending container must be asked before its pointer is overwritten below. The mark becomes
    // true only when a run ends that was cancelled: starting a run sets it to false, ending it
    // after a cancel sets it to true, and a second null in a row sets it to false again, as no
    // container is left to ask.
    const COX2DControlContainer* ending = control_.textSearchStatus;
    control_.statusRunCancelled = container == nullptr && ending != nullptr && ending->WasOperationCancelled();
    control_.textSearchStatus = container;
  } else {
    control_.pageLoadStatus = container;
  }
}

bool ControlContainerOwner::HasParameters() const { return control_.parameters != nullptr; }

// Without parameters the dialog is refused, and so is its cancel button in the next method: the
// host has to grant both explicitly.
bool ControlContainerOwner::AllowsStatusDialog() const {
  return control_.parameters && control_.parameters->GetValue(DLString(u"allowpageloadstatusdialog")).flag;
}

bool ControlContainerOwner::AllowsStatusCancel() const {
  return control_.parameters && control_.parameters->GetValue(DLString(u"allowpageloadstatuscancel")).flag;
}

void ControlContainerOwner::DisplayHelpTopic(int topic) { control_.DisplayHelpTopic(topic); }

const ChangemarkManager* ControlContainerOwner::GetChangemarkTypes() const { return &control_.GetChangemarkManager(); }

// The host gets two objects, one for the text and one to say that it handled the request. The text
// is read only after a yes, so on false, whether from a failed creation or a host that did not
// handle it, the caller's string is left as it was.
bool ControlContainerOwner::RequestChangemarkText(DLString& text) {
  const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
  const com::ComPtr<IOxBoolAnswer> handled = NewBoolAnswer();
  if (!answer || !handled) return false;
  control_.Events().Fire_RequestChangemarkText(answer.Get(), handled.Get());
  if (!ReadAnswer(handled.Get())) return false;
  text = ReadAnswer(answer.Get());
  return true;
}

// --- The markup managers' owner ---

IRedlineableDocument* ControlMarkupOwner::GetMarkupHost() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr ? &document->GetMarkupHost() : nullptr;
}

ZODRedlineableDocument* ControlMarkupOwner::GetBaseDocument() { return OpenDocument(control_); }

// Needs only the triad manager, so the application, like the settings below, can be reached before
// a document is open; the host, view and controller cannot.
IRedlineableDisplayListApp* ControlMarkupOwner::GetMarkupApplication() {
  return control_.triadManager ? &control_.triadManager->GetApp() : nullptr;
}

// The open document is tested first, so no controller is given out between documents even if the
// control could still supply one.
IRedlineableController* ControlMarkupOwner::GetMarkupController() {
  return OpenDocument(control_) != nullptr ? control_.GetMarkupController() : nullptr;
}

ZODView* ControlMarkupOwner::GetMarkupView() {
  return OpenDocument(control_) != nullptr ? control_.triadManager->GetView() : nullptr;
}

CRedlineElement* ControlMarkupOwner::FindMarkupById(const DLString& id) {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr ? document->FindMarkupElement(id) : nullptr;
}

CSettings* ControlMarkupOwner::GetMarkupSettings() {
  return control_.triadManager ? control_.triadManager->GetApp().GetSettings() : nullptr;
}

DLString ControlMarkupOwner::GetUserName() { return control_.GetUserName(); }

// Without a triad manager no right counts as granted.
bool ControlMarkupOwner::IsRightGranted(uint32_t right) {
  return control_.triadManager && control_.triadManager->IsRightGranted(right);
}

bool ControlMarkupOwner::IsCommandAvailable(int command) { return control_.IsCommandAvailable(command); }

bool ControlMarkupOwner::IsMarkupToolActive() {
  SHORT tool = 0;
  static_cast<IOrlixClientXView_1&>(control_).get_MouseTool(&tool);
  return IsMarkupTool(tool);
}

// The automation member takes a 16-bit number, so the tool has to fit a SHORT.
void ControlMarkupOwner::PutMouseTool(int tool) {
  static_cast<IOrlixClientXView_1&>(control_).put_MouseTool(static_cast<SHORT>(tool));
}

// The panels draw the categories from the manager whatever the argument asks. The takeoff bar
// offers the tools of the current category's kind, so a category made, chosen or deleted changes
// which of its buttons can be used.
void ControlMarkupOwner::RefreshPanels(int /*argument*/) {
  if (CMeasurementPanel* takeoff = TakeoffPanelOf(control_.panelContainer.get())) takeoff->Reload();
  if (control_.panelContainer) control_.panelContainer->Refresh();
  if (control_.takeoffBar) control_.takeoffBar->Refresh();
  if (control_.infoBar) control_.infoBar->Refresh();
}

void ControlMarkupOwner::UpdateControlVisibility() { control_.UpdateControlVisibility(); }

int ControlMarkupOwner::GetCurrentPageNumber() {
  INT page = 0;
  static_cast<IOrlixClientXView_1&>(control_).get_CurrentPageNumber(&page);
  return page;
}

void ControlMarkupOwner::PutCurrentPageNumber(int page) {
  static_cast<IOrlixClientXView_1&>(control_).put_CurrentPageNumber(page);
}

// The host that asks to be told of new markups makes them itself.
void ControlMarkupOwner::RunNewMarkupCommand() {
  if (control_.requestMarkups) {
    control_.Events().Fire_RequestMarkupNew();
    return;
  }
  static_cast<IOrlixClientXView_1&>(control_).NewMarkup();
}

void ControlMarkupOwner::CloseAllMarkupReview() { static_cast<IOrlixClientXView_1&>(control_).CloseAllMarkupReview(); }

// Goes through the same member a host would call. The temporary strings live until the end of the
// full expression, so both pointers stay valid for the whole call.
void ControlMarkupOwner::SetControlParameter(const DLString& name, const DLString& value) {
  static_cast<IOrlixClientXView_1&>(control_).SetOrlixXParam(ToBstr(name).Get(), ToBstr(value).Get(), 0);
}

// The checkview list is brought up to date before the event goes out, so a host that looks at it
// from its handler finds the new markups in it. Raster, stamp and failure events leave the list
// alone. The name pointer belongs to fileName, which must stay unchanged until the event returns.
// The switch has no default: a new event value needs its own case, or the host hears nothing.
void ControlMarkupOwner::FireMarkupFileEvent(MarkupFileEvent event, const DLString& fileName) {
  // The checkviews listed are those of the markups open.
  if (event == MarkupFileEvent::kEditLoaded || event == MarkupFileEvent::kReviewLoaded) OnCheckviewsChanged();
  CProxy_IOrlixViewEvents& events = control_.Events();
  const char16_t* name = fileName.GetData();
  switch (event) {
    case MarkupFileEvent::kReviewLoaded: events.Fire_MarkupReviewLoaded(name); break;
    case MarkupFileEvent::kLoadFailure: events.Fire_MarkupLoadFailure(name); break;
    case MarkupFileEvent::kEditLoaded: events.Fire_MarkupEditLoaded(name); break;
    case MarkupFileEvent::kStampTemplateLoaded: events.Fire_MarkupStampTemplateLoadSuccess(name); break;
    case MarkupFileEvent::kStampTemplateLoadFailure: events.Fire_MarkupStampTemplateLoadFailure(name); break;
    case MarkupFileEvent::kStampTemplateSaved: events.Fire_MarkupStampTemplateSaved(name); break;
    case MarkupFileEvent::kRasterLoaded: events.Fire_RasterMarkupLoadSuccess(name); break;
    case MarkupFileEvent::kRasterLoadFailure: events.Fire_RasterMarkupLoadFailure(name); break;
    case MarkupFileEvent::kStampEntityLoaded: events.Fire_MarkupStampEntityLoadSuccess(name); break;
    case MarkupFileEvent::kStampEntityLoadFailure: events.Fire_MarkupStampEntityLoadFailure(name); break;
  }
}

void ControlMarkupOwner::OnMarkupEditSaved(const DLString& fileName) {
  control_.Events().Fire_MarkupEditSaved(fileName.GetData());
}

// The control's own state is settled before the host is told: edit mode ends, then the panels and
// the checkview list drop the closed markups, and only then does the event fire. A handler that
// calls back into the control therefore does not meet the closed file in them.
void ControlMarkupOwner::NotifyMarkupClosed(const DLString& fileName, MarkupKind kind) {
  // No markup text is edited once its markup file is gone.
  if (kind == MarkupKind::kEdit) control_.editModeActive = false;
  // The verify panel's tour stood on markups that are gone, and their checkviews are listed no
  // more.
  if (control_.panelContainer) control_.panelContainer->OnMarkupClosed();
  if (CMeasurementPanel* takeoff = TakeoffPanelOf(control_.panelContainer.get())) takeoff->Reload();
  OnCheckviewsChanged();
  CProxy_IOrlixViewEvents& events = control_.Events();
  switch (kind) {
    case MarkupKind::kReview: events.Fire_MarkupReviewClosed(fileName.GetData()); break;
    case MarkupKind::kEdit: events.Fire_MarkupEditClosed(fileName.GetData()); break;
    case MarkupKind::kStampTemplate: events.Fire_MarkupStampTemplateClosed(fileName.GetData()); break;
  }
  // The markup tools bar goes with the last markup it could edit.
  if (kind != MarkupKind::kReview && !control_.destroying) control_.UpdateControlVisibility();
}

void ControlMarkupOwner::NotifyListener(int32_t code, const DLString& fileName) {
  control_.NotifyListener(code, fileName);
}

void ControlMarkupOwner::ReportTempOutputFile(int kind, const DLString& fileName) {
  control_.ReportMarkupOutputFile(kind, fileName);
}

void ControlMarkupOwner::BeginBatchMarkupProcess() { control_.BeginBatchMarkupProcess(); }

void ControlMarkupOwner::EndBatchMarkupProcess() { control_.EndBatchMarkupProcess(); }

// Only an explicit yes counts; no, cancel and any other outcome of the dialog give false.
bool ControlMarkupOwner::AskYesNo(unsigned captionId, unsigned messageId) {
  return control_.AskYesNoOrCancel(captionId, messageId, true) == CYesNoOrCancelDlg::kChoiceYes;
}

bool ControlMarkupOwner::WaitForCompleteDocument() { return control_.WaitForCompleteDocument(); }

bool ControlMarkupOwner::AreAllPagesLoaded() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  return document != nullptr && document->AreAllPagesLoaded();
}

// The result comes from asking the document again after the load, so a load that stopped halfway
// gives false, just as having no document does.
bool ControlMarkupOwner::LoadAllPages() {
  CDLOXElaborateDocument* document = OpenDocument(control_);
  if (document == nullptr) return false;
  document->LoadAllPages(nullptr);
  return document->AreAllPagesLoaded();
}

// The name goes in and out: the file manager gets the caller's own string and may replace it.
bool ControlMarkupOwner::FetchFile(DLString& name) {
  ZODFileIO* files = control_.GetFileIO();
  return files != nullptr && files->FetchFile(name);
}

bool ControlMarkupOwner::AskSignatureStrings(std::array<DLString, 5>& marks) {
  ZODFileIO* files = control_.GetFileIO();
  return files != nullptr && files->AskSignatureStrings(marks);
}

// Without an answer object the host cannot refuse, and the signing goes on.
bool ControlMarkupOwner::AllowSignatureItemSign(const DLString& itemId, bool signingAll) {
  const com::ComPtr<IOxBoolAnswer> allow = NewBoolAnswer();
  if (!allow) return true;
  allow->put_Answer(VARIANT_TRUE);
  const com::Bstr user(GetUserName().GetData()), item(itemId.GetData()), none(u"");
  control_.Events().Fire_PreSignatureItemSign(user.Get(), item.Get(), none.Get(), signingAll ? 1 : 0, allow.Get());
  return ReadAnswer(allow.Get());
}

// The result says whether to warn the user, not whether all was signed. It is true beforehand, so
// the warning is dropped only if the host turns it off; it also stays when no answer object can be
// made.
bool ControlMarkupOwner::ReportAllSigned(int placeholders, int signedCount) {
  const com::ComPtr<IOxBoolAnswer> warn = NewBoolAnswer();
  if (!warn) return true;
  warn->put_Answer(VARIANT_TRUE);
  const com::Bstr user(GetUserName().GetData());
  control_.Events().Fire_AllSigned(user.Get(), placeholders, signedCount, nullptr, warn.Get());
  return ReadAnswer(warn.Get());
}

bool ControlMarkupOwner::AskToShowUnsignedItems() {
  constexpr unsigned kUnsignedItemsTitle = 3718, kUnsignedItemsText = 3719;
  return control_.AskYesNoOrCancel(kUnsignedItemsTitle, kUnsignedItemsText, true) == CYesNoOrCancelDlg::kChoiceYes;
}

void ControlMarkupOwner::ReportSignatureStringsUpdate(const std::array<DLString, 5>& marks) {
  control_.FireReportSignatureStringsUpdate(marks);
}

// Empty text stands for no parameters as well as for a statement that was never given.
DLString ControlMarkupOwner::GetSignatureAcceptanceStatement() {
  return control_.parameters ? control_.parameters->GetValue(kKeySignatureAcceptanceStatement).text : DLString();
}

namespace {

// The file manager's dialogs belong to the editor while it asks.
template <class Ask>
bool AskFileIO(ZODFileIO* files, HWND dialog, Ask ask) {
  // Without a file manager nothing is asked, and the caller sees the same false as when no file
  // was given.
  if (files == nullptr) return false;
  files->SetDialogOwner(dialog);
  const bool given = ask(*files);
  // The owner is set for this one question only. Left in place, it would tie later dialogs to an
  // editor window that may be closed by then.
  files->SetDialogOwner(nullptr);
  return given;
}

}  // namespace

// The lambda may capture path by reference because AskFileIO runs it before returning. The handled
// flag is dropped: the caller learns only whether a file was given.
bool ControlMarkupOwner::ChooseSignaturePicture(int type, HWND dialog, DLString& path) {
  return AskFileIO(control_.GetFileIO(), dialog, [&](ZODFileIO& files) {
    bool handled = false;
    return files.GetSignatureImageFile(path, type, handled);
  });
}

bool ControlMarkupOwner::ChooseCreatedSignatureFile(int type, HWND dialog, DLString& path) {
  return AskFileIO(control_.GetFileIO(), dialog,
                   [&](ZODFileIO& files) { return files.BrowseSignatureImageSave(path, type); });
}

}  // namespace OXU
