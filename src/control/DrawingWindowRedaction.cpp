// The redaction requests of the drawing window: whole pages and personal data redacted through
// their dialogs, and script files, find-and-redact searches and the text like the selection run as the control asks. Each request runs on the edit markup
// of the open document in one markup batch and one undo step; when the document's text must
// first be loaded it runs under the status dialog, whose Cancel stops it between steps and takes
// back everything it made. One request runs at a time: a request or a menu asked for while one
// runs (the status dialog serves the queue between steps) does nothing.
#include "control/BatchMarkupProcess.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "platform/win/Win.h"
#include "ui/shell/CGenericStatusDlg.h"
#include "ui/shell/WaitCursor.h"
#include "ui/tasks/CRedactPagesDlg.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

// The work of the status dialog.
constexpr int32_t kApplyWithMessage = 1;
// Does the same work as the value above without the result message: RunOperation hands false to
// ApplyRedactionRequest for it.
constexpr int32_t kApplySilently = 2;
constexpr int32_t kRunScriptFile = 3;
constexpr int32_t kFindAndRedact = 4;
constexpr int32_t kRedactLikeSelection = 5;

// The activity-log events of the dialog-driven redactions; the events of the redactions made
// nest inside them.
class CRedactPage_LogEvent final : public CBaseLogEvent {
 public:
  CRedactPage_LogEvent() { LogBeginEvent(u"RedactPages"); }
};
class CRedactPrivacy_LogEvent final : public CBaseLogEvent {
 public:
  CRedactPrivacy_LogEvent() { LogBeginEvent(u"RedactPrivacy"); }
};

// Ties a dialog type to its log event and to the two ways RunRedactionDialog can run it:
// kOperation under the status dialog, kShowMessage directly. The two must agree, or the result
// message would depend on whether pages still had to load. The general template has no definition,
// so a dialog without a specialization does not compile.
template <class Dialog>
struct RequestTraits;
template <>
struct RequestTraits<CRedactPagesDlg> {
  using LogEvent = CRedactPage_LogEvent;
  static constexpr int32_t kOperation = kApplySilently;
  static constexpr bool kShowMessage = false;
};
template <>
struct RequestTraits<CRedactPatternDlg> {
  using LogEvent = CRedactPrivacy_LogEvent;
  static constexpr int32_t kOperation = kApplyWithMessage;
  static constexpr bool kShowMessage = true;
};

// Sets what the engine asks between the steps of a run, and clears it again.
class CancelCheckScope {
 public:
  // A null engine turns the whole scope into a no-op; RunOperation relies on this when there is no
  // controller. The engine must outlive the scope, since the destructor calls it again.
  CancelCheckScope(ZODRedlineRedaction* engine, std::function<bool()> check) : engine_(engine) {
    if (engine_ != nullptr) engine_->SetCancelCheck(std::move(check));
  }
  // The checks installed here capture the window, so none may stay on the engine once the run is
  // over, even after an early return.
  ~CancelCheckScope() {
    if (engine_ != nullptr) engine_->SetCancelCheck(nullptr);
  }
  CancelCheckScope(const CancelCheckScope&) = delete;
  CancelCheckScope& operator=(const CancelCheckScope&) = delete;

 private:
  ZODRedlineRedaction* engine_;
};

// Where the edit markup's undo list stood before a run.
struct UndoMark {
  // Must be taken before the run touches the markups. TakeBackRedactionRun compares both numbers
  // and treats the run as having added nothing only when neither moved.
  explicit UndoMark(const ZODRedlineDocument& markups)
      : count(markups.GetUndoEventCount()), position(markups.GetUndoPosition()) {}
  int count;
  int position;
};

// The flag that a redaction runs, set for a scope however it is left.
class RunningScope {
 public:
  // Does not nest: the destructor sets the flag to false whatever it was before, so an inner scope
  // would clear it for the outer one. Callers therefore test redactionRunning_ and return before
  // they create the scope.
  explicit RunningScope(bool& running) : running_(running) { running_ = true; }
  ~RunningScope() { running_ = false; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  bool& running_;
};

}  // namespace

void CDocumentDrawingWnd::RedactPages() {
  if (redactionRunning_ || !control_->IsDocumentLoaded() || !control_->WaitForCompleteDocument()) return;
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  CDLOXElaborateDocument* document = control_->triadManager ? control_->triadManager->GetCurrentDocument() : nullptr;
  if (controller == nullptr) return;
  // Without a current document the dialog is offered a page count of 1.
  CRedactPagesDlg dialog(control_->MakeRedactionDialogSetup(), document != nullptr ? document->GetPageCount() : 1,
                         controller->GetCurrentPage());
  RunRedactionDialog(dialog, RequestTraits<CRedactPagesDlg>::kOperation);
}

void CDocumentDrawingWnd::RedactPrivacy() {
  if (redactionRunning_ || !control_->IsDocumentLoaded() || !control_->WaitForCompleteDocument()) return;
  if (control_->triadManager == nullptr || control_->triadManager->GetController() == nullptr) return;
  ListFileDialogs listFiles;
  if (ZODFileIO* files = control_->GetFileIO()) {
    // The callbacks are set only when there is a file service; otherwise both stay empty and the
    // dialog receives them that way.
    listFiles.save = [files](DLString& path) { return files->BrowseCsvSave(path); };
    listFiles.open = [files](DLString& path) { return files->BrowseCsvOpen(path); };
  }
  CRedactPatternDlg dialog(control_->MakeRedactionDialogSetup(), privacyChoices_, std::move(listFiles));
  RunRedactionDialog(dialog, RequestTraits<CRedactPatternDlg>::kOperation);
}

template <class Dialog>
void CDocumentDrawingWnd::RunRedactionDialog(Dialog& dialog, int32_t operation) {
  // Cleared before the dialog opens, so that dismissing it does not leave the cancelled state of
  // an earlier run behind.
  lastRunCancelled_ = false;
  HWND parent = GetActiveWindow();
  if (dialog.DoModal(parent != nullptr ? parent : control_->Window()) != IDOK) return;
  // Looked up only after the dialog has closed: a modal dialog serves messages, so a controller
  // fetched earlier might no longer be the current one.
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
  if (markups == nullptr) return;
  typename RequestTraits<Dialog>::LogEvent logEvent;
  const UndoMark before(*markups);
  RunningScope running(redactionRunning_);
  // Points into the dialog's own script, so the dialog must live until the run ends. The pointer
  // is reset below, before the caller destroys the dialog, and ApplyRedactionRequest does nothing
  // while it is null.
  redactionRequest_ = &dialog.GetScript();
  BeginOperation();
  CDLOXElaborateDocument* document = control_->triadManager->GetCurrentDocument();
  // The status dialog is used only when there is a document, some of its pages are not loaded and
  // the text search needs them. If one of these fails, the request is applied directly.
  if (document != nullptr && !document->AreAllPagesLoaded() && control_->NeedsPageLoadForTextSearch()) {
    RunModal(operation, true, true, false);
  } else {
    ApplyRedactionRequest(RequestTraits<Dialog>::kShowMessage);
  }
  redactionRequest_ = nullptr;
  lastRunCancelled_ = ShouldStopOperation();
  if (lastRunCancelled_) TakeBackRedactionRun(before.count, before.position);
}

// Reached directly from RunRedactionDialog or through RunOperation under the status dialog; the
// request comes from redactionRequest_ in both cases.
void CDocumentDrawingWnd::ApplyRedactionRequest(bool showMessage) {
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  ZODRedlineRedaction* engine = controller != nullptr ? controller->GetRedaction() : nullptr;
  if (engine == nullptr || redactionRequest_ == nullptr) return;
  int created = 0, changed = 0, removed = 0;
  {
    // The inner block ends before the redraw. Its objects go in reverse order: the cancel check is
    // removed, then the batch closes, then the wait cursor goes, so the views are redrawn with the
    // batch finished.
    WaitCursor wait;
    BatchMarkupProcess batch(*control_);
    CancelCheckScope cancel(engine, [this] { return RunAskedToStop(); });
    engine->RunScript(*redactionRequest_, created, changed, removed, nullptr);
  }
  controller->RedrawView(true);
  control_->RedrawDocumentWindow();
  // A stopped run shows no message, because its caller is about to take the markups back. Changed
  // and removed are added together: 3 created, 2 changed and 1 removed are passed as 3 and 3.
  if (showMessage && !ShouldStopOperation()) control_->ShowVivavevuResultMessage(created, changed + removed);
}

int32_t CDocumentDrawingWnd::RunRedactionScript(const DLString& path, int& created, int& changed, int& removed) {
  // Zeroed first, so every early return and a cancelled run report no markups.
  created = changed = removed = 0;
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
  lastRunCancelled_ = false;
  if (redactionRunning_ || markups == nullptr) return 0;
  const UndoMark before(*markups);
  RunningScope running(redactionRunning_);
  // RunModal receives only the operation number, so the path goes in and the counts and result
  // come back through members that RunOperation reads and fills.
  scriptPath_ = path;
  scriptCreated_ = scriptChanged_ = scriptRemoved_ = 0;
  scriptResult_ = 0;
  RunModal(kRunScriptFile, true, true, false);
  lastRunCancelled_ = ShouldStopOperation();
  if (lastRunCancelled_) {
    TakeBackRedactionRun(before.count, before.position);
    // The counts stay 0 because the markups were taken back, but the result of the script run is
    // still returned.
    return scriptResult_;
  }
  created = scriptCreated_;
  changed = scriptChanged_;
  removed = scriptRemoved_;
  return scriptResult_;
}

int CDocumentDrawingWnd::FindAndRedact(const DLString& text, const DLString& reason, bool matchCase, bool wholeWord) {
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
  lastRunCancelled_ = false;
  if (redactionRunning_ || markups == nullptr) return 0;
  findRequest_ = {text, reason, matchCase, wholeWord, 0};
  CDLOXElaborateDocument* document = control_->triadManager->GetCurrentDocument();
  // The reverse of the test in the other requests: here the direct path comes first. It returns
  // the count at once, with no undo mark and no cancellation to look at, so lastRunCancelled_
  // stays false.
  if (document == nullptr || document->AreAllPagesLoaded() || !control_->NeedsPageLoadForTextSearch()) {
    RunningScope running(redactionRunning_);
    return control_->RunFindAndRedact(text, reason, matchCase, wholeWord);
  }
  const UndoMark before(*markups);
  RunningScope running(redactionRunning_);
  BeginOperation();
  RunModal(kFindAndRedact, true, true, false);
  lastRunCancelled_ = ShouldStopOperation();
  if (!lastRunCancelled_) return findRequest_.created;
  TakeBackRedactionRun(before.count, before.position);
  return 0;
}

bool CDocumentDrawingWnd::RedactTextLikeSelection() {
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
  lastRunCancelled_ = false;
  if (redactionRunning_ || markups == nullptr) return false;
  const UndoMark before(*markups);
  RunningScope running(redactionRunning_);
  BeginOperation();
  CDLOXElaborateDocument* document = control_->triadManager->GetCurrentDocument();
  if (document != nullptr && !document->AreAllPagesLoaded() && control_->NeedsPageLoadForTextSearch()) {
    // Reset so that an earlier success is not returned if the dialog ends before the operation has
    // run.
    likeSelectionRedacted_ = false;
    RunModal(kRedactLikeSelection, true, true, false);
  } else {
    // The controller cannot be null here: markups is non-null only when it was obtained from one.
    likeSelectionRedacted_ = controller->RedactTextLikeSelection();
  }
  lastRunCancelled_ = ShouldStopOperation();
  if (!lastRunCancelled_) return likeSelectionRedacted_;
  TakeBackRedactionRun(before.count, before.position);
  return false;
}

// Does the work chosen by the number given to RunModal. Results are left in members for the
// request method to pick up after RunModal returns; an unknown number does nothing.
void CDocumentDrawingWnd::RunOperation(int32_t operation) {
  switch (operation) {
    case kRedactLikeSelection: {
      ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
      likeSelectionRedacted_ = controller != nullptr && controller->RedactTextLikeSelection();
      break;
    }
    case kFindAndRedact: {
      ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
      CancelCheckScope cancel(controller != nullptr ? controller->GetRedaction() : nullptr,
                              [this] { return RunAskedToStop(); });
      findRequest_.created = control_->RunFindAndRedact(findRequest_.text, findRequest_.reason, findRequest_.matchCase,
                                                        findRequest_.wholeWord);
      break;
    }
    case kApplyWithMessage: ApplyRedactionRequest(true); break;
    case kApplySilently: ApplyRedactionRequest(false); break;
    case kRunScriptFile: {
      scriptResult_ = 0;
      ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
      if (controller == nullptr) break;
      CancelCheckScope cancel(controller->GetRedaction(), [this] { return RunAskedToStop(); });
      scriptResult_ = controller->RunScriptFromFile(scriptPath_, scriptCreated_, scriptChanged_, scriptRemoved_, nullptr);
      break;
    }
    default: break;
  }
}

// The engine calls this between steps. Serving the queue first lets a click on Cancel be handled
// before the stop state is read; with no status dialog, only the state is read.
bool CDocumentDrawingWnd::RunAskedToStop() {
  if (CGenericStatusDlg* status = ActiveStatus()) status->ServeQueue();
  return ShouldStopOperation();
}

// Takes the two numbers of an UndoMark. If the position was 4 before the run and 5 after it, one
// Undo returns it to 4 and the list is then truncated with 5 and 4.
void CDocumentDrawingWnd::TakeBackRedactionRun(int undoCount, int undoPosition) {
  ZODCompareController* controller = control_->triadManager ? control_->triadManager->GetController() : nullptr;
  ZODRedlineDocument* markups = controller != nullptr ? controller->GetActiveRedlineDocument() : nullptr;
  if (markups == nullptr) return;
  // A run that added nothing leaves the list alone: the step before it stays the user's.
  if (markups->GetUndoEventCount() == undoCount && markups->GetUndoPosition() == undoPosition) return;
  // The run made one undo group; should it have made more, every one of them goes.
  while (markups->GetUndoPosition() > undoPosition && markups->CanUndo()) {
    // Remembered to detect an Undo that does not move the position back; without the break below,
    // the loop would never end.
    const int position = markups->GetUndoPosition();
    control_->Undo();
    if (markups->GetUndoPosition() >= position) break;
  }
  // Nothing of the run stays to be done again.
  markups->TruncateUndoList(undoPosition + 1, undoPosition);
}

}  // namespace OXU
