// The markup side of the application object, as the markup model uses it: the list of
// changemarks that the user steps through, the current markup defaults and the host's callback.
// The redlineable application object implements it and owns every markup document; an
// operation it does not override answers as an application without that service would.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace OXU {

class CDLUICallback;
class CRedlineElementProperties;
class ZODRedlineDocument;

class IRedlineableDisplayListApp {
 public:
  // Appends the changemark unless its GUID is listed already (a null GUID reads as all zero);
  // `value` is kept with the entry.
  virtual void AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) = 0;
  // Removes the listed changemark with that GUID; nothing when none is listed.
  virtual void RemoveChangemark(const GUID* guid) = 0;

  // The index of the first listed changemark with the GUID; -1 when none is listed.
  virtual int FindChangemark(const GUID* /*guid*/) { return -1; }
  // The document and the value of the entry at an index; nothing outside the list.
  virtual void SetChangemarkSource(int /*index*/, ZODRedlineDocument* /*document*/) {}
  virtual void SetChangemarkValue(int /*index*/, int32_t /*value*/) {}
  // The first entry with the old GUID takes the new one (null reads as all zero).
  virtual void ReplaceChangemarkGuid(const GUID* /*oldGuid*/, const GUID* /*newGuid*/) {}
  // The property set new markups are made with; null when the application keeps none.
  virtual const CRedlineElementProperties* GetMarkupDefaults() { return nullptr; }
  // The host's callback, through which markup documents tell the control of changes.
  virtual CDLUICallback* GetHostCallback() { return nullptr; }

 protected:
  ~IRedlineableDisplayListApp() = default;
};

}  // namespace OXU
