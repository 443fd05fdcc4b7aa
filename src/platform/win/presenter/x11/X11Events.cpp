// The presenter's reader thread: what the display reports becomes the window system's raw
// input, exposures, geometry changes and close requests.
#include <cstdio>
#include <cstdlib>

#include "platform/win/Input.h"
#include "platform/win/InputState.h"
#include "platform/win/Messaging.h"
#include "platform/win/Painting.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/presenter/x11/X11Atoms.h"
#include "platform/win/presenter/x11/X11Presenter.h"

namespace oxu::win::x11 {
namespace {

// One notch of a wheel.
constexpr int kNotch = 120;

// Runs `call` on the thread that owns the window, later.
void OnOwnerThread(HWND hwnd, std::function<void()> call) {
  std::shared_ptr<ThreadQueue> queue;
  {
    auto hold = LockTree();
    if (Window* w = Lookup(hwnd)) queue = w->queue;
  }
  if (queue) CallLater(*queue, std::move(call));
}

input::RawInput Pointer(input::Kind kind, int16_t rootX, int16_t rootY) {
  input::RawInput raw;
  raw.kind = kind;
  raw.screen = POINT{rootX, rootY};
  return raw;
}

}  // namespace

void X11Presenter::ReadEvents() {
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
    Dispatch(event);
    free(event);
  }
  std::fprintf(stderr, "oxu: the X display closed the connection (error %d); windows no longer show\n",
               xcb_connection_has_error(connection_));
}

HWND X11Presenter::TopOf(xcb_window_t window) {
  std::lock_guard hold(lock_);
  auto it = tops_.find(window);
  return it == tops_.end() ? nullptr : it->second;
}

void X11Presenter::Dispatch(const xcb_generic_event_t* event) {
  const uint8_t type = event->response_type & 0x7F;
  if (clipboard_.Handle(event)) return;
  if (type == keyboard_.EventBase()) {
    keyboard_.Notice(event);
    return;
  }
  if (const std::optional<input::RawInput> pointer = pen_.Translate(event)) {
    input::Inject(*pointer);
    return;
  }
  switch (type) {
    case XCB_EXPOSE: {
      const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
      if (HWND top = TopOf(e->window)) PresentAgain(top, RECT{e->x, e->y, e->x + e->width, e->y + e->height});
      break;
    }
    case XCB_CONFIGURE_NOTIFY:
      OnConfigure(reinterpret_cast<const xcb_configure_notify_event_t*>(event));
      break;
    case XCB_REPARENT_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      std::lock_guard hold(lock_);
      if (auto it = tops_.find(e->window); it != tops_.end()) surfaces_[it->second].reparented = e->parent != screen_->root;
      break;
    }
    case XCB_CLIENT_MESSAGE:
      OnClientMessage(reinterpret_cast<const xcb_client_message_event_t*>(event));
      break;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
      OnButton(reinterpret_cast<const xcb_button_press_event_t*>(event), type == XCB_BUTTON_PRESS);
      break;
    case XCB_MOTION_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
      input::Inject(Pointer(input::Kind::MouseMove, e->root_x, e->root_y));
      break;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: {
      // Crossing into or out of a window moves the pointer as far as the window system knows:
      // out of all our windows, the tracked window hears it left.
      const auto* e = reinterpret_cast<const xcb_enter_notify_event_t*>(event);
      if (e->mode == XCB_NOTIFY_MODE_NORMAL && e->detail != XCB_NOTIFY_DETAIL_INFERIOR) {
        input::Inject(Pointer(input::Kind::MouseMove, e->root_x, e->root_y));
      }
      break;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      const auto* e = reinterpret_cast<const xcb_key_press_event_t*>(event);
      FollowHeldModifiers(e->state);
      input::RawInput raw = keyboard_.Translate(e->detail, type == XCB_KEY_PRESS);
      if (raw.vk) input::Inject(raw);
      break;
    }
    case XCB_FOCUS_IN:
      OnFocusIn(reinterpret_cast<const xcb_focus_in_event_t*>(event), event->full_sequence);
      break;
    default:
      break;  // errors of requests that may fail harmlessly (focus on a window not yet shown)
  }
}

void X11Presenter::OnConfigure(const xcb_configure_notify_event_t* e) {
  RECT now{e->x, e->y, e->x + e->width, e->y + e->height};
  HWND top = nullptr;
  bool framed = false;
  {
    std::lock_guard hold(lock_);
    auto found = tops_.find(e->window);
    if (found == tops_.end()) return;
    top = found->second;
    framed = surfaces_[top].reparented;
  }
  // A real notice of a framed window gives its place in the frame; a window manager's own
  // (synthetic) notice gives the place on the screen.
  if (framed && !(e->response_type & 0x80)) {
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, e->window, screen_->root, 0, 0), nullptr);
    if (!at) return;
    OffsetRect(&now, at->dst_x - now.left, at->dst_y - now.top);
    free(at);
  }
  {
    std::lock_guard hold(lock_);
    auto it = surfaces_.find(top);
    if (it == surfaces_.end()) return;
    std::deque<RECT>& asked = it->second.requested;
    // What we asked for arriving: nothing to follow.
    for (auto r = asked.begin(); r != asked.end(); ++r) {
      if (EqualRect(&*r, &now)) {
        asked.erase(asked.begin(), r + 1);
        return;
      }
    }
  }
  OnOwnerThread(top, [top, now] {
    RECT known{};
    if (!GetWindowRect(top, &known) || EqualRect(&known, &now)) return;
    followingDisplay_ = true;
    SetWindowPos(top, nullptr, now.left, now.top, now.right - now.left, now.bottom - now.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    followingDisplay_ = false;
  });
}

void X11Presenter::OnClientMessage(const xcb_client_message_event_t* e) {
  if (e->type != atoms_->wmProtocols || e->format != 32 || e->data.data32[0] != atoms_->wmDeleteWindow) return;
  // The window manager's close button: the window decides, as after the system menu's Close.
  if (HWND top = TopOf(e->window)) SendNotifyMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void X11Presenter::OnButton(const xcb_button_press_event_t* e, bool down) {
  // A click's Shift and Ctrl are the display's, as a key's are.
  FollowHeldModifiers(e->state);
  input::RawInput raw = Pointer(down ? input::Kind::ButtonDown : input::Kind::ButtonUp, e->root_x, e->root_y);
  switch (e->detail) {
    case 1: raw.button = input::Button::Left; break;
    case 2: raw.button = input::Button::Middle; break;
    case 3: raw.button = input::Button::Right; break;
    case 4: case 5: case 6: case 7:
      // Wheel notches come as presses of buttons 4 to 7, each a press and a release.
      if (!down) return;
      raw.kind = e->detail <= 5 ? input::Kind::Wheel : input::Kind::HorizontalWheel;
      raw.wheelDelta = (e->detail == 4 || e->detail == 7) ? kNotch : -kNotch;
      break;
    default:
      return;
  }
  input::Inject(raw);
}

void X11Presenter::OnFocusIn(const xcb_focus_in_event_t* e, uint32_t sequence) {
  if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB || e->detail == XCB_NOTIFY_DETAIL_POINTER) {
    return;
  }
  HWND top = TopOf(e->event);
  if (!top) return;
  // The display gave the keyboard to one of our windows (a window manager, a click): it
  // becomes the active window of its thread. A notice the display wrote before it carried out
  // our latest focus request (made by then, on that thread) is history: following it would
  // activate a window we have left and ask the display for that focus again, and two windows
  // would hand the keyboard back and forth without end.
  OnOwnerThread(top, [this, top, sequence] {
    if (static_cast<int32_t>(sequence - focusRequest_.load()) < 0) return;
    if (IsWindow(top) && GetForegroundWindow() != top) Activate(top, WA_ACTIVE);
  });
}

}  // namespace oxu::win::x11
