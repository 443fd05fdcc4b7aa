/*
 * Turns X key codes and modifier state into the window system's key input. Open builds a keymap
 * and a matching state from the display's core keyboard and subscribes to its notices; Notice
 * keeps both current, and Translate only reads them. The state follows the display's own state
 * notices, not the keys passed to Translate, so translating a key never shifts it.
 * FollowHeldModifiers stands apart from the class: X11Presenter calls it ahead of a key or button
 * event, so that a missing modifier is injected before the input it applies to.
 */
#include "platform/win/presenter/x11/X11Keyboard.h"

// The XKB protocol header names a field `explicit`, a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

#include "platform/win/Win.h"
#include "platform/win/WinConstants.h"

namespace oxu::win::x11 {
namespace {

// The notices of the XKB extension share one header.
struct XkbNoticeHeader {
  uint8_t responseType;
  uint8_t xkbType;
  uint16_t sequence;
  xcb_timestamp_t time;
  // At byte 8, after 1 + 1 + 2 + 4 bytes. Notice reads it through this header before it knows
  // which notice it holds.
  uint8_t deviceId;
};

}  // namespace

// The unref calls accept null, so a keyboard whose Open failed part way, or never ran, is released
// the same way.
X11Keyboard::~X11Keyboard() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

// The order matters: the extension must be set up before the device id can be asked for, and
// Reload needs both device_ and context_. X11Presenter runs this before its reader thread starts,
// so a keymap is in place before the first Notice or Translate.
bool X11Keyboard::Open(xcb_connection_t* connection, std::string* error) {
  connection_ = connection;
  if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventBase_, nullptr)) {
    *error = "the display has no usable keyboard extension (XKB)";
    return false;
  }
  device_ = xkb_x11_get_core_keyboard_device_id(connection);
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (device_ < 0 || !context_ || !Reload()) {
    *error = "the display's keymap cannot be read";
    return false;
  }
  // Held keys repeat as presses without releases between them, as a PC keyboard's do.
  constexpr uint32_t kDetectableRepeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  // Only the setting matters, not the answer. The reply is still collected and freed, as the
  // caller owns it; a failed request gives null, which free accepts.
  free(xcb_xkb_per_client_flags_reply(
      connection, xcb_xkb_per_client_flags(connection, static_cast<xcb_xkb_device_spec_t>(device_), kDetectableRepeat,
                                           kDetectableRepeat, 0, 0, 0),
      nullptr));
  constexpr uint16_t kEvents = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                               XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  constexpr uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                 XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                 XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                 XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  // Modifiers and layout groups, each as base, latched and locked: the six values Notice hands to
  // xkb_state_update_mask. A part left out would change without a notice of its own and leave
  // state_ behind.
  constexpr uint16_t kStateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
                                   XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
                                   XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = kStateParts;
  details.stateDetails = kStateParts;
  // Waiting for the check turns a refusal into Open's own failure, with a reason, instead of an
  // error that turns up later among the events.
  xcb_generic_error_t* failure = xcb_request_check(
      connection, xcb_xkb_select_events_aux_checked(connection, static_cast<xcb_xkb_device_spec_t>(device_), kEvents,
                                                    0, 0, kMapParts, kMapParts, &details));
  if (failure) {
    free(failure);
    *error = "the display does not report keymap changes";
    return false;
  }
  return true;
}

// Builds the new keymap and state completely before letting go of the old ones, so a failure
// leaves the previous pair working. They are replaced together because a state belongs to the
// keymap it was made from. Reading the state from the device carries over modifiers and locks that
// are on at that moment.
bool X11Keyboard::Reload() {
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return false;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, connection_, device_);
  if (!state) {
    xkb_keymap_unref(keymap);
    return false;
  }
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  return true;
}

void X11Keyboard::Notice(const xcb_generic_event_t* event) {
  const auto* header = reinterpret_cast<const XkbNoticeHeader*>(event);
  // The extension reports on other keyboards too; their modifiers must not be mixed into the state
  // of the core keyboard.
  if (header->deviceId != device_) return;
  switch (header->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      // Another client (a layout switcher, `xdotool type` lending a spare key a symbol)
      // changed the keymap; the keys that follow mean what it says now.
      Reload();
      break;
    case XCB_XKB_STATE_NOTIFY: {
      const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
      // The display sends complete values, not changes, so they replace what state_ held. The
      // order is base, latched, locked, first for the modifiers and then for the layout groups.
      xkb_state_update_mask(state_, s->baseMods, s->latchedMods, s->lockedMods, static_cast<xkb_layout_index_t>(s->baseGroup),
                            static_cast<xkb_layout_index_t>(s->latchedGroup), s->lockedGroup);
      break;
    }
    default:
      break;
  }
}

input::RawInput X11Keyboard::Translate(xcb_keycode_t code, bool down) const {
  input::RawInput raw;
  raw.kind = down ? input::Kind::KeyDown : input::Kind::KeyUp;
  // A code outside the keymap gives an input with vk 0, which X11Presenter does not inject.
  if (!keymap_ || code < xkb_keymap_min_keycode(keymap_) || code > xkb_keymap_max_keycode(keymap_)) return raw;
  // The key's own symbol, as its cap shows it, names the virtual key, whatever Shift does;
  // keypad keys follow Num Lock.
  const xkb_keysym_t* symbols = nullptr;
  // Layout 0, level 0 is the unshifted symbol of the first layout: Shift+1 still gives the virtual
  // key of 1, while the character below comes from the live state and is the exclamation mark on a
  // US layout.
  xkb_keysym_t symbol = XKB_KEY_NoSymbol;
  if (xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &symbols) > 0) symbol = symbols[0];
  const xkb_keysym_t now = xkb_state_key_get_one_sym(state_, code);
  // For a keypad key the live symbol decides: the same key gives KP_1 and VK_NUMPAD1 with Num Lock
  // on, KP_End and VK_END with it off.
  if (symbol >= XKB_KEY_KP_Space && symbol <= XKB_KEY_KP_9) symbol = now;
  raw.vk = VirtualKeyOfSymbol(symbol);
  raw.extended = IsExtendedSymbol(symbol);
  // X key codes are the Linux input codes plus 8; below 0x59 those are the PC's scan codes.
  const unsigned linuxCode = code - 8u;
  // For example, X code 38 is Linux code 30, scan code 0x1E, the A key of a PC keyboard. Higher
  // codes report 0.
  raw.scanCode = linuxCode < 0x59 ? linuxCode : 0;
  if (down) {
    uint32_t character = xkb_state_key_get_utf32(state_, code);
    // The keymap's control transformation makes Ctrl+Space the NUL character, which types
    // nothing; a PC keyboard types a space, and the space shortcuts wait for it.
    if (character == 0 && (now == XKB_KEY_space || now == XKB_KEY_KP_Space)) character = ' ';
    // The character field holds one UTF-16 unit, so characters above 0xFFFF and lone surrogates
    // are left out.
    if (character && character <= 0xFFFF && (character < 0xD800 || character > 0xDFFF)) {
      raw.character = static_cast<char16_t>(character);
    }
    // A key lent a symbol no key of the layout has types it as a packet.
    if (!raw.vk && raw.character) raw.vk = VK_PACKET;
  }
  return raw;
}

// The state field tells what was held just before the event. Pressing Shift itself therefore
// arrives without the Shift bit and injects nothing here; the key's own translation reports it.
void FollowHeldModifiers(uint16_t state) {
  struct Modifier {
    uint16_t mask;
    UINT vk;
    UINT scanCode;
  };
  // Alt is the first modifier, AltGr (which gives the window system's Alt too) the fifth.
  static constexpr Modifier kModifiers[] = {{XCB_MOD_MASK_SHIFT, VK_SHIFT, 0x2A},
                                            {XCB_MOD_MASK_CONTROL, VK_CONTROL, 0x1D},
                                            {XCB_MOD_MASK_1 | XCB_MOD_MASK_5, VK_MENU, 0x38}};
  for (const Modifier& m : kModifiers) {
    const bool held = (state & m.mask) != 0;
    // GetAsyncKeyState is negative while the key is down. Only a disagreement injects anything:
    // Shift held on the display but up here gives a Shift press, the reverse a release.
    if (held == (GetAsyncKeyState(static_cast<int>(m.vk)) < 0)) continue;
    input::RawInput raw;
    raw.kind = held ? input::Kind::KeyDown : input::Kind::KeyUp;
    raw.vk = m.vk;
    raw.scanCode = m.scanCode;
    input::Inject(raw);
  }
}

// Letters of both cases give the capital's code, as virtual keys of letters and digits equal their
// ASCII codes. The function keys and keypad digits run in step in both numberings: F5 is F1 + 4,
// so VK_F1 + 4.
UINT VirtualKeyOfSymbol(uint32_t keysym) {
  if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return keysym - XKB_KEY_a + 'A';
  if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return keysym;
  if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) return keysym;
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24) return VK_F1 + (keysym - XKB_KEY_F1);
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) return VK_NUMPAD0 + (keysym - XKB_KEY_KP_0);
  struct Pair {
    uint32_t keysym;
    int vk;
  };
  // Left and right modifiers share one virtual key, as do the keypad's navigation symbols and the
  // separate navigation keys; IsExtendedSymbol tells many of these pairs apart.
  static constexpr Pair kTable[] = {
      {XKB_KEY_BackSpace, VK_BACK},       {XKB_KEY_Tab, VK_TAB},
      {XKB_KEY_ISO_Left_Tab, VK_TAB},     {XKB_KEY_Clear, VK_CLEAR},
      {XKB_KEY_Return, VK_RETURN},        {XKB_KEY_KP_Enter, VK_RETURN},
      {XKB_KEY_Shift_L, VK_SHIFT},        {XKB_KEY_Shift_R, VK_SHIFT},
      {XKB_KEY_Control_L, VK_CONTROL},    {XKB_KEY_Control_R, VK_CONTROL},
      {XKB_KEY_Alt_L, VK_MENU},           {XKB_KEY_Alt_R, VK_MENU},
      {XKB_KEY_Meta_L, VK_MENU},          {XKB_KEY_Meta_R, VK_MENU},
      {XKB_KEY_ISO_Level3_Shift, VK_MENU}, {XKB_KEY_Pause, VK_PAUSE},
      {XKB_KEY_Caps_Lock, VK_CAPITAL},    {XKB_KEY_Escape, VK_ESCAPE},
      {XKB_KEY_space, VK_SPACE},          {XKB_KEY_KP_Space, VK_SPACE},
      {XKB_KEY_Prior, VK_PRIOR},          {XKB_KEY_KP_Prior, VK_PRIOR},
      {XKB_KEY_Next, VK_NEXT},            {XKB_KEY_KP_Next, VK_NEXT},
      {XKB_KEY_End, VK_END},              {XKB_KEY_KP_End, VK_END},
      {XKB_KEY_Home, VK_HOME},            {XKB_KEY_KP_Home, VK_HOME},
      {XKB_KEY_Left, VK_LEFT},            {XKB_KEY_KP_Left, VK_LEFT},
      {XKB_KEY_Up, VK_UP},                {XKB_KEY_KP_Up, VK_UP},
      {XKB_KEY_Right, VK_RIGHT},          {XKB_KEY_KP_Right, VK_RIGHT},
      {XKB_KEY_Down, VK_DOWN},            {XKB_KEY_KP_Down, VK_DOWN},
      {XKB_KEY_Print, VK_SNAPSHOT},       {XKB_KEY_Insert, VK_INSERT},
      {XKB_KEY_KP_Insert, VK_INSERT},     {XKB_KEY_Delete, VK_DELETE},
      {XKB_KEY_KP_Delete, VK_DELETE},     {XKB_KEY_KP_Begin, VK_CLEAR},
      {XKB_KEY_Help, VK_HELP},            {XKB_KEY_Super_L, VK_LWIN},
      {XKB_KEY_Super_R, VK_RWIN},         {XKB_KEY_Menu, VK_APPS},
      {XKB_KEY_KP_Multiply, VK_MULTIPLY}, {XKB_KEY_KP_Add, VK_ADD},
      {XKB_KEY_KP_Separator, VK_SEPARATOR}, {XKB_KEY_KP_Subtract, VK_SUBTRACT},
      {XKB_KEY_KP_Decimal, VK_DECIMAL},   {XKB_KEY_KP_Divide, VK_DIVIDE},
      {XKB_KEY_Num_Lock, VK_NUMLOCK},     {XKB_KEY_Scroll_Lock, VK_SCROLL},
      {XKB_KEY_semicolon, VK_OEM_1},      {XKB_KEY_equal, VK_OEM_PLUS},
      {XKB_KEY_comma, VK_OEM_COMMA},      {XKB_KEY_minus, VK_OEM_MINUS},
      {XKB_KEY_period, VK_OEM_PERIOD},    {XKB_KEY_slash, VK_OEM_2},
      {XKB_KEY_grave, VK_OEM_3},          {XKB_KEY_bracketleft, VK_OEM_4},
      {XKB_KEY_backslash, VK_OEM_5},      {XKB_KEY_bracketright, VK_OEM_6},
      {XKB_KEY_apostrophe, VK_OEM_7},
  };
  for (const Pair& pair : kTable) {
    if (pair.keysym == keysym) return static_cast<UINT>(pair.vk);
  }
  return 0;
}

// Home is extended and KP_Home is not, though both give VK_HOME. Enter is the other way round: the
// keypad's is the extended one.
bool IsExtendedSymbol(uint32_t keysym) {
  switch (keysym) {
    case XKB_KEY_Control_R: case XKB_KEY_Alt_R: case XKB_KEY_Insert: case XKB_KEY_Delete: case XKB_KEY_Home:
    case XKB_KEY_End: case XKB_KEY_Prior: case XKB_KEY_Next: case XKB_KEY_Left: case XKB_KEY_Up: case XKB_KEY_Right:
    case XKB_KEY_Down: case XKB_KEY_KP_Enter: case XKB_KEY_KP_Divide: case XKB_KEY_Num_Lock: case XKB_KEY_Print:
    case XKB_KEY_Super_L: case XKB_KEY_Super_R: case XKB_KEY_Menu:
      return true;
    default:
      return false;
  }
}

}  // namespace oxu::win::x11
