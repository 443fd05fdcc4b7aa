#include "ui/shell/CHyperlinkButton.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU {

CHyperlinkButton::~CHyperlinkButton() {
  UnsubclassWindow();
  if (underlinedFont_ != nullptr) DeleteObject(underlinedFont_);
}

void CHyperlinkButton::ReportClick() {
  SendMessageW(GetParent(GetHwnd()), kMessageLinkClicked, static_cast<WPARAM>(GetDlgCtrlID(GetHwnd())), 0);
}

// The item holds the mouse while hovered, so the first move outside it still arrives here and
// ends the hover by letting go, which brings the normal font back.
void CHyperlinkButton::OnMouseMove(POINT client) {
  if (!fontsMade_) {
    fontsMade_ = true;
    normalFont_ = reinterpret_cast<HFONT>(SendMessageW(GetHwnd(), WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    if (normalFont_ == nullptr || GetObjectW(normalFont_, sizeof(logical), &logical) == 0)
      GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(logical), &logical);
    logical.lfUnderline = 1;
    underlinedFont_ = CreateFontIndirectW(&logical);
  }
  if (hovered_) {
    RECT area{};
    GetClientRect(GetHwnd(), &area);
    if (!PtInRect(&area, client)) ReleaseCapture();
    return;
  }
  hovered_ = true;
  SendMessageW(GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(underlinedFont_), FALSE);
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  SetCapture(GetHwnd());
}

void CHyperlinkButton::OnCaptureChanged() {
  hovered_ = false;
  SendMessageW(GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(normalFont_), FALSE);
  InvalidateRect(GetHwnd(), nullptr, TRUE);
}

// Drawing the same inverted rectangle twice takes it away, so gain and loss of the focus each
// call this.
void CHyperlinkButton::ToggleFocusRect() {
  HWND parent = GetParent(GetHwnd());
  if (parent == nullptr) return;
  RECT around{};
  GetWindowRect(GetHwnd(), &around);
  InflateRect(&around, 1, 1);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&around), 2);
  HDC dc = GetDC(parent);
  DrawFocusRect(dc, &around);
  ReleaseDC(parent, dc);
}

bool CHyperlinkButton::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ToggleFocusRect(); return true;
    case WM_LBUTTONUP: ReportClick(); return true;
    case WM_KEYUP:
      if (wParam == VK_SPACE) ReportClick();
      return true;
    case WM_MOUSEMOVE: OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
    case WM_CAPTURECHANGED: OnCaptureChanged(); return true;
    default: return false;
  }
}

LRESULT CHyperlinkButton::Procedure(HWND item, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CHyperlinkButton*>(WindowSubclass::Find(item, kProperty));
  if (self == nullptr) return DefWindowProcW(item, message, wParam, lParam);
  if (self->ProcessWindowMessage(message, wParam, lParam)) return 1;
  return self->subclass_.CallPrevious(item, message, wParam, lParam);
}

}  // namespace OXU
