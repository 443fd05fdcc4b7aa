#include "markup/model/MarkupOwnership.h"

#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

bool TakeOwnershipOfMarkups(ZODRedlineDocument& document, const DLString& author, int32_t typeId) {
  bool moved = false;
  for (int index = 0; index < document.GetPageCount(); ++index) {
    ZODRedlinePage* page = document.GetPage(index);
    if (page == nullptr) continue;
    ZODRedlineAuthor* owner = page->FindOrAddAuthor(author);
    for (const std::unique_ptr<ZODRedlineAuthor>& former : page->GetAuthors()) {
      if (former.get() == owner) continue;
      // Each taken markup gets the next id of its new list, so that no two of its markups share one.
      for (std::unique_ptr<CRedlineElement>& element :
           former->Release([typeId](const CRedlineElement& e) { return typeId == 0 || e.GetTypeId() == typeId; })) {
        owner->Adopt(std::move(element), page);
        moved = true;
      }
    }
  }
  if (moved) document.SetModified();
  return moved;
}

}  // namespace OXU
