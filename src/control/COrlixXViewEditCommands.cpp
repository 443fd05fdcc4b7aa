// The automation members that undo, redo, delete and paste markups of the open document, and
// the tool and view states below 100 that gate them. Each runs the view's edit command in one
// batch of markup changes under the wait cursor; pasting asks the host first.
#include "control/BatchMarkupProcess.h"
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "platform/win/clipboard.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/WaitCursor.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

// The view's edit commands.
constexpr int kUndoEdit = 3;
constexpr int kRedoEdit = 4;
constexpr int kPasteEdit = 6;
constexpr int kDeleteEdit = 8;
// The states that say whether each may run now.
constexpr LONG kUndoState = 8;
constexpr LONG kRedoState = 9;
constexpr LONG kDeleteState = 38;
// The customisable command that allows deleting markups.
constexpr int kDeleteSelectionCommand = 249;
// Ids from here on are commands of the customisation; those below are tool and view states.
constexpr LONG kFirstCommandState = 100;
// The customisable commands that allow pasting markups and pasting a picture.
constexpr int kPasteMarkupsCommand = 101;
constexpr int kPastePictureCommand = 303;
// The control error of a picture that cannot be loaded, told with where it came from.
constexpr int kErrorPictureNotLoaded = 23;

// The serial of the document's last undo event, 0 without one: a change of it shows that an
// operation recorded something.
uint64_t LastUndoSerial(const ZODRedlineDocument* document) {
  const ZODRedlineEvent* last = document != nullptr ? document->GetLastUndoEvent() : nullptr;
  return last != nullptr ? last->GetSerial() : 0;
}

}  // namespace

HRESULT COrlixXView::UIStateEnabled(LONG StateID, LONG* pVal) {
  if (StateID >= kFirstCommandState) return AnswerFlag(customization->IsCommandEnabled(StateID), pVal);
  int enabled = ZODController::kNo, active = ZODController::kNo;
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (controller != nullptr) controller->GetCommandState(StateID, enabled, active);
  return AnswerFlag(enabled == ZODController::kYes, pVal);
}

HRESULT COrlixXView::UIStateActive(LONG StateID, LONG* pVal) {
  int enabled = ZODController::kNo, active = ZODController::kNo;
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (controller != nullptr) controller->GetCommandState(StateID, enabled, active);
  return AnswerFlag(active == ZODController::kYes, pVal);
}

void COrlixXView::RunMarkupEditCommand(int command) {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr) return;
  if (command == kDeleteEdit && !IsCommandAvailable(kDeleteSelectionCommand)) return;
  WaitCursor wait;
  BatchMarkupProcess batch(*this);
  controller->ZoomCommand(command);
}

HRESULT COrlixXView::RunEditCommandWhenEnabled(LONG state, int command) {
  if (!documentOpen) return S_OK;
  LONG enabled = 0;
  UIStateEnabled(state, &enabled);
  if (enabled != 0) RunMarkupEditCommand(command);
  return S_OK;
}

void COrlixXView::Cut() {
  Copy();
  RunMarkupEditCommand(kDeleteEdit);
}

bool COrlixXView::HostAllowsPaste() {
  LONG proceed = 1;
  viewEvents.Fire_BeforePaste(&proceed);
  return proceed > 0;
}

void COrlixXView::PasteCommand() {
  if (OpenDocumentController() == nullptr || !HostAllowsPaste()) return;
  RunMarkupEditCommand(kPasteEdit);
  viewEvents.Fire_AfterPaste();
}

HRESULT COrlixXView::Paste() {
  if (documentOpen && IsCommandAvailable(kPasteMarkupsCommand)) PasteCommand();
  return S_OK;
}

// The picture goes into the edit markup, made first when there is none (unless the host makes
// it itself). A clipboard without a picture that can be placed pastes nothing and says so.
HRESULT COrlixXView::PasteImageFromClipboard() {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || !markupManager) return S_OK;
  if (!IsCommandAvailable(kPastePictureCommand)) {
    // The command is off while the clipboard holds no picture that can be read; a picture that
    // another program offers and that cannot be read (a damaged PNG) is said to be unusable, so
    // that the host and the user learn why nothing was pasted.
    if (customization->GetCommandState(kPastePictureCommand) == kCommandNotApplicable &&
        IsClipboardFormatAvailable(CF_DIB))
      ShowClipboardPictureNotLoaded();
    return S_OK;
  }
  if (!markupManager->IsMarkupEditLoaded()) RunMarkupCommand(kNewMarkupCommand);
  if (!markupManager->IsMarkupEditLoaded() || !HostAllowsPaste()) return S_OK;
  const ZODRedlineDocument* edit = markupManager->GetEditMarkup();
  const uint64_t before = LastUndoSerial(edit);
  controller->PasteClipboardImage();
  if (LastUndoSerial(edit) == before) {
    ShowClipboardPictureNotLoaded();
    return S_OK;
  }
  viewEvents.Fire_AfterPaste();
  return S_OK;
}

void COrlixXView::ShowClipboardPictureNotLoaded() {
  errorManager->AddErrorForFile(kErrorPictureNotLoaded, DLString(u"Clipboard"));
  errorManager->DisplayErrors();
}

HRESULT COrlixXView::Undo() { return RunEditCommandWhenEnabled(kUndoState, kUndoEdit); }

HRESULT COrlixXView::Redo() { return RunEditCommandWhenEnabled(kRedoState, kRedoEdit); }

HRESULT COrlixXView::DeleteSelection() { return RunEditCommandWhenEnabled(kDeleteState, kDeleteEdit); }

}  // namespace OXU
