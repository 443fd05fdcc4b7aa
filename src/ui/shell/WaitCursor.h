// The system's wait cursor for as long as an object of this kind lives: the cursor that was
// current comes back when it goes. Where the wait cursor cannot be loaded nothing changes.
#pragma once

#include "platform/win/Win.h"

namespace OXU {

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_ = false;
  HCURSOR previous_ = nullptr;
};

}  // namespace OXU
