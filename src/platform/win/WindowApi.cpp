// Creating, destroying, showing and placing windows, and what a window holds.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>

#include "platform/crt16/wide_string.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/threads.h"
#include "platform/win/Atoms.h"
#include "platform/win/Caret.h"
#include "platform/win/HitTest.h"
#include "platform/win/Input.h"
#include "platform/win/InputState.h"
#include "platform/win/Messaging.h"
#include "platform/win/NonClient.h"
#include "platform/win/Painting.h"
#include "platform/win/Timers.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/presenter/Presenter.h"

namespace oxu::win {
namespace {

constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;

// Where windows made with CW_USEDEFAULT go, one below the other.
POINT NextDefaultPosition() {
  // The counter is shared by all threads, so two windows made at once still get different steps.
  // It repeats after ten: the first window goes to 40,40, the third to 92,92, the tenth to 274,274
  // and the eleventh to 40,40 again.
  static std::atomic<int> next{0};
  int step = next++ % 10;
  return POINT{40 + 26 * step, 40 + 26 * step};
}

// The class name is tested before the style, so a dialog that has WS_POPUP is still a Dialog.
// Class names compare without regard to case.
SurfaceKind KindOf(const Window& w) {
  const std::u16string& name = w.windowClass->name;
  if (_wcsicmp(name.c_str(), u"#32768") == 0) return SurfaceKind::Menu;
  if (_wcsicmp(name.c_str(), u"tooltips_class32") == 0) return SurfaceKind::Tooltip;
  if (_wcsicmp(name.c_str(), u"#32770") == 0) return SurfaceKind::Dialog;
  // A caption is a border and a dialog frame together: a pop-up with a border alone, as a
  // drop-down list has, is still a pop-up.
  return (w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION ? SurfaceKind::Popup : SurfaceKind::Normal;
}

// Turns a property name into its map key. A string is put in upper case, so "Data" and "DATA" name
// one property; an integer name becomes "#" followed by one character that holds the number.
// SetPropW, GetPropW and RemovePropW must all go through here to find the same entry.
std::u16string PropKey(LPCWSTR name) {
  if (IsIntegerName(name)) return u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(name)));
  std::u16string key(name);
  // The size passed counts the terminating null, which data() includes.
  _wcsupr_s(key.data(), key.size() + 1);
  return key;
}

// With the tree lock held: places a window at the front of its siblings (behind topmost
// top-levels unless it is topmost itself) or after another.
void PlaceInOrder(Window& w, HWND after) {
  std::vector<HWND>& siblings = Siblings(w);
  // Taking the handle out first keeps it from being listed twice when a window is moved, and does
  // nothing for a new one. It must come before any iterator is taken, as erasing invalidates them.
  std::erase(siblings, w.handle);
  auto position = siblings.begin();
  if (after == HWND_BOTTOM) {
    position = siblings.end();
  } else if (after && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    auto found = std::find(siblings.begin(), siblings.end(), after);
    // An unknown sibling falls back to the front. Otherwise the window lands just behind the one
    // named.
    position = found == siblings.end() ? siblings.begin() : found + 1;
  } else if (!w.parent && !(w.exStyle & WS_EX_TOPMOST)) {
    // HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST get here for an ordinary top-level: it goes before
    // the first window that is not topmost. With A topmost and B, C ordinary, raising C turns A,
    // B, C into A, C, B. The test reads the stored WS_EX_TOPMOST bit, so a caller that changes the
    // bit must do so before calling.
    position = std::find_if(siblings.begin(), siblings.end(), [](HWND h) {
      Window* s = Lookup(h);
      return !s || !(s->exStyle & WS_EX_TOPMOST);
    });
  }
  siblings.insert(position, w.handle);
}

// Goes by the parent link and not by WS_CHILD, so a window that SetParent detaches counts as
// top-level even though its style bits stay as they were.
bool IsTopLevel(const Window& w) { return w.parent == nullptr; }

HWND Desktop() {
  // Made once, on first use, and kept for the life of the process. Its size is the presenter's
  // screen size at that moment, or 1920 by 1080 if there is no presenter yet; a later change of
  // screen size does not reach it.
  static HWND desktop = [] {
    auto w = std::make_shared<Window>();
    auto cls = std::make_shared<WindowClass>();
    cls->name = u"#32769";
    w->windowClass = cls;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->life = WindowLife::Alive;
    SIZE screen = ThePresenter() ? ThePresenter()->ScreenSize() : SIZE{1920, 1080};
    w->rect = w->client = RECT{0, 0, screen.cx, screen.cy};
    return RegisterWindow(w);
  }();
  return desktop;
}

// Sends what a change of the window's client area calls for (WM_NCCALCSIZE) and stores it.
void RecalculateClient(HWND hwnd) {
  RECT rect;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return;
    rect = w->rect;
  }
  // The tree lock is released before the message, because the window procedure runs arbitrary
  // code. On the way in rgrc[0] is the window rectangle, on the way out the client rectangle, both
  // in the coordinates of w->rect.
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = rect;
  SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  auto hold = LockTree();
  // Looked up again, since the handler may have destroyed the window.
  if (Window* w = Lookup(hwnd)) {
    w->client = params.rgrc[0];
    // Keeps the client area from having a negative size when the frame is larger than the window:
    // left 110 with right 105 is stored as 110 to 110, a width of zero.
    w->client.right = std::max(w->client.left, w->client.right);
    w->client.bottom = std::max(w->client.top, w->client.bottom);
  }
}

// Invalidates what a window covered in its parent (it moved, shrank or went).
// (A child's rectangle is in its parent's client coordinates.)
void ExposeInParent(const Window& w, const RECT& old) {
  // Needs the tree lock. A top-level window has no parent here, so nothing is invalidated for it.
  if (Window* parent = w.parent ? Lookup(w.parent) : nullptr) {
    InvalidateArea(*parent, gdi::PixelSet(old), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

// Last step of destruction, after WM_NCDESTROY: takes the window out of the tree and clears what
// still refers to its handle. It sends no messages itself; the focus, active and capture fields
// are simply emptied.
void FinishDestroy(HWND hwnd) {
  std::shared_ptr<ThreadQueue> queue;
  bool topLevel = false;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return;
    // Must come before the style, parent link or sibling list is touched, because the parent
    // repaints the area from the window's last rectangle.
    if (w->style & WS_VISIBLE) ExposeInParent(*w, w->rect);
    std::erase(Siblings(*w), hwnd);
    topLevel = IsTopLevel(*w);
    w->life = WindowLife::Dead;
    w->buffer.reset();
    // The queue pointer is copied so that the queue can be cleaned after the tree lock is
    // released.
    queue = w->queue;
  }
  KillWindowTimers(hwnd);
  ForgetWindowInput(hwnd);
  ThreadQueue& q = CurrentQueue();
  if (q.focus == hwnd) q.focus = nullptr;
  if (q.active == hwnd) q.active = nullptr;
  if (q.capture == hwnd) q.capture = nullptr;
  if (q.caret.hwnd == hwnd) q.caret = CaretState{};
  if (topLevel) {
    if (Presenter* presenter = ThePresenter()) presenter->DestroySurface(hwnd);
  }
  if (queue) {
    std::lock_guard hold(queue->lock);
    // Messages already posted to the window are dropped, so the thread does not later fetch one
    // for a handle that is gone.
    std::erase_if(queue->posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  }
  // Comes last, so that the handle still resolves during the cleanup above.
  UnregisterWindow(hwnd);
}

// WM_DESTROY to the window and then its children; WM_NCDESTROY after its children are gone.
void DestroyTree(HWND hwnd) {
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    auto hold = LockTree();
    // Works on a copy, since FinishDestroy erases each child from the parent's own list while the
    // loop runs. For a parent P with a child C the order is WM_DESTROY to P, WM_DESTROY to C,
    // WM_NCDESTROY to C, WM_NCDESTROY to P.
    if (Window* w = Lookup(hwnd)) children = w->children;
  }
  for (HWND child : children) {
    {
      auto hold = LockTree();
      Window* c = Lookup(child);
      // A child may be gone already, or be in the middle of its own destruction, because a
      // WM_DESTROY handler can call DestroyWindow. Marking it under the lock makes such a nested
      // call return early and keeps the child from being destroyed twice.
      if (!c || c->life == WindowLife::Destroying) continue;
      c->life = WindowLife::Destroying;
    }
    DestroyTree(child);
  }
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  FinishDestroy(hwnd);
}

// After a top-level deactivates or goes, its owner or the front-most shown top-level of the
// thread becomes active.
void ActivateNext(HWND gone, HWND owner) {
  ThreadQueue& q = CurrentQueue();
  // If a handler has already made another window active, that choice stands.
  if (q.active != gone && q.active) return;
  HWND next = nullptr;
  {
    auto hold = LockTree();
    Window* o = Lookup(owner);
    // The owner comes first, so closing a dialog returns to the window it belongs to, provided
    // that one is visible and enabled. A modal dialog's owner must therefore be enabled again
    // before the dialog is destroyed or hidden.
    if (o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) next = owner;
    for (HWND top : TopLevels()) {
      if (next) break;
      Window* w = Lookup(top);
      // The list runs from front to back, so the first match is the front-most. Windows still
      // being created or already being destroyed are passed over by the test for Alive.
      if (w && top != gone && w->threadId == q.threadId && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
          w->life == WindowLife::Alive) {
        next = top;
      }
    }
  }
  // next is null when the thread has no suitable window left.
  Activate(next, WA_ACTIVE);
}

}  // namespace
}  // namespace oxu::win

using namespace oxu::win;

// Builds the window object hidden, registers it and puts it in the sibling order, then sends
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE, and shows it last. A handler may
// destroy the window during any of these messages, hence the repeated IsWindow tests; the local
// shared pointer keeps the object itself alive until return.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  EnsureSystemClasses();
  auto cls = FindClass(className, instance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // A message-only window is kept as a hidden top-level without owner. Clearing WS_VISIBLE in the
  // argument also stops the ShowWindow call at the end.
  if (parent == HWND_MESSAGE) {
    parent = nullptr;
    style &= ~WS_VISIBLE;
  }
  // The desktop as parent means no parent, so WS_CHILD together with the desktop fails the next
  // test.
  if (parent == Desktop()) parent = nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !IsWindow(parent)) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  // A top-level window needs a presenter to give it a surface; a child does not.
  if (!child && !ThePresenter()) return nullptr;
  auto w = std::make_shared<Window>();
  w->windowClass = cls;
  w->proc = cls->proc;
  // Visibility is held back so that ShowWindow finds the window hidden and does the full work of
  // showing it. The style argument keeps the bit, and that is what the last step tests.
  w->style = style & ~WS_VISIBLE;
  if (!child) w->style |= WS_CLIPSIBLINGS;
  // A top-level that is not a pop-up is an overlapped window and gets a caption even if the caller
  // did not ask for one.
  if (!child && !(style & WS_POPUP)) w->style |= WS_CAPTION;
  w->exStyle = exStyle;
  w->text = windowName && !IsIntegerName(windowName) ? windowName : u"";
  w->instance = instance;
  // The class's extra bytes start as zero and are reached through the non-negative indexes of
  // GetWindowLongPtrW. A negative count gives none.
  w->extra.assign(static_cast<size_t>(std::max(0, cls->windowExtra)), 0);
  w->queue = CurrentQueueShared();
  w->threadId = GetCurrentThreadId();
  if (child) {
    w->parent = parent;
    // For a child, the menu argument carries its control ID.
    w->id = reinterpret_cast<LONG_PTR>(menu);
  } else {
    // The owner is the top-level window around the given parent, so passing a button as parent
    // makes the button's window the owner.
    w->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    w->id = reinterpret_cast<LONG_PTR>(menu);
  }
  // A default x decides for both coordinates: the y passed in is replaced too.
  if (x == CW_USEDEFAULT) {
    POINT p = child ? POINT{0, 0} : NextDefaultPosition();
    x = p.x;
    y = p.y;
  }
  // A default width replaces the height as well: 640 by 480 for a top-level, empty for a child.
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : 640;
    height = child ? 0 : 480;
  }
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  // Until WM_NCCALCSIZE is handled the client area covers the whole window, and this is what a
  // WM_NCCREATE handler sees.
  w->client = w->rect;
  HWND hwnd;
  {
    // Registering and ordering share one hold of the lock, so other threads do not find the handle
    // before it has its place among its siblings.
    auto hold = LockTree();
    hwnd = RegisterWindow(w);
    if (!hwnd) return nullptr;
    // A new top-level window comes to the front; a new child goes behind its siblings, so that
    // children follow their creation order from the top (the tab order of dialogs).
    PlaceInOrder(*w, child ? HWND_BOTTOM : HWND_TOP);
  }
  if (!child) ThePresenter()->CreateSurface(hwnd, KindOf(*w), w->owner, w->rect, w->text);
  // A local copy, because the CREATESTRUCTW points into it during both creation messages. A class
  // given by atom is reported by its registered name.
  std::u16string classText = IsIntegerName(className) ? cls->name : std::u16string(className);
  // Carries the caller's style, which may include WS_VISIBLE although the window does not have
  // that bit yet, and the position and size after the defaults were filled in.
  CREATESTRUCTW create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, classText.c_str(), exStyle};
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    if (IsWindow(hwnd)) DestroyTree(hwnd);
    return nullptr;
  }
  RecalculateClient(hwnd);
  // A WM_CREATE handler cancels the creation by returning -1. By then the window is far enough
  // along to go through the full DestroyWindow.
  if (!IsWindow(hwnd) || SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  RECT client;
  {
    auto hold = LockTree();
    // From here on ActivateNext may choose this window.
    w->life = WindowLife::Alive;
    client = w->client;
  }
  // Both messages describe the client area: its size, then its top left corner in the coordinates
  // of w->client.
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  if (child && !(exStyle & WS_EX_NOPARENTNOTIFY) && IsWindow(parent)) {
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id), reinterpret_cast<LPARAM>(hwnd));
  }
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Destroys the windows it owns, hides it, tells the parent, moves capture and focus away, takes
// down the tree and then activates a successor. Only the thread that created the window may call
// this.
BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> owned;
  HWND owner;
  bool child;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w || !w->windowClass || w->handle == Desktop()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A nested call, for example from the window's own WM_DESTROY handler, reports success and
    // leaves the work to the outer call.
    if (w->life == WindowLife::Destroying) return TRUE;
    w->life = WindowLife::Destroying;
    owner = w->owner;
    child = w->parent != nullptr;
    // Owned windows are collected first and destroyed after the lock is released, since destroying
    // them sends messages and changes the list walked here.
    for (HWND top : TopLevels()) {
      Window* o = Lookup(top);
      if (o && o->owner == hwnd) owned.push_back(top);
    }
  }
  for (HWND o : owned) DestroyWindow(o);
  if (IsWindowVisible(hwnd)) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (child) {
    HWND parent = GetParent(hwnd);
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if (parent && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
      SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID))), reinterpret_cast<LPARAM>(hwnd));
    }
  }
  ThreadQueue& q = CurrentQueue();
  // Capture and focus are moved while the tree is still whole: IsChild needs the parent links to
  // tell whether they lie inside this window.
  if (q.capture && (q.capture == hwnd || IsChild(hwnd, q.capture))) ReleaseCapture();
  if (q.focus && (q.focus == hwnd || IsChild(hwnd, q.focus))) {
    HWND parent = child ? GetParent(hwnd) : nullptr;
    SetFocus(parent);
  }
  // Noted now, because FinishDestroy clears q.active.
  const bool wasActive = q.active == hwnd;
  DestroyTree(hwnd);
  EndModalLoopsOfDestroyedWindows();
  if (wasActive) {
    // A handler may have set the active window during the teardown; clearing it lets ActivateNext
    // get past its first test.
    q.active = nullptr;
    ActivateNext(hwnd, owner);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return hwnd && FindWindowObject(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w && IsShown(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call worked.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state, so no WM_ENABLE goes out. With a disabled window and enable
    // FALSE both sides are true, and the result is TRUE.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
  }
  if (!enable) {
    HWND focus = GetFocus();
    // A disabled window must not keep the keyboard, and neither may a control inside it. This runs
    // after the flag is set and before WM_ENABLE.
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

// Returns whether the window was visible before. The WM_SHOWWINDOW messages are sent here, and the
// change of the WS_VISIBLE bit is left to SetWindowPos.
BOOL ShowWindow(HWND hwnd, int command) {
  bool wasVisible;
  bool topLevel;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    topLevel = IsTopLevel(*w);
    if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) {
      // Minimizing is recorded as a flag that IsIconic and GetWindowPlacement read; the window's
      // rectangle stays as it is. SW_HIDE leaves the flag alone.
      w->minimized = true;
    } else if (command != SW_HIDE) {
      w->minimized = false;
    }
  }
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (topLevel && GetActiveWindow() == hwnd) ActivateNext(hwnd, GetWindow(hwnd, GW_OWNER));
    return TRUE;
  }
  const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                        !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
  if (command == SW_SHOWMAXIMIZED && topLevel) {
    // The rectangle before is kept: the placement reports it, and a restore goes back to it.
    {
      auto hold = LockTree();
      Window* w = Lookup(hwnd);
      if (!w) return FALSE;
      // Saved on the first maximize only. A second one would otherwise store the work area as the
      // normal rectangle, and a restore would change nothing.
      if (!w->maximized) w->normalRect = w->rect;
      w->maximized = true;
      w->style |= WS_MAXIMIZE;
    }
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(hwnd, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL) && topLevel) {
    RECT normal{};
    bool restore = false;
    {
      auto hold = LockTree();
      Window* w = Lookup(hwnd);
      if (!w) return FALSE;
      // The saved rectangle is used only if the window was maximized; at other times it may be
      // unset or out of date.
      restore = w->maximized;
      normal = w->normalRect;
      w->maximized = false;
      w->style &= ~static_cast<DWORD>(WS_MAXIMIZE);
    }
    if (restore)
      SetWindowPos(hwnd, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!wasVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
    // A top-level that is to be activated goes without SWP_NOZORDER, and the null insertAfter is
    // HWND_TOP, so it comes to the front. Others keep their place. Maximizing or restoring has
    // already moved the window, so it appears at its final size.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (topLevel && activate ? 0 : SWP_NOZORDER | SWP_NOACTIVATE));
  } else if (topLevel && activate) {
    SetActiveWindow(hwnd);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  // Reads the style bit, while GetWindowPlacement reads the maximized flag. ShowWindow sets and
  // clears the two together.
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// The one place in this code that changes an existing window's rectangle, and the path for moves,
// resizes, reordering, showing and hiding. State changes under the tree lock; messages and
// presenter calls come outside it, and the window is looked up again after WM_WINDOWPOSCHANGING
// because the handler may have destroyed it.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  RECT old;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w || hwnd == Desktop()) return FALSE;
    old = w->rect;
    // With a NOMOVE or NOSIZE flag the current values are filled in, so the message shows real
    // numbers and the comparison below finds no change.
    if (flags & SWP_NOMOVE) {
      pos.x = old.left;
      pos.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = old.right - old.left;
      pos.cy = old.bottom - old.top;
    }
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool moved, sized, shown = false, hidden = false, topLevel;
  // Built after the message, since its handler may rewrite the position and size in pos. A
  // negative size becomes zero.
  RECT rect{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    topLevel = IsTopLevel(*w);
    moved = rect.left != old.left || rect.top != old.top;
    sized = (rect.right - rect.left) != (old.right - old.left) || (rect.bottom - rect.top) != (old.bottom - old.top);
    if (moved || sized) {
      // The client area keeps its insets until WM_NCCALCSIZE says otherwise.
      RECT client = w->client;
      // Example: a window at 100,100 to 300,200 with its client at 104,130 to 296,196 moves to
      // 150,120 to 350,220. The client becomes 154,150 to 346,216, with the same insets of 4, 30,
      // 4 and 4. A plain move therefore needs no WM_NCCALCSIZE.
      w->client = RECT{rect.left + (client.left - old.left), rect.top + (client.top - old.top),
                       rect.right - (old.right - client.right), rect.bottom - (old.bottom - client.bottom)};
      w->rect = rect;
    }
    if (!(flags & SWP_NOZORDER)) {
      // The topmost bit must change before PlaceInOrder, which reads it to choose the position.
      if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
      PlaceInOrder(*w, insertAfter);
    }
    if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
      w->style &= ~WS_VISIBLE;
      hidden = true;
    }
    if (!(flags & SWP_NOREDRAW)) {
      // A window hidden just now has already lost WS_VISIBLE, hence the separate test: the parent
      // must still repaint the area it covered.
      if ((moved || sized || hidden || shown) && (hidden || (w->style & WS_VISIBLE))) ExposeInParent(*w, old);
      if ((moved || sized || shown || (flags & SWP_FRAMECHANGED)) && (w->style & WS_VISIBLE)) {
        InvalidateWhole(*w, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
    }
    // A visible child whose order changed may now show parts that a sibling covered, so it is
    // repainted even if it did not move.
    if (!(flags & SWP_NOZORDER) && (w->style & WS_VISIBLE) && !topLevel && !(flags & SWP_NOREDRAW)) {
      InvalidateWhole(*w, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
  }
  if (sized || (flags & SWP_FRAMECHANGED)) RecalculateClient(hwnd);
  if (topLevel) {
    if (Presenter* presenter = ThePresenter()) {
      // The surface is moved before it is shown, so it does not appear at the old place first.
      if (moved || sized) presenter->MoveSurface(hwnd, rect);
      if (shown) presenter->ShowSurface(hwnd, true);
      if (hidden) presenter->ShowSurface(hwnd, false);
    }
  }
  // Hidden windows give up the keyboard: a child passes the focus to its parent, a top-level drops
  // it.
  if (hidden) {
    HWND focus = GetFocus();
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(topLevel ? nullptr : GetParent(hwnd));
  }
  // Tells the receiver what really changed: a call that gave a size equal to the current one
  // arrives with SWP_NOSIZE set.
  pos.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (shown && topLevel && !(flags & SWP_NOACTIVATE)) {
    // A window activated while hidden (a dialog that set its focus in WM_INITDIALOG) takes the
    // display's keyboard now that it shows.
    if (GetActiveWindow() != hwnd) SetActiveWindow(hwnd);
    else if (Presenter* presenter = ThePresenter()) presenter->FocusSurface(hwnd);
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Does not activate the window: SetWindowPos does that only when the call makes a hidden window
// visible. An ordinary top-level still stays behind the topmost ones.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ScreenRect(*w);
  return TRUE;
}

// The result starts at 0,0, so right and bottom are the width and height. ClientToScreen gives the
// position.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || !placement) return FALSE;
  placement->flags = 0;
  // Minimized wins over maximized, and both win over the visible bit, so a hidden window that is
  // minimized reports SW_SHOWMINIMIZED.
  placement->showCmd = w->minimized                  ? SW_SHOWMINIMIZED
                        : w->maximized                ? SW_SHOWMAXIMIZED
                        : (w->style & WS_VISIBLE) != 0 ? SW_SHOWNORMAL
                                                       : SW_HIDE;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  // For a maximized window this is the rectangle a restore would go back to.
  placement->rcNormalPosition = w->maximized ? w->normalRect : w->rect;
  return TRUE;
}

// Grows a wanted client rectangle to the window rectangle around it. With insets of 4, 30, 4 and
// 4, a client of 0,0 to 200,100 gives -4,-30 to 204,104.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT insets = BorderInsets(style, exStyle, (style & WS_CHILD) != 0);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

HWND GetParent(HWND hwnd) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent;
  // An owner is reported as parent only for a pop-up; an overlapped window that has an owner gets
  // null.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Returns the previous parent, or the desktop for a former top-level, so null means failure. The
// rectangle keeps its numbers, which from now on count from the new parent's client area, and the
// style bits are not changed.
HWND SetParent(HWND child, HWND newParent) {
  if (newParent == Desktop()) newParent = nullptr;
  HWND old;
  bool wasTop, nowTop, visible;
  RECT rect;
  std::u16string title;
  {
    auto hold = LockTree();
    Window* w = Lookup(child);
    if (!w || (newParent && !Lookup(newParent))) return nullptr;
    // A window cannot become its own descendant.
    for (HWND p = newParent; p; p = Lookup(p) ? Lookup(p)->parent : nullptr) {
      if (p == child) return nullptr;
    }
    old = w->parent;
    wasTop = IsTopLevel(*w);
    visible = (w->style & WS_VISIBLE) != 0;
    // This and the erase below must come before w->parent changes, as both find the old parent's
    // area and list through that link.
    if (visible) ExposeInParent(*w, w->rect);
    std::erase(Siblings(*w), child);
    w->parent = newParent;
    nowTop = newParent == nullptr;
    if (nowTop) w->owner = nullptr;
    PlaceInOrder(*w, HWND_TOP);
    if (!nowTop) w->buffer.reset();
    rect = w->rect;
    title = w->text;
    if (visible) InvalidateWhole(*w, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  if (Presenter* presenter = ThePresenter()) {
    // Only top-level windows have a surface, so one is destroyed or created as the window crosses
    // that line. A move from one parent to another needs neither.
    if (wasTop && !nowTop) presenter->DestroySurface(child);
    if (!wasTop && nowTop) {
      presenter->CreateSurface(child, SurfaceKind::Normal, nullptr, rect, title);
      if (visible) presenter->ShowSurface(child, true);
    }
  }
  return old ? old : Desktop();
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || hwnd == Desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : Desktop();
    case GA_ROOT: return RootOf(hwnd);
    // Climbs to the top-level window and then along its owners. For a button in a dialog owned by
    // a main window, GA_ROOT gives the dialog and GA_ROOTOWNER the main window.
    case GA_ROOTOWNER: {
      HWND root = RootOf(hwnd);
      for (Window* r = Lookup(root); r && r->owner; r = Lookup(r->owner)) root = r->owner;
      return root;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT command) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return nullptr;
  if (command == GW_CHILD) {
    // The desktop's children are the top-level list, not a list of its own.
    const std::vector<HWND>& children = hwnd == Desktop() ? TopLevels() : w->children;
    return children.empty() ? nullptr : children.front();
  }
  if (command == GW_OWNER) return w->owner;
  if (command == GW_ENABLEDPOPUP) return nullptr;
  const std::vector<HWND>& siblings = Siblings(*w);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // Lists run from front to back, so the next window lies behind this one and the previous lies
    // in front.
    case GW_HWNDNEXT: return it + 1 == siblings.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : Desktop(), GW_CHILD); }

// Follows parent links at any depth but not owners. A window is not its own child, which is why
// callers also compare the handles.
BOOL IsChild(HWND parent, HWND hwnd) {
  auto hold = LockTree();
  for (Window* w = Lookup(hwnd); w && w->parent; w = Lookup(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

HWND GetDesktopWindow() { return Desktop(); }

// Takes a copy of the handles under the lock and calls back without it, so a callback may create
// or destroy windows. Handles destroyed meanwhile are skipped, and new windows are not visited.
// With no parent, the top-levels are included along with their descendants.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
  std::vector<HWND> all;
  {
    auto hold = LockTree();
    if (!parent || parent == Desktop()) {
      for (HWND top : TopLevels()) {
        std::vector<HWND> tree = Subtree(top);
        all.insert(all.end(), tree.begin(), tree.end());
      }
    } else {
      all = Subtree(parent);
      // Subtree lists the window itself first, and a window is not among its own children.
      if (!all.empty()) all.erase(all.begin());
    }
  }
  for (HWND h : all) {
    if (IsWindow(h) && !callback(h, param)) return FALSE;
  }
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) { return EnumThreadWindows(0, callback, param); }

// Thread ID 0 stands for all threads, which is how EnumWindows uses it. Handles are copied first,
// so the callback runs without the lock.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM param) {
  std::vector<HWND> tops;
  {
    auto hold = LockTree();
    for (HWND top : TopLevels()) {
      Window* w = Lookup(top);
      if (w && (threadId == 0 || w->threadId == threadId)) tops.push_back(top);
    }
  }
  for (HWND h : tops) {
    if (IsWindow(h) && !callback(h, param)) return FALSE;
  }
  return TRUE;
}

// Looks at direct children only, from front to back, and returns the first match after childAfter.
// A null class or title matches anything. Titles must match in case, class names need not, and the
// title is the stored text, so no message is sent.
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  auto hold = LockTree();
  std::vector<HWND> candidates;
  if (!parent || parent == Desktop()) {
    candidates = TopLevels();
  } else if (Window* p = Lookup(parent)) {
    candidates = p->children;
  }
  auto start = candidates.begin();
  if (childAfter) {
    start = std::find(candidates.begin(), candidates.end(), childAfter);
    // A childAfter that is not in the list ends the search instead of restarting it from the
    // front.
    if (start == candidates.end()) return nullptr;
    ++start;
  }
  for (auto it = start; it != candidates.end(); ++it) {
    Window* w = Lookup(*it);
    if (!w) continue;
    if (className) {
      bool same = IsIntegerName(className)
                      ? w->windowClass->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(className))
                      : _wcsicmp(w->windowClass->name.c_str(), className) == 0;
      if (!same) continue;
    }
    if (windowName && w->text != windowName) continue;
    return *it;
  }
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->threadId;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || !point) return FALSE;
  POINT origin = ClientOrigin(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w || !point) return FALSE;
  POINT origin = ClientOrigin(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  auto hold = LockTree();
  POINT a{0, 0}, b{0, 0};
  // Null or the desktop stands for screen coordinates, whose origin is 0,0.
  if (from && from != Desktop()) {
    Window* w = Lookup(from);
    if (!w) return 0;
    a = ClientOrigin(*w);
  }
  if (to && to != Desktop()) {
    Window* w = Lookup(to);
    if (!w) return 0;
    b = ClientOrigin(*w);
  }
  // With client origins at 100,50 and 30,20 the shift is 70,30, so the point 5,5 becomes 75,35.
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is packed as x in the low word and y in the high word, 16 bits each. Zero is the
  // result both for an unknown window and for two windows with the same origin.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    // The cast to LONG sign-extends, so a style with WS_POPUP, the top bit, comes back as a
    // negative number.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
    // Near the end of the extra bytes, where a full pointer does not fit but a LONG does, the LONG
    // is read. On a 64-bit build with 12 extra bytes, index 8 fails the first test (16 is more
    // than 12) and passes this one.
    if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
      LONG value;
      // Copied byte by byte, because the index need not be aligned.
      std::memcpy(&value, w->extra.data() + index, sizeof value);
      return value;
    }
    SetLastError(1413);  // ERROR_INVALID_INDEX
    return 0;
  }
  LONG_PTR value;
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    // A WM_STYLECHANGING handler may alter styleNew, and the altered value is what gets stored.
    // Nothing is repainted or measured again here; SetWindowPos with SWP_FRAMECHANGED does that.
    STYLESTRUCT change{static_cast<DWORD>(old), static_cast<DWORD>(value)};
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    {
      auto hold = LockTree();
      Window* w = Lookup(hwnd);
      if (!w) return 0;
      (index == GWL_STYLE ? w->style : w->exStyle) = change.styleNew;
    }
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    return old;
  }
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      // Changes the owner of a top-level. A child's parent is left alone, as SetParent is the way
      // to move it between lists.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID: w->id = value; return old;
    case GWLP_USERDATA: w->userData = value; return old;
    default: break;
  }
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) {
    SetLastError(1413);
    return 0;
  }
  // Uses the same widths as the read: a full pointer where it fits, otherwise a LONG.
  size_t width = static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size() ? sizeof(LONG_PTR) : sizeof(LONG);
  std::memcpy(w->extra.data() + index, &value, width);
  return old;
}

// Cuts the value to 32 bits, so on a 64-bit build pointers and handles must go through
// GetWindowLongPtrW.
LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  // The text is not stored here; the window procedure decides what to do with WM_SETTEXT. Null is
  // sent as an empty string.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

// Another thread's window answers from what it holds, without being asked (it may be busy).
int GetWindowTextW(HWND hwnd, LPWSTR text, int size) {
  if (!text || size <= 0) return 0;
  // This is a shared pointer, so the object stays alive even if its own thread destroys the window
  // meanwhile.
  auto w = FindWindowObject(hwnd);
  if (!w) {
    text[0] = u'\0';
    return 0;
  }
  if (w->threadId == GetCurrentThreadId()) {
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
  }
  auto hold = LockTree();
  // The size counts the terminating null: a buffer of 5 for "Window" gets "Wind" and the result 4.
  size_t n = std::min(w->text.size(), static_cast<size_t>(size - 1));
  w->text.copy(text, n);
  text[n] = u'\0';
  return static_cast<int>(n);
}

int GetWindowTextLengthW(HWND hwnd) {
  auto w = FindWindowObject(hwnd);
  if (!w) return 0;
  if (w->threadId == GetCurrentThreadId()) return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  auto hold = LockTree();
  return static_cast<int>(w->text.size());
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  if (!name) return FALSE;
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return FALSE;
  // Replaces an earlier value under the same name. Only the handle is kept; whoever set it remains
  // responsible for what it refers to.
  w->props[PropKey(name)] = data;
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  if (!name) return nullptr;
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return nullptr;
  auto it = w->props.find(PropKey(name));
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  if (!name) return nullptr;
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return nullptr;
  auto it = w->props.find(PropKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE data = it->second;
  w->props.erase(it);
  return data;
}

HWND WindowFromPoint(POINT point) {
  HWND top = TopLevelAt(point);
  return top ? DeepestAt(top, point, true).hwnd : nullptr;
}

// The point is in the parent's client coordinates, as are the children's rectangles, so no
// conversion is needed. Outside the client area the result is null, and inside it with no matching
// child it is the parent itself. Grandchildren are not searched.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags) {
  auto hold = LockTree();
  Window* p = Lookup(parent);
  if (!p) return nullptr;
  RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!PtInRect(&client, point)) return nullptr;
  for (HWND child : p->children) {
    Window* c = Lookup(child);
    if (!c || !PtInRect(&c->rect, point)) continue;
    // A skipped child does not end the search, so a sibling behind it can still be found.
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    return child;
  }
  return parent;
}

// CWP_ALL sets none of the skip flags, so hidden, disabled and transparent children count too.
HWND ChildWindowFromPoint(HWND parent, POINT point) { return ChildWindowFromPointEx(parent, point, CWP_ALL); }
