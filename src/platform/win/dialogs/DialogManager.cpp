// Dialogs from templates, the dialog procedure's default handling and the dialog manager's
// keyboard.
#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>

#include "platform/crt16/wide_ctype.h"
#include "platform/crt16/wide_numbers.h"
#include "platform/crt16/wide_string.h"
#include "platform/kernel/mul_div.h"
#include "platform/win/ThreadQueue.h"
#include "platform/win/WindowClass.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

// Templates bigger than this are not dialogs.
constexpr size_t kUnknownTemplateSize = 1 << 20;

struct DialogState {
  HFONT font = nullptr;
  bool ownsFont = false;
  SIZE base{8, 16};
  int templateId = 0;
  bool ended = false;
  INT_PTR result = 0;
  HWND savedFocus = nullptr;
  int defaultId = 0;  // set by DM_SETDEFID
};

struct DialogStates {
  std::mutex lock;
  std::map<HWND, std::shared_ptr<DialogState>> byWindow;
};

DialogStates& States() {
  static auto* states = new DialogStates;
  return *states;
}

std::shared_ptr<DialogState> StateOf(HWND dialog) {
  std::lock_guard hold(States().lock);
  auto it = States().byWindow.find(dialog);
  return it == States().byWindow.end() ? nullptr : it->second;
}

bool IsShellFace(const std::u16string& face) {
  for (const char16_t* shell : {u"MS Shell Dlg", u"MS Shell Dlg 2", u"MS Sans Serif", u"Microsoft Sans Serif", u"Tahoma",
                                u"Segoe UI"}) {
    if (_wcsicmp(face.c_str(), shell) == 0) return true;
  }
  return false;
}

// As the system measures them: the average width of the 52 letters and the text height. The
// 8-point shell faces keep the reference platform's 6 by 13, so that templates come out at the
// sizes they were drawn for.
SIZE BaseUnitsOf(HFONT font, const DialogTemplate& t) {
  if (!font) return SIZE{8, 16};
  if (t.pointSize == 8 && IsShellFace(t.typeface)) return SIZE{6, 13};
  HDC hdc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  SIZE letters{};
  const char16_t* alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32W(hdc, alphabet, 52, &letters);
  SelectObject(hdc, old);
  ReleaseDC(nullptr, hdc);
  return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

HFONT FontOf(const DialogTemplate& t) {
  if (!(t.style & (DS_SETFONT | DS_SHELLFONT))) return nullptr;
  LOGFONTW logical{};
  logical.lfHeight = -MulDiv(t.pointSize, 96, 72);
  logical.lfWeight = t.weight ? t.weight : 400;
  logical.lfItalic = t.italic ? 1 : 0;
  logical.lfCharSet = t.charset;
  size_t n = std::min<size_t>(t.typeface.size(), 31);
  t.typeface.copy(logical.lfFaceName, n);
  logical.lfFaceName[n] = u'\0';
  return CreateFontIndirectW(&logical);
}

RECT ToPixels(SIZE base, int x, int y, int cx, int cy) {
  const int left = MulDiv(x, base.cx, 4), top = MulDiv(y, base.cy, 8);
  return RECT{left, top, left + MulDiv(cx, base.cx, 4), top + MulDiv(cy, base.cy, 8)};
}

std::u16string ItemClass(const DialogItemTemplate& item) {
  return item.windowClass.hasId ? PredefinedClassName(item.windowClass.id) : item.windowClass.text;
}

LRESULT DialogCode(HWND control, const MSG* msg) {
  return SendMessageW(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// A control the dialog manager may move to: visible and enabled by its own style, whether or not
// the dialog shows yet, so that the first tab stop is known when WM_INITDIALOG is sent.
bool Usable(HWND hwnd) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The dialog's controls in tab order, entering WS_EX_CONTROLPARENT children.
void Controls(HWND parent, std::vector<HWND>& out) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && Usable(child)) {
      Controls(child, out);
    } else {
      out.push_back(child);
    }
  }
}

bool IsPushButton(HWND hwnd) { return DialogCode(hwnd, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// Focus for a control the dialog manager moves to: an edit has its text selected.
void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  SetFocus(control);
  if (DialogCode(control, nullptr) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  if (auto state = StateOf(dialog)) state->savedFocus = control;
}

// The button Enter presses: the focused push button, else the default one, else IDOK.
void PressDefault(HWND dialog) {
  HWND focus = GetFocus();
  int id = IDOK;
  HWND button = nullptr;
  if (focus && IsChild(dialog, focus) && IsPushButton(focus)) {
    button = focus;
    id = GetDlgCtrlID(focus);
  } else {
    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    button = GetDlgItem(dialog, id);
  }
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The control whose text marks `c` with '&' (a label gives way to the control after it).
HWND MnemonicControl(HWND dialog, char16_t c) {
  std::vector<HWND> controls;
  Controls(dialog, controls);
  const char16_t wanted = static_cast<char16_t>(towupper(c));
  for (HWND control : controls) {
    if (!Usable(control)) continue;
    char16_t text[256] = {};
    GetWindowTextW(control, text, 256);
    for (size_t i = 0; text[i] && text[i + 1]; ++i) {
      if (text[i] != u'&') continue;
      if (text[i + 1] == u'&') {
        ++i;
        continue;
      }
      if (towupper(text[i + 1]) == wanted) return control;
      break;
    }
  }
  return nullptr;
}

bool ActivateMnemonic(HWND dialog, char16_t c) {
  HWND control = MnemonicControl(dialog, c);
  if (!control) return false;
  LRESULT code = DialogCode(control, nullptr);
  if (code & DLGC_STATIC) {
    FocusControl(dialog, GetNextDlgTabItem(dialog, control, FALSE));
  } else if (code & DLGC_BUTTON) {
    FocusControl(dialog, control);
    SendMessageW(control, BM_CLICK, 0, 0);
  } else {
    FocusControl(dialog, control);
  }
  return true;
}

HWND FirstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, nullptr, FALSE); }

}  // namespace

SIZE DialogBaseUnits(HWND dialog) {
  auto state = StateOf(dialog);
  return state ? state->base : SIZE{8, 16};
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const void* bytes, size_t size, int templateId, HWND parent,
                              DLGPROC proc, LPARAM param) {
  std::optional<DialogTemplate> parsed = ReadDialogTemplate(bytes, size);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  EnsureSystemClasses();
  const DialogTemplate& t = *parsed;
  auto state = std::make_shared<DialogState>();
  state->font = FontOf(t);
  state->ownsFont = state->font != nullptr;
  state->base = BaseUnitsOf(state->font, t);
  state->templateId = templateId;
  RECT rect = ToPixels(state->base, t.x, t.y, t.cx, t.cy);
  const DWORD style = t.style & ~WS_VISIBLE;
  AdjustWindowRectEx(&rect, style, FALSE, t.exStyle);
  const bool child = (style & WS_CHILD) != 0;
  HWND owner = parent && !child ? GetAncestor(parent, GA_ROOT) : parent;
  if (style & (DS_CENTER | DS_CENTERMOUSE)) {
    RECT around;
    if (owner && IsWindowVisible(owner) && !child) GetWindowRect(owner, &around);
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    OffsetRect(&rect, -rect.left + (around.left + around.right - (rect.right - rect.left)) / 2,
               -rect.top + (around.top + around.bottom - (rect.bottom - rect.top)) / 2);
  } else if (!child && owner && !(style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&rect, origin.x, origin.y);
  }
  std::u16string className = t.windowClass.Empty() ? u"#32770"
                             : t.windowClass.hasId ? PredefinedClassName(t.windowClass.id)
                                                   : t.windowClass.text;
  HWND dialog = CreateWindowExW(t.exStyle | WS_EX_CONTROLPARENT, className.c_str(), t.caption.c_str(), style,
                                rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                                instance, reinterpret_cast<LPVOID>(param));
  if (!dialog) {
    if (state->ownsFont) DeleteObject(state->font);
    return nullptr;
  }
  {
    std::lock_guard hold(States().lock);
    States().byWindow[dialog] = state;
  }
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (state->font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  for (const DialogItemTemplate& item : t.items) {
    RECT r = ToPixels(state->base, item.x, item.y, item.cx, item.cy);
    std::u16string itemClass = ItemClass(item);
    std::u16string text = item.title.hasId ? std::u16string() : item.title.text;
    HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, itemClass.c_str(), text.c_str(),
                                   item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance,
                                   item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data()));
    if (!control) {
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      return nullptr;
    }
    if (state->font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
  }
  HWND first = FirstTabStop(dialog);
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(dialog)) {
    state->savedFocus = first;
    if (IsWindowVisible(dialog)) FocusControl(dialog, first);
  }
  if (!IsWindow(dialog)) return nullptr;
  if ((t.style & WS_VISIBLE) && !state->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

INT_PTR RunModalDialog(HINSTANCE instance, const void* bytes, size_t size, int templateId, HWND parent, DLGPROC proc,
                       LPARAM param, ModalKind kind) {
  std::optional<DialogTemplate> parsed = ReadDialogTemplate(bytes, size);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // A dialog for a window that is gone (its owner closed while an earlier dialog showed) does
  // not open.
  if (parent && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Shown only once WM_INITDIALOG is through, and not at all when it ended the dialog.
  parsed->style &= ~WS_VISIBLE;
  std::vector<uint8_t> hidden = WriteDialogTemplate(*parsed, true);
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  HWND dialog = CreateDialogFromTemplate(instance, hidden.data(), hidden.size(), templateId, parent, proc, param);
  if (!dialog) {
    if (disableOwner) EnableWindow(owner, TRUE);
    return -1;
  }
  auto state = StateOf(dialog);
  if (!state->ended) {
    // A dialog that its initialisation showed (maximized, say) keeps that state.
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    ModalScope scope(ModalContext{kind, dialog, templateId, [dialog] { EndDialog(dialog, -1); },
                                  [dialog](MSG& m) { return IsDialogMessageW(dialog, &m) != FALSE; }, std::nullopt});
    MSG msg;
    while (IsWindow(dialog) && !state->ended) {
      if (!GetMessageW(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }
  const INT_PTR result = state->ended ? state->result : -1;
  if (disableOwner) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

}  // namespace oxu::win

using namespace oxu::win;

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCVOID dialogTemplate, HWND parent, DLGPROC proc, LPARAM param) {
  return CreateDialogFromTemplate(instance, dialogTemplate, kUnknownTemplateSize, 0, parent, proc, param);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCVOID dialogTemplate, HWND parent, DLGPROC proc, LPARAM param) {
  return RunModalDialog(instance, dialogTemplate, kUnknownTemplateSize, 0, parent, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  auto state = StateOf(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  // Wakes the modal loop, which looks at the flag between messages.
  PostMessageW(dialog, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC))) {
    INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) {
      switch (message) {
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
        case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_INITDIALOG:
          return handled;
        default:
          return IsWindow(dialog) ? GetWindowLongPtrW(dialog, DWLP_MSGRESULT) : 0;
      }
    }
    if (!IsWindow(dialog)) return 0;
  }
  auto state = StateOf(dialog);
  switch (message) {
    case WM_INITDIALOG: return 0;
    case WM_ERASEBKGND: {
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_ACTIVATE:
      if (!state) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) state->savedFocus = focus;
      } else {
        HWND target = state->savedFocus && IsWindow(state->savedFocus) ? state->savedFocus : FirstTabStop(dialog);
        if (target) FocusControl(dialog, target);
        else SetFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS: {
      HWND target = state && state->savedFocus && IsWindow(state->savedFocus) ? state->savedFocus : FirstTabStop(dialog);
      if (target) FocusControl(dialog, target);
      return 0;
    }
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel)) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_NEXTDLGCTL: {
      HWND target = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      FocusControl(dialog, target);
      return 0;
    }
    case DM_GETDEFID: {
      if (state && state->defaultId) return MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID);
      std::vector<HWND> controls;
      Controls(dialog, controls);
      for (HWND control : controls) {
        if (DialogCode(control, nullptr) & DLGC_DEFPUSHBUTTON) {
          return MAKELONG(static_cast<WORD>(GetDlgCtrlID(control)), DC_HASDEFID);
        }
      }
      return 0;
    }
    case DM_SETDEFID: {
      if (!state) return FALSE;
      LRESULT old = SendMessageW(dialog, DM_GETDEFID, 0, 0);
      if (HIWORD(old) == DC_HASDEFID) {
        if (HWND button = GetDlgItem(dialog, LOWORD(old))) SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      }
      state->defaultId = static_cast<int>(wParam);
      if (HWND button = GetDlgItem(dialog, static_cast<int>(wParam))) {
        if (IsPushButton(button)) SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return TRUE;
    }
    case DM_REPOSITION: return 0;
    case WM_GETFONT: return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    case WM_SETFONT: return 0;
    case WM_NCDESTROY: {
      std::shared_ptr<DialogState> gone;
      {
        std::lock_guard hold(States().lock);
        auto it = States().byWindow.find(dialog);
        if (it != States().byWindow.end()) {
          gone = it->second;
          States().byWindow.erase(it);
        }
      }
      if (gone && gone->ownsFont) DeleteObject(gone->font);
      break;
    }
    default: break;
  }
  return DefWindowProcW(dialog, message, wParam, lParam);
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->message) {
    case WM_KEYDOWN: {
      const LRESULT code = DialogCode(msg->hwnd, msg);
      if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          FocusControl(dialog, GetNextDlgTabItem(dialog, GetFocus(), shift));
          return TRUE;
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          HWND next = GetNextDlgGroupItem(dialog, GetFocus(), msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          if (next && next != GetFocus()) {
            FocusControl(dialog, next);
            if (DialogCode(next, nullptr) & DLGC_RADIOBUTTON) SendMessageW(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: PressDefault(dialog); return TRUE;
        case VK_ESCAPE: {
          HWND cancel = GetDlgItem(dialog, IDCANCEL);
          if (!cancel || IsWindowEnabled(cancel)) {
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
          }
          return TRUE;
        }
        default: break;
      }
      break;
    }
    case WM_CHAR: {
      const LRESULT code = DialogCode(msg->hwnd, msg);
      if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) break;
      const char16_t c = static_cast<char16_t>(msg->wParam);
      // The keys the dialog manager took as keys do not arrive as characters too.
      if ((c == u'\t' && !(code & DLGC_WANTTAB)) || c == u'\r' || c == 27) return TRUE;
      if (!(code & DLGC_WANTCHARS) && ActivateMnemonic(dialog, c)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (ActivateMnemonic(dialog, static_cast<char16_t>(msg->wParam))) return TRUE;
      break;
    default: break;
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect || !IsWindow(dialog)) return FALSE;
  SIZE base = DialogBaseUnits(dialog);
  *rect = RECT{MulDiv(rect->left, base.cx, 4), MulDiv(rect->top, base.cy, 8), MulDiv(rect->right, base.cx, 4),
               MulDiv(rect->bottom, base.cy, 8)};
  return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

HWND GetDlgItem(HWND dialog, int id) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongPtrW(child, GWLP_ID) == id) return child;
  }
  SetLastError(1421);  // ERROR_CONTROL_ID_NOT_FOUND
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID)); }

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowTextW(control, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    if (text && size > 0) text[0] = u'\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(control, text, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  std::u16string text;
  long long v = isSigned ? static_cast<long long>(static_cast<int>(value)) : value;
  bool negative = v < 0;
  unsigned long long magnitude = negative ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude);
  if (negative) text.insert(text.begin(), u'-');
  return SetDlgItemTextW(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char16_t text[64] = {};
  GetDlgItemTextW(dialog, id, text, 64);
  std::u16string s(text);
  size_t start = s.find_first_not_of(u" \t");
  size_t end = s.find_last_not_of(u" \t");
  bool ok = start != std::u16string::npos;
  long long value = 0;
  bool negative = false;
  if (ok) {
    s = s.substr(start, end - start + 1);
    size_t i = 0;
    if (isSigned && (s[0] == u'-' || s[0] == u'+')) {
      negative = s[0] == u'-';
      i = 1;
    }
    ok = i < s.size();
    for (; ok && i < s.size(); ++i) {
      if (s[i] < u'0' || s[i] > u'9') ok = false;
      else value = value * 10 + (s[i] - u'0');
      if (value > 0xFFFFFFFFLL) ok = false;
    }
    if (negative) value = -value;
    if (isSigned && (value > 0x7FFFFFFF || value < -0x80000000LL)) ok = false;
  }
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(value) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (!button) return FALSE;
  SendMessageW(button, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id) {
    if (HWND button = GetDlgItem(dialog, id)) SendMessageW(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  Controls(dialog, controls);
  if (controls.empty()) return nullptr;
  const size_t n = controls.size();
  // The focus may sit in a control's own child (the edit of a combo box): the control counts.
  size_t at = n;
  for (HWND up = control; at == n && up && up != dialog; up = GetParent(up)) {
    at = std::find(controls.begin(), controls.end(), up) - controls.begin();
  }
  const bool known = at < n;
  if (known) control = controls[at];
  for (size_t step = 1; step <= n; ++step) {
    size_t i = !known ? (previous ? n - step : step - 1) : previous ? (at + n - step % n) % n : (at + step) % n;
    HWND candidate = controls[i];
    if ((GetWindowLongW(candidate, GWL_STYLE) & WS_TABSTOP) && Usable(candidate)) return candidate;
  }
  return known ? control : nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  Controls(dialog, controls);
  auto it = std::find(controls.begin(), controls.end(), control);
  if (it == controls.end()) return nullptr;
  // The group runs from the nearest control at or before this one with WS_GROUP to the control
  // before the next WS_GROUP.
  size_t at = static_cast<size_t>(it - controls.begin());
  size_t first = at;
  while (first > 0 && !(GetWindowLongW(controls[first], GWL_STYLE) & WS_GROUP)) --first;
  size_t last = at + 1;
  while (last < controls.size() && !(GetWindowLongW(controls[last], GWL_STYLE) & WS_GROUP)) ++last;
  const size_t size = last - first;
  for (size_t step = 1; step < size; ++step) {
    size_t offset = previous ? (at - first + size - step) % size : (at - first + step) % size;
    HWND candidate = controls[first + offset];
    if (Usable(candidate)) return candidate;
  }
  return control;
}
