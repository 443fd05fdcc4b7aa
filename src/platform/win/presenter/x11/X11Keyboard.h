// The keyboard of an X display as the window system sees it: X key codes become virtual keys,
// scan codes and the character they type, through the display's own keymap (xkbcommon), which is
// read again whenever another client changes it.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "platform/win/Input.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace oxu::win::x11 {

class X11Keyboard {
 public:
  ~X11Keyboard();
  // Sets up the XKB extension on the connection, reads the keymap, asks for key repeats that
  // can be told from presses and for the keymap and state notices. False with a reason.
  bool Open(xcb_connection_t* connection, std::string* error);
  // The first event number of the XKB extension: its notices arrive under it.
  uint8_t EventBase() const { return eventBase_; }
  // An XKB notice: a new keymap is read, a state change is followed.
  void Notice(const xcb_generic_event_t* event);
  // The key event the window system gets for an X key press or release.
  input::RawInput Translate(xcb_keycode_t code, bool down) const;

 private:
  bool Reload();

  xcb_connection_t* connection_ = nullptr;
  int32_t device_ = -1;
  uint8_t eventBase_ = 0;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

// Brings the window system's Shift, Ctrl and Alt in step with the modifiers the display says are
// held at a key or button event (its state field). A release the window system heard that did
// not release the display's key (a synthetic event another client sent), or one it never heard
// (the key came up while another client had the keyboard), would otherwise leave the two
// disagreeing, and the keys that follow would carry the wrong modifiers.
void FollowHeldModifiers(uint16_t state);

// The virtual key of a key symbol; 0 for none. Keypad symbols give the keypad's keys.
UINT VirtualKeyOfSymbol(uint32_t keysym);
// Keys that a PC keyboard reports as extended (arrows, the right-hand Ctrl and Alt, ...).
bool IsExtendedSymbol(uint32_t keysym);

}  // namespace oxu::win::x11
