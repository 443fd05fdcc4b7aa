/*
 * Holds the window tree and the walks over it: ancestors, subtrees, screen positions. Windows
 * refer to parents and children by handle, and each step goes through Lookup, so a dead or unknown
 * window ends a walk. Lookup returns a plain pointer and takes no lock; callers hold the tree lock
 * while they use it, whereas FindWindowObject locks for itself and returns a shared pointer.
 */
#include <algorithm>
#include <functional>

#include "platform/win/HandleTable.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {

std::recursive_mutex& TreeMutex() {
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}

std::vector<HWND>& TopLevels() {
  static auto* topLevels = new std::vector<HWND>;
  return *topLevels;
}

std::shared_ptr<Window> FindWindowObject(HWND hwnd) {
  auto window = FindObject<Window>(hwnd, HandleKind::Window);
  if (!window) return nullptr;
  auto hold = LockTree();
  return window->life == WindowLife::Dead ? nullptr : window;
}

Window* Lookup(HWND hwnd) {
  auto window = FindObject<Window>(hwnd, HandleKind::Window);
  // The handle table keeps the object alive for as long as the handle is registered.
  return window && window->life != WindowLife::Dead ? window.get() : nullptr;
}

HWND RegisterWindow(std::shared_ptr<Window> window) {
  uint32_t value = AddHandle(HandleKind::Window, window);
  // 0 means the handle table gave no handle; the window's own handle field is then left unset.
  if (value == 0) return nullptr;
  window->handle = HandleFrom<HWND>(value);
  return window->handle;
}

void UnregisterWindow(HWND hwnd) { RemoveHandle(HandleValue(hwnd), HandleKind::Window); }

// Returns the live list, so changes to it change the tree. A window whose parent is gone counts
// among the top-level ones.
std::vector<HWND>& Siblings(const Window& window) {
  if (window.parent) {
    if (Window* parent = Lookup(window.parent)) return parent->children;
  }
  return TopLevels();
}

// Client rectangles are relative to the parent's client area, so the offsets add up: a client left
// of 10 in a parent at 100 gives 110.
POINT ClientOrigin(const Window& window) {
  POINT origin{window.client.left, window.client.top};
  for (Window* p = Lookup(window.parent); p; p = Lookup(p->parent)) {
    origin.x += p->client.left;
    origin.y += p->client.top;
  }
  return origin;
}

RECT ScreenRect(const Window& window) {
  POINT base{0, 0};
  if (Window* parent = Lookup(window.parent)) base = ClientOrigin(*parent);
  RECT r = window.rect;
  OffsetRect(&r, base.x, base.y);
  return r;
}

RECT ClientScreenRect(const Window& window) {
  POINT base{0, 0};
  if (Window* parent = Lookup(window.parent)) base = ClientOrigin(*parent);
  RECT r = window.client;
  OffsetRect(&r, base.x, base.y);
  return r;
}

HWND RootOf(HWND hwnd) {
  Window* w = Lookup(hwnd);
  while (w && w->parent) {
    Window* parent = Lookup(w->parent);
    if (!parent) break;
    w = parent;
  }
  return w ? w->handle : nullptr;
}

bool IsShown(const Window& window) {
  for (const Window* w = &window; w; w = Lookup(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

std::vector<HWND> Subtree(HWND hwnd) {
  std::vector<HWND> out;
  std::function<void(HWND)> walk = [&](HWND h) {
    Window* w = Lookup(h);
    if (!w) return;
    out.push_back(h);
    for (HWND child : w->children) walk(child);
  };
  walk(hwnd);
  return out;
}

std::vector<HWND> ThreadWindows(DWORD threadId) {
  std::vector<HWND> out;
  for (HWND top : TopLevels()) {
    // Whole subtrees are walked before filtering, because a child may belong to another thread
    // than its top-level window.
    for (HWND h : Subtree(top)) {
      Window* w = Lookup(h);
      if (w && w->threadId == threadId) out.push_back(h);
    }
  }
  return out;
}

}  // namespace oxu::win
