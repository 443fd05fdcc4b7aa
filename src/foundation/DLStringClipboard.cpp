// Text to and from the clipboard.
#include <cstring>

#include "foundation/DLString.h"
#include "foundation/SystemClipboard.h"
#include "platform/crt16/wide_string.h"
#include "platform/win/clipboard.h"

namespace OXU {

namespace {

UINT TextFormat(const char16_t* formatName) {
  return (formatName && *formatName) ? RegisterClipboardFormatW(formatName) : CF_UNICODETEXT;
}

}  // namespace

void DLString::GetFromClipboard(const char16_t* formatName) {
  Empty();
  if (!OpenClipboard(nullptr)) return;
  UINT format = TextFormat(formatName);
  if (HANDLE block = GetClipboardData(format)) {
    auto* text = static_cast<const char16_t*>(GlobalLock(block));
    Append(text, static_cast<int>(wcsnlen(text, GlobalSize(block) / sizeof(char16_t))));
    GlobalUnlock(block);
  } else if (format == CF_UNICODETEXT && (block = GetClipboardData(CF_TEXT))) {
    auto* text = static_cast<const char*>(GlobalLock(block));
    AppendMultiByte(text, static_cast<int>(strnlen(text, GlobalSize(block))), EncANSI);
    GlobalUnlock(block);
  }
  CloseClipboard();
  ToLF();
}

void DLString::CopyToClipboard(const char16_t* formatName) {
  if (length_ == 0) return;
  ToCRLF();
  System::SetClipboardText(buffer_, formatName);
}

}  // namespace OXU
