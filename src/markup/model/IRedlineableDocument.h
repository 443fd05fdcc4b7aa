// The markup host: the side of a base document that indexes the markups of its open markup
// documents. Registering a markup enters it here; GUID clashes are reported here.
#pragma once

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class CRedlineElement;
class ZODRedlineElementManager;

class IRedlineableDocument {
 public:
  // Both element managers.
  virtual void AddToManagers(const GUID* guid, CRedlineElement* element) = 0;
  virtual void RemoveFromManagers(const GUID* guid) = 0;
  virtual void ReplaceGuidInManagers(const GUID* oldGuid, const GUID* newGuid, CRedlineElement* element) = 0;
  // The markup registered under the GUID in the creation-ordered manager, or null.
  virtual CRedlineElement* FindElementByGuid(const GUID* guid) = 0;
  // Notes a GUID clash: the markup document's name and the GUID as 32 hexadecimal digits.
  virtual void ReportDuplicateGuid(const DLString& documentName, const DLString& guidText) = 0;
  virtual ZODRedlineElementManager* GetCreationOrderManager() = 0;
  virtual ZODRedlineElementManager* GetPositionOrderManager() = 0;

 protected:
  ~IRedlineableDocument() = default;
};

}  // namespace OXU
