/*
 * Moves markups between author lists: Release takes them out of the source and Adopt puts them in
 * here, and the application's changemark list is updated when a whole list moves.
 */
#include "markup/model/ZODRedlineAuthor.h"

#include "foundation/XMLElement.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

CXMLElement& ZODRedlineAuthor::GetXmlContainer(CXMLElement& parent) const {
  return *parent.GetOrAddAuthor(name_.GetData());
}

void ZODRedlineAuthor::AttachElement(CRedlineElement* element) { element->SetAuthor(this); }

bool ZODRedlineAuthor::TakeElementsFrom(CRedlineElementCollection& source, ZODRedlinePage* page) {
  ZODRedlineDocument* document = page != nullptr ? page->GetRedlineDocument() : nullptr;
  // Without a page, a document or an owner the markups still move; only the changemark list update
  // is skipped.
  IRedlineableDisplayListApp* changemarks = document != nullptr ? document->GetOwner() : nullptr;
  bool any = false;
  for (std::unique_ptr<CRedlineElement>& element : source.Release([](const CRedlineElement&) { return true; })) {
    CRedlineElement* taken = Adopt(std::move(element), page);
    any = true;
    if (changemarks == nullptr || taken->GetTypeId() != kRedlineChangemark) continue;
    // The changemark list follows the note to its new document.
    const int index = changemarks->FindChangemark(&taken->GetGuid());
    changemarks->SetChangemarkSource(index, document);
    changemarks->SetChangemarkValue(index, 1);
  }
  return any;
}

// Taking from itself would release and adopt its own measurements again, so that case does
// nothing.
void ZODRedlineAuthor::TakeMeasurementsFrom(CRedlineElementCollection& source) {
  if (&source == this) return;
  for (std::unique_ptr<CRedlineElement>& element :
       source.Release([](const CRedlineElement& e) { return e.IsMeasurement(); })) {
    // Read before the move, since element no longer holds the markup afterwards. Each measurement
    // keeps the page it was on.
    ZODRedlinePage* page = element->GetPage();
    Adopt(std::move(element), page);
  }
}

}  // namespace OXU
