// Pen input from the display's XInput 2 pointer devices. A display with a pen or stylus device
// sends the pointer events of our windows (only those: the selection is made on each of them)
// as XInput 2 events of the master pointer, which then no longer come as core events; each
// becomes the raw input a core event would, marked with the pen signature when the pen made it,
// so that the ink overlay takes it as a pen stroke. A display without a pen keeps its core events.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <optional>
#include <set>
#include <string_view>

#include "platform/win/Input.h"

namespace oxu::win::x11 {

// Whether a device of that name is a pen: its name says pen, stylus or eraser (the names tablet
// drivers give their tools), in any case.
bool IsPenDeviceName(std::string_view name);

// The raw input of a pointer event of the master pointer (button press, release or motion);
// nothing for another event or a button that means nothing here. Marked as the pen's when
// `fromPen`.
std::optional<input::RawInput> TranslatePointerEvent(const xcb_input_button_press_event_t& event, bool fromPen);

class X11Pen {
 public:
  // Finds the pen devices; false when the display has no XInput 2 or no pen, and the other
  // calls then do nothing.
  bool Start(xcb_connection_t* connection);
  // Asks for the pointer events of one of our windows as XInput 2 events.
  void Select(xcb_connection_t* connection, xcb_window_t window) const;
  // The raw input of an event of ours; nothing for an event of another kind.
  std::optional<input::RawInput> Translate(const xcb_generic_event_t* event) const;

 private:
  uint8_t opcode_ = 0;
  std::set<xcb_input_device_id_t> pens_;
};

}  // namespace oxu::win::x11
