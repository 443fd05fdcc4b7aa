// The automation members that undo, redo and delete markups of the open document, and the tool
// and view states below 100 that gate them. Each runs the view's edit command in one batch of
// markup changes under the wait cursor.
#include "control/BatchMarkupProcess.h"
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODTriadManager.h"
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

void COrlixXView::PasteCommand() { RunMarkupEditCommand(kPasteEdit); }

HRESULT COrlixXView::Undo() { return RunEditCommandWhenEnabled(kUndoState, kUndoEdit); }

HRESULT COrlixXView::Redo() { return RunEditCommandWhenEnabled(kRedoState, kRedoEdit); }

HRESULT COrlixXView::DeleteSelection() { return RunEditCommandWhenEnabled(kDeleteState, kDeleteEdit); }

}  // namespace OXU
