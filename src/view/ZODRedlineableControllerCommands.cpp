// The markup controller's edit commands (undo, redo, copy, paste, delete), its command states,
// and the operations that copy, delete and relink markups with undo events.
#include "displaylist/document/ZODDocument.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "render/ZODViewState.h"
#include "view/IRedlineableView.h"
#include "view/ZODMeasureTools.h"
#include "view/ZODRedlineEditTool.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Turns edit commands into work on the active markup document and answers whether each command is
// available. Changes to markups follow one pattern: an undo event is added, filled with GUIDs and
// values, and then run by its Redo, so doing and redoing share one path. Steps that belong
// together, such as a paste or a copy to several pages, are bracketed in an undo group.
// ZoomCommand and GetCommandState number their commands differently: undo is 3 here but 8 when its
// state is asked for.
enum EditCommand : int { kUndo = 3, kRedo = 4, kCopy = 5, kPaste = 6, kDelete = 8 };

void SetState(int& enabled, int& active, bool isEnabled, bool isActive) {
  enabled = isEnabled ? ZODController::kYes : ZODController::kNo;
  active = isActive ? ZODController::kYes : ZODController::kNo;
}

}  // namespace

// The first switch sends foreign codes to the base before the page check, so the base's commands
// do not depend on markups being editable. The second runs only for the five edit codes, which is
// why its default can stand for delete.
void ZODRedlineableController::ZoomCommand(int code) {
  switch (code) {
    case kUndo:
    case kRedo:
    case kCopy:
    case kPaste:
    case kDelete: break;
    default: ZODController::ZoomCommand(code); return;
  }
  if (!CanEditMarkups()) return;
  switch (code) {
    case kUndo: UndoOrRedo(false); break;
    case kRedo: UndoOrRedo(true); break;
    case kCopy: CopyCommand(); break;
    case kPaste: PasteCommand(); break;
    default: DeleteCommand(); break;
  }
}

bool ZODRedlineableController::CancelToolAction() {
  // A measuring tool is settled here either way: between measurements the answer is false, and the
  // markup tool path below is not tried.
  if (auto* measuring = dynamic_cast<ZODMeasureBaseTool*>(GetCurrentTool())) return CancelMeasurement(*measuring);
  auto* tool = dynamic_cast<ZODRedlineTool*>(GetCurrentTool());
  if (tool == nullptr) return false;
  // A markup under construction goes without a trace before the tool is restarted (which
  // would commit it).
  const bool cancelled = tool->Cancel();
  // False means there was nothing to take back, which tells UndoOrRedo to go on to the document's
  // history. A tool that cancelled nothing but is still in operation is restarted all the same.
  if (!cancelled && !tool->IsInOperation()) return false;
  RestartTool(*tool);
  MarkMarkupsForRedraw();
  RedrawView(false);
  return true;
}

bool ZODRedlineableController::CancelMeasurement(ZODMeasureBaseTool& tool) {
  if (!tool.IsMidGesture()) return false;
  tool.Cancel();
  // Detaching and attaching again resets the tool while it stays the current one; it gets the same
  // view state back.
  tool.Detach();
  tool.Attach(GetViewStatePtr());
  tool.AfterEvent();
  NotifyMeasurementChanged();
  RedrawView(false);
  return true;
}

void ZODRedlineableController::UndoOrRedo(bool redo) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (document == nullptr) return;
  // Text editing is closed first, so that neither the cancel nor the history step runs while a
  // markup is still open for typing.
  EndTextEdit();
  // The step under way is what the user takes back.
  if (!CancelToolAction()) {
    // History moves only when no step was under way. With a markup half drawn, the first undo
    // drops it and leaves the history as it was; the second takes back the last finished step.
    // Redo behaves alike: it only cancels the first time.
    if (redo) {
      document->Redo();
    } else {
      document->Undo();
    }
  }
  MarkMarkupsForRedraw();
  ClearSelection(true);
  RedrawView(false);
}

// Picks one source in a fixed order: the text selected in the markup being edited, then the
// selected markups, then the highlighted page text. The markup view needs no null check because
// ZoomCommand has already passed CanEditMarkups.
void ZODRedlineableController::CopyCommand() {
  DLString text;
  if (CRedlineTextElement* edited = EditedText()) {
    // Equal caret and anchor mean no text is selected; the clipboard then keeps what it holds.
    if (edited->GetCaret() == edited->GetAnchor()) return;
    edited->CopySelectionText(text);
  } else if (GetSelectedMarkupCount() > 0) {
    redlineableView_->CopyMarkups();
    // The view has done the copying itself; going on would send the empty `text` to the clipboard
    // after it.
    return;
  } else if (GetView()->IsRightGranted(kRightCopy)) {
    // The copy right governs page text only; without it `text` is still empty when it reaches the
    // line below.
    GetView()->CollectHighlightText(text);
  }
  CopyableText(text).CopyToClipboard();
}

void ZODRedlineableController::PasteCommand() {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (CRedlineTextElement* edited = EditedText()) {
    DLString text;
    text.GetFromClipboard();
    // Pasted text replaces the selection, which is deleted even if the clipboard yields no text.
    if (edited->GetCaret() != edited->GetAnchor()) edited->DeleteSelection();
    for (int i = 0; i < text.GetLength(); ++i) {
      const int caret = edited->GetCaret();
      edited->InsertCharAtCaret(text.GetAt(i), caret);
      edited->SetCaret(caret + 1);
      // The anchor follows the caret after each character, so no selection grows during the paste.
      // Pasting "ab" at caret 3 inserts at 3 and 4 and leaves both at 5.
      edited->SetAnchor(edited->GetCaret());
    }
  } else if (GetViewStatePtr() != nullptr && document != nullptr) {
    // Must come before the new undo group opens: placing markups left over from an earlier paste
    // ends that paste's group, and would otherwise end the new one.
    TakeOverEditTool();
    BeginUndoGroup();
    DLPoint point;
    std::vector<GUID> pasted;
    redlineableView_->PasteMarkupsAt(point, pasted);
    if (pasted.empty()) {
      // Nothing came: the group would stay open with nothing in it.
      document->DiscardOpenUndoGroup();
    } else {
      // The group opened above stays open on purpose; it ends when the user places the markups, so
      // the paste and its placing are undone together.
      CarryWithEditTool(std::move(pasted), point);
      SendEvent(kEventMarkupsChanged);
    }
  }
  MarkMarkupsForRedraw();
  RedrawView(false);
}

void ZODRedlineableController::TakeOverEditTool() {
  ZODRedlineEditTool* editTool = GetEditTool();
  if (GetCurrentTool() == editTool && editTool->IsPlacing()) {
    // Markups still riding from the paste before are placed where they are.
    const DLPoint at = editTool->GetCurrentPosition();
    // A press and release at the same point place the markups without moving them.
    editTool->LButtonDown(at.x, at.y);
    editTool->LButtonUp(at.x, at.y);
  } else {
    SetMouseTool(kToolEdit);
  }
}

// The paste's press picks the markups up; they follow the pointer until the next one.
void ZODRedlineableController::CarryWithEditTool(std::vector<GUID> pasted, const DLPoint& pagePoint) {
  ZODRedlineEditTool* editTool = GetEditTool();
  // The placement must be known before the press below, since that press is what picks these
  // markups up.
  editTool->BeginPlacement(std::move(pasted));
  // The tool works in device coordinates, as mouse input does, so the page point is converted
  // first. The caller has checked that the view state exists.
  const DLPoint at = GetViewStatePtr()->GetPageToDevice().TransformPoint(pagePoint);
  // Clears the modifier keys, so that one held down for the paste command does not affect the
  // simulated press. No release is sent here.
  editTool->SetEventKeys(0);
  editTool->LButtonDown(at.x, at.y);
}

void ZODRedlineableController::DeleteCommand() {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  // Checking the selection before adding the event keeps a delete with nothing selected out of the
  // undo history.
  if (document == nullptr || document->CountSelected() == 0) return;
  ZODRedlineEvent* event = AddUndoEvent(kRedlineEventDelete);
  if (event == nullptr) return;
  // The GUIDs are gathered while the selection still exists; it is cleared only after the event
  // has run.
  document->VisitSelectedGuids(ZODController::GetCurrentPage(), [event](const GUID& guid) { event->AddElement(guid); });
  event->Redo(true);
  MarkMarkupsForRedraw();
  ClearSelection(true);
  RedrawView(false);
}

// --- Command states ---

void ZODRedlineableController::GetCommandState(int code, int& enabled, int& active) const {
  // The codes answered here; all others go to the base. A code added to the branches below must be
  // added to this list too, or it never reaches them.
  const bool markupCommand = code == 7 || code == 8 || code == 9 || (code >= 10 && code <= 15) || code == 20 ||
                             (code >= 21 && code <= 25) || (code >= 27 && code <= 30) || code == 32 || code == 33 ||
                             code == 38 || code == 39 || code == 41 || code == 44 || code == 45 || code == 49 ||
                             (code >= 50 && code <= 68);
  if (!markupCommand) {
    ZODController::GetCommandState(code, enabled, active);
    return;
  }
  // Both answers start as no, and stay so when no page is shown.
  enabled = active = kNo;
  if (!CanEditMarkups()) return;
  const bool editable = HasEditableDocument();
  ZODRedlineDocument* document = MarkupLayer()->GetActiveRedlineDocument();
  const int current = GetCurrentTool()->GetToolId();
  // The current tool is reported as active but not enabled, since choosing it again would change
  // nothing; another tool is enabled when there is an active markup document.
  const auto toolRule = [&](int id) {
    if (current == id) {
      SetState(enabled, active, false, true);
    } else {
      SetState(enabled, active, editable, false);
    }
  };
  // A tool that needs a file first.
  const auto fileToolRule = [&](int id, const DLString& file) {
    if (current == id) {
      SetState(enabled, active, false, true);
    } else {
      // Without a file the tool cannot be chosen, but if it is already current it still shows as
      // active.
      SetState(enabled, active, editable && file.GetLength() > 0, false);
    }
  };
  // Tool ids in the order of their command codes, because the two do not run in parallel: code 14
  // is index 4, tool 13, the text tool.
  static constexpr int kShapeTools[] = {11, 12, 14, 15, 13, 16};
  static constexpr int kLineTools[] = {17, 18, 19, 20, 21};
  static constexpr int kTextTools[] = {22, 23, 24, 25};
  if (code == 7) {
    // Unlike the other tools, the edit tool is offered even without an active markup document.
    SetState(enabled, active, current != kToolEdit, current == kToolEdit);
  } else if (code == 8) {
    SetState(enabled, active, document != nullptr && document->CanUndo(), false);
  } else if (code == 9) {
    SetState(enabled, active, document != nullptr && document->CanRedo(), false);
  } else if (code >= 10 && code <= 15) {
    toolRule(kShapeTools[code - 10]);
  } else if (code == 20) {
    SetState(enabled, active, editable, false);
  } else if (code >= 21 && code <= 25) {
    toolRule(kLineTools[code - 21]);
  } else if (code >= 27 && code <= 30) {
    toolRule(kTextTools[code - 27]);
  } else if (code == 32 || code == 33) {
    // Codes 32 and 33 stand for tools 26 and 27.
    toolRule(code - 6);
  } else if (code == 38) {
    // `editable` is tested first and guards the use of `document`, which is null when there is no
    // active markup document.
    SetState(enabled, active, editable && document->CountSelected() > 0, false);
  } else if (code == 39) {
    fileToolRule(kToolRaster, rasterImageFile_);
  } else if (code == 41) {
    toolRule(31);
  } else if (code == 44) {
    toolRule(33);
  } else if (code == 45) {
    SetState(enabled, active, editable, false);
  } else if (code == 49) {
    fileToolRule(kToolStamp, stampFile_);
  } else {
    // What remains is 50 to 68, tools 39 to 57. Codes 53 to 58 are thus the measurement markup
    // tools 42 to 47.
    toolRule(code - 11);
  }
}

// --- Copying, deleting and relinking markups ---

void ZODRedlineableController::CopySelectionToAllPages() {
  std::vector<int> pages;
  ZODDocument* document = GetDocument();
  // Page indexes count from 0. The current page is in the list as well; CopySelectionToPages
  // leaves it out.
  for (int page = 0; document != nullptr && page < document->GetPageCount(); ++page) pages.push_back(page);
  CopySelectionToPages(pages);
}

void ZODRedlineableController::CopySelectionToPages(const std::vector<int>& pages) {
  if (!CanEditMarkups() || GetSelectedMarkupCount() == 0) return;
  // One group around all the pastes lets a single undo remove the copies from every page.
  BeginUndoGroup();
  redlineableView_->CopyMarkups();
  ClearSelection(true);
  const int current = ZODController::GetCurrentPage();
  for (int page : pages) {
    // The current page already has the originals. With three pages and page 1 shown, copies go to
    // pages 0 and 2.
    if (page != current) redlineableView_->PasteMarkupsOnPage(page);
  }
  EndUndoGroup();
  ClearSelection(true);
  SendEvent(kEventMarkupsChanged);
  MarkMarkupsForRedraw();
  RedrawView(false);
}

int ZODRedlineableController::DeleteMarkupsMatching(int32_t typeId) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  std::vector<GUID> matching;
  if (document != nullptr) document->CollectElementGuids(typeId, matching, false, false, true, false, 0);
  // Without a document the list is empty, and DeleteMarkups finds the missing document itself and
  // answers 0.
  return DeleteMarkups(matching);
}

int ZODRedlineableController::DeleteMarkupsAccepted(const ZODRedlineElementFilter& filter) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  std::vector<GUID> accepted;
  // GUIDs are collected first and deleted afterwards, so the document is not changed while it is
  // being visited.
  if (document != nullptr) document->VisitElementGuids(&filter, [&](const GUID& guid) { accepted.push_back(guid); });
  return DeleteMarkups(accepted);
}

int ZODRedlineableController::DeleteMarkups(const std::vector<GUID>& guids) {
  ZODRedlineEvent* event = GetActiveRedlineDocument() != nullptr ? AddUndoEvent(kRedlineEventDelete) : nullptr;
  if (event == nullptr) return 0;
  for (const GUID& guid : guids) event->AddElement(guid);
  event->Redo(true);
  MarkMarkupsForRedraw();
  ClearSelection(true);
  RedrawView(false);
  // The count is the event's own number of elements, not the length of the list passed in.
  return event->GetElementCount();
}

bool ZODRedlineableController::SetMarkupHyperlink(const GUID& guid, const DLString& text) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  CRedlineElement* element = document != nullptr ? document->FindElementByGuid(guid) : nullptr;
  if (element == nullptr || element->IsDeleted() || element->GetAuthor() == nullptr ||
      !SameTextNoCase(element->GetAuthor()->GetName(), document->GetAuthorName()))
    return false;
  auto* event = dynamic_cast<ZODRedlineChangePropertyEvent*>(AddUndoEvent(kRedlineEventChangeProperty));
  if (event == nullptr) return false;
  event->AddElement(guid);
  event->newValues.Hyperlink = text;
  // newValues holds a full set of properties; this mask names the one that counts. Both must be
  // set before Redo applies them.
  event->changedProperty = RedlineMask::kHyperlink;
  event->Redo(true);
  RedrawView(false);
  return true;
}

}  // namespace OXU
