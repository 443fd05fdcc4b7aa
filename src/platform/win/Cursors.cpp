/*
 * Keeps cursors and icons as one kind of object behind handles: a system shape is just a number,
 * while a picture carries its pixels and hotspot. System shapes are shared through one map, and
 * pictures get a new object at each creation. Setting a cursor records the handle and tells the
 * presenter, and two lookups turn a handle back into its number or picture. One mutex guards the
 * map, the current cursor and the show count.
 */
#include "platform/win/Cursors.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win/HandleTable.h"
#include "platform/win/Win.h"
#include "platform/win/presenter/Presenter.h"

namespace oxu::win {
namespace {

struct Cursor {
  WORD systemId = 0;
  bool shared = false;  // system cursors live for the process
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // top-down BGRA
  POINT hotspot{};
};

struct CursorState {
  std::mutex lock;
  std::map<WORD, HCURSOR> system;
  HCURSOR current = nullptr;
  int showCount = 0;
};

CursorState& State() {
  static auto* state = new CursorState;
  return *state;
}

HCURSOR Register(std::shared_ptr<Cursor> cursor) {
  return HandleFrom<HCURSOR>(AddHandle(HandleKind::Cursor, std::move(cursor)));
}

WORD IntegerId(LPCWSTR name) {
  uintptr_t value = reinterpret_cast<uintptr_t>(name);
  // A value that fits in 16 bits is a number, such as 32512; anything larger is a pointer to text
  // and gives 0, which is no known shape.
  return value >> 16 ? 0 : static_cast<WORD>(value);
}

bool KnownSystemShape(WORD id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651) || (id >= 32512 && id <= 32518);
}

HCURSOR SystemShape(WORD id) {
  CursorState& s = State();
  std::lock_guard hold(s.lock);
  HCURSOR& known = s.system[id];
  // Created at the first request and reused after it, so the same id gives the same handle.
  if (!known) {
    auto cursor = std::make_shared<Cursor>();
    cursor->systemId = id;
    cursor->shared = true;
    known = Register(cursor);
  }
  return known;
}

}  // namespace

WORD SystemCursorId(HCURSOR handle) {
  auto cursor = FindObject<Cursor>(handle, HandleKind::Cursor);
  return cursor ? cursor->systemId : 0;
}

HCURSOR CreatePictureCursor(int width, int height, const uint32_t* pixels, POINT hotspot) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || !pixels) return nullptr;
  auto cursor = std::make_shared<Cursor>();
  cursor->width = width;
  cursor->height = height;
  // The input is rows of exactly width pixels without padding, top row first. They are copied, so
  // the caller may free its own after the call.
  cursor->pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
  cursor->hotspot = hotspot;
  return Register(cursor);
}

bool GetCursorPicture(HCURSOR handle, CursorPicture* picture) {
  auto cursor = FindObject<Cursor>(handle, HandleKind::Cursor);
  if (!cursor || cursor->pixels.empty() || !picture) return false;
  *picture = CursorPicture{cursor->width, cursor->height, cursor->pixels, cursor->hotspot};
  return true;
}

}  // namespace oxu::win

using namespace oxu::win;

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  WORD id = IntegerId(name);
  if (instance || !KnownSystemShape(id)) return nullptr;
  return SystemShape(id);
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  WORD id = IntegerId(name);
  // IDI_APPLICATION 32512 to IDI_SHIELD 32518.
  if (instance || id < 32512 || id > 32518) return nullptr;
  // Icon numbers overlap with cursor numbers, so they are moved up by 0x1000 to get their own
  // entries in the map: 32512 becomes 36608.
  return SystemShape(static_cast<WORD>(id + 0x1000));
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous;
  {
    // The lock ends before the presenter is called; if it were still held, a presenter that calls
    // GetCursor would block on it.
    std::lock_guard hold(State().lock);
    previous = State().current;
    State().current = cursor;
  }
  if (cursor != previous) {
    if (Presenter* presenter = ThePresenter()) presenter->SetCursor(cursor);
  }
  return previous;
}

HCURSOR GetCursor() {
  std::lock_guard hold(State().lock);
  return State().current;
}

int ShowCursor(BOOL show) {
  std::lock_guard hold(State().lock);
  // Returns the count after the change, so a first hide gives -1.
  return show ? ++State().showCount : --State().showCount;
}

HCURSOR CreateIconIndirect(const ICONINFO* info) {
  if (!info || !info->hbmColor) return nullptr;
  BITMAP picture{};
  if (!GetObjectW(info->hbmColor, sizeof picture, &picture)) return nullptr;
  const int width = picture.bmWidth;
  const int height = picture.bmHeight;
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = width;
  // The negative height asks for the top row first, the order in which cursor pictures are stored.
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, info->hbmColor, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) return nullptr;
  POINT hotspot{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  return CreatePictureCursor(width, height, pixels.data(), hotspot);
}

BOOL DestroyCursor(HCURSOR handle) {
  auto cursor = FindObject<Cursor>(handle, HandleKind::Cursor);
  if (!cursor) return FALSE;
  // Reports success but keeps the object, because the map of system shapes still holds this handle
  // and gives it out at the next load.
  if (cursor->shared) return TRUE;
  return RemoveHandle(HandleValue(handle), HandleKind::Cursor) ? TRUE : FALSE;
}

BOOL DestroyIcon(HICON icon) { return DestroyCursor(icon); }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  auto cursor = FindObject<Cursor>(icon, HandleKind::Cursor);
  if (!cursor || !info) return FALSE;
  *info = ICONINFO{cursor->systemId < 0x1000 + 32512, static_cast<DWORD>(cursor->hotspot.x),
                   static_cast<DWORD>(cursor->hotspot.y), nullptr, nullptr};
  if (!cursor->pixels.empty()) {
    // Each call makes a new bitmap, which the caller has to delete. System shapes leave both
    // bitmaps null.
    info->hbmColor = CreateBitmap(cursor->width, cursor->height, 1, 32, cursor->pixels.data());
  }
  return TRUE;
}

// Pictures are drawn with their alpha as a mask (opaque where alpha is above half); system shapes
// have no picture here.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
  auto cursor = FindObject<Cursor>(icon, HandleKind::Cursor);
  if (!cursor) return FALSE;
  if (cursor->pixels.empty()) return TRUE;
  const int w = width > 0 ? width : cursor->width;
  const int h = height > 0 ? height : cursor->height;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      // Integer division picks the source pixel: a picture of 32 rows drawn 16 high takes its row
      // 10 for row 5. As row stays below h, the result stays below the picture's height, and
      // likewise for columns.
      uint32_t p = cursor->pixels[static_cast<size_t>(row * cursor->height / h) * cursor->width +
                                  column * cursor->width / w];
      if ((p >> 24) < 128) continue;
      // Stored pixels have red in bits 16 to 23, while RGB puts red in the lowest byte, so the
      // channels are taken apart and put together again.
      SetPixel(hdc, x + column, y + row, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
  }
  return TRUE;
}
