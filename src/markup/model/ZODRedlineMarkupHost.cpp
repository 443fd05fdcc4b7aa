#include "markup/model/ZODRedlineMarkupHost.h"

namespace OXU {

ZODRedlineMarkupHost::ZODRedlineMarkupHost(ZODRedlineableDocument* baseDocument) : baseDocument_(baseDocument) {
  creationOrder_.SetSortOrder(ZODRedlineElementManager::kCreationOrder);
  creationOrder_.ApplySortOrder();
  positionOrder_.SetSortOrder(ZODRedlineElementManager::kPositionOrder);
  positionOrder_.ApplySortOrder();
}

void ZODRedlineMarkupHost::AddToManagers(const GUID* guid, CRedlineElement* element) {
  creationOrder_.Add(guid, element);
  positionOrder_.Add(guid, element);
}

void ZODRedlineMarkupHost::RemoveFromManagers(const GUID* guid) {
  creationOrder_.Remove(guid);
  positionOrder_.Remove(guid);
}

void ZODRedlineMarkupHost::ReplaceGuidInManagers(const GUID* oldGuid, const GUID* newGuid,
                                                 CRedlineElement* element) {
  creationOrder_.ReplaceGuid(oldGuid, newGuid, element);
  positionOrder_.ReplaceGuid(oldGuid, newGuid, element);
}

CRedlineElement* ZODRedlineMarkupHost::FindElementByGuid(const GUID* guid) { return creationOrder_.FindByGuid(guid); }

void ZODRedlineMarkupHost::ReportDuplicateGuid(const DLString& documentName, const DLString& guidText) {
  duplicateGuids_.emplace_back(documentName, guidText);
}

}  // namespace OXU
