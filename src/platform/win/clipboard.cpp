#include "platform/win/clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/crt16/code_pages.h"
#include "platform/crt16/wide_string.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

struct Clipboard {
  std::mutex lock;
  bool open = false;
  std::thread::id opener;
  std::map<UINT, HANDLE> blocks;
  std::set<UINT> derived;  // text formats converted from the other one on request
  std::map<std::u16string, UINT> registered;  // names in lower case

  ~Clipboard() { FreeBlocks(); }

  void FreeBlocks() {
    for (auto& [format, block] : blocks) GlobalFree(block);
    blocks.clear();
    derived.clear();
  }
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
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

// Text offered in the other text format: the clipboard converts it when first asked.
HANDLE ConvertedText(const Clipboard& c, UINT format) {
  UINT source = format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
  auto it = c.blocks.find(source);
  if (it == c.blocks.end()) return nullptr;
  const void* data = GlobalLock(it->second);
  size_t bytes = GlobalSize(it->second);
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
  GlobalUnlock(it->second);
  return converted;
}


}  // namespace

BOOL OpenClipboard(HWND) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (c.open && c.opener != std::this_thread::get_id()) return FALSE;
  c.open = true;
  c.opener = std::this_thread::get_id();
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return FALSE;
  c.open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return FALSE;
  c.FreeBlocks();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c) || format == 0) return nullptr;
  HANDLE& slot = c.blocks[format];
  if (slot && slot != memory) GlobalFree(slot);
  slot = memory;
  c.derived.erase(format);
  // New text makes what was converted from the old text of the other format stale.
  UINT other = format == CF_TEXT ? CF_UNICODETEXT : (format == CF_UNICODETEXT ? CF_TEXT : 0);
  if (other && c.derived.erase(other)) {
    GlobalFree(c.blocks[other]);
    c.blocks.erase(other);
  }
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  if (!OpenedByThisThread(c)) return nullptr;
  auto it = c.blocks.find(format);
  if (it != c.blocks.end()) return it->second;
  if (format != CF_TEXT && format != CF_UNICODETEXT) return nullptr;
  HANDLE converted = ConvertedText(c, format);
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
  if (format == CF_TEXT) return c.blocks.count(CF_UNICODETEXT) ? TRUE : FALSE;
  if (format == CF_UNICODETEXT) return c.blocks.count(CF_TEXT) ? TRUE : FALSE;
  return FALSE;
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (!name || !*name) return 0;
  std::u16string key(name);
  _wcslwr_s(key.data(), key.size() + 1);
  Clipboard& c = TheClipboard();
  std::lock_guard<std::mutex> hold(c.lock);
  auto [it, added] = c.registered.try_emplace(
      key, kFirstRegisteredFormat + static_cast<UINT>(c.registered.size()));
  return it->second;
}
