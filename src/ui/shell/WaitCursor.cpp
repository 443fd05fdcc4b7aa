#include "ui/shell/WaitCursor.h"

namespace OXU {

WaitCursor::WaitCursor() {
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  if (wait == nullptr) return;
  previous_ = SetCursor(wait);
  shown_ = true;
}

// No cursor before means none again: the wait cursor must not outlive the operation.
WaitCursor::~WaitCursor() {
  if (shown_) SetCursor(previous_);
}

}  // namespace OXU
