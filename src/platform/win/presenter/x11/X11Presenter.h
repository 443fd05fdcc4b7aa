// The presenter of a real X display, on xcb: top-level windows become X windows (pop-ups, menus
// and tool tips unmanaged by the window manager), their back buffers are put on them in bands,
// and a reader thread turns what the display reports into the window system's raw input,
// exposures, moves and sizes, and close requests.
#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/win/presenter/Presenter.h"
#include "platform/win/presenter/x11/X11Clipboard.h"
#include "platform/win/presenter/x11/X11Cursors.h"
#include "platform/win/presenter/x11/X11Keyboard.h"
#include "platform/win/presenter/x11/X11Pen.h"

namespace oxu::gdi {
class Bitmap;
}

namespace oxu::win::x11 {

struct Atoms;

class X11Presenter final : public Presenter {
 public:
  // Connects to the display DISPLAY names. Null, with the reason, when there is none or it
  // cannot show our windows: the caller reports it, nothing falls back.
  static std::unique_ptr<X11Presenter> Open(std::string* error);
  ~X11Presenter() override;

  void CreateSurface(HWND top, SurfaceKind kind, HWND owner, const RECT& rect, const std::u16string& title) override;
  void DestroySurface(HWND top) override;
  void ShowSurface(HWND top, bool show) override;
  void MoveSurface(HWND top, const RECT& rect) override;
  void SetTitle(HWND top, const std::u16string& title) override;
  void FocusSurface(HWND top) override;
  void Present(HWND top, const RECT& rect) override;
  void SetCursor(HCURSOR cursor) override;
  void GrabPointer(HWND top) override;
  SIZE ScreenSize() const override;

  // The X window that shows a top-level window; 0 for none.
  xcb_window_t WindowOf(HWND top);
  // Waits until the display has carried out everything asked of it so far.
  void Finish();

 private:
  struct Surface {
    xcb_window_t window = 0;
    SurfaceKind kind = SurfaceKind::Normal;
    bool mapped = false;
    bool reparented = false;  // a window manager framed it: its configure positions are the frame's
    std::deque<RECT> requested;  // geometry we asked for that the display has not confirmed yet
  };

  X11Presenter() = default;
  bool Connect(std::string* error);
  void PutImage(xcb_window_t window, const gdi::Bitmap& buffer, const RECT& area);
  bool Unmanaged(SurfaceKind kind) const;

  // X11Events.cpp: the reader thread.
  void ReadEvents();
  void Dispatch(const xcb_generic_event_t* event);
  HWND TopOf(xcb_window_t window);
  void OnConfigure(const xcb_configure_notify_event_t* event);
  void OnClientMessage(const xcb_client_message_event_t* event);
  void OnButton(const xcb_button_press_event_t* event, bool down);
  void OnFocusIn(const xcb_focus_in_event_t* event, uint32_t sequence);

  // While the window system follows a geometry change the display made (a window manager's or
  // another client's), the presenter does not ask the display for it again.
  static thread_local bool followingDisplay_;

  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_gcontext_t gc_ = 0;
  size_t bandBytes_ = 0;  // the most pixel bytes one image request carries
  std::unique_ptr<Atoms> atoms_;
  X11Keyboard keyboard_;
  X11Pen pen_;
  X11Cursors cursors_;
  X11Clipboard clipboard_;
  std::mutex lock_;
  std::map<HWND, Surface> surfaces_;
  std::map<xcb_window_t, HWND> tops_;
  xcb_cursor_t cursor_ = 0;
  // The request that last gave the keyboard to one of our windows: the display's focus notices
  // from before it describe a focus we have moved on from since.
  std::atomic<uint32_t> focusRequest_{0};
};

}  // namespace oxu::win::x11
