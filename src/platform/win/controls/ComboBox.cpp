// COMBOBOX: a selection field (an edit, or the chosen item drawn) over a list that is always
// shown (CBS_SIMPLE) or drops down from a button in a pop-up of its own. The items live in a
// LISTBOX, whose notifications and owner drawing the combo box passes on as its own.
#include <algorithm>
#include <string_view>

#include "platform/win/Accessibility.h"
#include "platform/win/NonClient.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::controls {
namespace {

constexpr int kEdge = 2;
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

struct ComboState {
  HFONT font = nullptr;
  HWND edit = nullptr;
  HWND list = nullptr;
  int fieldHeight = 21;
  int listHeight = 100;
  int droppedWidth = 0;
  bool dropped = false;
  bool pressed = false;
  bool focused = false;
  bool settingText = false;  // a change the program made: no CBN_EDITCHANGE
  WNDPROC editProc = nullptr;
};

ComboState& State(HWND hwnd) { return *StateOf<ComboState>(hwnd); }

DWORD Kind(HWND hwnd) { return StyleOf(hwnd) & 3; }
bool DropsDown(HWND hwnd) { return Kind(hwnd) != CBS_SIMPLE; }
bool OwnerDrawn(HWND hwnd) { return StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

bool InExtendedComboBox(HWND hwnd) {
  char16_t name[16] = {};
  HWND parent = GetParent(hwnd);
  return parent != nullptr && GetClassNameW(parent, name, 16) > 0 && std::u16string_view(name) == WC_COMBOBOXEXW;
}

LRESULT ToList(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = State(hwnd).list;
  return list ? SendMessageW(list, message, wParam, lParam) : CB_ERR;
}

int Selected(HWND hwnd) { return static_cast<int>(ToList(hwnd, LB_GETCURSEL, 0, 0)); }

std::u16string ItemText(HWND hwnd, int index) {
  LRESULT length = ToList(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  ToList(hwnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

RECT ButtonRect(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{client.right - kEdge - width, kEdge, client.right - kEdge, State(hwnd).fieldHeight - kEdge};
}

RECT FieldRect(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int right = DropsDown(hwnd) ? ButtonRect(hwnd).left : client.right - kEdge;
  return RECT{kEdge, kEdge, right, State(hwnd).fieldHeight - kEdge};
}

// Shows what is chosen in the field.
void ShowSelection(HWND hwnd) {
  ComboState& s = State(hwnd);
  if (s.edit) {
    const int index = Selected(hwnd);
    if (index < 0) return;
    std::u16string text = ItemText(hwnd, index);
    s.settingText = true;
    SetWindowTextW(s.edit, text.c_str());
    s.settingText = false;
    if (s.focused) SendMessageW(s.edit, EM_SETSEL, 0, -1);
  } else {
    RECT field = FieldRect(hwnd);
    InvalidateRect(hwnd, &field, TRUE);
  }
}

void Layout(HWND hwnd) {
  ComboState& s = State(hwnd);
  RECT field = FieldRect(hwnd);
  if (s.edit) MoveWindow(s.edit, field.left + 1, field.top + 1, field.right - field.left - 2, field.bottom - field.top - 2, TRUE);
  if (!DropsDown(hwnd) && s.list) {
    RECT client;
    GetClientRect(hwnd, &client);
    MoveWindow(s.list, 0, s.fieldHeight, client.right, std::max<int>(0, client.bottom - s.fieldHeight), TRUE);
  }
}

void Close(HWND hwnd, bool accept) {
  ComboState& s = State(hwnd);
  if (!s.dropped) return;
  s.dropped = false;
  ShowWindow(s.list, SW_HIDE);
  if (GetCapture() == hwnd) ReleaseCapture();
  NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyParent(hwnd, CBN_CLOSEUP);
  RECT button = ButtonRect(hwnd);
  InvalidateRect(hwnd, &button, TRUE);
}

void Drop(HWND hwnd) {
  ComboState& s = State(hwnd);
  if (s.dropped || !DropsDown(hwnd)) return;
  NotifyParent(hwnd, CBN_DROPDOWN);
  RECT window;
  GetWindowRect(hwnd, &window);
  const int width = std::max<int>(s.droppedWidth, window.right - window.left);
  // The list's own border goes around the height its items were given.
  const RECT border = BorderInsets(static_cast<DWORD>(GetWindowLongW(s.list, GWL_STYLE)),
                                   static_cast<DWORD>(GetWindowLongW(s.list, GWL_EXSTYLE)), false);
  SetWindowPos(s.list, HWND_TOPMOST, window.left, window.bottom, width, s.listHeight + border.top + border.bottom,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ToList(hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, Selected(hwnd))), 0);
  s.dropped = true;
  SetCapture(hwnd);
}

// The list item under a point of the combo box's client area, or -1.
int ListItemAt(HWND hwnd, POINT client) {
  ComboState& s = State(hwnd);
  POINT p = client;
  MapWindowPoints(hwnd, s.list, &p, 1);
  RECT inside;
  GetClientRect(s.list, &inside);
  if (!PtInRect(&inside, p)) return -1;
  LRESULT found = SendMessageW(s.list, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  return HIWORD(found) ? -1 : LOWORD(found);
}

bool OverList(HWND hwnd, POINT client) {
  POINT p = client;
  MapWindowPoints(hwnd, nullptr, &p, 1);
  RECT list;
  GetWindowRect(State(hwnd).list, &list);
  return PtInRect(&list, p) != FALSE;
}

void Choose(HWND hwnd, int index) {
  if (index < 0 || index == Selected(hwnd)) return;
  ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ShowSelection(hwnd);
  NotifyParent(hwnd, CBN_SELCHANGE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  ComboState& s = State(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  RECT frame{0, 0, client.right, s.fieldHeight};
  FillRect(hdc, &frame, ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC));
  DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
  RECT field = FieldRect(hwnd);
  if (!s.edit) {
    const bool highlight = s.focused && !s.dropped;
    HGDIOBJ oldFont = SelectObject(hdc, FontOrDefault(s.font));
    HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLOREDIT);
    FillRect(hdc, &field, highlight ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    const int index = Selected(hwnd);
    if (OwnerDrawn(hwnd)) {
      DRAWITEMSTRUCT draw{ODT_COMBOBOX, static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                          ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0u) | (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
                          hwnd, hdc, field, index >= 0 ? static_cast<ULONG_PTR>(ToList(hwnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)) : 0};
      if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    } else if (index >= 0) {
      std::u16string text = ItemText(hwnd, index);
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, !IsWindowEnabled(hwnd) ? GetSysColor(COLOR_GRAYTEXT) : highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(hdc));
      RECT text_r{field.left + 2, field.top, field.right, field.bottom};
      DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &text_r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (highlight) {
      RECT focus = field;
      DrawFocusRect(hdc, &focus);
    }
    SelectObject(hdc, oldFont);
  }
  if (DropsDown(hwnd)) {
    RECT button = ButtonRect(hwnd);
    DrawFrameControl(hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (s.pressed && s.dropped ? DFCS_PUSHED : 0) | (IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE));
  }
  EndPaint(hwnd, &paint);
}

// Passes a list's owner drawing on as the combo box's own.
LRESULT ForwardOwnerDrawing(HWND hwnd, UINT message, LPARAM lParam) {
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  const UINT id = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_ID));
  switch (message) {
    case WM_DRAWITEM: {
      // The owner sees its combo box's items, in the field or in the list, as the combo box's.
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      draw->CtlType = ODT_COMBOBOX;
      draw->CtlID = id;
      draw->hwndItem = hwnd;
      return SendMessageW(parent, message, id, lParam);
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure->CtlType = ODT_COMBOBOX;
      measure->CtlID = id;
      return SendMessageW(parent, message, id, lParam);
    }
    case WM_COMPAREITEM: {
      auto* compare = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      compare->CtlType = ODT_COMBOBOX;
      compare->CtlID = id;
      compare->hwndItem = hwnd;
      return SendMessageW(parent, message, id, lParam);
    }
    default: {
      auto* gone = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      gone->CtlType = ODT_COMBOBOX;
      gone->CtlID = id;
      gone->hwndItem = hwnd;
      return SendMessageW(parent, message, id, lParam);
    }
  }
}

// Keys the combo box takes from its edit: the arrows move the selection, F4 drops the list.
LRESULT EditSubclass(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  ComboState& s = State(combo);
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 || wParam == VK_PRIOR ||
                                wParam == VK_NEXT || ((wParam == VK_RETURN || wParam == VK_ESCAPE) && s.dropped))) {
    return SendMessageW(combo, message, wParam, lParam);
  }
  if (message == WM_SYSKEYDOWN && wParam == VK_DOWN) return SendMessageW(combo, WM_KEYDOWN, VK_F4, lParam);
  if (message == WM_GETDLGCODE) {
    LRESULT code = CallWindowProcW(s.editProc, edit, message, wParam, lParam);
    return code | SendMessageW(combo, WM_GETDLGCODE, wParam, lParam);
  }
  return CallWindowProcW(s.editProc, edit, message, wParam, lParam);
}

void Create(HWND hwnd, const CREATESTRUCTW& create) {
  ComboState& s = State(hwnd);
  s.fieldHeight = FontHeight(nullptr) + 8;
  const DWORD style = StyleOf(hwnd);
  DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | (style & CBS_SORT ? LBS_SORT : 0) |
                    (style & CBS_OWNERDRAWFIXED ? LBS_OWNERDRAWFIXED : 0) |
                    (style & CBS_OWNERDRAWVARIABLE ? LBS_OWNERDRAWVARIABLE : 0) | (style & CBS_HASSTRINGS ? LBS_HASSTRINGS : 0) |
                    (style & CBS_DISABLENOSCROLL ? LBS_DISABLENOSCROLL : 0);
  if (DropsDown(hwnd)) {
    s.listHeight = std::max(create.cy - s.fieldHeight, s.fieldHeight);
    s.list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"ComboLBox", u"", WS_POPUP | WS_BORDER | listStyle, 0, 0, 10,
                             10, hwnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kListId)), nullptr, nullptr);
    // The drop-down list tells the combo box, not the top-level window it floats over.
    SetWindowLongPtrW(s.list, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, create.cx, s.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    s.list = CreateWindowExW(WS_EX_CLIENTEDGE, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE | listStyle, 0, s.fieldHeight, create.cx,
                             std::max(0, create.cy - s.fieldHeight), hwnd,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(kListId)), nullptr, nullptr);
  }
  if (Kind(hwnd) != CBS_DROPDOWNLIST) {
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (style & CBS_UPPERCASE ? ES_UPPERCASE : 0) |
                      (style & CBS_LOWERCASE ? ES_LOWERCASE : 0);
    s.edit = CreateWindowExW(0, u"EDIT", u"", editStyle, 0, 0, 10, 10, hwnd,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), nullptr, nullptr);
    s.editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditSubclass)));
  }
  Layout(hwnd);
}

void KeyDown(HWND hwnd, WPARAM key) {
  ComboState& s = State(hwnd);
  switch (key) {
    case VK_F4:
      if (s.dropped) Close(hwnd, true);
      else Drop(hwnd);
      return;
    case VK_RETURN: Close(hwnd, true); return;
    case VK_ESCAPE: Close(hwnd, false); return;
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: {
      if (s.edit && (key == VK_HOME || key == VK_END)) return;
      const int count = static_cast<int>(ToList(hwnd, LB_GETCOUNT, 0, 0));
      if (count == 0) return;
      const int now = Selected(hwnd);
      int next = now;
      if (key == VK_UP) next = now - 1;
      if (key == VK_DOWN) next = now + 1;
      if (key == VK_PRIOR) next = now - 8;
      if (key == VK_NEXT) next = now + 8;
      if (key == VK_HOME) next = 0;
      if (key == VK_END) next = count - 1;
      Choose(hwnd, std::clamp(next, 0, count - 1));
      return;
    }
    default: return;
  }
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<ComboState>(hwnd); break;
    case WM_CREATE: Create(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_DESTROY:
      if (State(hwnd).list && DropsDown(hwnd)) DestroyWindow(State(hwnd).list);
      State(hwnd).list = nullptr;
      break;
    case WM_NCDESTROY: DestroyState<ComboState>(hwnd); break;
    case WM_WINDOWPOSCHANGING:
      // Inside an extended combo box, which is as high as its field, a height beyond the field
      // is the dropped list's. A combo box of its own keeps the height it is given, as the bars
      // size theirs, and the list the height it was made with.
      if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
          pos != nullptr && !(pos->flags & SWP_NOSIZE) && DropsDown(hwnd) && InExtendedComboBox(hwnd)) {
        ComboState* s = StateOf<ComboState>(hwnd);
        if (s != nullptr) {
          if (pos->cy > s->fieldHeight) s->listHeight = pos->cy - s->fieldHeight;
          pos->cy = s->fieldHeight;
        }
      }
      break;
    case WM_SIZE: Layout(hwnd); return 0;
    // The scroll bar styles are the list's: the combo box itself has no frame of the system's.
    case WM_NCCALCSIZE: return 0;
    case WM_NCPAINT: return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: {
      ComboState& s = State(hwnd);
      s.font = reinterpret_cast<HFONT>(wParam);
      s.fieldHeight = FontHeight(s.font) + 8;
      if (s.edit) SendMessageW(s.edit, WM_SETFONT, wParam, lParam);
      if (s.list) SendMessageW(s.list, WM_SETFONT, wParam, lParam);
      if (DropsDown(hwnd)) {
        RECT window;
        GetWindowRect(hwnd, &window);
        SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left, s.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      Layout(hwnd);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      if (State(hwnd).dropped && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_SETFOCUS: {
      ComboState& s = State(hwnd);
      if (s.edit) {
        SetFocus(s.edit);
        SendMessageW(s.edit, EM_SETSEL, 0, -1);
        return 0;
      }
      s.focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: {
      ComboState& s = State(hwnd);
      Close(hwnd, false);
      if (!s.edit) {
        s.focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyParent(hwnd, CBN_KILLFOCUS);
      }
      return 0;
    }
    case WM_ENABLE:
      if (State(hwnd).edit) EnableWindow(State(hwnd).edit, static_cast<BOOL>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      ComboState& s = State(hwnd);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (s.dropped) {
        if (OverList(hwnd, p)) {
          const int item = ListItemAt(hwnd, p);
          if (item >= 0) ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
          s.pressed = true;
        } else {
          Close(hwnd, false);
        }
        return 0;
      }
      if (!s.edit) SetFocus(hwnd);
      RECT button = ButtonRect(hwnd);
      RECT field = FieldRect(hwnd);
      if (DropsDown(hwnd) && (PtInRect(&button, p) || (!s.edit && PtInRect(&field, p)))) {
        s.pressed = true;
        Drop(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      ComboState& s = State(hwnd);
      if (s.dropped && s.pressed) {
        const int item = ListItemAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (item >= 0) ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      ComboState& s = State(hwnd);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      s.pressed = false;
      if (s.dropped && OverList(hwnd, p)) {
        const int item = ListItemAt(hwnd, p);
        if (item >= 0) {
          ShowSelection(hwnd);
          NotifyParent(hwnd, CBN_SELCHANGE);
          Close(hwnd, true);
        }
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (State(hwnd).dropped && reinterpret_cast<HWND>(lParam) != hwnd) Close(hwnd, false);
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, wParam); return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        KeyDown(hwnd, VK_F4);
        return 0;
      }
      break;
    case WM_CHAR:
      if (!State(hwnd).edit) {
        std::u16string prefix(1, static_cast<char16_t>(wParam));
        LRESULT found = ToList(hwnd, LB_FINDSTRING, static_cast<WPARAM>(Selected(hwnd)), reinterpret_cast<LPARAM>(prefix.c_str()));
        if (found >= 0) Choose(hwnd, static_cast<int>(found));
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (!State(hwnd).dropped) KeyDown(hwnd, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_COMMAND: {
      ComboState& s = State(hwnd);
      const HWND from = reinterpret_cast<HWND>(lParam);
      if (from == s.edit) {
        switch (HIWORD(wParam)) {
          case EN_CHANGE: if (!s.settingText) NotifyParent(hwnd, CBN_EDITCHANGE); break;
          case EN_UPDATE: if (!s.settingText) NotifyParent(hwnd, CBN_EDITUPDATE); break;
          case EN_SETFOCUS: NotifyParent(hwnd, CBN_SETFOCUS); break;
          case EN_KILLFOCUS: Close(hwnd, false); NotifyParent(hwnd, CBN_KILLFOCUS); break;
          default: break;
        }
      } else if (from == s.list) {
        if (HIWORD(wParam) == LBN_SELCHANGE && !s.dropped) {
          ShowSelection(hwnd);
          NotifyParent(hwnd, CBN_SELCHANGE);
        } else if (HIWORD(wParam) == LBN_DBLCLK) {
          NotifyParent(hwnd, CBN_DBLCLK);
        }
      }
      return 0;
    }
    case WM_DRAWITEM: case WM_MEASUREITEM: case WM_COMPAREITEM: case WM_DELETEITEM:
      return ForwardOwnerDrawing(hwnd, message, lParam);
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
      if (HWND parent = GetParent(hwnd)) return SendMessageW(parent, message, wParam, lParam);
      break;
    case WM_SETTEXT: {
      ComboState& s = State(hwnd);
      DefWindowProcW(hwnd, message, wParam, lParam);
      if (s.edit) {
        s.settingText = true;
        SetWindowTextW(s.edit, reinterpret_cast<LPCWSTR>(lParam));
        s.settingText = false;
        return TRUE;
      }
      LRESULT found = ToList(hwnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
      if (found < 0) return CB_ERR;
      ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      ShowSelection(hwnd);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      ComboState& s = State(hwnd);
      if (s.edit) return SendMessageW(s.edit, message, wParam, lParam);
      std::u16string text = Selected(hwnd) >= 0 ? ItemText(hwnd, Selected(hwnd)) : std::u16string();
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      if (!wParam || !lParam) return 0;
      size_t n = std::min(text.size(), static_cast<size_t>(wParam - 1));
      text.copy(reinterpret_cast<char16_t*>(lParam), n);
      reinterpret_cast<char16_t*>(lParam)[n] = u'\0';
      return static_cast<LRESULT>(n);
    }
    case CB_ADDSTRING: return ToList(hwnd, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(hwnd, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return ToList(hwnd, LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT: {
      ToList(hwnd, LB_RESETCONTENT, 0, 0);
      if (State(hwnd).edit) {
        State(hwnd).settingText = true;
        SetWindowTextW(State(hwnd).edit, u"");
        State(hwnd).settingText = false;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return CB_OKAY;
    }
    case CB_GETCOUNT: return ToList(hwnd, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return Selected(hwnd);
    case CB_SETCURSEL: {
      LRESULT result = ToList(hwnd, LB_SETCURSEL, wParam, 0);
      if (static_cast<int>(wParam) == -1 && State(hwnd).edit) {
        State(hwnd).settingText = true;
        SetWindowTextW(State(hwnd).edit, u"");
        State(hwnd).settingText = false;
      }
      ShowSelection(hwnd);
      return result;
    }
    case CB_GETLBTEXT: return ToList(hwnd, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(hwnd, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return ToList(hwnd, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(hwnd, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      LRESULT found = ToList(hwnd, LB_FINDSTRING, wParam, lParam);
      if (found >= 0) {
        ToList(hwnd, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        ShowSelection(hwnd);
      }
      return found;
    }
    case CB_GETITEMDATA: return ToList(hwnd, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return ToList(hwnd, LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX: return ToList(hwnd, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return ToList(hwnd, LB_SETTOPINDEX, wParam, 0);
    case CB_INITSTORAGE: return ToList(hwnd, LB_INITSTORAGE, wParam, lParam);
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? State(hwnd).fieldHeight : ToList(hwnd, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) {
        State(hwnd).fieldHeight = static_cast<int>(lParam) + 2 * kEdge;
        Layout(hwnd);
        return 0;
      }
      return ToList(hwnd, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam) Drop(hwnd);
      else Close(hwnd, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return State(hwnd).dropped;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT window;
      GetWindowRect(hwnd, &window);
      *reinterpret_cast<RECT*>(lParam) = RECT{window.left, window.top, window.right, window.bottom + State(hwnd).listHeight};
      return CB_OKAY;
    }
    case CB_SETDROPPEDWIDTH: State(hwnd).droppedWidth = static_cast<int>(wParam); return static_cast<LRESULT>(wParam);
    case CB_GETDROPPEDWIDTH: return State(hwnd).droppedWidth;
    case CB_GETCOMBOBOXINFO: {
      auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
      if (info == nullptr || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
      GetClientRect(hwnd, &info->rcItem);
      info->rcButton = ButtonRect(hwnd);
      info->stateButton = State(hwnd).dropped ? STATE_SYSTEM_PRESSED : 0;
      info->hwndCombo = hwnd;
      info->hwndItem = State(hwnd).edit;
      info->hwndList = State(hwnd).list;
      return TRUE;
    }
    case CB_LIMITTEXT: return State(hwnd).edit ? SendMessageW(State(hwnd).edit, EM_LIMITTEXT, wParam, 0), TRUE : CB_ERR;
    case CB_GETEDITSEL: return State(hwnd).edit ? SendMessageW(State(hwnd).edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!State(hwnd).edit) return CB_ERR;
      SendMessageW(State(hwnd).edit, EM_SETSEL, static_cast<WPARAM>(GET_X_LPARAM(lParam)), GET_Y_LPARAM(lParam));
      return TRUE;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
