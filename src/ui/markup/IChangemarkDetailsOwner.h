// What the changemark details view asks of the viewer control that owns it: the time of an entry
// as the control writes local times, and the opening of a link a user clicked.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class IChangemarkDetailsOwner {
 public:
  // Seconds since 1970 as local time in the host's date format.
  virtual DLString FormatEntryTime(int64_t time) = 0;
  // Through the shell's allow-list only; false when refused or not opened.
  virtual bool OpenClickedLink(const DLString& link) = 0;

 protected:
  ~IChangemarkDetailsOwner() = default;
};

}  // namespace OXU
