/*
 * Finds pen devices by name and turns XInput 2 pointer events into raw input, marked when a pen
 * was their source. Start must run first: it fills the set of pen ids and the extension's opcode,
 * and an empty set makes Select and Translate do nothing. Select then subscribes a window to the
 * master pointer's events, which Translate recognises by opcode and passes to
 * TranslatePointerEvent.
 */
#include "platform/win/presenter/x11/X11Pen.h"

#include <cstdlib>
#include <string>

namespace oxu::win::x11 {
namespace {

// One notch of a wheel.
constexpr int kNotch = 120;

// XInput 2.0: wheel notches come as presses of buttons 4 to 7, as core events do.
constexpr uint16_t kMajorVersion = 2, kMinorVersion = 0;

int Whole(xcb_input_fp1616_t fixed) { return (fixed + 0x8000) >> 16; }

}  // namespace

// Only ASCII capitals are folded, whatever the locale, and a word matches anywhere in the name:
// "Tablet STYLUS" is a pen, an empty name is not.
bool IsPenDeviceName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (const char* word : {"pen", "stylus", "eraser"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

// Press, release and motion events share one layout, so the button press type serves for all
// three.
std::optional<input::RawInput> TranslatePointerEvent(const xcb_input_button_press_event_t& event, bool fromPen) {
  input::RawInput raw;
  raw.screen = POINT{Whole(event.root_x), Whole(event.root_y)};
  raw.extraInfo = fromPen ? input::kPenSignature : 0;
  switch (event.event_type) {
    case XCB_INPUT_MOTION:
      raw.kind = input::Kind::MouseMove;
      return raw;
    case XCB_INPUT_BUTTON_PRESS:
    case XCB_INPUT_BUTTON_RELEASE:
      break;
    default:
      return std::nullopt;
  }
  const bool down = event.event_type == XCB_INPUT_BUTTON_PRESS;
  raw.kind = down ? input::Kind::ButtonDown : input::Kind::ButtonUp;
  switch (event.detail) {
    case 1: raw.button = input::Button::Left; break;
    case 2: raw.button = input::Button::Middle; break;
    case 3: raw.button = input::Button::Right; break;
    case 4: case 5: case 6: case 7:
      // Each notch is a press and a release; the press turns the wheel.
      if (!down) return std::nullopt;
      raw.kind = event.detail <= 5 ? input::Kind::Wheel : input::Kind::HorizontalWheel;
      // Buttons 4 and 7, up and right, count as positive; 5 and 6, down and left, as negative.
      // Button 6 thus gives a horizontal wheel of -120.
      raw.wheelDelta = (event.detail == 4 || event.detail == 7) ? kNotch : -kNotch;
      break;
    default:
      return std::nullopt;
  }
  return raw;
}

bool X11Pen::Start(xcb_connection_t* connection) {
  static constexpr char kName[] = "XInputExtension";
  xcb_query_extension_reply_t* extension =
      xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
  const bool present = extension != nullptr && extension->present;
  const uint8_t opcode = present ? extension->major_opcode : 0;
  std::free(extension);
  if (!present) return false;
  // A client must announce its XInput 2 version before it uses the other XInput 2 requests, so
  // this comes ahead of the device query.
  xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
      connection, xcb_input_xi_query_version(connection, kMajorVersion, kMinorVersion), nullptr);
  const bool two = version != nullptr && version->major_version >= 2;
  std::free(version);
  if (!two) return false;
  xcb_input_xi_query_device_reply_t* devices = xcb_input_xi_query_device_reply(
      connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL), nullptr);
  if (devices == nullptr) return false;
  for (auto it = xcb_input_xi_query_device_infos_iterator(devices); it.rem; xcb_input_xi_device_info_next(&it)) {
    const xcb_input_xi_device_info_t* device = it.data;
    // Slave pointers are the physical devices; the master pointer is the shared cursor they move.
    if (device->type != XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER) continue;
    // The name is not null-terminated and points into the reply, so it must be used before the
    // reply is freed.
    const std::string_view name(xcb_input_xi_device_info_name(device),
                                static_cast<size_t>(xcb_input_xi_device_info_name_length(device)));
    if (IsPenDeviceName(name)) pens_.insert(device->deviceid);
  }
  std::free(devices);
  if (pens_.empty()) return false;
  opcode_ = opcode;
  return true;
}

void X11Pen::Select(xcb_connection_t* connection, xcb_window_t window) const {
  if (pens_.empty()) return;
  // The request expects the mask words directly behind the header, whose second field says how
  // many follow: one.
  struct {
    xcb_input_event_mask_t head;
    uint32_t mask;
  } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
              XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE |
                  XCB_INPUT_XI_EVENT_MASK_MOTION};
  xcb_input_xi_select_events(connection, window, 1, &selection.head);
}

std::optional<input::RawInput> X11Pen::Translate(const xcb_generic_event_t* event) const {
  // The top bit only marks an event another client sent, so it is masked off before comparing.
  if (pens_.empty() || (event->response_type & 0x7F) != XCB_GE_GENERIC) return std::nullopt;
  const auto* pointer = reinterpret_cast<const xcb_input_button_press_event_t*>(event);
  if (pointer->extension != opcode_) return std::nullopt;
  // The master pointer's event names the device that moved it.
  return TranslatePointerEvent(*pointer, pens_.count(pointer->sourceid) != 0);
}

}  // namespace oxu::win::x11
