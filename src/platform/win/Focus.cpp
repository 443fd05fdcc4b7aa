// Focus, activation, the foreground window and capture.
#include <algorithm>

#include "platform/kernel/last_error.h"
#include "platform/kernel/threads.h"
#include "platform/win/InputState.h"
#include "platform/win/Messaging.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/presenter/Presenter.h"

namespace oxu::win {
namespace {

bool OwnedHere(HWND hwnd) {
  auto w = FindWindowObject(hwnd);
  return w && w->threadId == GetCurrentThreadId();
}

HWND Root(HWND hwnd) {
  auto hold = LockTree();
  return RootOf(hwnd);
}

}  // namespace

GlobalInput& TheInput() {
  // Never deleted, so threads still running while the process exits can go on using it.
  static auto* input = new GlobalInput;
  return *input;
}

WPARAM MouseKeyFlags(const BYTE keys[256]) {
  // Only the high bit, which means the key is down, counts here; the low toggle bit of a key is
  // ignored.
  WPARAM flags = 0;
  if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

// Activates `top` on this thread; `how` is WA_ACTIVE or WA_CLICKACTIVE.
HWND Activate(HWND top, WPARAM how) {
  ThreadQueue& q = CurrentQueue();
  HWND old = q.active;
  if (old == top) return old;
  if (old && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), reinterpret_cast<LPARAM>(top));
  }
  // The old window has been told by now, and the new one must be recorded before it hears: the
  // default handling of WM_ACTIVATE calls SetFocus, which would activate it again if q.active were
  // still the old one.
  q.active = top;
  {
    // The lock covers just this assignment and is free again before messages go out. On
    // deactivation the foreground is cleared only if it is still this thread's old window, as
    // another thread may have taken it.
    std::lock_guard hold(TheInput().lock);
    if (top) TheInput().foreground = top;
    else if (TheInput().foreground == old) TheInput().foreground = nullptr;
  }
  if (!top) {
    // A null window skips the activation step in SetFocus, so this cannot loop back here.
    if (q.focus) SetFocus(nullptr);
    return old;
  }
  if (Presenter* presenter = ThePresenter()) presenter->FocusSurface(top);
  SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
  SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(top)), reinterpret_cast<LPARAM>(old));
  return old;
}

}  // namespace oxu::win

using namespace oxu::win;

HWND SetFocus(HWND hwnd) {
  ThreadQueue& q = CurrentQueue();
  if (hwnd) {
    if (!OwnedHere(hwnd)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    HWND top = Root(hwnd);
    if (q.active != top) Activate(top, WA_ACTIVE);
    // Activation runs window procedures, and one of them may have destroyed the window.
    if (!IsWindow(hwnd)) return nullptr;
  }
  // Read only now because activation can move the focus. For a child of an inactive window, the
  // default WM_ACTIVATE first focuses the top-level window; that window is then the old focus here
  // and gets WM_KILLFOCUS before the child gets WM_SETFOCUS.
  HWND old = q.focus;
  if (old == hwnd) return old;
  if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The check is repeated since the WM_KILLFOCUS handler may have destroyed the window about to
  // get the focus.
  q.focus = hwnd && IsWindow(hwnd) ? hwnd : nullptr;
  if (q.focus) {
    SendMessageW(q.focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    NotifyWinEvent(EVENT_OBJECT_FOCUS, q.focus, OBJID_CLIENT, CHILDID_SELF);
  }
  return old;
}

HWND GetFocus() {
  ThreadQueue& q = CurrentQueue();
  // A destroyed window is noticed when someone asks, and the stale handle is dropped then. The
  // getters for the active, foreground and capture windows do the same.
  if (q.focus && !IsWindow(q.focus)) q.focus = nullptr;
  return q.focus;
}

HWND SetActiveWindow(HWND hwnd) {
  if (hwnd && !OwnedHere(hwnd)) return nullptr;
  return Activate(hwnd ? Root(hwnd) : nullptr, WA_ACTIVE);
}

HWND GetActiveWindow() {
  ThreadQueue& q = CurrentQueue();
  if (q.active && !IsWindow(q.active)) q.active = nullptr;
  return q.active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  auto w = FindWindowObject(hwnd);
  if (!w) return FALSE;
  HWND top = Root(hwnd);
  if (w->threadId == GetCurrentThreadId()) {
    Activate(top, WA_ACTIVE);
  } else if (auto queue = QueueOf(w->threadId)) {
    // Activate works on the queue of the thread it runs on, so for another thread's window it has
    // to run over there.
    RunOnThread(*queue, [top] { return reinterpret_cast<LRESULT>(Activate(top, WA_ACTIVE)); });
  }
  return TRUE;
}

HWND GetForegroundWindow() {
  std::lock_guard hold(TheInput().lock);
  if (TheInput().foreground && !IsWindow(TheInput().foreground)) TheInput().foreground = nullptr;
  return TheInput().foreground;
}

HWND SetCapture(HWND hwnd) {
  ThreadQueue& q = CurrentQueue();
  if (!OwnedHere(hwnd)) return nullptr;
  HWND old = q.capture;
  q.capture = hwnd;
  {
    // The capture is kept twice, in the thread's queue and in the shared input state. Both are
    // set, and the lock is released, before the old window hears of its loss.
    std::lock_guard hold(TheInput().lock);
    TheInput().capture = hwnd;
  }
  if (old && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  if (Presenter* presenter = ThePresenter()) presenter->GrabPointer(Root(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  ThreadQueue& q = CurrentQueue();
  HWND old = q.capture;
  if (!old) return TRUE;
  // Cleared before WM_CAPTURECHANGED is sent, so a handler that calls ReleaseCapture again finds
  // nothing to release and returns at once.
  q.capture = nullptr;
  {
    std::lock_guard hold(TheInput().lock);
    // Another thread may have taken the capture since, and its entry must stay.
    if (TheInput().capture == old) TheInput().capture = nullptr;
  }
  if (Presenter* presenter = ThePresenter()) presenter->GrabPointer(nullptr);
  if (IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  ThreadQueue& q = CurrentQueue();
  if (q.capture && !IsWindow(q.capture)) q.capture = nullptr;
  return q.capture;
}

SHORT GetAsyncKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  std::lock_guard hold(TheInput().lock);
  // Reads the key state shared by all threads, whereas GetKeyState reads the copy in the calling
  // thread's queue.
  return (TheInput().keys[key] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetKeyState(int key) {
  if (key < 0 || key > 255) return 0;
  BYTE state = CurrentQueue().keyState[key];
  // A key that is down gives a negative result, and bit 0 carries the toggle: a state of 0x81
  // returns 0xFF81, which is -127.
  return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 1));
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return FALSE;
  std::copy_n(CurrentQueue().keyState, 256, state);
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  std::lock_guard hold(TheInput().lock);
  *point = TheInput().cursor;
  return TRUE;
}

// Only moves the pointer's position; no input comes of it.
BOOL SetCursorPos(int x, int y) {
  std::lock_guard hold(TheInput().lock);
  TheInput().cursor = POINT{x, y};
  return TRUE;
}
