// What the markup views ask of the markup host: drawing a page's markups, following the view
// to a page, and copying and pasting markups through the clipboard's private format.
#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/XMLTree.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/MarkupClipboard.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/model/ZODRedlinePage.h"
#include "render/ZODRenderer.h"

namespace OXU {

void ZODRedlineMarkupHost::DrawMarkups(ZODRenderer& renderer, int page, bool onlyMarkedForOutput) {
  if (page < 0 || (baseDocument_ != nullptr && page >= baseDocument_->GetPageCount())) return;
  std::vector<ZODRedlineDocument*> drawn;
  for (ZODRedlineDocument* document : documents_) {
    if (!onlyMarkedForOutput || document->IsMarkedForOutput()) drawn.push_back(document);
  }
  // A markup document made after its page was shown learns the page now: its text markups lay
  // out their lines only then.
  SetCurrentPage(page);
  const bool greyed = renderer.IsGreyedMarkup();
  // Hide areas first, so that every markup stays visible over a redaction; the documents the
  // user only reviews are greyed.
  for (const auto pass : {&ZODRedlineDocument::RenderPageClosedShapes, &ZODRedlineDocument::RenderPageOpenShapes,
                          &ZODRedlineDocument::RenderPageMarks}) {
    for (ZODRedlineDocument* document : drawn) {
      renderer.SetGreyedMarkup(greyed || (active_ != nullptr && document != active_));
      (document->*pass)(renderer, page);
    }
  }
  renderer.SetGreyedMarkup(greyed);
}

void ZODRedlineMarkupHost::SetCurrentPage(int page) {
  if (page < 0) return;
  for (ZODRedlineDocument* document : documents_) {
    if (page < document->GetPageCount() || document == active_) document->CheckCompatibility(page, false);
  }
}

void ZODRedlineMarkupHost::CopyMarkups(int page) {
  if (active_ == nullptr || page < 0 || page >= active_->GetPageCount()) return;
  std::vector<CRedlineElement*> selected;
  active_->VisitSelectedGuids(page, [this, &selected](const GUID& guid) {
    if (CRedlineElement* element = active_->FindElementByGuid(guid)) selected.push_back(element);
  });
  CopyMarkupsToClipboard(selected);
}

void ZODRedlineMarkupHost::PasteMarkups(int page, DLPoint& point, std::vector<GUID>& pasted) {
  pasted.clear();
  if (active_ == nullptr || page < 0 || page >= GetPageCount()) return;
  CXMLTree clip;
  if (!ReadMarkupsFromClipboard(clip)) return;
  pasted = ReadOntoPage(clip, page, false, point);
  if (pasted.empty()) return;
  if (ZODRedlineEvent* creation = active_->AddUndoEvent(kRedlineEventCreate, page, nullptr, true)) {
    for (const GUID& guid : pasted) creation->AddElement(guid);
    creation->Redo(true);
  }
  active_->SetModified();
}

std::vector<GUID> ZODRedlineMarkupHost::ReadOntoPage(const CXMLTree& block, int page, bool keepGuids, DLPoint& middle) {
  ZODRedlinePage* target = active_->GetPage(page);
  ZODRedlineAuthor* own = target->FindOrAddAuthor(active_->GetAuthorName());
  std::vector<GUID> read;
  own->XmlReadElements(block, target, &read, keepGuids, true);
  std::vector<GUID> made;
  DLRect bounds;
  bool started = false;
  for (const GUID& guid : read) {
    CRedlineElement* element = active_->FindElementByGuid(guid);
    if (element == nullptr) continue;
    element->RegisterNow();
    element->ExtendWorldBounds(bounds, started);
    made.push_back(element->GetGuid());
  }
  if (!made.empty()) middle = DLPoint((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2);
  return made;
}

}  // namespace OXU
