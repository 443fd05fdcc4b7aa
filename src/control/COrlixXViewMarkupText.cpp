// A text markup's text in the control's own dialog: the text tool hands a text over through the
// UI callback, and the dialog opens once the control's message for it arrives.
#include "control/COrlixXView.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/win/Win.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CEditMarkupTextDlg.h"

namespace OXU {

namespace {

// Gives null for a null document, for an id the document does not hold and for an element of
// another kind, so callers have just one result to test. The type id is compared before the cast.
CRedlineTextElement* TextIn(ZODRedlineDocument* document, const GUID& id) {
  CRedlineElement* element = document != nullptr ? document->FindElementByGuid(id) : nullptr;
  if (element == nullptr || element->GetTypeId() != kRedlineText) return nullptr;
  return dynamic_cast<CRedlineTextElement*>(element);
}

}  // namespace

// The edit markup is searched before the stamp template. The pointer belongs to the markup
// document, so it must not be kept across anything that serves messages; look it up again by id
// instead.
CRedlineTextElement* COrlixXView::FindMarkupText(const GUID& id) const {
  if (!markupManager) return nullptr;
  if (CRedlineTextElement* text = TextIn(markupManager->GetEditMarkup(), id)) return text;
  return TextIn(markupManager->GetStampTemplate(), id);
}

// The posted id is taken into a unique_ptr before any other check, so each early return below
// still frees it.
LRESULT COrlixXView::OnEditMarkupText(LPARAM parameter) {
  const std::unique_ptr<GUID> id = TakePostedElementId(parameter);
  if (!id || !markupManager) return 0;
  const ZODRedlineDocument* edit = markupManager->GetEditMarkup();
  const bool allowed =
      (markupManager->IsMarkupEditLoaded() && edit->IsEditable()) || markupManager->IsStampTemplateLoaded();
  CRedlineTextElement* text = allowed ? FindMarkupText(*id) : nullptr;
  if (text == nullptr) return 0;
  CEditMarkupTextDlg dialog(&containerOwner);
  dialog.SetText(text->GetText());
  // DoModal serves messages until the dialog ends, so other members of the control can run
  // meanwhile; the flag is true for just that time.
  editingMarkupText = true;
  const INT_PTR answer = dialog.DoModal(Window());
  editingMarkupText = false;
  if (answer != IDOK) return 0;
  // The dialog may have outlived the markup (a host call while it was open): look it up again.
  text = FindMarkupText(*id);
  // The page is checked as well because ChangeMarkupText reads its index for the undo event
  // without a test of its own.
  if (text == nullptr || text->GetPage() == nullptr) return 0;
  ChangeMarkupText(*text, [&dialog](CRedlineTextElement& markup) { markup.SetTextDroppingCR(dialog.GetText()); });
  return 0;
}

// One undoable change, as an edit of the text in place is.
void COrlixXView::ChangeMarkupText(CRedlineTextElement& text, const std::function<void(CRedlineTextElement&)>& change) {
  ZODRedlineDocument* document = text.GetRedlineDocument();
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  auto* event = dynamic_cast<ZODRedlineTextChangeEvent*>(
      document->AddUndoEvent(kRedlineEventTextChange, text.GetPage()->GetPageIndex(), controller, true));
  // When no event of this kind comes back, the change is still made, just without a before and
  // after state. SetBefore has to run ahead of the change and SetAfter behind it, or both states
  // would hold the same text.
  if (event != nullptr) {
    event->AddElement(text.GetGuid());
    event->SetBefore(text);
  }
  change(text);
  if (event != nullptr) event->SetAfter(text);
  document->SetModified();
  InvalidateRect(Window(), nullptr, TRUE);
  if (documentDrawingWnd) documentDrawingWnd->Redraw();
}

// Returns false, with nothing changed, unless the sole markup is a text that has both a page and a
// document; ChangeMarkupText uses the two unchecked.
bool COrlixXView::ReplaceSoleTextWithVariableText(const DLString& variableText) {
  CRedlineElement* sole = markupManager ? markupManager->GetSoleMarkup() : nullptr;
  auto* text = sole != nullptr && sole->GetTypeId() == kRedlineText ? dynamic_cast<CRedlineTextElement*>(sole) : nullptr;
  if (text == nullptr || text->GetPage() == nullptr || text->GetRedlineDocument() == nullptr) return false;
  // Both setters run inside one change, so a single undo event covers the token text and the shown
  // text together.
  ChangeMarkupText(*text, [&variableText](CRedlineTextElement& markup) {
    markup.SetTokenText(variableText);
    markup.SetTextDroppingCR(variableText);
  });
  return true;
}

}  // namespace OXU
