// BUTTON: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
#include <algorithm>

#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::controls {
namespace {

struct ButtonState {
  HFONT font = nullptr;
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;  // the left button went down on it and it holds the capture
  HANDLE image = nullptr;
};

ButtonState& State(HWND hwnd) { return *StateOf<ButtonState>(hwnd); }

DWORD TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsPush(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_PUSHBOX; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// Checks an automatic radio button and clears the others of its group.
void CheckInGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
  if (!parent) return;
  for (HWND other = GetNextDlgGroupItem(parent, hwnd, FALSE); other && other != hwnd;
       other = GetNextDlgGroupItem(parent, other, FALSE)) {
    if ((SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
        (StyleOf(other) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
      SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

void Click(HWND hwnd) {
  switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
      SendMessageW(hwnd, BM_SETCHECK, State(hwnd).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE: SendMessageW(hwnd, BM_SETCHECK, (State(hwnd).check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON: CheckInGroup(hwnd); break;
    default: break;
  }
  NotifyParent(hwnd, BN_CLICKED);
}

void Press(HWND hwnd, bool pushed) {
  if (State(hwnd).pushed == pushed) return;
  State(hwnd).pushed = pushed;
  Redraw(hwnd);
}

void DrawLabel(HDC hdc, HWND hwnd, RECT r, UINT format) {
  std::u16string text = TextOf(hwnd);
  if (text.empty()) return;
  SetBkMode(hdc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

UINT HorizontalFormat(DWORD style, UINT fallback) {
  switch (style & BS_CENTER) {
    case BS_LEFT: return DT_LEFT;
    case BS_RIGHT: return DT_RIGHT;
    case BS_CENTER: return DT_CENTER;
    default: return fallback;
  }
}

void PaintPush(HWND hwnd, HDC hdc, const RECT& client, const ButtonState& s) {
  RECT r = client;
  const bool isDefault = TypeOf(hwnd) == BS_DEFPUSHBUTTON;
  if (isDefault) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (s.pushed ? DFCS_PUSHED : 0));
  RECT text = r;
  if (s.pushed) OffsetRect(&text, 1, 1);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  DrawLabel(hdc, hwnd, text, HorizontalFormat(StyleOf(hwnd), DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
  if (s.focused) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(hdc, &focus);
  }
}

void PaintCheck(HWND hwnd, HDC hdc, const RECT& client, const ButtonState& s) {
  FillRect(hdc, &client, ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC));
  const int box = 13;
  const bool leftText = StyleOf(hwnd) & BS_LEFTTEXT;
  const int top = (client.bottom - box) / 2;
  RECT mark = leftText ? RECT{client.right - box, top, client.right, top + box} : RECT{0, top, box, top + box};
  const UINT kind = IsRadio(TypeOf(hwnd))           ? DFCS_BUTTONRADIO
                    : s.check == BST_INDETERMINATE ? DFCS_BUTTON3STATE
                                                   : DFCS_BUTTONCHECK;
  UINT state = kind | (s.check ? DFCS_CHECKED : 0) | (s.pushed ? DFCS_PUSHED : 0) | (IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE);
  DrawFrameControl(hdc, &mark, DFC_BUTTON, state);
  RECT text = leftText ? RECT{0, 0, client.right - box - 4, client.bottom} : RECT{box + 4, 0, client.right, client.bottom};
  DrawLabel(hdc, hwnd, text, HorizontalFormat(StyleOf(hwnd), DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
  if (s.focused && !TextOf(hwnd).empty()) {
    RECT measured = text;
    std::u16string label = TextOf(hwnd);
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    const int height = measured.bottom - measured.top;
    RECT focus{text.left - 1, (client.bottom - height) / 2 - 1, std::min(text.left + measured.right - measured.left + 1, client.right),
               (client.bottom + height) / 2 + 1};
    DrawFocusRect(hdc, &focus);
  }
}

void PaintGroup(HWND hwnd, HDC hdc, const RECT& client) {
  HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  std::u16string label = TextOf(hwnd);
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  RECT frame{client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom};
  DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
  if (label.empty()) return;
  RECT text{8, 0, client.right - 8, metrics.tmHeight};
  DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_CALCRECT | DT_SINGLELINE);
  RECT gap{text.left - 2, text.top, std::min<LONG>(text.right + 2, client.right - 8), text.bottom};
  FillRect(hdc, &gap, background);
  DrawLabel(hdc, hwnd, text, DT_LEFT | DT_SINGLELINE);
}

void PaintOwnerDrawn(HWND hwnd, HDC hdc, const RECT& client, const ButtonState& s) {
  DRAWITEMSTRUCT item{ODT_BUTTON,
                      static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)),
                      0,
                      ODA_DRAWENTIRE,
                      (s.pushed ? ODS_SELECTED : 0u) | (s.focused ? ODS_FOCUS : 0u) | (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
                      hwnd,
                      hdc,
                      client,
                      0};
  if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  const ButtonState& s = State(hwnd);
  HGDIOBJ oldFont = SelectObject(hdc, FontOrDefault(s.font));
  const DWORD type = TypeOf(hwnd);
  if (type == BS_OWNERDRAW) PaintOwnerDrawn(hwnd, hdc, client, s);
  else if (type == BS_GROUPBOX) PaintGroup(hwnd, hdc, client);
  else if (IsCheck(type) || IsRadio(type)) PaintCheck(hwnd, hdc, client, s);
  else {
    ParentBrush(hwnd, hdc, WM_CTLCOLORBTN);
    PaintPush(hwnd, hdc, client, s);
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &paint);
}

LRESULT DialogCode(HWND hwnd) {
  const DWORD type = TypeOf(hwnd);
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (IsPush(type) || type == BS_OWNERDRAW || type == BS_USERBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return DLGC_BUTTON;
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<ButtonState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<ButtonState>(hwnd); break;
    case WM_NCHITTEST:
      // A group box lets the pointer through to what lies inside it.
      if (TypeOf(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return result;
    }
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_SETFOCUS:
      State(hwnd).focused = true;
      Redraw(hwnd);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      State(hwnd).focused = false;
      Press(hwnd, false);
      Redraw(hwnd);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (IsRadio(TypeOf(hwnd)) || TypeOf(hwnd) == BS_OWNERDRAW || (StyleOf(hwnd) & BS_NOTIFY)) {
        NotifyParent(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (TypeOf(hwnd) == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      SetCapture(hwnd);
      State(hwnd).tracking = true;
      Press(hwnd, true);
      return 0;
    case WM_MOUSEMOVE:
      if (State(hwnd).tracking) {
        RECT client;
        GetClientRect(hwnd, &client);
        Press(hwnd, PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!State(hwnd).tracking) return 0;
      const bool inside = State(hwnd).pushed;
      State(hwnd).tracking = false;
      Press(hwnd, false);
      ReleaseCapture();
      if (inside && IsWindow(hwnd)) Click(hwnd);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (State(hwnd).tracking) {
        State(hwnd).tracking = false;
        Press(hwnd, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) Press(hwnd, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && State(hwnd).pushed) {
        Press(hwnd, false);
        Click(hwnd);
      }
      return 0;
    case BM_CLICK: Click(hwnd); return 0;
    case BM_GETCHECK: return static_cast<LRESULT>(State(hwnd).check);
    case BM_SETCHECK: {
      const DWORD type = TypeOf(hwnd);
      if (!IsCheck(type) && !IsRadio(type)) return 0;
      WPARAM value = wParam == BST_INDETERMINATE && (type == BS_3STATE || type == BS_AUTO3STATE) ? BST_INDETERMINATE
                     : wParam ? BST_CHECKED : BST_UNCHECKED;
      if (State(hwnd).check != value) {
        State(hwnd).check = value;
        Redraw(hwnd);
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
      }
      // Checking a radio button makes it the group's tab stop.
      if (IsRadio(type)) {
        DWORD style = StyleOf(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(value ? style | WS_TABSTOP : style & ~WS_TABSTOP));
      }
      return 0;
    }
    case BM_GETSTATE: {
      const ButtonState& s = State(hwnd);
      return static_cast<LRESULT>(s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0));
    }
    case BM_SETSTATE: Press(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE: {
      DWORD style = StyleOf(hwnd);
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF)));
      if (lParam) Redraw(hwnd);
      return 0;
    }
    case BM_SETIMAGE: {
      HANDLE old = State(hwnd).image;
      State(hwnd).image = reinterpret_cast<HANDLE>(lParam);
      Redraw(hwnd);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(State(hwnd).image);
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
