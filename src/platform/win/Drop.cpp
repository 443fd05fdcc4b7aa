/*
 * Builds and reads the memory block that carries dropped files: a DROPFILES header, then UTF-16
 * names that each end in a zero, with one more zero to close the list. MakeDrop writes it, and the
 * query functions parse it afresh on each call, keeping nothing in between. The block must
 * therefore stay allocated until DragFinish frees it, after which the handle must not be used.
 */
#include "platform/win/Drop.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Win.h"

namespace oxu::win {
namespace {

// The names of a drop block, read within its size.
std::vector<std::u16string> Names(HDROP drop) {
  std::vector<std::u16string> names;
  auto* bytes = static_cast<const uint8_t*>(GlobalLock(drop));
  const size_t size = GlobalSize(drop);
  if (!bytes || size < sizeof(DROPFILES)) return names;
  DROPFILES header;
  std::memcpy(&header, bytes, sizeof header);
  if (!header.fWide || header.pFiles < sizeof(DROPFILES) || header.pFiles > size) return names;
  const size_t count = (size - header.pFiles) / 2;
  // An empty name marks the end of the list, and characters at the end of the block with no
  // closing zero are not returned as a name.
  std::u16string current;
  for (size_t i = 0; i < count; ++i) {
    char16_t c;
    // The offset in the header may be odd, so the character is copied out rather than read through
    // a pointer that might be misaligned.
    std::memcpy(&c, bytes + header.pFiles + 2 * i, 2);
    if (c != u'\0') {
      current.push_back(c);
    } else if (current.empty()) {
      break;
    } else {
      names.push_back(std::move(current));
      current.clear();
    }
  }
  GlobalUnlock(drop);
  return names;
}

}  // namespace

HDROP MakeDrop(const std::vector<std::u16string>& files, POINT client) {
  size_t characters = 1;
  for (const auto& name : files) characters += name.size() + 1;
  // GHND fills the block with zeros, so the loop below skips the terminators instead of writing
  // them. The names "a" and "bc" need 1 + 2 + 3 = 6 characters. An empty name among the files
  // would read back as the end of the list.
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * 2);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (!bytes) return nullptr;
  DROPFILES header{sizeof(DROPFILES), client, FALSE, TRUE};
  std::memcpy(bytes, &header, sizeof header);
  size_t at = sizeof(DROPFILES);
  for (const auto& name : files) {
    std::memcpy(bytes + at, name.data(), name.size() * 2);
    at += (name.size() + 1) * 2;
  }
  GlobalUnlock(block);
  return static_cast<HDROP>(block);
}

}  // namespace oxu::win

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(accept ? exStyle | WS_EX_ACCEPTFILES : exStyle & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size) {
  std::vector<std::u16string> names = oxu::win::Names(drop);
  if (index == 0xFFFFFFFF) return static_cast<UINT>(names.size());
  if (index >= names.size()) return 0;
  const std::u16string& name = names[index];
  if (buffer && size > 0) {
    size_t n = std::min<size_t>(name.size(), size - 1);
    name.copy(buffer, n);
    buffer[n] = u'\0';
  }
  return static_cast<UINT>(name.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  auto* bytes = static_cast<const uint8_t*>(GlobalLock(drop));
  if (!bytes || !point || GlobalSize(drop) < sizeof(DROPFILES)) return FALSE;
  DROPFILES header;
  std::memcpy(&header, bytes, sizeof header);
  GlobalUnlock(drop);
  *point = header.pt;
  return header.fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop) { GlobalFree(drop); }
