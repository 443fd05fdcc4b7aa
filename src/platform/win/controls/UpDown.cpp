// msctls_updown32: a pair of arrows that step a position within a range, repeating while held,
// asking the parent first (UDN_DELTAPOS, which may refuse) and telling it after (WM_VSCROLL or
// WM_HSCROLL). It can sit beside a buddy window and write the position into its text.
#include <algorithm>
#include <utility>
#include <string>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Identifies the one timer this control owns. WM_TIMER compares against it, and setting it again
// with the same id replaces the interval rather than adding a second timer.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 500;
constexpr UINT kRepeat = 100;
constexpr int kDefaultWidth = 16;

struct UpDownState {
  // The ends may be in either order. With these defaults the range is inverted, so the up arrow
  // takes 50 to 49.
  int lower = 100;  // the position the "down" arrow moves towards
  int upper = 0;    // and the "up" arrow
  int pos = 0;
  HWND buddy = nullptr;
  // Zero means no press is in progress. The timer, EndPress and the capture handler all test this
  // before acting.
  int pressed = 0;  // +1 up arrow held, -1 down arrow held
};

// Dereferences without a check, so it is valid only between WM_NCCREATE and WM_NCDESTROY, and a
// reference from it dies with the window.
UpDownState& State(HWND hwnd) { return *StateOf<UpDownState>(hwnd); }
bool Horizontal(HWND hwnd) { return StyleOf(hwnd) & UDS_HORZ; }

std::u16string Digits(int value, bool separators) {
  std::u16string digits;
  // Widened before negating, because the magnitude of the smallest int does not fit in an int.
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const std::string plain = std::to_string(magnitude);
  for (size_t i = 0; i < plain.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 has seven digits,
    // so commas precede indexes 1 and 4, giving 1,234,567. The i > 0 test prevents a leading
    // comma.
    if (separators && i > 0 && (plain.size() - i) % 3 == 0) digits += u',';
    digits += static_cast<char16_t>(plain[i]);
  }
  return value < 0 ? u"-" + digits : digits;
}

void ShowInBuddy(HWND hwnd) {
  const UpDownState& s = State(hwnd);
  if (!s.buddy || !(StyleOf(hwnd) & UDS_SETBUDDYINT)) return;
  SetWindowTextW(s.buddy, Digits(s.pos, !(StyleOf(hwnd) & UDS_NOTHOUSANDS)).c_str());
}

// The buddy's number, when its text holds one.
bool ReadBuddy(HWND hwnd, int& value) {
  const UpDownState& s = State(hwnd);
  // Without a linked buddy the stored position is authoritative, so this counts as success and
  // leaves value untouched. Failures below leave it untouched too.
  if (!s.buddy || !(StyleOf(hwnd) & UDS_SETBUDDYINT)) return true;
  std::u16string text = TextOf(s.buddy);
  std::erase(text, u',');
  // Eleven characters is the length of -2147483648. The limit also keeps the running total far
  // inside a long long; larger results, such as 99999999999, are clamped to the int range below.
  if (text.empty() || text.size() > 11) return false;
  long long number = 0;
  size_t i = text[0] == u'-' ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    number = number * 10 + (text[i] - u'0');
  }
  if (text[0] == u'-') number = -number;
  value = static_cast<int>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
  return true;
}

// Accepts the ends in either order, and takes a long long so that callers can pass a sum that
// would overflow an int.
int Clamp(const UpDownState& s, long long pos) {
  return static_cast<int>(std::clamp<long long>(pos, std::min(s.lower, s.upper), std::max(s.lower, s.upper)));
}

// Places the control beside its buddy, taking its width from the buddy.
void Attach(HWND hwnd, HWND buddy) {
  State(hwnd).buddy = buddy;
  const DWORD style = StyleOf(hwnd);
  // The buddy is already recorded by now, so a control without an alignment style still reads and
  // writes its text but moves nothing.
  if (!buddy || !(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) return;
  RECT r, own;
  GetWindowRect(buddy, &r);
  GetWindowRect(hwnd, &own);
  HWND parent = GetParent(hwnd);
  // SetWindowPos takes a child's position in parent client coordinates, while GetWindowRect gives
  // screen ones. The rectangle is converted as two points.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  int width = own.right - own.left;
  if (width <= 0) width = kDefaultWidth;
  width = std::min<int>(width, r.right - r.left);
  // The pair together fills the buddy's former rectangle. For a buddy spanning 100 to 200 and a
  // width of 16, the buddy shrinks to 84 and the control starts at 184. Right alignment wins if
  // both styles are set.
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(buddy, nullptr, 0, 0, r.right - r.left - width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowPos(hwnd, nullptr, r.right - width, r.top, width, r.bottom - r.top, SWP_NOZORDER);
  } else {
    SetWindowPos(buddy, nullptr, r.left + width, r.top, r.right - r.left - width, r.bottom - r.top, SWP_NOZORDER);
    SetWindowPos(hwnd, nullptr, r.left, r.top, width, r.bottom - r.top, SWP_NOZORDER);
  }
}

// One step towards the upper end (direction +1) or the lower end (-1).
void Step(HWND hwnd, int direction) {
  UpDownState& s = State(hwnd);
  // Picks up anything typed into the buddy first, so the step starts from the visible number. If
  // the text is no number, the last position stands.
  ReadBuddy(hwnd, s.pos);
  const int delta = (s.upper >= s.lower ? 1 : -1) * direction;
  NMUPDOWN change{{}, s.pos, delta};
  // A nonzero answer refuses the step. The parent may also destroy the control while handling
  // this, which would leave s dangling, hence the IsWindow test here and again after the buddy's
  // text changes.
  if (NotifyParent(hwnd, change.hdr, UDN_DELTAPOS) || !IsWindow(hwnd)) return;
  // Uses iDelta as it stands after the notification, so the parent can change the size of the
  // step.
  const long long wanted = static_cast<long long>(s.pos) + change.iDelta;
  const int low = std::min(s.lower, s.upper), high = std::max(s.lower, s.upper);
  int next = Clamp(s, wanted);
  // A difference from the clamped value means the step left the range. With 0 to 10 and wrapping,
  // 10 plus 1 gives 11 and goes to 0, while 0 minus 1 goes to 10.
  if ((StyleOf(hwnd) & UDS_WRAP) && wanted != next) next = wanted > high ? low : high;
  s.pos = next;
  ShowInBuddy(hwnd);
  if (!IsWindow(hwnd)) return;
  if (HWND parent = GetParent(hwnd)) {
    // The message has room for only the low 16 bits of the position: 70000 arrives as 4464.
    // UDM_GETPOS32 returns the full value.
    SendMessageW(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(s.pos)),
                 reinterpret_cast<LPARAM>(hwnd));
  }
}

void EndPress(HWND hwnd) {
  UpDownState& s = State(hwnd);
  if (!s.pressed) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then finds
  // no press and does nothing.
  s.pressed = 0;
  KillTimer(hwnd, kRepeatTimer);
  ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
  if (HWND parent = GetParent(hwnd)) {
    SendMessageW(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(s.pos)),
                 reinterpret_cast<LPARAM>(hwnd));
  }
}

// The arrow under a point: +1 the up (or right) arrow, -1 the down (or left) one.
int ArrowAt(HWND hwnd, POINT at) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Splits at the same midpoint as Paint, so the two must change together for clicks to match the
  // drawn arrows.
  if (Horizontal(hwnd)) return at.x >= client.right / 2 ? 1 : -1;
  return at.y < client.bottom / 2 ? 1 : -1;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  const UpDownState& s = State(hwnd);
  const UINT inactive = IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE;
  RECT first = client, second = client;
  if (Horizontal(hwnd)) {
    first.right = second.left = client.right / 2;
    DrawFrameControl(hdc, &first, DFC_SCROLL, DFCS_SCROLLLEFT | inactive | (s.pressed < 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(hdc, &second, DFC_SCROLL, DFCS_SCROLLRIGHT | inactive | (s.pressed > 0 ? DFCS_PUSHED : 0));
  } else {
    first.bottom = second.top = client.bottom / 2;
    DrawFrameControl(hdc, &first, DFC_SCROLL, DFCS_SCROLLUP | inactive | (s.pressed > 0 ? DFCS_PUSHED : 0));
    DrawFrameControl(hdc, &second, DFC_SCROLL, DFCS_SCROLLDOWN | inactive | (s.pressed < 0 ? DFCS_PUSHED : 0));
  }
  if (GetFocus() == hwnd) {
    RECT focus = client;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(hdc, &focus);
  }
  EndPaint(hwnd, &paint);
}

}  // namespace

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<UpDownState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<UpDownState>(hwnd); break;
    case WM_CREATE:
      if (StyleOf(hwnd) & UDS_AUTOBUDDY) Attach(hwnd, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    // Keeps a dialog from using the arrow keys to move focus, so they reach WM_KEYDOWN.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int arrow = ArrowAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      State(hwnd).pressed = arrow;
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      // Started before the first step because Step calls out to the parent. If that ends the press
      // or destroys the window, the timer goes with it, and nothing here touches the state
      // afterwards.
      SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
      Step(hwnd, arrow);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kRepeatTimer && State(hwnd).pressed) {
        // Replaces the longer first delay with the repeat interval, so a held arrow steps at once,
        // after 500 ms, then about every 100 ms.
        SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
        Step(hwnd, State(hwnd).pressed);
      }
      return 0;
    case WM_LBUTTONUP: EndPress(hwnd); return 0;
    case WM_CAPTURECHANGED:
      // Capture passing to another window ends the press, since the button release may never
      // arrive here. The handle test ignores the control taking capture it already holds.
      if (reinterpret_cast<HWND>(lParam) != hwnd && State(hwnd).pressed) {
        State(hwnd).pressed = 0;
        KillTimer(hwnd, kRepeatTimer);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN: {
      const bool forward = Horizontal(hwnd) ? wParam == VK_RIGHT : wParam == VK_UP;
      const bool back = Horizontal(hwnd) ? wParam == VK_LEFT : wParam == VK_DOWN;
      if (forward || back) {
        Step(hwnd, forward ? 1 : -1);
        return 0;
      }
      break;
    }
    case UDM_SETRANGE:
      // The upper end is in the low word, the reverse of the order in UDM_SETRANGE32. The SHORT
      // casts restore the sign, so 0xFFFF becomes -1.
      State(hwnd).upper = static_cast<SHORT>(LOWORD(lParam));
      State(hwnd).lower = static_cast<SHORT>(HIWORD(lParam));
      State(hwnd).pos = Clamp(State(hwnd), State(hwnd).pos);
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(State(hwnd).upper), static_cast<WORD>(State(hwnd).lower));
    case UDM_SETRANGE32:
      State(hwnd).lower = static_cast<int>(wParam);
      State(hwnd).upper = static_cast<int>(lParam);
      State(hwnd).pos = Clamp(State(hwnd), State(hwnd).pos);
      return 0;
    case UDM_GETRANGE32:
      // Either pointer may be null when the caller wants only one end.
      if (auto* low = reinterpret_cast<int*>(wParam)) *low = State(hwnd).lower;
      if (auto* high = reinterpret_cast<int*>(lParam)) *high = State(hwnd).upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      UpDownState& s = State(hwnd);
      const int old = s.pos;
      // Out-of-range requests are clamped, even with UDS_WRAP. The buddy is updated but the parent
      // is not notified, and the previous position is returned.
      s.pos = Clamp(s, message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam)) : static_cast<int>(lParam));
      ShowInBuddy(hwnd);
      return old;
    }
    case UDM_GETPOS: {
      // The high word says the buddy's text holds no number.
      UpDownState& s = State(hwnd);
      const bool ok = ReadBuddy(hwnd, s.pos);
      return MAKELONG(static_cast<WORD>(s.pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      UpDownState& s = State(hwnd);
      const bool ok = ReadBuddy(hwnd, s.pos);
      if (auto* error = reinterpret_cast<BOOL*>(lParam)) *error = !ok;
      return s.pos;
    }
    case UDM_SETBUDDY: {
      HWND old = State(hwnd).buddy;
      Attach(hwnd, reinterpret_cast<HWND>(wParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(State(hwnd).buddy);
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
