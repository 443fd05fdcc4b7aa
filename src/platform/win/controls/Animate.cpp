// SysAnimate32: plays a clip of frames on a timer. A clip is an ANIMATION resource of a module,
// or a file in the same layout: two little-endian words (the frame count and the period in
// milliseconds) and a PNG picture with the frames side by side. ACM_PLAY plays a range of
// frames a number of times (-1: until stopped); ACN_START and ACN_STOP tell the parent.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Implements an animation control whose window state holds an image list with one image per frame.
// Open clears the old clip through Close, finds the bytes in a resource or a file and has Load
// decode them into that list. Play sets the range and starts the timer, Tick moves the current
// frame on or calls Stop, and Paint draws whatever frame is current. All of these share the
// AnimateState made at WM_NCCREATE, so none may run before that or after WM_NCDESTROY.
constexpr UINT_PTR kFrameTimer = 1;
constexpr size_t kMaxClipBytes = 16 << 20;
constexpr int kMaxFrames = 1000;
constexpr int kMaxSide = 256;

// The state owns the image list. Frames being null means no clip is open, and the sizes and range
// mean nothing then.
struct AnimateState {
  HIMAGELIST frames = nullptr;
  int count = 0;
  int width = 0;
  int height = 0;
  UINT period = 100;
  int current = 0;
  int from = 0;
  int to = 0;
  int repeats = 0;  // plays left; -1 without end
  bool playing = false;
};

AnimateState& State(HWND hwnd) { return *StateOf<AnimateState>(hwnd); }

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

// Feeds cairo's PNG reader from memory. The position never passes the size, so the subtraction
// cannot wrap; a request for more than is left fails as a whole, and a truncated picture fails to
// load.
cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  if (length > r->size - r->at) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// A DIB strip and its mask (white where the picture is mostly transparent).
std::pair<HBITMAP, HBITMAP> StripsOf(cairo_surface_t* picture, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down, in the order cairo stores them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* imageBits = nullptr;
  void* maskBits = nullptr;
  HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &imageBits, nullptr, 0);
  HBITMAP mask = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &maskBits, nullptr, 0);
  if (!image || !mask) {
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
    return {nullptr, nullptr};
  }
  // Cairo wants pending drawing flushed before the pixels are read directly.
  cairo_surface_flush(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = row[x];  // premultiplied
      const uint32_t alpha = argb >> 24;
      // Cairo stores colours multiplied by alpha, and this divides it out again: a channel of 64
      // at alpha 128 gives 64 * 255 / 128 = 127. Zero alpha would divide by zero, so it gives
      // black.
      auto unpremultiply = [&](int shift) { return alpha ? std::min(255u, ((argb >> shift) & 0xFF) * 255 / alpha) : 0u; };
      // At 32 bits a pixel the DIB rows have no padding, so width alone is the step. The cairo
      // rows above go by their own stride.
      const size_t at = static_cast<size_t>(y) * width + x;
      static_cast<uint32_t*>(imageBits)[at] = (unpremultiply(16) << 16) | (unpremultiply(8) << 8) | unpremultiply(0);
      static_cast<uint32_t*>(maskBits)[at] = alpha >= 128 ? 0 : 0xFFFFFF;
    }
  }
  return {image, mask};
}

// Resetting the whole state also clears playing, so a timer message still in the queue does
// nothing in Tick. Unlike Stop, this does not tell the parent.
void Close(HWND hwnd) {
  AnimateState& s = State(hwnd);
  KillTimer(hwnd, kFrameTimer);
  if (s.frames) ImageList_Destroy(s.frames);
  s = AnimateState{};
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Reads a clip; false (and nothing kept) when the bytes hold none.
bool Load(HWND hwnd, const uint8_t* bytes, size_t size) {
  if (!bytes || size < 4 || size > kMaxClipBytes) return false;
  // The header is read byte by byte, low byte first: 0A 00 64 00 means 10 frames of 100 ms each.
  const int count = bytes[0] | (bytes[1] << 8);
  const UINT period = static_cast<UINT>(bytes[2] | (bytes[3] << 8));
  if (count < 1 || count > kMaxFrames || period == 0) return false;
  Reader reader{bytes + 4, size - 4};
  cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
  const bool read = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS;
  const int width = read ? cairo_image_surface_get_width(picture) : 0;
  const int height = read ? cairo_image_surface_get_height(picture) : 0;
  bool loaded = false;
  // The strip must divide evenly into frames: 480 pixels with a count of 10 give frames 48 wide,
  // while 485 are refused.
  if (read && width % count == 0 && width / count <= kMaxSide && height <= kMaxSide && height > 0) {
    auto [image, mask] = StripsOf(picture, width, height);
    HIMAGELIST frames = image ? ImageList_Create(width / count, height, ILC_MASK | ILC_COLOR32, count, 0) : nullptr;
    // ImageList_Add returns the index of the first new image, which is 0 in an empty list, and
    // cuts the strip into frames by the list's width.
    if (frames && ImageList_Add(frames, image, mask) == 0) {
      AnimateState& s = State(hwnd);
      // Any earlier list would be overwritten here without being destroyed, so Close has to come
      // first, as it does in Open.
      s.frames = frames;
      s.count = count;
      s.width = width / count;
      s.height = height;
      s.period = period;
      loaded = true;
    } else if (frames) {
      ImageList_Destroy(frames);
    }
    // The image list holds its own copy of the pixels, so both strips can go whether or not the
    // clip was taken.
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
  }
  cairo_surface_destroy(picture);
  return loaded;
}

bool Open(HWND hwnd, HINSTANCE module, LPCWSTR name) {
  Close(hwnd);
  // A null name just closes the current clip and counts as success.
  if (!name) return TRUE;
  bool loaded = false;
  // Only numeric identifiers are looked up as resources; a string is taken as a file path.
  if (IS_INTRESOURCE(name)) {
    HRSRC found = FindResourceW(module, name, RT_ANIMATION);
    if (!found) return false;
    HGLOBAL data = LoadResource(module, found);
    loaded = Load(hwnd, static_cast<const uint8_t*>(LockResource(data)), SizeofResource(module, found));
  } else {
    // A file of the caller's naming: opening it is the job.
    std::u16string_view path16(name);
    std::string path;
    for (char16_t c : path16) {
      if (c < 0x80) path += static_cast<char>(c);
      else return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
      in.seekg(0, std::ios::end);
      const auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
      in.seekg(0);
      // The size is checked before reading, so an oversized file is not brought into memory. The
      // vector then stays empty and Load refuses it.
      if (size <= kMaxClipBytes) bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    loaded = Load(hwnd, bytes.data(), bytes.size());
  }
  if (!loaded) return false;
  const AnimateState& s = State(hwnd);
  // Without ACS_CENTER the control takes the size of a frame; with it, the control keeps its size
  // and Paint centres the frame.
  if (!(StyleOf(hwnd) & ACS_CENTER)) SetWindowPos(hwnd, nullptr, 0, 0, s.width, s.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd, nullptr, TRUE);
  // Plays without end from frame 0; Play takes 0xFFFF as the last frame.
  if (StyleOf(hwnd) & ACS_AUTOPLAY) SendMessageW(hwnd, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
  return true;
}

void Stop(HWND hwnd) {
  AnimateState& s = State(hwnd);
  if (!s.playing) return;
  // Cleared before the parent is told, so a parent that asks ACM_ISPLAYING in its handler gets the
  // right answer, and a second Stop sends nothing.
  s.playing = false;
  KillTimer(hwnd, kFrameTimer);
  NotifyParent(hwnd, ACN_STOP);
}

BOOL Play(HWND hwnd, int repeats, int from, int to) {
  AnimateState& s = State(hwnd);
  if (!s.frames || from >= s.count) return FALSE;
  if (to == 0xFFFF || to >= s.count) to = s.count - 1;
  if (to < from) return FALSE;
  s.from = from;
  s.to = to;
  s.current = from;
  s.repeats = repeats;
  s.playing = true;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Setting a timer with the same identifier replaces the old one, so playing again restarts the
  // period and adds no second timer.
  SetTimer(hwnd, kFrameTimer, s.period, nullptr);
  NotifyParent(hwnd, ACN_START);
  return TRUE;
}

void Tick(HWND hwnd) {
  AnimateState& s = State(hwnd);
  // KillTimer does not remove a WM_TIMER already in the queue, so one can still arrive after Stop.
  if (!s.playing) return;
  if (s.current < s.to) {
    ++s.current;
  } else if (s.repeats < 0 || --s.repeats > 0) {
    s.current = s.from;
  } else {
    Stop(hwnd);
    return;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  if (HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC)) FillRect(hdc, &client, background);
  const AnimateState& s = State(hwnd);
  if (s.frames) {
    const bool centre = StyleOf(hwnd) & ACS_CENTER;
    const int x = centre ? (client.right - s.width) / 2 : 0;
    // When the frame is larger than the control the offset is negative, and equal parts are cut
    // off on both sides.
    const int y = centre ? (client.bottom - s.height) / 2 : 0;
    ImageList_Draw(s.frames, s.current, hdc, x, y, ILD_TRANSPARENT);
  }
  EndPaint(hwnd, &paint);
}

}  // namespace

LRESULT AnimateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<AnimateState>(hwnd); break;
    // Frees the clip and the timer while the window and its state still exist; the state itself
    // goes at WM_NCDESTROY.
    case WM_DESTROY: Close(hwnd); break;
    case WM_NCDESTROY: DestroyState<AnimateState>(hwnd); break;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the background itself, so erasing is reported as done, which avoids flicker
    // between frames.
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
      if (wParam == kFrameTimer) Tick(hwnd);
      return 0;
    case ACM_OPENW: return Open(hwnd, reinterpret_cast<HINSTANCE>(wParam), reinterpret_cast<LPCWSTR>(lParam));
    case ACM_PLAY:
      // Going through UINT makes 0xFFFFFFFF and a 64-bit -1 both come out as -1, the endless
      // count.
      return Play(hwnd, static_cast<int>(static_cast<UINT>(wParam)), LOWORD(lParam), HIWORD(lParam));
    case ACM_STOP: Stop(hwnd); return TRUE;
    case ACM_ISPLAYING: return State(hwnd).playing;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
