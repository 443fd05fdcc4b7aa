// The markup side of the application object, as the markups use it: the list of changemarks
// that the user steps through. The redlineable application object implements it.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace OXU {

class ZODRedlineDocument;

class IRedlineableDisplayListApp {
 public:
  // Appends the changemark unless its GUID is listed already (a null GUID reads as all zero);
  // `value` is kept with the entry.
  virtual void AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) = 0;
  // Removes the listed changemark with that GUID; nothing when none is listed.
  virtual void RemoveChangemark(const GUID* guid) = 0;

 protected:
  ~IRedlineableDisplayListApp() = default;
};

}  // namespace OXU
