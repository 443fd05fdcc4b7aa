// tooltips_class32: a small pop-up that shows a tool's text after the pointer rests over the
// tool for the initial delay, hides when it leaves (or after the automatic pop delay), and wraps
// its text at the maximum width. The pointer reaches it by TTM_RELAYEVENT, or by subclassing the
// tool's window (TTF_SUBCLASS). Delays run on the window system's timers, so on its clock.
#include <algorithm>
#include <utility>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Both timers belong to the tooltip's own window, and TooltipProc tells them apart by this id in
// wParam. SetTimer with an id already running restarts that timer, so at most one of each kind is
// pending.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// Clear space between the frame and the text. Show adds it twice plus two pixels for the frame,
// and Paint insets by kMargin + 1 on each side, so the two must change together.
constexpr int kMargin = 3;
constexpr int kBelowPointer = 20;
constexpr size_t kMaxTools = 1000;
constexpr size_t kMaxText = 4096;
constexpr int kInfoTextSize = 80;  // what a caller's buffer for a tool's text holds

// A tool as the caller described it in TOOLINFOW. The window and id together are its identity; the
// text is copied, so the caller's buffer need not outlive the call.
struct Tool {
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  // When set, text stays empty and the tool's window is asked for the words each time the tip is
  // about to show.
  bool callback = false;
  std::u16string text;
  LPARAM param = 0;

  // With TTF_IDISHWND the id is itself a window handle, and that window is the tool's area.
  // Notifications still go to the window field.
  HWND Watched() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : window; }
  bool Is(const TOOLINFOW& info) const { return info.hwnd == window && info.uId == id; }
};

// Relay sets hovered and starts the show timer, Show fills shownText and starts the pop timer, and
// Hide undoes both. Since hovered is an index into tools, removing a tool has to correct it.
struct TooltipState {
  std::vector<Tool> tools;
  // Negative means a single line; zero or more turns on word breaking.
  int maxWidth = -1;
  // In the three delays zero stands for "not set", and the functions below then derive a value.
  UINT initial = 0;
  UINT autopop = 0;
  UINT reshow = 0;
  bool active = true;
  int hovered = -1;  // the tool under the pointer
  bool shown = false;
  std::u16string shownText;
};

TooltipState& State(HWND hwnd) { return *StateOf<TooltipState>(hwnd); }

// With nothing set and a double-click time of 500 ms, the tip shows after 500 ms, pops after 5000
// ms and reshows after 100 ms. Setting the initial delay alone scales the other two with it.
UINT InitialDelay(const TooltipState& s) { return s.initial ? s.initial : GetDoubleClickTime(); }
UINT AutopopDelay(const TooltipState& s) { return s.autopop ? s.autopop : InitialDelay(s) * 10; }
// The floor of one keeps a tiny initial delay from giving zero: 4 / 5 is 0 and becomes 1.
UINT ReshowDelay(const TooltipState& s) { return s.reshow ? s.reshow : std::max(1u, InitialDelay(s) / 5); }

// ---- subclassing the tools' windows ----

struct Subclass {
  // The procedure that was in place before ours; everything SubclassProc sees is passed on to it.
  WNDPROC original = nullptr;
  // The tooltips that want this window's pointer messages, each listed once however many tools it
  // has there.
  std::vector<HWND> tips;
};

std::mutex& SubclassLock() {
  static std::mutex lock;
  return lock;
}
std::map<HWND, Subclass>& Subclasses() {
  static std::map<HWND, Subclass> subclasses;
  return subclasses;
}

// Relays pointer messages to each tip watching the window, then lets the window's former procedure
// handle the message as usual.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC original = nullptr;
  std::vector<HWND> tips;
  {
    // The entry is copied and the lock released before anything is sent. A tip's notification may
    // lead to tools being added or deleted, which takes this same non-recursive lock.
    std::lock_guard hold(SubclassLock());
    auto it = Subclasses().find(hwnd);
    if (it == Subclasses().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    original = it->second.original;
    tips = it->second.tips;
    // This is the window's last message, so the entry goes now and a later window with the same
    // handle starts afresh. The copy of original still serves the call below.
    if (message == WM_NCDESTROY) Subclasses().erase(it);
  }
  if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE) {
    if (message == WM_MOUSEMOVE) {
      // A leave request is used up once WM_MOUSELEAVE is delivered, so it is renewed on each move.
      // Without it a tip would stay up when the pointer goes straight to another window.
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
    }
    MSG relayed{hwnd, message, wParam, lParam, 0, {}, 0};
    for (HWND tip : tips) {
      // An earlier tip's handlers may have destroyed this one, so each is tested just before it is
      // sent to.
      if (IsWindow(tip)) SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
  }
  return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

// Subclasses the window on first use and adds the tip to its list. The lock is held across the
// swap, so SubclassProc cannot look at the entry before original is stored.
void Watch(HWND tip, HWND window) {
  if (!window || !IsWindow(window)) return;
  std::lock_guard hold(SubclassLock());
  auto [it, added] = Subclasses().try_emplace(window);
  // An entry can outlive its last tip when a later subclass sits on top of ours. Subclassing again
  // would then store a procedure that leads back to SubclassProc and recurse without end.
  if (added) {
    it->second.original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  }
  if (std::find(it->second.tips.begin(), it->second.tips.end(), tip) == it->second.tips.end()) it->second.tips.push_back(tip);
}

// Stops watching a window for a tip; the window gets its procedure back only while the
// procedure in place is still ours, so a later subclass is never cut out.
void Unwatch(HWND tip, HWND window) {
  std::lock_guard hold(SubclassLock());
  auto it = Subclasses().find(window);
  if (it == Subclasses().end()) return;
  std::erase(it->second.tips, tip);
  // Other tips still depend on this window, so the procedure stays.
  if (!it->second.tips.empty()) return;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == &SubclassProc) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
    Subclasses().erase(it);
  }
}

// Call this while the tool is still in the list and pass the element itself, since it is told from
// the others by address. The window is released only if no other subclassing tool of this tip
// watches it.
void UnwatchTool(HWND tip, const Tool& tool) {
  if (!(tool.flags & TTF_SUBCLASS)) return;
  for (const Tool& other : State(tip).tools) {
    if (&other != &tool && (other.flags & TTF_SUBCLASS) && other.Watched() == tool.Watched()) return;
  }
  Unwatch(tip, tool.Watched());
}

// ---- showing ----

std::u16string TextOf(HWND tip, const Tool& tool) {
  if (tool.callback) {
    // The handler can answer in three ways: a resource id with its module, a pointer to its own
    // string, or characters written into szText. They are tried in that order.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFOW;
    info.lParam = tool.param;
    info.uFlags = tool.flags;
    SendMessageW(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    // The handler may have filled the buffer to the end without a terminator, so one is forced
    // before it is read as a string.
    info.szText[kInfoTextSize - 1] = 0;
    if (info.hinst && info.lpszText && IS_INTRESOURCE(info.lpszText)) {
      return res::LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText)));
    }
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW) {
      std::u16string_view text(info.lpszText);
      return std::u16string(text.substr(0, std::min(text.size(), kMaxText)));
    }
    return info.szText;
  }
  return tool.text;
}

// Used for both measuring and painting, so lines break in the same places and the text fits the
// window made for it.
UINT TextFormat(HWND tip) {
  UINT format = DT_LEFT | DT_EXPANDTABS;
  if (StyleOf(tip) & TTS_NOPREFIX) format |= DT_NOPREFIX;
  format |= State(tip).maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
  return format;
}

// Without TTS_ALWAYSTIP a tip shows only while the tool's top-level window is the active one.
bool OwnerActive(HWND tip, const Tool& tool) {
  if (StyleOf(tip) & TTS_ALWAYSTIP) return true;
  HWND top = GetAncestor(tool.Watched(), GA_ROOT);
  return top && top == GetActiveWindow();
}

void Hide(HWND tip) {
  TooltipState& s = State(tip);
  // The timers are stopped even if nothing is on show, which also cancels a tip still waiting for
  // its delay.
  KillTimer(tip, kShowTimer);
  KillTimer(tip, kPopTimer);
  if (!s.shown) return;
  // Cleared before the notification goes out, so a handler that causes another Hide does not
  // produce a second TTN_POP.
  s.shown = false;
  ShowWindow(tip, SW_HIDE);
  // The notification goes to the tool in hovered, so callers call Hide first and change hovered or
  // the list afterwards.
  if (s.hovered >= 0 && s.hovered < static_cast<int>(s.tools.size())) {
    NMHDR header{tip, s.tools[s.hovered].id, TTN_POP};
    SendMessageW(s.tools[s.hovered].window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }
}

void Show(HWND tip) {
  TooltipState& s = State(tip);
  // Window timers repeat until killed; this makes the delay fire once.
  KillTimer(tip, kShowTimer);
  if (s.hovered < 0 || s.hovered >= static_cast<int>(s.tools.size()) || !s.active) return;
  // A copy, because TextOf may send a message whose handler adds or deletes tools and so moves the
  // list's elements.
  const Tool tool = s.tools[s.hovered];
  if (!OwnerActive(tip, tool)) return;
  std::u16string text = TextOf(tip, tool);
  if (!IsWindow(tip) || text.empty()) return;
  HDC hdc = GetDC(tip);
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(nullptr));
  // A positive maximum is the width to wrap at. DT_CALCRECT then replaces the rectangle with the
  // text's extent and draws nothing.
  RECT measured{0, 0, s.maxWidth > 0 ? s.maxWidth : 0, 0};
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &measured, TextFormat(tip) | DT_CALCRECT);
  SelectObject(hdc, old);
  ReleaseDC(tip, hdc);
  POINT at{};
  GetCursorPos(&at);
  // Text measuring 100 by 16 gives a window of 108 by 24: three pixels of margin and one of frame
  // on each side.
  const int width = measured.right - measured.left + 2 * kMargin + 2;
  const int height = measured.bottom - measured.top + 2 * kMargin + 2;
  // Kept for Paint, so a repaint draws the words that were measured and does not ask the tool's
  // window again.
  s.shownText = std::move(text);
  s.shown = true;
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y + kBelowPointer, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(tip, nullptr, TRUE);
  SetTimer(tip, kPopTimer, AutopopDelay(s), nullptr);
  NMHDR header{tip, tool.id, TTN_SHOW};
  SendMessageW(tool.window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The tool whose area holds the point of a relayed pointer message.
int ToolAt(HWND tip, const MSG& msg) {
  const TooltipState& s = State(tip);
  // Where areas overlap, the tool added first wins.
  for (int i = 0; i < static_cast<int>(s.tools.size()); ++i) {
    const Tool& tool = s.tools[i];
    HWND area = tool.Watched();
    // A message from a child of the tool's window counts too; its point is then converted from the
    // child's coordinates to the area's.
    if (!area || (msg.hwnd != area && !IsChild(area, msg.hwnd))) continue;
    POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    MapWindowPoints(msg.hwnd, area, &at, 1);
    RECT r = tool.rect;
    // A tool that is a whole window takes its current client area, so resizing it needs no new
    // rectangle.
    if (tool.flags & TTF_IDISHWND) GetClientRect(area, &r);
    if (PtInRect(&r, at)) return i;
  }
  return -1;
}

void Relay(HWND tip, const MSG& msg) {
  TooltipState& s = State(tip);
  if (msg.message == WM_MOUSEMOVE) {
    const int tool = ToolAt(tip, msg);
    // Moving about inside one tool neither restarts the delay nor brings back a tip that has
    // popped; the pointer has to leave the tool first.
    if (tool == s.hovered) return;
    // Read before Hide clears it. Going straight from one tip to the next tool uses the shorter
    // reshow delay.
    const bool wasShown = s.shown;
    Hide(tip);
    s.hovered = tool;
    if (tool >= 0 && s.active) SetTimer(tip, kShowTimer, wasShown ? ReshowDelay(s) : InitialDelay(s), nullptr);
    return;
  }
  // A press, a release or the pointer leaving ends the tip.
  Hide(tip);
  // After a press hovered stays as it is, so the tip does not return while the pointer remains on
  // the tool. Leaving resets it, so the next entry counts as new.
  if (msg.message == WM_MOUSELEAVE) s.hovered = -1;
}

// Finds a tool by window and id, or gives -1, also for a null or too small structure. Callers rely
// on this to reject bad input before they read info.
int FindTool(HWND tip, const TOOLINFOW* info) {
  if (!info || info->cbSize < TTTOOLINFOW_V1_SIZE) return -1;
  const auto& tools = State(tip).tools;
  for (int i = 0; i < static_cast<int>(tools.size()); ++i) {
    if (tools[i].Is(*info)) return i;
  }
  return -1;
}

void SetText(Tool& tool, const TOOLINFOW& info) {
  tool.instance = info.hinst;
  tool.callback = info.lpszText == LPSTR_TEXTCALLBACKW;
  if (tool.callback || !info.lpszText) {
    tool.text.clear();
  } else if (IS_INTRESOURCE(info.lpszText)) {
    tool.text = res::LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText)));
  } else {
    std::u16string_view text(info.lpszText);
    tool.text = text.substr(0, std::min(text.size(), kMaxText));
  }
}

LRESULT AddTool(HWND tip, const TOOLINFOW* info) {
  TooltipState& s = State(tip);
  // A second tool with the same window and id is refused, which keeps FindTool unambiguous.
  if (!info || info->cbSize < TTTOOLINFOW_V1_SIZE || s.tools.size() >= kMaxTools || FindTool(tip, info) >= 0) return FALSE;
  Tool tool;
  tool.flags = info->uFlags;
  tool.window = info->hwnd;
  tool.id = info->uId;
  tool.rect = info->rect;
  // The oldest structure size ends before lParam, so the field is read only when the caller's size
  // covers it.
  if (info->cbSize >= offsetof(TOOLINFOW, lpReserved)) tool.param = info->lParam;
  SetText(tool, *info);
  if (tool.flags & TTF_SUBCLASS) Watch(tip, tool.Watched());
  s.tools.push_back(std::move(tool));
  return TRUE;
}

void DeleteTool(HWND tip, const TOOLINFOW* info) {
  const int index = FindTool(tip, info);
  if (index < 0) return;
  TooltipState& s = State(tip);
  if (index == s.hovered) {
    Hide(tip);
    s.hovered = -1;
  } else if (index < s.hovered) {
    // Later tools move down one place: with tool 3 hovered, deleting tool 1 makes it tool 2.
    --s.hovered;
  }
  UnwatchTool(tip, s.tools[index]);
  s.tools.erase(s.tools.begin() + index);
}

// Copies what fits and always terminates: a size of 80 takes at most 79 characters. A null buffer
// or a zero size copies nothing.
void CopyText(const std::u16string& text, LPWSTR buffer, size_t size) {
  if (!buffer || size == 0) return;
  const size_t n = std::min(text.size(), size - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
}

void Paint(HWND tip) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(tip, &paint);
  RECT client;
  GetClientRect(tip, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(hdc, &client, GetSysColorBrush(COLOR_INFOTEXT));
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(nullptr));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
  RECT text = client;
  InflateRect(&text, -(kMargin + 1), -(kMargin + 1));
  const std::u16string& shown = State(tip).shownText;
  DrawTextW(hdc, shown.c_str(), static_cast<int>(shown.size()), &text, TextFormat(tip));
  SelectObject(hdc, old);
  EndPaint(tip, &paint);
}

}  // namespace

LRESULT TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<TooltipState>(hwnd); break;
    case WM_DESTROY:
      // The windows are released here, while the state still exists; it is freed at WM_NCDESTROY.
      // Two tools on one window are harmless, as the second Unwatch finds nothing left to remove.
      for (const Tool& tool : State(hwnd).tools) {
        if (tool.flags & TTF_SUBCLASS) Unwatch(hwnd, tool.Watched());
      }
      break;
    case WM_NCDESTROY: DestroyState<TooltipState>(hwnd); break;
    // Hit testing looks through the tip to the window below, so a tip under the pointer does not
    // itself make the pointer leave the tool.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_TIMER:
      if (wParam == kShowTimer) Show(hwnd);
      else if (wParam == kPopTimer) Hide(hwnd);
      return 0;
    case TTM_RELAYEVENT:
      if (auto* msg = reinterpret_cast<const MSG*>(lParam)) Relay(hwnd, *msg);
      return 0;
    case TTM_ACTIVATE:
      State(hwnd).active = wParam != 0;
      if (!wParam) Hide(hwnd);
      return 0;
    case TTM_POP: Hide(hwnd); return 0;
    case TTM_SETDELAYTIME: {
      TooltipState& s = State(hwnd);
      // The delay is a signed 16-bit value; a negative one becomes zero, which brings back the
      // derived default.
      const int value = static_cast<SHORT>(LOWORD(lParam));
      const UINT ms = value < 0 ? 0 : static_cast<UINT>(value);
      switch (wParam) {
        case TTDT_INITIAL: s.initial = ms; break;
        case TTDT_AUTOPOP: s.autopop = ms; break;
        case TTDT_RESHOW: s.reshow = ms; break;
        case TTDT_AUTOMATIC:
          s.initial = ms;
          s.autopop = ms * 10;
          s.reshow = ms / 5;
          break;
        default: break;
      }
      return 0;
    }
    case TTM_SETMAXTIPWIDTH: return std::exchange(State(hwnd).maxWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH: return State(hwnd).maxWidth;
    case TTM_ADDTOOLW: return AddTool(hwnd, reinterpret_cast<const TOOLINFOW*>(lParam));
    case TTM_DELTOOLW: DeleteTool(hwnd, reinterpret_cast<const TOOLINFOW*>(lParam)); return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(State(hwnd).tools.size());
    case TTM_NEWTOOLRECTW: {
      auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int index = FindTool(hwnd, info);
      if (index >= 0) State(hwnd).tools[index].rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int index = FindTool(hwnd, info);
      if (index >= 0) SetText(State(hwnd).tools[index], *info);
      return 0;
    }
    case TTM_GETTOOLINFOW:
    case TTM_GETTEXTW: {
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      const int index = FindTool(hwnd, info);
      if (index < 0) return FALSE;
      const Tool& tool = State(hwnd).tools[index];
      // TTM_GETTEXTW may give the buffer's size in wParam. Otherwise the buffer is taken to hold
      // kInfoTextSize characters.
      const size_t size = message == TTM_GETTEXTW && wParam ? wParam : kInfoTextSize;
      // A callback tool has no stored text, so the caller's buffer is left alone.
      CopyText(tool.callback ? std::u16string() : tool.text, tool.callback ? nullptr : info->lpszText, size);
      if (message == TTM_GETTOOLINFOW) {
        info->uFlags = tool.flags;
        info->rect = tool.rect;
        info->hinst = tool.instance;
        if (tool.callback) info->lpszText = LPSTR_TEXTCALLBACKW;
        if (info->cbSize >= offsetof(TOOLINFOW, lpReserved)) info->lParam = tool.param;
      }
      return TRUE;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
