#include "platform/win/clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/crt16/code_pages.h"
#include "platform/crt16/wide_string.h"
#include "platform/win/Atoms.h"
#include "platform/win/Win.h"

namespace {

struct Clipboard {
  std::mutex lock;
  bool open = false;
  std::thread::id opener;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  bool changed = false;  // while open
  DWORD sequence = 1;
  std::map<UINT, HANDLE> blocks;
  std::set<UINT> derived;  // formats made from another one on request
  HWND viewer = nullptr;   // head of the viewer chain

  ~Clipboard() { FreeBlocks(); }

  void FreeBlocks() {
    for (auto& [format, block] : blocks) {
      if (format == CF_BITMAP) DeleteObject(block);
      else GlobalFree(block);
    }
    blocks.clear();
    derived.clear();
  }
};

Clipboard& TheClipboard() {
  static auto* clipboard = new Clipboard;
  return *clipboard;
}

bool OpenedByThisThread(const Clipboard& c) {
  return c.open && c.opener == std::this_thread::get_id();
}

HANDLE CopyToBlock(const void* data, size_t bytes) {
  HANDLE block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), data, bytes);
  GlobalUnlock(block);
  return block;
}

// The format another one is offered as; 0 for none.
UINT Partner(UINT format) {
  switch (format) {
    case CF_TEXT: return CF_UNICODETEXT;
    case CF_UNICODETEXT: return CF_TEXT;
    case CF_DIB: return CF_BITMAP;
    case CF_BITMAP: return CF_DIB;
    default: return 0;
  }
}

HANDLE ConvertedText(HANDLE source, UINT format) {
  const void* data = GlobalLock(source);
  size_t bytes = GlobalSize(source);
  HANDLE converted = nullptr;
  if (format == CF_TEXT) {
    auto* text = static_cast<const char16_t*>(data);
    int length = static_cast<int>(wcsnlen(text, bytes / 2));
    int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(n) + 1, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, length, ansi.data(), n, nullptr, nullptr);
    converted = CopyToBlock(ansi.data(), ansi.size());
  } else {
    auto* text = static_cast<const char*>(data);
    int length = static_cast<int>(strnlen(text, bytes));
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(n) + 1, u'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), n);
    converted = CopyToBlock(wide.data(), wide.size() * 2);
  }
  GlobalUnlock(source);
  return converted;
}

// A bitmap of a packed device-independent bitmap (header, colours, rows), read within its size.
HANDLE BitmapFromDib(HANDLE dib) {
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(dib));
  const size_t size = GlobalSize(dib);
  HANDLE bitmap = nullptr;
  BITMAPINFOHEADER header{};
  if (bytes && size >= sizeof header) {
    std::memcpy(&header, bytes, sizeof header);
    const int bits = header.biBitCount;
    const size_t colours = bits <= 8 ? (header.biClrUsed ? header.biClrUsed : size_t{1} << bits) : 0;
    const size_t height = static_cast<size_t>(header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight);
    const size_t stride = ((static_cast<size_t>(header.biWidth) * bits + 31) / 32) * 4;
    const size_t offset = header.biSize + colours * sizeof(RGBQUAD);
    const bool valid = header.biSize >= sizeof header && header.biWidth > 0 && height > 0 && header.biCompression == BI_RGB &&
                       (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32) && header.biSize <= size &&
                       colours <= 256 && offset <= size && stride != 0 && height <= (size - offset) / stride;
    if (valid) {
      void* pixels = nullptr;
      HBITMAP made = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS, &pixels, nullptr, 0);
      if (made && pixels) {
        std::memcpy(pixels, bytes + offset, stride * height);
        bitmap = made;
      } else if (made) {
        DeleteObject(made);
      }
    }
  }
  GlobalUnlock(dib);
  return bitmap;
}

// A packed 24- or 32-bit device-independent bitmap of a bitmap.
HANDLE DibFromBitmap(HANDLE bitmap) {
  BITMAP picture{};
  if (!GetObjectW(bitmap, sizeof picture, &picture) || picture.bmWidth <= 0 || picture.bmHeight <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.bmWidth;
  info.bmiHeader.biHeight = picture.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = picture.bmBitsPixel == 32 ? 32 : 24;
  const size_t stride = ((static_cast<size_t>(picture.bmWidth) * info.bmiHeader.biBitCount + 31) / 32) * 4;
  const size_t image = stride * static_cast<size_t>(picture.bmHeight);
  info.bmiHeader.biSizeImage = static_cast<uint32_t>(image);
  HANDLE block = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + image);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (!bytes) return nullptr;
  std::memcpy(bytes, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, static_cast<HBITMAP>(bitmap), 0, static_cast<UINT>(picture.bmHeight),
                       bytes + sizeof(BITMAPINFOHEADER), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  GlobalUnlock(block);
  if (rows != picture.bmHeight) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

HANDLE Converted(HANDLE source, UINT format) {
  switch (format) {
    case CF_TEXT: case CF_UNICODETEXT: return ConvertedText(source, format);
    case CF_BITMAP: return BitmapFromDib(source);
    case CF_DIB: return DibFromBitmap(source);
    default: return nullptr;
  }
}

void Release(UINT format, HANDLE block) {
  if (format == CF_BITMAP) DeleteObject(block);
  else GlobalFree(block);
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (c.open && c.opener != std::this_thread::get_id()) return FALSE;
  c.open = true;
  c.opener = std::this_thread::get_id();
  c.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  HWND viewer;
  {
    Clipboard& c = TheClipboard();
    std::lock_guard<std::mutex> hold(c.lock);
    if (!OpenedByThisThread(c)) return FALSE;
    c.open = false;
    viewer = c.changed ? c.viewer : nullptr;
    c.changed = false;
  }
  if (viewer) SendMessageW(viewer, WM_DRAWCLIPBOARD, 0, 0);
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return FALSE;
  c.FreeBlocks();
  c.owner = c.openedBy;
  c.changed = true;
  ++c.sequence;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c) || format == 0) return nullptr;
  HANDLE& slot = c.blocks[format];
  if (slot && slot != memory) Release(format, slot);
  slot = memory;
  c.derived.erase(format);
  // A new block makes what was made from the old one in the partner format stale.
  UINT other = Partner(format);
  if (other && c.derived.erase(other)) {
    Release(other, c.blocks[other]);
    c.blocks.erase(other);
  }
  c.changed = true;
  ++c.sequence;
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return nullptr;
  auto it = c.blocks.find(format);
  if (it != c.blocks.end()) return it->second;
  UINT source = Partner(format);
  auto from = source ? c.blocks.find(source) : c.blocks.end();
  if (from == c.blocks.end()) return nullptr;
  HANDLE converted = Converted(from->second, format);
  if (converted) {
    c.blocks[format] = converted;
    c.derived.insert(format);
  }
  return converted;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (c.blocks.count(format)) return TRUE;
  UINT other = Partner(format);
  return other && c.blocks.count(other) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  std::set<UINT> formats;
  for (auto& [format, block] : c.blocks) {
    formats.insert(format);
    if (UINT other = Partner(format)) formats.insert(other);
  }
  return static_cast<int>(formats.size());
}

HWND GetClipboardOwner() {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  return TheClipboard().owner;
}

DWORD GetClipboardSequenceNumber() {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  return TheClipboard().sequence;
}

UINT RegisterClipboardFormatW(LPCWSTR name) { return name ? oxu::win::AddAtom(name) : 0; }

HWND SetClipboardViewer(HWND viewer) {
  HWND next;
  {
    std::lock_guard<std::mutex> hold(TheClipboard().lock);
    next = TheClipboard().viewer;
    TheClipboard().viewer = viewer;
  }
  SendMessageW(viewer, WM_DRAWCLIPBOARD, 0, 0);
  return next;
}

HWND GetClipboardViewer() {
  std::lock_guard<std::mutex> hold(TheClipboard().lock);
  return TheClipboard().viewer;
}

BOOL ChangeClipboardChain(HWND removed, HWND next) {
  HWND head;
  {
    std::lock_guard<std::mutex> hold(TheClipboard().lock);
    head = TheClipboard().viewer;
    if (head == removed) {
      TheClipboard().viewer = next;
      return TRUE;
    }
  }
  if (head) SendMessageW(head, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed), reinterpret_cast<LPARAM>(next));
  return TRUE;
}
