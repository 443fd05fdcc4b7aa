// A window of the window system and the tree they form. Every field is read and written under
// the tree lock, which is never held while a window procedure runs: procedures are called with
// copies of what they need.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Region.h"
#include "platform/win/WindowClass.h"

namespace oxu::win {

class ThreadQueue;

// The range and position of a scroll bar: a window's own or a SCROLLBAR control's.
struct ScrollState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT arrows = 0;  // ESB_ flags of disabled arrows
  bool tracking = false;
};

enum class WindowLife { Creating, Alive, Destroying, Dead };

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // front to back
  RECT rect{};    // the window, in the parent's client coordinates (the screen's for top-levels)
  RECT client{};  // its client area, in the same coordinates
  std::u16string text;
  LONG_PTR id = 0;  // the control identifier of a child, the menu of a top-level
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<uint8_t> extra;  // the class's window bytes
  std::shared_ptr<ThreadQueue> queue;
  DWORD threadId = 0;
  WindowLife life = WindowLife::Creating;
  bool minimized = false;
  bool maximized = false;
  RECT normalRect{};  // a maximized top-level's rectangle before it was maximized

  // Painting. The update region is in client coordinates.
  gdi::PixelSet update;
  bool erasePending = false;
  bool internalPaint = false;
  bool framePending = false;
  bool redrawOff = false;
  std::shared_ptr<gdi::Bitmap> buffer;  // a top-level's pixels: its whole window, top-down BGRX
  gdi::PixelSet dirty;                  // a top-level's pixels drawn since they were presented
  std::chrono::steady_clock::time_point dirtySince{};  // when the first of them was drawn

  std::map<std::u16string, HANDLE> props;  // names in upper case
  ScrollState hscroll;
  ScrollState vscroll;
  std::map<std::u16string, std::u16string> accessible;  // accessibility properties by name

  // Layers of class-library objects that subclassed the window, innermost first.
  std::vector<std::pair<void*, WNDPROC>> implLayers;
};

std::recursive_mutex& TreeMutex();
using TreeLock = std::unique_lock<std::recursive_mutex>;
inline TreeLock LockTree() { return TreeLock(TreeMutex()); }

// The window behind a handle while it is not yet dead (it may be being destroyed).
std::shared_ptr<Window> FindWindowObject(HWND hwnd);
// The same, for callers holding the tree lock: the raw object or null.
Window* Lookup(HWND hwnd);

HWND RegisterWindow(std::shared_ptr<Window> window);
void UnregisterWindow(HWND hwnd);

// Top-level windows, front to back.
std::vector<HWND>& TopLevels();

// The sibling list a window sits in (its parent's children or the top-levels).
std::vector<HWND>& Siblings(const Window& window);

// Geometry, with the tree lock held.
POINT ClientOrigin(const Window& window);  // on the screen
RECT ScreenRect(const Window& window);
RECT ClientScreenRect(const Window& window);
HWND RootOf(HWND hwnd);
// The window and all its ancestors have WS_VISIBLE.
bool IsShown(const Window& window);
// The window's and its descendants' handles, the window first (pre-order).
std::vector<HWND> Subtree(HWND hwnd);

// The handles of all live windows of a thread, top-levels first, parents before children.
std::vector<HWND> ThreadWindows(DWORD threadId);

}  // namespace oxu::win
