// The window system's cursors as X cursors: system shapes from the display's cursor font,
// pictures through the RENDER extension. Each is made once and kept.
#pragma once

#include <xcb/xcb.h>

#include <map>
#include <mutex>

#include "platform/win/WinTypes.h"

namespace oxu::win::x11 {

class X11Cursors {
 public:
  void Open(xcb_connection_t* connection, xcb_window_t root);
  // The X cursor of a cursor handle; 0 (the display's own) for none or one it cannot show.
  xcb_cursor_t CursorOf(HCURSOR cursor);

 private:
  xcb_cursor_t FromFont(uint16_t glyph);
  xcb_cursor_t FromPicture(HCURSOR cursor);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_font_t font_ = 0;
  std::mutex lock_;
  std::map<HCURSOR, xcb_cursor_t> made_;
};

}  // namespace oxu::win::x11
