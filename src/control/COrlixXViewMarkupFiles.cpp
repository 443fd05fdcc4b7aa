// The automation members that open, create and save the markup documents: the edit markup, the
// review markups and the stamp template. Each checks its command, runs the close chain where
// another document takes the place of what is open, calls the markup manager, and turns its
// failures into control errors; every member answers S_OK.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/automation/COxAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CMrkExtentsMismatchDlg.h"
#include "ui/shell/WaitCursor.h"

namespace OXU {

namespace {

// The commands that guard the members.
constexpr int kOpenEditCommand = 107;
constexpr int kNewMarkupCommand = 108;
constexpr int kSaveCommand = 109;
constexpr int kSaveAsCommand = 110;
constexpr int kOpenReviewCommand = 114;
constexpr int kNewStampTemplateCommand = 212;
constexpr int kSaveStampTemplateCommand = 213;
constexpr int kSaveAsStampTemplateCommand = 214;
constexpr int kOpenStampTemplateCommand = 215;

// The control errors of this family.
constexpr int kErrorCantOpenMarkup = 12;
constexpr int kErrorCantFetchMarkup = 25;
constexpr int kErrorCantLoadStamp = 30;
constexpr int kErrorStampTemplateNotOnFirstPage = 226;

// The markup version test's answers.
constexpr int kVersionUsable = 1;
constexpr int kVersionExtentsDiffer = 36;

// Integration report kinds of saved markup documents.
constexpr int kReportMarkupSaved = 0;
constexpr int kReportMarkupSavedAs = 1;
constexpr int kReportStampTemplateSaved = 10;
constexpr int kReportStampTemplateSavedAs = 11;

// Error codes that say the file's version is too new to read.
bool IsVersionTooNew(int code) { return code == 13 || code == 14 || code == 33 || code == 37; }

}  // namespace

DLString COrlixXView::GetReviewMarkupNames() {
  return markupManager ? markupManager->GetReviewMarkupFileName(-1) : DLString();
}

DLString COrlixXView::GetEditMarkupName() {
  return markupManager ? markupManager->GetEditMarkupFileName() : DLString();
}

int COrlixXView::GetOpenMarkupCount() {
  return markupManager && documentOpen ? markupManager->GetReviewMarkupCount() : 0;
}

HRESULT COrlixXView::NewMarkup() {
  if (!IsCommandAvailable(kNewMarkupCommand) || !markupManager) return S_OK;
  if (CloseMarkupsBeforeOpening(false)) return S_OK;
  if (!markupManager->NewEditMarkup()) return S_OK;
  // The markup tools bar shows for it.
  UpdateControlVisibility();
  if (documentDrawingWnd) {
    InvalidateRect(documentDrawingWnd->GetHwnd(), nullptr, TRUE);
    UpdateWindow(documentDrawingWnd->GetHwnd());
  }
  viewEvents.Fire_MarkupEditCreated();
  return S_OK;
}

HRESULT COrlixXView::OpenMarkupEdit(BSTR value) {
  if (!IsCommandAvailable(kOpenEditCommand) || !markupManager || !fileIO) return S_OK;
  if (CloseMarkupsBeforeOpening(false)) return S_OK;
  const DLString given = FromBstr(value);
  DLString local = given;
  if (!fileIO->FetchMarkupFile(local)) {
    errorManager->AddErrorForFile(kErrorCantFetchMarkup, given);
    errorManager->DisplayErrors();
    viewEvents.Fire_MarkupLoadFailure(given.GetData());
    return S_OK;
  }
  CDLOXElaborateDocument* document = documentOpen ? triadManager->GetCurrentDocument() : nullptr;
  const int version = ZODRedlineDocument::ReadVersionFromFile(local, document);
  if (version == kVersionExtentsDiffer ? !ConfirmIncompatibleMarkup() : version != kVersionUsable) {
    if (version != kVersionExtentsDiffer) {
      errorManager->AddEngineError(version, given);
      errorManager->DisplayErrors();
    }
    viewEvents.Fire_MarkupLoadFailure(given.GetData());
    return S_OK;
  }
  WaitCursor wait;
  const uint64_t mark = errorManager->ReportMark();
  if (!markupManager->OpenEditMarkup(local)) {
    errorManager->CollectEngineErrors();
    if (errorManager->ReportMark() == mark) errorManager->AddErrorForFile(kErrorCantOpenMarkup, given);
    viewEvents.Fire_MarkupLoadFailure(given.GetData());
    return S_OK;
  }
  UpdateControlVisibility();
  // Saved again, it is written in the current form.
  if (version == kVersionExtentsDiffer) markupManager->MarkEditMarkupModified();
  return S_OK;
}

HRESULT COrlixXView::OpenMarkupReview(BSTR value) {
  if (!IsCommandAvailable(kOpenReviewCommand) || !markupManager || !fileIO) return S_OK;
  LONG cancelled = 0;
  static_cast<IOrlixClientXView_1*>(this)->CloseMarkupStampTemplate(1, &cancelled);
  if (cancelled != 0) return S_OK;
  const DLString given = FromBstr(value);
  DLString names = given;
  if (!fileIO->FetchReviewMarkups(names)) {
    viewEvents.Fire_MarkupLoadFailure(given.GetData());
    if (!integrationMode) {
      errorManager->AddErrorForFile(kErrorCantFetchMarkup, given);
      errorManager->DisplayErrors();
    }
    return S_OK;
  }
  std::vector<std::pair<int, DLString>> refused;
  bool needsConfirmation = false;
  bool usable = markupManager->CheckReviewMarkupVersions(names, refused, needsConfirmation);
  if (needsConfirmation) usable = ConfirmIncompatibleMarkup();
  // A refused confirmation drops the other files' errors unreported.
  if (!needsConfirmation || usable) {
    for (const auto& [code, name] : refused) errorManager->AddEngineError(code, name);
    if (!refused.empty()) errorManager->DisplayErrors();
  }
  if (!usable && names.GetLength() != 0) return S_OK;
  WaitCursor wait;
  if (names.GetLength() != 0 && markupManager->OpenReviewMarkups(names)) return S_OK;
  errorManager->CollectEngineErrors();
  const bool nothingToOpen = given.EqualsNoCase(u"all") && names.GetLength() == 0;
  if (errorManager->CountUnshownErrors() == 0 && !nothingToOpen) errorManager->AddErrorForFile(kErrorCantOpenMarkup, given);
  errorManager->DisplayErrors();
  return S_OK;
}

HRESULT COrlixXView::SaveMarkup() {
  if (!IsCommandAvailable(kSaveCommand) || !markupManager) return S_OK;
  if (markupManager->GetEditMarkupFileName().GetLength() == 0) {
    // No name yet: the user chooses one in the save dialog (a host that takes that request is
    // asked for it instead), even where the save-as command is off.
    SaveMarkupAs(true);
    return S_OK;
  }
  if (markupManager->SaveEditMarkup()) {
    ReportMarkupOutputFile(kReportMarkupSaved, DLString());
    return S_OK;
  }
  ShowWaitingErrors();
  return S_OK;
}

HRESULT COrlixXView::SaveAsMarkupEdit(BSTR value) {
  if ((!markupSaveAsBypass && !IsCommandAvailable(kSaveAsCommand)) || !markupManager) return S_OK;
  const DLString name = FromBstr(value);
  if (!CheckOutputFile(name)) return S_OK;
  WaitCursor wait;
  if (markupManager->SaveEditMarkupAs(name)) {
    ReportMarkupOutputFile(kReportMarkupSavedAs, name);
    return S_OK;
  }
  ShowWaitingErrors();
  return S_OK;
}

HRESULT COrlixXView::NewMarkupStampTemplate() {
  if (!IsCommandAvailable(kNewStampTemplateCommand) || !markupManager) return S_OK;
  INT page = 0;
  static_cast<IOrlixClientXView_1*>(this)->get_CurrentPageNumber(&page);
  if (page != 1) {
    errorManager->AddErrorCode(kErrorStampTemplateNotOnFirstPage);
    errorManager->DisplayErrors();
    return S_OK;
  }
  if (CloseMarkupsBeforeOpening(true)) return S_OK;
  if (!markupManager->NewStampTemplate()) return S_OK;
  UpdateControlVisibility();
  if (documentDrawingWnd) InvalidateRect(documentDrawingWnd->GetHwnd(), nullptr, TRUE);
  viewEvents.Fire_MarkupStampTemplateCreated();
  return S_OK;
}

HRESULT COrlixXView::OpenMarkupStampTemplate(BSTR value) {
  if (!IsCommandAvailable(kOpenStampTemplateCommand) || !markupManager || !fileIO) return S_OK;
  if (CloseMarkupsBeforeOpening(true)) return S_OK;
  const DLString given = FromBstr(value);
  DLString local = given;
  if (!fileIO->FetchStampTemplateFile(local)) {
    errorManager->DisplayErrors();
    return S_OK;
  }
  WaitCursor wait;
  if (markupManager->OpenStampTemplate(local)) {
    UpdateControlVisibility();
    return S_OK;
  }
  errorManager->CollectEngineErrors();
  CDLOXError* last = errorManager->CountUnshownErrors() > 0 ? errorManager->GetLastError() : nullptr;
  if (last == nullptr || !IsVersionTooNew(last->GetCode())) {
    if (!errorManager->GetErrors().empty()) errorManager->Clear();
    errorManager->AddErrorForFile(kErrorCantLoadStamp, given);
  }
  errorManager->DisplayErrors();
  return S_OK;
}

HRESULT COrlixXView::SaveMarkupStampTemplate() {
  if (!IsCommandAvailable(kSaveStampTemplateCommand) || !markupManager) return S_OK;
  if (markupManager->GetStampTemplateFileName().GetLength() == 0) {
    viewEvents.Fire_RequestSaveAsMarkupStampTemplate();
    return S_OK;
  }
  if (markupManager->SaveStampTemplate()) ReportMarkupOutputFile(kReportStampTemplateSaved, DLString());
  return S_OK;
}

HRESULT COrlixXView::SaveAsMarkupStampTemplate(BSTR value) {
  if ((!stampSaveAsBypass && !IsCommandAvailable(kSaveAsStampTemplateCommand)) || !markupManager) return S_OK;
  const DLString name = FromBstr(value);
  if (!CheckOutputFile(name)) return S_OK;
  if (markupManager->SaveStampTemplateAs(name)) {
    ReportMarkupOutputFile(kReportStampTemplateSavedAs, name);
    return S_OK;
  }
  ShowWaitingErrors();
  return S_OK;
}

HRESULT COrlixXView::TestMarkup(BSTR value, INT* result) {
  if (result == nullptr) return S_OK;
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  switch (ZODRedlineDocument::ReadVersionFromFile(FromBstr(value), document)) {
    case 11: *result = 1; break;
    case 14: *result = 2; break;
    case 36: *result = 3; break;
    default: *result = 0; break;
  }
  return S_OK;
}

void COrlixXView::ShowWaitingErrors() {
  errorManager->CollectEngineErrors();
  if (errorManager->CountUnshownErrors() > 0) errorManager->DisplayErrors();
}

// The host may answer for the user (action 1 goes on); otherwise the user is asked.
bool COrlixXView::ConfirmIncompatibleMarkup() {
  const com::ComPtr<IOxBoolAnswer> handled = NewBoolAnswer();
  if (!handled) return false;
  LONG action = 0;
  viewEvents.Fire_MarkupExtentsMismatched(&action, handled.Get());
  if (ReadAnswer(handled.Get())) return action == 1;
  CMrkExtentsMismatchDlg question(&containerOwner);
  HWND parent = GetActiveWindow();
  question.DoModal(parent != nullptr ? parent : Window());
  return question.Continues();
}

void COrlixXView::ReportMarkupOutputFile(int kind, const DLString& fileName) {
  if (!integrationMode || !fileIO) return;
  bool cancelled = false;
  fileIO->ReportTempOutputFile(kind, fileName, cancelled);
}

}  // namespace OXU
