// Waits for a window of another program to be painted: the X DAMAGE extension reports each
// time something is drawn into the window after the last report was taken, so a test waits on
// the repaint itself rather than on time.
#pragma once

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>

namespace testsupport {

class WindowRepaints {
 public:
  explicit WindowRepaints(xcb_window_t window) : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (extension == nullptr || !extension->present) return;
    notifyEvent_ = extension->first_event + XCB_DAMAGE_NOTIFY;
    // The extension answers nothing before its version is agreed.
    std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    damage_ = xcb_generate_id(connection_);
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_damage_create_checked(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY));
    watching_ = error == nullptr;
    std::free(error);
  }
  ~WindowRepaints() { xcb_disconnect(connection_); }
  WindowRepaints(const WindowRepaints&) = delete;
  WindowRepaints& operator=(const WindowRepaints&) = delete;

  bool Watching() const { return watching_; }

  // True once the window was painted since the last call (or since watching began), false
  // when the deadline passed first. The next call waits for a later paint.
  bool WaitUntil(std::chrono::steady_clock::time_point deadline) {
    while (watching_) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool painted = (event->response_type & 0x7f) == notifyEvent_;
        std::free(event);
        if (painted) {
          // Takes the damage reported, so that only a later paint is reported again.
          xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
          xcb_flush(connection_);
          return true;
        }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || xcb_connection_has_error(connection_)) return false;
      pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
      ::poll(&readable, 1, static_cast<int>(left.count()));
    }
    return false;
  }

 private:
  xcb_connection_t* connection_;
  xcb_damage_damage_t damage_ = 0;
  uint8_t notifyEvent_ = 0;
  bool watching_ = false;
};

}  // namespace testsupport
