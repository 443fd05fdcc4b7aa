// Text to and from the clipboard.
#include "foundation/DLString.h"
#include "foundation/SystemClipboard.h"
#include "platform/crt16/wide_string.h"
#include "platform/win/clipboard.h"

namespace OXU {

void DLString::GetFromClipboard(const char16_t* formatName) {
  Empty();
  size_t length = System::GetClipboardTextLength(formatName);
  if (length == 0 || length > INT32_MAX - 1 || !OpenClipboard(nullptr)) return;
  char16_t* text = SetLength(static_cast<int>(length));
  System::GetClipboardText(text, length + 1, formatName);  // closes the clipboard
  // The clipboard may have changed in between: keep what arrived.
  int arrived = static_cast<int>(wcsnlen(text, length));
  spare_ += length_ - arrived;
  length_ = arrived;
  if (length_ == 0) Empty();
  ToLF();
}

void DLString::CopyToClipboard(const char16_t* formatName) {
  if (length_ == 0) return;
  ToCRLF();
  System::SetClipboardText(buffer_, formatName);
}

}  // namespace OXU
