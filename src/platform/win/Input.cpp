/*
 * Carries raw pointer and key events to the thread that should handle them and turns them into
 * window messages there. Inject runs on the caller's thread: it updates the process-wide key and
 * cursor state, picks a window and appends an entry to its thread's queue. That thread later
 * passes the entry to CookInput, which chooses the final target from its own capture, focus and
 * active window. NoteTakenInput then updates the thread's key states, which therefore lag behind
 * the global ones. TheInput().lock guards the global state; tracking and click memory are used by
 * the queue's own thread without a lock.
 */
#include "platform/win/Input.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/kernel/clock.h"
#include "platform/kernel/threads.h"
#include "platform/win/HitTest.h"
#include "platform/win/Hooks.h"
#include "platform/win/InputState.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

// A pointer event that only tells a thread the pointer went to another thread's window.
constexpr UINT kPointerLeft = 0;

UINT GenericKey(UINT vk) {
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

// A key at 0x00 becomes 0x81 on a press, stays 0x81 on a repeated press, becomes 0x01 on release
// and 0x80 on the next press. Left and right modifiers also set their common key, whose toggle bit
// is left alone.
void SetKey(BYTE keys[256], UINT vk, bool down) {
  vk &= 0xFF;
  if (down && !(keys[vk] & 0x80)) keys[vk] ^= 1;  // the toggle of lock keys flips on each press
  keys[vk] = static_cast<BYTE>((keys[vk] & 1) | (down ? 0x80 : 0));
  UINT generic = GenericKey(vk);
  if (generic != vk) keys[generic] = static_cast<BYTE>((keys[generic] & 1) | (down ? 0x80 : 0));
}

UINT ButtonKey(input::Button button) {
  switch (button) {
    case input::Button::Right: return VK_RBUTTON;
    case input::Button::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
  }
}

UINT ButtonMessage(input::Button button, bool down) {
  switch (button) {
    case input::Button::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case input::Button::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  }
}

bool IsButtonDown(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w ? w->queue : nullptr;
}

void Deliver(const std::shared_ptr<ThreadQueue>& queue, const QueuedInput& in) {
  std::lock_guard hold(queue->lock);
  if (queue->dead) return;
  queue->input.push_back(in);
  queue->Notify();
}

void InjectPointer(const input::RawInput& raw) {
  QueuedInput in;
  in.kind = QueuedInput::Kind::Mouse;
  in.screen = raw.screen;
  in.time = GetTickCount();
  in.extraInfo = raw.extraInfo;
  HWND capture;
  {
    std::lock_guard hold(TheInput().lock);
    GlobalInput& g = TheInput();
    g.cursor = raw.screen;
    if (raw.kind == input::Kind::ButtonDown || raw.kind == input::Kind::ButtonUp) {
      SetKey(g.keys, ButtonKey(raw.button), raw.kind == input::Kind::ButtonDown);
    }
    // Taken after SetKey, so a left press carries MK_LBUTTON itself and the release no longer
    // does.
    in.keyData = static_cast<LPARAM>(MouseKeyFlags(g.keys));
    capture = g.capture;
  }
  switch (raw.kind) {
    case input::Kind::MouseMove: in.message = WM_MOUSEMOVE; break;
    case input::Kind::ButtonDown: in.message = ButtonMessage(raw.button, true); break;
    case input::Kind::ButtonUp: in.message = ButtonMessage(raw.button, false); break;
    case input::Kind::Wheel: in.message = WM_MOUSEWHEEL; in.data = static_cast<WPARAM>(raw.wheelDelta); break;
    default: in.message = WM_MOUSEHWHEEL; in.data = static_cast<WPARAM>(raw.wheelDelta); break;
  }
  // The wheel goes to the focus window, whichever window is under the pointer.
  HWND target = capture;
  if (!target && (in.message == WM_MOUSEWHEEL || in.message == WM_MOUSEHWHEEL)) target = GetForegroundWindow();
  if (!target) target = TopLevelAt(raw.screen);
  auto queue = target ? QueueOfWindow(target) : nullptr;
  std::shared_ptr<ThreadQueue> previous;
  {
    std::lock_guard hold(TheInput().lock);
    previous = std::exchange(TheInput().lastMouseQueue, queue);
  }
  if (previous && previous != queue) Deliver(previous, QueuedInput{QueuedInput::Kind::Mouse, kPointerLeft});
  if (queue) Deliver(queue, in);
}

void InjectKey(const input::RawInput& raw) {
  const bool down = raw.kind == input::Kind::KeyDown;
  KBDLLHOOKSTRUCT hooked{raw.vk, raw.scanCode, (raw.extended ? LLKHF_EXTENDED : 0u) | (down ? 0u : LLKHF_UP),
                         GetTickCount(), raw.extraInfo};
  bool alt;
  bool wasDown;
  {
    // Both are read before this key is recorded: they describe the moment before the event, and
    // wasDown tells a repeat from a first press.
    std::lock_guard hold(TheInput().lock);
    alt = (TheInput().keys[VK_MENU] & 0x80) != 0;
    wasDown = (TheInput().keys[raw.vk & 0xFF] & 0x80) != 0;
  }
  if (alt) hooked.flags |= LLKHF_ALTDOWN;
  const bool control = GetAsyncKeyState(VK_CONTROL) < 0;
  // Alt makes a system key unless Ctrl is down too, since Ctrl+Alt types characters on many
  // layouts as AltGr. Alt's own press needs a test of its own because `alt` was read before it.
  const bool system = (alt && !control) || raw.vk == VK_F10 || (raw.vk == VK_MENU && !control);
  const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // Called with no lock held, as the hook may run on another thread. A swallowed key leaves the
  // global key state unchanged and reaches no queue.
  if (RunKeyboardHooks(message, hooked)) return;
  {
    std::lock_guard hold(TheInput().lock);
    SetKey(TheInput().keys, raw.vk, down);
  }
  QueuedInput in;
  in.kind = QueuedInput::Kind::Key;
  in.message = message;
  in.data = raw.vk;
  in.character = down ? raw.character : 0;
  in.time = hooked.time;
  in.extraInfo = raw.extraInfo;
  // The lParam layout of key messages: repeat count 1, scan code from bit 16, then extended, Alt,
  // previously down and released. For scan code 0x1E the first press is 0x001E0001, a repeat
  // 0x401E0001 and the release 0xC01E0001.
  in.keyData = static_cast<LPARAM>(1 | ((raw.scanCode & 0xFF) << 16) | (raw.extended ? 1u << 24 : 0u) |
                                   (alt ? 1u << 29 : 0u) | ((down ? wasDown : true) ? 1u << 30 : 0u) |
                                   (down ? 0u : 1u << 31));
  HWND top = GetForegroundWindow();
  if (auto queue = top ? QueueOfWindow(top) : nullptr) Deliver(queue, in);
}

POINT ToClient(HWND hwnd, POINT screen) {
  ScreenToClient(hwnd, &screen);
  return screen;
}

// The pointer left the tracked window's client area.
void LeaveTracking(ThreadQueue& q) {
  // The leave joins the posted messages, so it is taken before input that is still queued.
  // Tracking is cleared even when only hovering was asked for.
  if (q.tracking.hwnd && (q.tracking.flags & TME_LEAVE)) {
    MSG leave{q.tracking.hwnd, WM_MOUSELEAVE, 0, 0, GetTickCount(), {}, 0};
    GetCursorPos(&leave.pt);
    std::lock_guard hold(q.lock);
    q.posted.push_back(leave);
    q.Notify();
  }
  q.tracking = MouseTracking{};
}

void FollowTracking(ThreadQueue& q, HWND target, LRESULT hit, POINT screen) {
  if (!q.tracking.hwnd) return;
  if (target != q.tracking.hwnd || hit != HTCLIENT) {
    LeaveTracking(q);
    return;
  }
  // A move of up to 2 pixels on each axis keeps the hover time running: from (100, 100), going to
  // (102, 98) changes nothing, while (103, 100) starts the wait anew.
  if ((q.tracking.flags & TME_HOVER) &&
      (std::abs(screen.x - q.tracking.hoverPoint.x) > 2 || std::abs(screen.y - q.tracking.hoverPoint.y) > 2)) {
    q.tracking.hoverPoint = screen;
    q.tracking.hoverDue = GetTickCount64() + q.tracking.hoverTime;
  }
}

// A second press counts when button, window, time and place match the first. A double click cannot
// be the first half of another, so four quick presses give down, double, down, double.
UINT DoubleClickOf(ThreadQueue& q, HWND target, UINT message, const QueuedInput& in, bool classAllows) {
  ClickMemory& last = q.lastClick;
  const bool repeat = classAllows && !last.wasDouble && last.message == message && last.hwnd == target &&
                      in.time - last.time <= GetDoubleClickTime() &&
                      std::abs(in.screen.x - last.screen.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(in.screen.y - last.screen.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  last = ClickMemory{message, target, in.time, in.screen, repeat};
  return repeat ? message + 2 : message;  // WM_xBUTTONDBLCLK follows WM_xBUTTONDOWN and UP
}

// Runs on the thread that owns the queue and sends messages while it works. Window procedures may
// destroy windows in the middle, which is why the target is checked again with IsWindow
// afterwards. Returning false drops the event.
bool CookPointer(ThreadQueue& q, const QueuedInput& in, MSG* out) {
  if (in.message == kPointerLeft) {
    LeaveTracking(q);
    return false;
  }
  HWND target = nullptr;
  LRESULT hit = HTCLIENT;
  const bool wheel = in.message == WM_MOUSEWHEEL || in.message == WM_MOUSEHWHEEL;
  // Captured input skips hit testing and keeps HTCLIENT, so it arrives as client messages even
  // from outside the window; its client coordinates may then be negative.
  if (q.capture && IsWindow(q.capture)) {
    target = q.capture;
  } else if (wheel) {
    target = q.focus && IsWindow(q.focus) ? q.focus : q.active;
  } else {
    HWND top = TopLevelAt(in.screen);
    if (!top || !IsWindowEnabled(top)) return false;
    Hit found = DeepestAt(top, in.screen, true);
    target = found.hwnd;
    hit = found.code;
  }
  if (!target || !IsWindow(target)) return false;
  UINT message = in.message;
  WPARAM wParam = static_cast<WPARAM>(in.keyData);
  LPARAM lParam;
  if (wheel) {
    // The delta goes in the high word and the key flags in the low one: a notch of 120 with Ctrl
    // gives 0x00780008. Wheel positions stay in screen coordinates.
    wParam = MAKEWPARAM(static_cast<int>(in.keyData), static_cast<int>(static_cast<LPARAM>(in.data)));
    lParam = MAKELPARAM(in.screen.x, in.screen.y);
  } else {
    if (!q.capture) {
      if (message == WM_MOUSEMOVE || IsButtonDown(message)) {
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<int>(hit), static_cast<int>(message)));
      }
      if (IsButtonDown(message) && target != q.active) {
        HWND top = GetAncestor(target, GA_ROOT);
        // The answer decides two things separately: whether the root window is activated and
        // whether the press itself is eaten. q.active is read again afterwards because the
        // procedure may already have activated the window.
        LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                      MAKELPARAM(static_cast<int>(hit), static_cast<int>(message)));
        if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && q.active != top && IsWindow(top)) {
          Activate(top, WA_CLICKACTIVE);
        }
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
      }
      if (!IsWindow(target)) return false;
    }
    FollowTracking(q, target, hit, in.screen);
    if (IsButtonDown(message)) {
      // Outside the client area double clicks do not depend on CS_DBLCLKS.
      bool classAllows = hit != HTCLIENT || (GetClassLongPtrW(target, GCL_STYLE) & CS_DBLCLKS);
      message = DoubleClickOf(q, target, message, in, classAllows);
    }
    if (hit == HTCLIENT) {
      POINT client = ToClient(target, in.screen);
      lParam = MAKELPARAM(client.x, client.y);
    } else {
      // The WM_NC messages mirror the client ones at a fixed distance of 0x160: WM_LBUTTONDBLCLK,
      // 0x203, becomes WM_NCLBUTTONDBLCLK, 0xA3. The hit code takes the place of the key flags,
      // and the point stays in screen coordinates.
      message -= WM_MOUSEMOVE - WM_NCMOUSEMOVE;
      wParam = static_cast<WPARAM>(hit);
      lParam = MAKELPARAM(in.screen.x, in.screen.y);
    }
  }
  q.lastExtraInfo = in.extraInfo;
  *out = MSG{target, message, wParam, lParam, in.time, in.screen, 0};
  return true;
}

// Keys follow the focus at the time they are taken, not when they were injected, so a focus change
// made by an earlier message redirects the keys behind it. With neither a focus nor an active
// window the key is dropped.
bool CookKey(ThreadQueue& q, const QueuedInput& in, MSG* out) {
  HWND target = q.focus && IsWindow(q.focus) ? q.focus : nullptr;
  UINT message = in.message;
  if (!target) {
    target = q.active && IsWindow(q.active) ? q.active : nullptr;
    if (!target) return false;
    // Without a focus window the active window gets its keys as system keys.
    if (message == WM_KEYDOWN) message = WM_SYSKEYDOWN;
    if (message == WM_KEYUP) message = WM_SYSKEYUP;
  }
  q.lastExtraInfo = in.extraInfo;
  // The character travels in the message's private field raised by one, so that 0 can mean none;
  // TranslateMessage takes the one off again.
  POINT cursor;
  GetCursorPos(&cursor);
  *out = MSG{target, message, in.data, in.keyData, in.time, cursor, in.character ? in.character + 1u : 0u};
  return true;
}

}  // namespace

bool CookInput(ThreadQueue& q, const QueuedInput& in, MSG* out) {
  return in.kind == QueuedInput::Kind::Key ? CookKey(q, in, out) : CookPointer(q, in, out);
}

// Makes the WM_MOUSEHOVER once its time has come; WM_MOUSELEAVE arrives through the posted
// messages instead.
bool TakeTrackingMessage(ThreadQueue& q, const MessageFilter& filter, MSG* out) {
  MouseTracking& t = q.tracking;
  if (!t.hwnd || !(t.flags & TME_HOVER) || GetTickCount64() < t.hoverDue ||
      !filter.Matches(MSG{t.hwnd, WM_MOUSEHOVER, 0, 0, 0, {}, 0})) {
    return false;
  }
  if (!IsWindow(t.hwnd)) {
    t = MouseTracking{};
    return false;
  }
  POINT client = ToClient(t.hwnd, t.hoverPoint);
  *out = MSG{t.hwnd, WM_MOUSEHOVER, MouseKeyFlags(q.keyState), MAKELPARAM(client.x, client.y), GetTickCount(),
             t.hoverPoint, 0};
  t.flags &= ~TME_HOVER;  // hovering is reported once per request
  if (!(t.flags & TME_LEAVE)) t = MouseTracking{};
  return true;
}

std::optional<ULONGLONG> NextHoverDue(ThreadQueue& q) {
  if (!q.tracking.hwnd || !(q.tracking.flags & TME_HOVER)) return std::nullopt;
  return q.tracking.hoverDue;
}

void NoteTakenInput(ThreadQueue& q, const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: SetKey(q.keyState, static_cast<UINT>(msg.wParam), true); break;
    case WM_KEYUP: case WM_SYSKEYUP: SetKey(q.keyState, static_cast<UINT>(msg.wParam), false); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
      SetKey(q.keyState, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP: SetKey(q.keyState, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: SetKey(q.keyState, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP: SetKey(q.keyState, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: SetKey(q.keyState, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKey(q.keyState, VK_MBUTTON, false); break;
    default: return;
  }
  // Modifiers as they stand when a pointer message is taken.
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
    SetKey(q.keyState, VK_SHIFT, (msg.wParam & MK_SHIFT) != 0);
    SetKey(q.keyState, VK_CONTROL, (msg.wParam & MK_CONTROL) != 0);
  }
}

// Must run on the window's own thread, as tracking, click memory and the cooked message belong to
// the current queue. A cooked message left behind would be handed out for a window that is gone.
void ForgetWindowInput(HWND hwnd) {
  ThreadQueue& q = CurrentQueue();
  if (q.tracking.hwnd == hwnd) q.tracking = MouseTracking{};
  if (q.lastClick.hwnd == hwnd) q.lastClick = ClickMemory{};
  if (q.cookedInput && q.cookedInput->hwnd == hwnd) q.cookedInput.reset();
  std::lock_guard hold(TheInput().lock);
  if (TheInput().capture == hwnd) TheInput().capture = nullptr;
  if (TheInput().foreground == hwnd) TheInput().foreground = nullptr;
}

namespace input {

void Inject(const RawInput& raw) {
  if (raw.kind == Kind::KeyDown || raw.kind == Kind::KeyUp) {
    InjectKey(raw);
  } else {
    InjectPointer(raw);
  }
}

}  // namespace input
}  // namespace oxu::win

// A request adds its flags to those already set for the same window and restarts the hover time. A
// request for another window replaces the tracking without a WM_MOUSELEAVE to the old one.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  using namespace oxu::win;
  if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
  ThreadQueue& q = CurrentQueue();
  if (track->dwFlags & TME_QUERY) {
    track->dwFlags = q.tracking.flags;
    track->hwndTrack = q.tracking.hwnd;
    track->dwHoverTime = q.tracking.hoverTime;
    return TRUE;
  }
  if (track->dwFlags & TME_CANCEL) {
    if (q.tracking.hwnd == track->hwndTrack) {
      // Cancelling one of the two kinds keeps the other going.
      q.tracking.flags &= ~(track->dwFlags & (TME_HOVER | TME_LEAVE));
      if (!(q.tracking.flags & (TME_HOVER | TME_LEAVE))) q.tracking = MouseTracking{};
    }
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) return FALSE;
  POINT cursor;
  GetCursorPos(&cursor);
  Hit under{};
  if (HWND top = TopLevelAt(cursor)) under = DeepestAt(top, cursor, false);
  if (q.tracking.hwnd && q.tracking.hwnd != track->hwndTrack) q.tracking = MouseTracking{};
  MouseTracking& t = q.tracking;
  t.hwnd = track->hwndTrack;
  t.flags |= track->dwFlags & (TME_HOVER | TME_LEAVE);
  t.hoverTime = track->dwHoverTime == HOVER_DEFAULT || track->dwHoverTime == 0 ? 400 : track->dwHoverTime;
  t.hoverPoint = cursor;
  t.hoverDue = GetTickCount64() + t.hoverTime;
  // Asked while the pointer is elsewhere, the leave is reported at once.
  if (under.hwnd != track->hwndTrack || under.code != HTCLIENT) LeaveTracking(q);
  return TRUE;
}

BOOL DragDetect(HWND, POINT) { return FALSE; }
