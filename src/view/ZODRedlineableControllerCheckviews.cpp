// The checkview the controller shows highlighted and the signature item it shows as the one to
// sign next, each remembered by GUID so that a markup deleted meanwhile is never touched; the
// highlighted checkview's instruction changed as an undoable step, checkviews deleted, and the
// page text a checkview covers.
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "foundation/Guid.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/model/ZODRedlinePage.h"
#include "view/IRedlineableView.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

namespace {

// Resolves a stored or given GUID to a live element each time one is needed, so no element pointer
// is kept between calls. The checkview highlight and the current signature each pair a GUID with a
// flag; the flag, not the GUID, tells whether one is set. Moving either mark first clears the
// element that carried it, then marks the new one, then asks for a redraw. Title changes go
// through an undo event of the document that holds the checkview.
constexpr int kCommandCancelSelection = 7;

}  // namespace

// Command 7 ends the highlight before the base handles it; the base still receives every code,
// this one included.
void ZODRedlineableController::OnCommand(int code, int arg) {
  if (code == kCommandCancelSelection) EndCheckviewHighlight();
  ZODController::OnCommand(code, arg);
}

CRedlineCheckviewElement* ZODRedlineableController::FindCheckview(const GUID& guid, bool placed) const {
  IRedlineableDocument* layer = MarkupLayer();
  // The layer's lookup takes a pointer to a GUID it may write to, hence the local copy. A GUID
  // that belongs to another kind of markup fails the cast and counts as not found.
  GUID key = guid;
  auto* checkview = dynamic_cast<CRedlineCheckviewElement*>(layer != nullptr ? layer->FindElementByGuid(&key) : nullptr);
  if (checkview == nullptr || !placed) return checkview;
  const ZODRedlinePage* page = checkview->GetPage();
  // Callers that go on to use the page or its document pass `placed`, which spares them their own
  // null checks.
  return page != nullptr && page->GetRedlineDocument() != nullptr ? checkview : nullptr;
}

void ZODRedlineableController::BeginCheckviewHighlight(const GUID& guid) {
  CRedlineCheckviewElement* checkview = FindCheckview(guid, false);
  if (checkview == nullptr) return;
  // The lookup comes first, so an unknown GUID leaves the present highlight alone. Ending the old
  // highlight must precede setting Active: when the same checkview is highlighted again, the
  // reverse order would switch it off.
  EndCheckviewHighlight();
  checkview->Active = true;
  highlightedCheckview_ = guid;
  checkviewHighlighted_ = true;
  NotifyRedraw();
}

void ZODRedlineableController::BeginCheckview(const GUID& guid) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  // Searches only the active markup document, while the highlight that follows searches the whole
  // markup layer.
  auto* checkview = dynamic_cast<CRedlineCheckviewElement*>(document != nullptr ? document->FindElementByGuid(guid) : nullptr);
  if (checkview == nullptr) return;
  checkview->NewElement = true;
  BeginCheckviewHighlight(guid);
}

void ZODRedlineableController::EndCheckviewHighlight() {
  CRedlineCheckviewElement* checkview = checkviewHighlighted_ ? FindCheckview(highlightedCheckview_, false) : nullptr;
  if (checkview == nullptr) return;
  checkview->Active = false;
  // Only the flag is cleared. highlightedCheckview_ keeps its GUID, and AlterHighlightedCheckview
  // reads that GUID without looking at the flag.
  checkviewHighlighted_ = false;
  NotifyRedraw();
}

void ZODRedlineableController::AlterHighlightedCheckview(const DLString& text) {
  SetCheckviewTitle(highlightedCheckview_, text);
}

void ZODRedlineableController::SetCheckviewTitle(const GUID& guid, const DLString& text) {
  CRedlineCheckviewElement* checkview = FindCheckview(guid, true);
  if (checkview == nullptr) return;
  ZODRedlinePage* page = checkview->GetPage();
  // The event is added to the document the checkview lies in, which need not be the active one,
  // and for the checkview's own page rather than the page shown.
  auto* change = dynamic_cast<ZODRedlineAlterCheckviewEvent*>(
      page->GetRedlineDocument()->AddUndoEvent(kRedlineEventAlterCheckview, page->GetPageIndex(), this, true));
  if (change == nullptr) return;
  change->AddElement(checkview->GetGuid());
  change->newText = text;
  // Redo performs the change for the first time, so the element and the new text must already be
  // in the event.
  change->Redo(true);
}

void ZODRedlineableController::DeleteCheckview(const GUID& guid) {
  // Selection and view are refreshed before the lookup, so this happens even when the GUID names
  // no checkview.
  ClearSelection(true);
  RedrawView(false);
  if (RedlineableApp() == nullptr) return;
  CRedlineCheckviewElement* checkview = FindCheckview(guid, true);
  if (checkview != nullptr && !checkview->IsDeleted()) checkview->Delete();
}

void ZODRedlineableController::GetCheckviewText(const GUID* guid, DLString& text, bool separate) {
  // Emptied before any check, so each early return hands back an empty text and not the caller's
  // old one.
  text.Empty();
  IRedlineableDocument* layer = MarkupLayer();
  ZODDocument* document = GetDocument();
  if (guid == nullptr || GetView() == nullptr || HasNoPage() || redlineableView_ == nullptr || layer == nullptr ||
      document == nullptr)
    return;
  GUID key = *guid;
  // There is no cast here: a markup of another kind is accepted too, and contributes whatever text
  // it reports as covered.
  CRedlineElement* markup = layer->FindElementByGuid(&key);
  const ZODRedlinePage* page = markup != nullptr ? markup->GetPage() : nullptr;
  if (page == nullptr || page->GetRedlineDocument() == nullptr) return;
  std::vector<int32_t> starts;
  std::vector<int32_t> ends;
  markup->CollectCoveredText(starts, ends);
  if (starts.size() != ends.size()) return;
  for (size_t range = 0; range < starts.size(); ++range) {
    // A line break goes between ranges only where the text does not already end in one: "ab" then
    // "cd" gives "ab\ncd", and "ab\n" then "cd" gives the same. Without `separate` the ranges run
    // together as "abcd".
    if (separate && text.GetLength() > 0 && text.GetData()[text.GetLength() - 1] != u'\n') text += u"\n";
    document->GetTextOfRange(page->GetPageIndex(), text, starts[range], ends[range]);
  }
}

void ZODRedlineableController::SetActiveSignature(CRedlineElement* element) {
  auto* signature = dynamic_cast<CRedlineSignatureElement*>(element);
  // Null is a valid request to clear the mark; an element that is not a signature changes nothing.
  if (element != nullptr && signature == nullptr) return;
  // Nothing to do when the given signature is already the marked one, or when null is given and
  // none is marked; this also saves a redraw.
  if (signature != nullptr ? signatureActive_ && System::SameGuid(signature->GetGuid(), activeSignature_)
                           : !signatureActive_)
    return;
  if (signatureActive_ && redlineableView_ != nullptr) {
    IRedlineableDocument* layer = MarkupLayer();
    auto* previous = dynamic_cast<CRedlineSignatureElement*>(layer != nullptr ? layer->FindElementByGuid(&activeSignature_) : nullptr);
    // The signature marked before is looked up again by GUID, and is left untouched if it is gone
    // or no longer lies on a page.
    if (previous != nullptr && previous->GetPage() != nullptr) previous->CurrentItem = false;
  }
  if (signature != nullptr) signature->CurrentItem = true;
  activeSignature_ = signature != nullptr ? signature->GetGuid() : GUID{};
  signatureActive_ = signature != nullptr;
  NotifyRedraw();
}

}  // namespace OXU
