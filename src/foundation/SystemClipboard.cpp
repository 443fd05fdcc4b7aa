/*
 * Puts UTF-16 text on the clipboard, reads it back and checks for a bitmap. Both readers go
 * through FindText, which settles on one format and returns views instead of copies, so the
 * characters have to be copied out before the clipboard is closed. Setting text, asking for its
 * length and checking for an image open and close the clipboard themselves; GetClipboardText works
 * in a session its caller opened and ends it on every path.
 */
#include "foundation/SystemClipboard.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/crt16/code_pages.h"
#include "platform/crt16/wide_string.h"
#include "platform/win/clipboard.h"

namespace OXU::System {
namespace {

// The clipboard's text of the asked format, as a view of the clipboard's own block.
struct ClipboardText {
  std::u16string_view wide;
  std::string_view ansi;
};

// The clipboard must be open.
ClipboardText FindText(const char16_t* formatName) {
  const bool named = formatName != nullptr && formatName[0] != u'\0';
  const UINT format = named ? RegisterClipboardFormatW(formatName) : CF_UNICODETEXT;
  if (HANDLE block = GetClipboardData(format)) {
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    // The block can be larger than its text, so the search for the terminating zero is bounded by
    // the block's size.
    const size_t units = GlobalSize(block) / sizeof(char16_t);
    GlobalUnlock(block);
    return {std::u16string_view(text, wcsnlen(text, units)), {}};
  }
  // Only a request without a name falls back to ANSI text; a named format that is absent gives two
  // empty views.
  if (HANDLE block = named ? nullptr : GetClipboardData(CF_TEXT)) {
    const auto* text = static_cast<const char*>(GlobalLock(block));
    const size_t bytes = GlobalSize(block);
    GlobalUnlock(block);
    return {{}, std::string_view(text, strnlen(text, bytes))};
  }
  return {};
}

}  // namespace

void SetClipboardText(const char16_t* text, const char16_t* formatName) {
  if (text == nullptr || text[0] == u'\0') return;
  const size_t units = wcslen(text) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, units * sizeof(char16_t));
  if (block == nullptr) return;
  std::memcpy(GlobalLock(block), text, units * sizeof(char16_t));
  GlobalUnlock(block);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(block);
    return;
  }
  EmptyClipboard();
  const bool named = formatName != nullptr && formatName[0] != u'\0';
  // After a successful call the system owns the block and it must not be freed; after a failed one
  // it is still ours.
  if (!SetClipboardData(named ? RegisterClipboardFormatW(formatName) : CF_UNICODETEXT, block)) {
    GlobalFree(block);
  }
  CloseClipboard();
}

size_t GetClipboardTextLength(const char16_t* formatName) {
  if (!OpenClipboard(nullptr)) return 0;
  const ClipboardText text = FindText(formatName);
  CloseClipboard();
  // At most one of the two views has characters, so the sum is the length of the one found.
  return text.wide.size() + text.ansi.size();
}

void GetClipboardText(char16_t* buffer, size_t bufferSize, const char16_t* formatName) {
  if (buffer == nullptr || bufferSize == 0) {
    CloseClipboard();
    return;
  }
  const ClipboardText text = FindText(formatName);
  // One place is kept for the terminator: a bufferSize of 5 takes at most 4 characters.
  size_t length = std::min(text.wide.size(), bufferSize - 1);
  text.wide.copy(buffer, length);
  if (!text.ansi.empty()) {
    const int bytes = static_cast<int>(std::min(text.ansi.size(), bufferSize - 1));
    // A failed conversion returns 0, which leaves an empty text.
    length = static_cast<size_t>(std::max(
        0, MultiByteToWideChar(CP_ACP, 0, text.ansi.data(), bytes, buffer, static_cast<int>(bufferSize - 1))));
  }
  buffer[length] = u'\0';
  CloseClipboard();
}

bool IsClipboardImageAvailable() {
  if (!OpenClipboard(nullptr)) return false;
  HANDLE block = GetClipboardData(CF_DIB);
  const bool available = block != nullptr && GlobalSize(block) > 0;
  CloseClipboard();
  return available;
}

}  // namespace OXU::System
