#include "ui/shell/COXHyperlinkButton.h"

#include "platform/gdi/Gdi.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {

COXHyperlinkButton::~COXHyperlinkButton() {
  if (underlinedFont_ != nullptr) DeleteObject(underlinedFont_);
}

void COXHyperlinkButton::MakeUnderlinedFont() {
  if (underlinedFont_ != nullptr || GetWindow() == nullptr) return;
  ownFont_ = reinterpret_cast<HFONT>(SendMessageW(GetWindow(), WM_GETFONT, 0, 0));
  LOGFONTW font{};
  HGDIOBJ source = ownFont_ != nullptr ? static_cast<HGDIOBJ>(ownFont_) : GetStockObject(DEFAULT_GUI_FONT);
  if (GetObjectW(source, sizeof(font), &font) == 0) return;
  font.lfUnderline = TRUE;
  underlinedFont_ = CreateFontIndirectW(&font);
}

LRESULT COXHyperlinkButton::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMoveAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      hot_ = 0;
      SendMessageW(GetWindow(), WM_SETFONT, reinterpret_cast<WPARAM>(ownFont_), TRUE);
      InvalidateRect(GetWindow(), nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focused_ = message == WM_SETFOCUS;
      ToggleFocusFrame();
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && GetContainer() != nullptr) GetContainer()->OnControlClicked(GetControlId());
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSELEAVE:
    case kMessageGetOxid:
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
    default:
      // The native control paints itself.
      handled = false;
      return 0;
  }
}

void COXHyperlinkButton::OnMouseMoveAt(POINT point) {
  MakeUnderlinedFont();
  const bool wasHot = hot_ != 0;
  COXControl::OnMouseMove();
  if (!wasHot) {
    SendMessageW(GetWindow(), WM_SETFONT, reinterpret_cast<WPARAM>(underlinedFont_), TRUE);
    InvalidateRect(GetWindow(), nullptr, TRUE);
    SetCapture(GetWindow());
    return;
  }
  RECT client{};
  GetClientRect(GetWindow(), &client);
  if (!PtInRect(&client, point)) ReleaseCapture();
}

// Drawn with XOR on the parent, so the second call takes it away again.
void COXHyperlinkButton::ToggleFocusFrame() {
  HWND parent = GetParent(GetWindow());
  if (parent == nullptr) return;
  RECT frame{};
  GetWindowRect(GetWindow(), &frame);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&frame), 2);
  InflateRect(&frame, 1, 1);
  HDC dc = GetDC(parent);
  if (dc == nullptr) return;
  DrawFocusRect(dc, &frame);
  ReleaseDC(parent, dc);
}

int COXHyperlinkButton::GetTextHeight() {
  MakeUnderlinedFont();
  HDC dc = GetDC(GetWindow());
  if (dc == nullptr) return 2;
  const HGDIOBJ old = SelectObject(dc, underlinedFont_);
  const DLString text = WindowText(GetWindow());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.GetData(), text.GetLength(), &size);
  SelectObject(dc, old);
  ReleaseDC(GetWindow(), dc);
  return static_cast<int>(size.cy) + 2;
}

}  // namespace OXU
