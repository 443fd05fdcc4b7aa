#include "ui/shell/CEditWndEx.h"

#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {
void CEditWndEx::Tell(UINT message) const {
  SendMessageW(ownerWindow, message, reinterpret_cast<WPARAM>(GetHwnd()), 0);
}

bool CEditWndEx::OnChar(char16_t character) {
  if (ownerWindow == nullptr) return false;
  if (character == u'\t' && wantsTab) {
    Tell(GetKeyState(VK_SHIFT) < 0 ? kMessageEditShiftTab : kMessageEditTab);
    return true;
  }
  if (character == u'\r' && wantsEnter) {
    Tell(kMessageEditEnter);
    return true;
  }
  return false;
}

bool CEditWndEx::ProcessWindowMessage(UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_GETDLGCODE:
      if ((wParam == VK_RETURN && wantsEnter) || (wParam == VK_TAB && wantsTab)) {
        result = DLGC_WANTALLKEYS;
        return true;
      }
      return false;
    case WM_CHAR:
      result = 0;
      return OnChar(static_cast<char16_t>(wParam));
    case WM_SETFOCUS:
      if (ownerWindow != nullptr) Tell(kMessageChildEditFocus);
      return false;
    default: return false;
  }
}

LRESULT CEditWndEx::Procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CEditWndEx*>(WindowSubclass::Find(edit, kProperty));
  if (self == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  LRESULT result = 0;
  if (self->ProcessWindowMessage(message, wParam, result)) return result;
  return self->subclass_.CallPrevious(edit, message, wParam, lParam);
}

}  // namespace OXU
