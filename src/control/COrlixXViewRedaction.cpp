// The automation members that run and check redaction scripts on the open document, ask whether
// redactions wait to be applied and set how transparently those are drawn. The work is the
// controller's redaction engine; a script is run only after it passed the check, inside one
// batch of markup changes that ends on every way out.
#include <utility>

#include "control/BatchMarkupProcess.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "foundation/ScopedCallPair.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/RedactionScriptEntities.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "platform/com/Bstr.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/customisation/options/ExportLogEvents.h"
#include "ui/shell/WaitCursor.h"
#include "ui/tasks/CAutoRedactionResultsDlg.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

constexpr int kErrorScriptNotValid = 24;
constexpr int kErrorScriptUnreadable = 37;
constexpr unsigned kCreatedSuffix = 795;
constexpr unsigned kRemovedSuffix = 212;
// What the results message answers when messages are not shown.
constexpr int kResultsSuppressed = 32;

// A script is usable when nothing but the whole-word warning is flagged.
bool IsUsableScript(int32_t flags) { return (flags & ~OVERWROTE_MATCH_WHOLE_WORD) == 0; }

// The engine's undo group of a search.
using UndoGroup =
    ScopedCallPair<ZODRedlineRedaction, &ZODRedlineRedaction::BeginUndoGroup, &ZODRedlineRedaction::EndUndoGroup>;

}  // namespace

bool COrlixXView::CheckRedactionScript(const DLString& path, bool showErrors, int32_t& flags) {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || !markupManager) return false;
  flags = controller->ValidateScriptFile(path);
  if (IsUsableScript(flags)) return true;
  if (showErrors && errorManager) {
    // A script of a later format cannot be read by this version.
    const int code = (flags & FUTURE_FORMAT) != 0 ? kErrorScriptUnreadable : kErrorScriptNotValid;
    errorManager->AddErrorForFile(code, path);
    // The reader's warnings say where the script went wrong (its line) and why.
    DLString where;
    for (const DLWarning& warning : GetWarningList().TakeEntries()) {
      if (where.GetLength() > 0) where += u"\r\n";
      where += warning.message;
    }
    CDLOXError* record = errorManager->GetLastError();
    if (record != nullptr && record->GetCode() == code && where.GetLength() > 0) record->SetDetailText(where);
    errorManager->DisplayErrors();
    errorManager->Clear();
  }
  return false;
}

bool COrlixXView::WaitForCompleteDocument() {
  LONG complete = 0;
  if (SUCCEEDED(get_XDLIsComplete(&complete)) && complete) return true;
  bool cancelled = false;
  WaitForCompleteXDL(cancelled);
  return !cancelled;
}

bool COrlixXView::RunCheckedScript(const DLString& path, RedactionCounts& counts) {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || !markupManager || !markupManager->IsMarkupEditLoaded()) return false;
  WaitCursor wait;
  int32_t flags = 0;
  if (!CheckRedactionScript(path, true, flags)) return false;
  BatchMarkupProcess batch(*this);
  int made = 0, changed = 0, removed = 0;
  // The drawing window runs it under the status dialog, from which the user may cancel it.
  if (documentDrawingWnd) {
    documentDrawingWnd->RunRedactionScript(path, made, changed, removed);
    counts.cancelled = documentDrawingWnd->WasLastRedactionCancelled();
    if (counts.cancelled) return false;
  } else {
    controller->RunScriptFromFile(path, made, changed, removed, nullptr);
  }
  counts.created += made;
  counts.removed += changed + removed;
  return true;
}

void COrlixXView::ShowRedactionRun(const RedactionCounts& counts) {
  if (ZODCompareController* controller = OpenDocumentController()) controller->RedrawView(true);
  RedrawDocumentWindow();
  UpdateControlVisibility();
  ShowVivavevuResultMessage(counts.created, counts.removed);
}

int COrlixXView::RedactFromScripts(const std::vector<DLString>& paths) {
  RedactionCounts counts;
  bool ran = false;
  for (const DLString& path : paths) {
    ran = RunCheckedScript(path, counts) || ran;
    // Cancel in the status dialog ends the whole list, not only the script it stopped.
    if (counts.cancelled) break;
  }
  if (ran) ShowRedactionRun(counts);
  return counts.created;
}

int COrlixXView::RunFindAndRedact(const DLString& term, const DLString& reason, bool matchCase, bool wholeWord) {
  ZODCompareController* controller = OpenDocumentController();
  ZODRedlineRedaction* redaction = controller != nullptr ? controller->GetRedaction() : nullptr;
  if (redaction == nullptr) return 0;
  int created = 0;
  {
    BatchMarkupProcess batch(*this);
    UndoGroup group(*redaction);
    int skipped = 0;
    created = redaction->RedactSearchText(term, reason, DLString(), DLString(), matchCase, nullptr, skipped, wholeWord);
  }
  controller->RedrawView(true);
  RedrawDocumentWindow();
  return created;
}

int COrlixXView::ShowVivavevuResultMessage(int created, int removed) {
  // A run the user stopped in its status dialog was taken back: there is nothing to tell. The
  // cancel is told once, to the message of the run it stopped.
  const bool cancelled = std::exchange(statusRunCancelled, false);
  if (suppressInfoMessages || cancelled) return kResultsSuppressed;
  CAutoRedactionResultsDlg dialog(Window());
  dialog.SetText(CAutoRedactionResultsDlg::ComposeText(created, removed, LoadResourceString(*this, kCreatedSuffix),
                                                       LoadResourceString(*this, kRemovedSuffix)));
  HWND parent = GetActiveWindow();
  return static_cast<int>(dialog.DoModal(parent != nullptr ? parent : Window()));
}

HRESULT COrlixXView::RedactFromScript(BSTR script, INT* created) {
  if (created != nullptr) *created = 0;
  if (!documentOpen || !markupManager || !WaitForCompleteDocument()) return S_OK;
  const DLString path = FromBstr(script);
  // The check's and the run's own events, and a refusal, belong to this script's record.
  CRunScript_LogEvent event(path);
  RedactionCounts counts;
  if (!RunCheckedScript(path, counts)) return S_OK;
  ShowRedactionRun(counts);
  if (created != nullptr) *created = counts.created;
  return S_OK;
}

HRESULT COrlixXView::ValidateRedactionScript(BSTR script, LONG* valid) {
  if (valid == nullptr) return S_OK;
  *valid = 0;
  int32_t flags = 0;
  if (documentOpen && CheckRedactionScript(FromBstr(script), false, flags)) *valid = 1;
  return S_OK;
}

HRESULT COrlixXView::ValidateRedactionScriptEx(BSTR script, LONG showErrors, BSTR* response) {
  int32_t code = 1;
  if (documentOpen && OpenDocumentController() != nullptr && markupManager) {
    int32_t flags = 0;
    CheckRedactionScript(FromBstr(script), showErrors != 0, flags);
    code = flags;
  }
  DLString xml(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Response version=\"1\"><ErrorCode>");
  DLString number;
  number.Format(u"%d", code);
  xml += number;
  xml += u"</ErrorCode></Response>";
  return Answer(xml, response);
}

HRESULT COrlixXView::GetRedactionScriptExtentsMatchDocumentExtents(BSTR scriptName, LONG* match) {
  if (match == nullptr) return S_OK;
  *match = 0;
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  CXMLTree tree;
  if (document == nullptr || !CRedactionScriptBuilder::ReadXmlTree(FromBstr(scriptName), tree) ||
      !tree.GetName().EqualsNoCase(u"RedactionScript"))
    return S_OK;
  // A script that carries its own markups fits only a document with the same pages.
  const CXMLElement* markups = tree.FindChild(u"OXUMarkupDocument");
  *match = markups == nullptr || ZODRedlineDocument::PageExtentsMatch(markups, document) ? 1 : 0;
  return S_OK;
}

HRESULT COrlixXView::StartSessionScript() {
  recordingSession.reset();
  recordingSession = std::make_unique<CScriptRecordingSession_LogEvent>();
  return S_OK;
}

HRESULT COrlixXView::StopSessionScript(BSTR scriptFileName) {
  CLogManager& log = CLogManager::GetInstance();
  std::lock_guard<std::recursive_mutex> lock(log.GetLock());
  if (!log.IsEnabled() || !recordingSession) return S_OK;
  const DLString name = FromBstr(scriptFileName);
  // The session's script is a local file: an untrusted caller names none.
  if (name.GetLength() != 0 && !CallerUntrusted() && CheckOutputFile(name)) {
    if (ZODCompareController* controller = OpenDocumentController()) controller->WriteSessionScript(name);
    LogFileInformation(name.GetData());
  }
  recordingSession.reset();
  return S_OK;
}

HRESULT COrlixXView::get_RedactionsExist(LONG* result) {
  ZODCompareController* controller = OpenDocumentController();
  bool pending = false;
  if (controller != nullptr)
    for (ZODRedlineDocument* markups : controller->GetRedlineDocuments())
      pending = pending || (markups != nullptr && markups->CountUnappliedRedactions() > 0);
  return AnswerFlag(pending, result);
}

HRESULT COrlixXView::get_PreFinalizedRedactionTransparency(double* transparency) {
  ZODCompareController* controller = OpenDocumentController();
  if (transparency != nullptr && controller != nullptr) *transparency = (1.0 - controller->GetBlockoutOpacity()) * 100.0;
  return S_OK;
}

HRESULT COrlixXView::put_PreFinalizedRedactionTransparency(double transparency) {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || !(transparency >= 0.0 && transparency <= 100.0)) return S_OK;
  controller->SetBlockoutOpacity(static_cast<float>(1.0 - transparency * 0.01));
  if (documentDrawingWnd) {
    InvalidateRect(documentDrawingWnd->GetHwnd(), nullptr, TRUE);
    UpdateWindow(documentDrawingWnd->GetHwnd());
  }
  return S_OK;
}

}  // namespace OXU
