// In-place editing of a text markup: a snapshot when editing begins, a text-change event (or
// the deletion of a markup left without text) when it ends.
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "view/ZODRedlineTools.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {

// The edited markup is held by GUID and looked up on each call, so one deleted meanwhile gives
// null, not a dangling pointer. Null is also the answer when no edit is running.
CRedlineTextElement* ZODRedlineableController::EditedText() const {
  IRedlineableDocument* layer = MarkupLayer();
  ZODRedlineDocument* document = editing_ && layer != nullptr ? layer->GetActiveRedlineDocument() : nullptr;
  return document != nullptr ? dynamic_cast<CRedlineTextElement*>(document->FindElementByGuid(editedGuid_)) : nullptr;
}

CRedlineElement* ZODRedlineableController::GetEditedElement() { return EditedText(); }

void ZODRedlineableController::BeginTextEdit(CRedlineElement* element) {
  // There is one snapshot and one edited GUID, so a running edit is closed and recorded before
  // they are overwritten. This happens even when the new element turns out not to be a text.
  EndTextEdit();
  auto* text = dynamic_cast<CRedlineTextElement*>(element);
  if (text == nullptr || GetView() == nullptr || GetActiveRedlineDocument() == nullptr) return;
  // The snapshot is taken before editing starts, as it becomes the "before" state of the text
  // change.
  editSnapshot_.CopyFrom(*text);
  editing_ = true;
  editedGuid_ = text->GetGuid();
  text->SetEditing(true);
  text->Select();
  SendEvent(kEventTextEditBegan);
}

void ZODRedlineableController::EndTextEdit() {
  // The lookup has to come before editing_ is cleared, since EditedText returns null once it is
  // false.
  CRedlineTextElement* text = EditedText();
  editing_ = false;
  if (text == nullptr || GetView() == nullptr) return;
  text->Deselect();
  if (ZODRedlineDocument* document = GetActiveRedlineDocument()) {
    text->SetEditing(false);
    if (!editSnapshot_.IsJustCreated() && !SameTextNoCase(editSnapshot_.GetText(), text->GetText())) {
      // No Redo here: the markup already holds the new text, and the event only records the states
      // before and after.
      if (auto* change = dynamic_cast<ZODRedlineTextChangeEvent*>(AddUndoEvent(kRedlineEventTextChange))) {
        change->AddElement(text->GetGuid());
        change->SetBefore(editSnapshot_);
        change->SetAfter(*text);
        document->SetModified();
      }
    }
    // A markup left with neither text nor token text is removed through an event, so the deletion
    // can be undone.
    if (text->GetText().GetLength() == 0 && text->GetTokenText().GetLength() == 0) {
      if (ZODRedlineEvent* removal = AddUndoEvent(kRedlineEventDelete)) {
        removal->AddElement(text->GetGuid());
        removal->Redo(true);
      }
      MarkMarkupsForRedraw();
      RedrawView(false);
    }
  }
  SendEvent(kEventTextEditEnded);
  SendEvent(kEventMarkupGuid);
}

void ZODRedlineableController::PlaceTextCaret(const DLPoint& point, bool collapse) {
  CRedlineTextElement* text = EditedText();
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  ZODRedlineTool* textTool = FindRedlineTool(kToolText);
  if (text == nullptr || document == nullptr || document->CountSelected() != 1 || textTool->GetViewState() == nullptr)
    return;
  text->PositionFromPoint(point);
  // Moving the anchor to the caret leaves no range between them; without collapse the anchor
  // stays, so the range reaches to the new caret.
  if (collapse) text->SetAnchor(text->GetCaret());
  // When this text is already being edited, the call closes that edit and opens another, so typing
  // before and after the caret was placed is recorded as separate changes.
  BeginTextEdit(text);
}

}  // namespace OXU
