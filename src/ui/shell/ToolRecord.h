// The tool record that registers a window with a tooltip window: the window is its own tool and
// the tooltip follows the pointer over it.
#pragma once

#include "platform/win/controls/CommonControls.h"

namespace OXU {

inline TOOLINFOW WindowToolRecord(UINT size, HWND owner, HWND tool, LPWSTR text) {
  TOOLINFOW record{};
  record.cbSize = size;
  record.uFlags = TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT;
  record.hwnd = owner;
  record.uId = reinterpret_cast<UINT_PTR>(tool);
  record.lpszText = text;
  return record;
}

}  // namespace OXU
