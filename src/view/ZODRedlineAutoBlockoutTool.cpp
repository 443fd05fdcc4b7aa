/*
 * Splits each mouse gesture between two base behaviours, selecting page text and editing markups.
 * The press decides by what lies under the pointer and stores the choice in textMode_, which drag
 * and release then follow even if the pointer leaves the text. After a text gesture the redaction
 * is asked for, and the highlights go once it reports success.
 */
#include "view/ZODRedlineAutoBlockoutTool.h"

#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {

CRedlineCreate_AutoBlockoutTool::CRedlineCreate_AutoBlockoutTool(int toolId, int cursorId, int32_t markupType)
    : ZODRedlineEditTool(toolId, cursorId, markupType) {
  // A third click selects no line: what is blocked out is a word or a dragged stretch.
  SetLineSelectionEnabled(false);
}

void CRedlineCreate_AutoBlockoutTool::ClearTextSelection() {
  if (ZODView* view = GetController() != nullptr ? GetController()->GetView() : nullptr) view->ClearHighlights();
}

// Starts without hover, markup selection or text highlights, so nothing picked with another tool
// ends up in a blockout.
void CRedlineCreate_AutoBlockoutTool::Attach(ZODViewState* state) {
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  RequestRedraw();
  ClearTextSelection();
  ZODRedlineEditTool::Attach(state);
  textMode_ = false;
}

void CRedlineCreate_AutoBlockoutTool::Detach() {
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  RequestRedraw();
  ClearTextSelection();
  ZODRedlineEditTool::Detach();
  textMode_ = false;
}

bool CRedlineCreate_AutoBlockoutTool::OverText() const {
  ZODController* controller = GetController();
  ZODView* view = controller != nullptr ? controller->GetView() : nullptr;
  if (GetViewState() == nullptr || view == nullptr || controller->GetOwner() == nullptr) return false;
  int cursor = 0, handle = kNoHandle;
  // Handles and editable markups take precedence over text beneath them, so a blockout lying on
  // text can still be moved.
  if (HitTestHandles(cursor, handle) || HitTestEditableMarkup(cursor) != nullptr) return false;
  return view->HitTestPageObjects(GetPagePosition(), controller->GetCurrentPage()) >= 0;
}

int CRedlineCreate_AutoBlockoutTool::GetCursorId() const {
  if (OverText()) return ZODSourceDocSelectTextTool::GetCursorId();
  const int cursor = ZODRedlineEditTool::GetCursorId();
  // Cursor 59 is swapped for 11; other cursors of the edit tool, such as those over handles, pass
  // through.
  return cursor == kOwnCursor ? kEditCursor : cursor;
}

void CRedlineCreate_AutoBlockoutTool::OnLButtonDown() {
  textMode_ = false;
  if (OverText()) {
    // Text and markups are not selected together: this branch drops the markup selection, the
    // other one the text highlights.
    if (ZODController* controller = GetController()) controller->ClearMarkupSelection();
    ZODSourceDocSelectTextTool::OnLButtonDown();
    textMode_ = true;
    return;
  }
  ClearTextSelection();
  ZODRedlineEditTool::OnLButtonDown();
}

void CRedlineCreate_AutoBlockoutTool::OnLButtonDrag() {
  if (textMode_) {
    ZODSourceDocSelectTextTool::OnLButtonDrag();
  } else {
    ZODRedlineEditTool::OnLButtonDrag();
  }
}

void CRedlineCreate_AutoBlockoutTool::OnLButtonUp() {
  if (textMode_) {
    // The selection has to be finished before the host is asked to redact what matches it.
    ZODSourceDocSelectTextTool::OnLButtonUp();
    RequestRedraw();
    const CDisplayListApp* app = GetController() != nullptr ? GetController()->GetOwner() : nullptr;
    CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
    // If the host declines or there is no callback, the text stays highlighted.
    if (callback != nullptr && callback->RedactLikeSelection()) ClearTextSelection();
  } else {
    ZODRedlineEditTool::OnLButtonUp();
  }
  textMode_ = false;
}

void CRedlineCreate_AutoBlockoutTool::OnLButtonDblClk() {
  textMode_ = false;
  if (OverText()) {
    if (ZODController* controller = GetController()) controller->ClearMarkupSelection();
    ZODSourceDocSelectTextTool::OnLButtonDblClk();
    textMode_ = true;
  }
  if (textMode_) {
    IRedlineableController* markups =
        GetController() != nullptr ? GetController()->GetRedlineableControllerInterface() : nullptr;
    // A double click goes to the controller's markup interface, not to the UI callback that a
    // release asks.
    if (markups != nullptr && markups->RedactTextLikeSelection()) ClearTextSelection();
  } else {
    ClearTextSelection();
    ZODRedlineEditTool::OnLButtonDblClk();
  }
  // Cleared here already, so the release that follows a double click goes to the edit tool and
  // does not ask the host again.
  textMode_ = false;
}

}  // namespace OXU
