// What shows the window system's top-level windows: the headless presenter of tests and hosts
// (a virtual screen; the back buffers are the truth) or a display. Top-level windows become its
// surfaces; child windows are drawn into their top-level's buffer and never reach it. Input it
// receives goes back through win::input::Inject.
#pragma once

#include <memory>
#include <string>

#include "platform/win/WinTypes.h"

namespace oxu::win {

enum class SurfaceKind { Normal, Dialog, Popup, Menu, Tooltip };

class Presenter {
 public:
  virtual ~Presenter() = default;

  virtual void CreateSurface(HWND top, SurfaceKind kind, HWND owner, const RECT& rect,
                             const std::u16string& title) = 0;
  virtual void DestroySurface(HWND top) = 0;
  virtual void ShowSurface(HWND top, bool show) = 0;
  virtual void MoveSurface(HWND top, const RECT& rect) = 0;
  virtual void SetTitle(HWND top, const std::u16string& title) = 0;
  virtual void FocusSurface(HWND top) = 0;
  // The top-level's buffer changed within `rect` (buffer coordinates).
  virtual void Present(HWND top, const RECT& rect) = 0;
  virtual void SetCursor(HCURSOR cursor) = 0;
  // Pointer grab for capture and menus; null releases it.
  virtual void GrabPointer(HWND top) = 0;
  virtual SIZE ScreenSize() const = 0;
};

// Chooses the process's presenter; only before the first window exists. Without a choice the
// first window takes OXU_PRESENTER (headless or x11), else headless: a desktop's DISPLAY alone
// never switches, so it cannot change a test.
bool UsePresenter(std::unique_ptr<Presenter> presenter);
// Null when OXU_PRESENTER names a presenter that cannot be had: then no window can be made.
Presenter* ThePresenter();

}  // namespace oxu::win
