/*
 * Shows the window system's top-level windows as X windows and copies their back buffers to the
 * display. Connect checks that the screen can take the buffers' pixels unconverted and sets up
 * keyboard, clipboard, cursors and pen; only then does Open start the reader thread. After that,
 * surfaces_ and tops_ map handles to X windows and back, shared with the reader thread under
 * lock_. Methods typically look up the X window under the lock, release it, send their requests
 * and flush, since xcb otherwise holds requests back in its buffer.
 */
#include "platform/win/presenter/x11/X11Presenter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"
#include "platform/win/presenter/x11/X11Atoms.h"

namespace oxu::win::x11 {
namespace {

// Image requests stay below this many bytes: large enough that a full screen goes in a few
// requests, small enough that input and other clients' requests are not held up behind one.
constexpr size_t kMostBandBytes = size_t{4} << 20;

// The reader thread sees only what is selected here. Exposures make it present again, structure
// notices bring moves, resizes and reparenting, and focus changes bring activation.
constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_KEY_PRESS |
                                XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                                XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                XCB_EVENT_MASK_FOCUS_CHANGE;

// X refuses a window of zero width or height, so an empty rectangle becomes 1 pixel.
uint16_t Extent(LONG from, LONG to) { return static_cast<uint16_t>(std::clamp<LONG>(to - from, 1, 0x7FFF)); }

// X positions are signed 16-bit numbers. Without the clamp 40000 would wrap to -25536; with it, it
// becomes 32767.
int16_t Coordinate(LONG value) { return static_cast<int16_t>(std::clamp<LONG>(value, -0x8000, 0x7FFF)); }

// The length is passed along, so the text may hold null characters, as the window class does.
void SetText(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::string& text) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 8, static_cast<uint32_t>(text.size()),
                      text.data());
}

// The Latin-1 form of a title for window managers that read only WM_NAME.
std::string Latin1(const std::u16string& text) {
  std::string out;
  // A character beyond U+FFFF is two UTF-16 units and so becomes two question marks.
  for (char16_t c : text) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

// The detached thread keeps a bare pointer to the presenter, so the caller must not destroy what
// it gets. On failure no thread has started and the half-open presenter can go.
std::unique_ptr<X11Presenter> X11Presenter::Open(std::string* error) {
  std::unique_ptr<X11Presenter> presenter(new X11Presenter);
  if (!presenter->Connect(error)) return nullptr;
  std::thread([p = presenter.get()] { p->ReadEvents(); }).detach();
  return presenter;
}

// Set by OnConfigure around SetWindowPos, so that MoveSurface does not send the display's own
// geometry back to it. Being per thread, it does not suppress moves other threads make meanwhile.
thread_local bool X11Presenter::followingDisplay_ = false;

// The presenter lives as long as the process: its reader thread is never stopped.
X11Presenter::~X11Presenter() = default;

bool X11Presenter::Connect(std::string* error) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    *error = "no X display: DISPLAY is not set";
    return false;
  }
  int screenNumber = 0;
  connection_ = xcb_connect(display, &screenNumber);
  // xcb_connect never returns null; a failed connection is an object in an error state that still
  // has to be disconnected.
  if (xcb_connection_has_error(connection_)) {
    *error = std::string("cannot open the X display \"") + display + "\"";
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return false;
  }
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  auto screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  screen_ = screens.rem ? screens.data : nullptr;
  // Back buffers are 32-bit BGRX: the screen must take them as they are.
  bool fits = screen_ && screen_->root_depth == 24 && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  // Depth 24 alone does not settle the pixel size, as a display may pack such pixels into 3 bytes.
  // The format list tells.
  bool pads = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
    if (f.data->depth == 24 && f.data->bits_per_pixel == 32) pads = true;
  }
  if (!fits || !pads) {
    *error = std::string("the X display \"") + display + "\" has no 24-bit true-colour screen of 32-bit pixels";
    return false;
  }
  atoms_ = std::make_unique<Atoms>();
  if (!atoms_->Intern(connection_) || !keyboard_.Open(connection_, error)) {
    // The keyboard gives its own reason; failing atoms give none, so the general one fills in.
    // This needs error to be empty on entry.
    if (error->empty()) *error = "the X display does not answer";
    return false;
  }
  if (!clipboard_.Open(connection_, screen_->root, atoms_.get(), error)) return false;
  cursors_.Open(connection_, screen_->root);
  // The result is not needed: without a pen, Select does nothing and the core pointer events stay.
  pen_.Start(connection_);
  gc_ = xcb_generate_id(connection_);
  const uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, screen_->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // The limit is counted in units of 4 bytes. A display that takes 65535 units allows 262140
  // bytes, less the 24 of the request header: 262116 bytes of pixels.
  const size_t requestBytes = static_cast<size_t>(xcb_get_maximum_request_length(connection_)) * 4;
  bandBytes_ = std::min(kMostBandBytes, requestBytes - sizeof(xcb_put_image_request_t));
  xcb_flush(connection_);
  return true;
}

// These kinds bypass the window manager (override-redirect), which therefore neither places nor
// frames them; FocusSurface also refuses them the keyboard.
bool X11Presenter::Unmanaged(SurfaceKind kind) const {
  return kind == SurfaceKind::Popup || kind == SurfaceKind::Menu || kind == SurfaceKind::Tooltip;
}

// Gives 0 for a handle without a surface, which callers take as nothing to do. It takes lock_
// itself, so callers here do not hold it.
xcb_window_t X11Presenter::WindowOf(HWND top) {
  std::lock_guard hold(lock_);
  auto it = surfaces_.find(top);
  return it == surfaces_.end() ? 0 : it->second.window;
}

void X11Presenter::CreateSurface(HWND top, SurfaceKind kind, HWND owner, const RECT& rect,
                                 const std::u16string& title) {
  // The id is made on the client's side, so the properties below can be set without waiting for
  // the display. The window stays unmapped until ShowSurface.
  const xcb_window_t window = xcb_generate_id(connection_);
  // No background: the buffer is put on every exposed pixel, so the display never clears first.
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, Unmanaged(kind) ? 1u : 0u, kEventMask};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, Coordinate(rect.left),
                    Coordinate(rect.top), Extent(rect.left, rect.right), Extent(rect.top, rect.bottom), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  char16_t className[256] = {};
  GetClassNameW(top, className, 256);
  // WM_CLASS is two null-terminated strings in one property, instance name and then class name,
  // hence the explicit terminators.
  std::string wmClass = kernel::ToUtf8(className);
  wmClass.push_back('\0');
  wmClass += "Oxu";
  wmClass.push_back('\0');
  SetText(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
  // With this protocol announced, the window manager's close button sends a message, which
  // OnClientMessage handles, instead of cutting off the client.
  const xcb_atom_t protocols[] = {atoms_->wmDeleteWindow};
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_->wmProtocols, XCB_ATOM_ATOM, 32, 1, protocols);
  const uint32_t pid = static_cast<uint32_t>(getpid());
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_->netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
  xcb_atom_t type = atoms_->typeNormal;
  switch (kind) {
    case SurfaceKind::Dialog: type = atoms_->typeDialog; break;
    case SurfaceKind::Popup: type = atoms_->typeDropdownMenu; break;
    case SurfaceKind::Menu: type = atoms_->typePopupMenu; break;
    case SurfaceKind::Tooltip: type = atoms_->typeTooltip; break;
    default: break;
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_->netWmWindowType, XCB_ATOM_ATOM, 32, 1, &type);
  // Where the program put it: a window manager honours the position only when told it was asked.
  uint32_t sizeHints[18] = {};
  sizeHints[0] = 1 | 4 | 8;  // USPosition, PPosition, PSize
  sizeHints[1] = static_cast<uint32_t>(rect.left);
  sizeHints[2] = static_cast<uint32_t>(rect.top);
  sizeHints[3] = Extent(rect.left, rect.right);
  sizeHints[4] = Extent(rect.top, rect.bottom);
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                      32, 18, sizeHints);
  xcb_window_t ownerWindow = 0;
  {
    std::lock_guard hold(lock_);
    // An owner that has no surface of its own is passed over, and the window then gets no
    // transient hint.
    if (auto it = surfaces_.find(owner); owner && it != surfaces_.end()) ownerWindow = it->second.window;
    Surface& surface = surfaces_[top];
    surface.window = window;
    surface.kind = kind;
    tops_[window] = top;
  }
  // The hint ties the window to its owner, so that a window manager can keep a dialog above it.
  if (ownerWindow) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &ownerWindow);
  }
  // SetCursor reaches only windows that exist when it is called; a later one takes the current
  // shape here.
  if (cursor_) xcb_change_window_attributes(connection_, window, XCB_CW_CURSOR, &cursor_);
  pen_.Select(connection_, window);
  // Comes after the surface is recorded, because SetTitle finds the window through surfaces_. Its
  // flush also sends everything queued above.
  SetTitle(top, title);
}

// The entries go before the window does, so events still on their way for it find no handle in
// TopOf and are dropped.
void X11Presenter::DestroySurface(HWND top) {
  xcb_window_t window;
  {
    std::lock_guard hold(lock_);
    auto it = surfaces_.find(top);
    if (it == surfaces_.end()) return;
    window = it->second.window;
    surfaces_.erase(it);
    tops_.erase(window);
  }
  xcb_destroy_window(connection_, window);
  xcb_flush(connection_);
}

void X11Presenter::ShowSurface(HWND top, bool show) {
  xcb_window_t window;
  {
    std::lock_guard hold(lock_);
    auto it = surfaces_.find(top);
    if (it == surfaces_.end()) return;
    window = it->second.window;
    // FocusSurface reads this: X reports an error when focus is set on a window that is not
    // viewable.
    it->second.mapped = show;
  }
  if (show) {
    // Override-redirect windows show above the rest, as pop-ups must.
    xcb_map_window(connection_, window);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  } else {
    xcb_unmap_window(connection_, window);
  }
  xcb_flush(connection_);
}

void X11Presenter::MoveSurface(HWND top, const RECT& rect) {
  xcb_window_t window;
  {
    std::lock_guard hold(lock_);
    auto it = surfaces_.find(top);
    // A move that came from the display is already in effect there, so nothing is sent or
    // remembered.
    if (it == surfaces_.end() || followingDisplay_) return;
    window = it->second.window;
    // Remembered before the request goes out, so the reader thread cannot see the resulting notice
    // first. OnConfigure takes a matching notice as our own echo and drops the entry together with
    // all older ones.
    it->second.requested.push_back(rect);
    // Requests the display merges or alters never find their match; the cap keeps them from piling
    // up.
    if (it->second.requested.size() > 64) it->second.requested.pop_front();
  }
  // Negative positions travel as their 32-bit pattern: -10 is sent as 0xFFFFFFF6, whose low 16
  // bits the display reads as -10.
  const uint32_t values[] = {static_cast<uint32_t>(Coordinate(rect.left)), static_cast<uint32_t>(Coordinate(rect.top)),
                             Extent(rect.left, rect.right), Extent(rect.top, rect.bottom)};
  xcb_configure_window(connection_, window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(connection_);
}

void X11Presenter::SetTitle(HWND top, const std::u16string& title) {
  const xcb_window_t window = WindowOf(top);
  if (!window) return;
  SetText(connection_, window, atoms_->netWmName, atoms_->utf8String, kernel::ToUtf8(title));
  SetText(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, Latin1(title));
  xcb_flush(connection_);
}

void X11Presenter::FocusSurface(HWND top) {
  xcb_window_t window = 0;
  {
    std::lock_guard hold(lock_);
    auto it = surfaces_.find(top);
    // Pop-ups and menus leave the keyboard with the window that opened them.
    if (it != surfaces_.end() && it->second.mapped && !Unmanaged(it->second.kind)) window = it->second.window;
  }
  if (!window) return;
  // OnFocusIn compares against this number. With request 500 recorded, a focus notice stamped 498
  // was written before the request took effect and is ignored.
  focusRequest_ = xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME).sequence;
  xcb_flush(connection_);
}

void X11Presenter::Present(HWND top, const RECT& rect) {
  const xcb_window_t window = WindowOf(top);
  if (!window) return;
  std::shared_ptr<gdi::Bitmap> buffer;
  {
    auto hold = LockTree();
    // The shared pointer keeps this buffer alive while it is sent, even if the window gets another
    // one meanwhile. The tree lock is held only for the copy of the pointer.
    if (Window* w = Lookup(top)) buffer = w->buffer;
  }
  if (!buffer) return;
  // An exposed area can reach beyond the buffer, for example after the display enlarged the
  // window. For an 800 by 600 buffer, (-5, 0, 2000, 50) becomes (0, 0, 800, 50).
  RECT area{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, buffer->Width()),
            std::min<LONG>(rect.bottom, buffer->Height())};
  if (area.right <= area.left || area.bottom <= area.top) return;
  PutImage(window, *buffer, area);
  xcb_flush(connection_);
}

// The area goes in bands of whole rows under the request limit; rows of the full buffer width
// go straight from the buffer, narrower ones through one copy.
void X11Presenter::PutImage(xcb_window_t window, const gdi::Bitmap& buffer, const RECT& area) {
  // The buffer is only read; the cast is there to call Row.
  auto& pixels = const_cast<gdi::Bitmap&>(buffer);
  const int bufferWidth = buffer.Width();
  // Columns are split only when a single row would exceed the limit. At 4 MiB that takes more than
  // 1048576 pixels, so the outer loop normally runs once.
  const size_t mostColumns = std::max<size_t>(1, bandBytes_ / 4);
  std::vector<uint8_t> band;
  for (LONG left = area.left; left < area.right;) {
    const int width = static_cast<int>(std::min<size_t>(static_cast<size_t>(area.right - left), mostColumns));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // At 4 MiB and 1920 columns a row is 7680 bytes and a band holds 546 rows, so 1080 rows go as
    // 546 and 534.
    const int rowsPerBand = static_cast<int>(std::max<size_t>(1, bandBytes_ / rowBytes));
    // Sending several rows straight from the buffer relies on them lying one after another without
    // gaps; a narrower area has the rest of each row in between and must be gathered first.
    const bool whole = left == 0 && width == bufferWidth;
    for (LONG top = area.top; top < area.bottom;) {
      const int rows = std::min<int>(rowsPerBand, static_cast<int>(area.bottom - top));
      const size_t bytes = rowBytes * static_cast<size_t>(rows);
      const uint8_t* data;
      if (whole) {
        data = pixels.Row(static_cast<int>(top));
      } else {
        band.resize(bytes);
        for (int y = 0; y < rows; ++y) {
          std::memcpy(band.data() + rowBytes * static_cast<size_t>(y),
                      pixels.Row(static_cast<int>(top) + y) + static_cast<size_t>(left) * 4, rowBytes);
        }
        data = band.data();
      }
      // xcb has copied or written the data by the time this returns, so band can be refilled for
      // the next request.
      xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(rows), static_cast<int16_t>(left), static_cast<int16_t>(top), 0, 24,
                    static_cast<uint32_t>(bytes), data);
      top += rows;
    }
    left += width;
  }
}

void X11Presenter::SetCursor(HCURSOR cursor) {
  const xcb_cursor_t shape = cursors_.CursorOf(cursor);
  std::vector<xcb_window_t> windows;
  {
    std::lock_guard hold(lock_);
    // Stored under the same lock that collects the windows, so CreateSurface can give the shape to
    // windows recorded later.
    cursor_ = shape;
    for (auto& [top, surface] : surfaces_) windows.push_back(surface.window);
  }
  for (xcb_window_t window : windows) xcb_change_window_attributes(connection_, window, XCB_CW_CURSOR, &shape);
  xcb_flush(connection_);
}

// A null handle, or one without a surface, releases the grab.
void X11Presenter::GrabPointer(HWND top) {
  const xcb_window_t window = top ? WindowOf(top) : 0;
  if (!window) {
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
  } else {
    // Our other windows still get their own events; everything else comes to the grabbing one.
    constexpr uint16_t kPointerEvents = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                        XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                        XCB_EVENT_MASK_LEAVE_WINDOW;
    // Nobody waits for the outcome, so the reply is discarded on arrival; otherwise xcb would keep
    // it for a reader that never comes.
    xcb_discard_reply(connection_, xcb_grab_pointer(connection_, 1, window, kPointerEvents, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME)
                                       .sequence);
  }
  xcb_flush(connection_);
}

// Blocks until the display has handled every request sent before. It works through a connection's
// requests in order, so the answer to this harmless query comes after them; the answer itself is
// not used.
void X11Presenter::Finish() {
  free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Reads the setup data received on connecting, so it needs a successful Connect and no round trip.
SIZE X11Presenter::ScreenSize() const { return SIZE{screen_->width_in_pixels, screen_->height_in_pixels}; }

}  // namespace oxu::win::x11
