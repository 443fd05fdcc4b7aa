// Formatting into a DLString and writing one to a text file.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/DLString.h"
#include "platform/crt16/crt16.h"

namespace OXU {

const char16_t* DLString::Format(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string text = crt16::VFormat(format, args);
  va_end(args);
  Empty();
  Append(text.data(), static_cast<int>(text.size()));
  return GetData();
}

const char* DLString::FormatA(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = crt16::VFormat(format, args);
  va_end(args);
  Empty();
  AppendMultiByte(text.data(), static_cast<int>(text.size()), EncANSI);
  return ToMultiByte(false, EncANSI, false);
}

// UTF-16LE or UTF-8, each with its byte-order mark. True only when text was written and the file
// closed cleanly; a file that could not be written completely is reported as a failure.
bool DLString::WriteToFile(const char16_t* path, bool utf16) {
  if (!path || !*path) return false;
  DLString name(path);
  FILE* file = std::fopen(name.ToMultiByte(true, EncUTF8, false), "wb");
  if (!file) return false;
  bool wroteText = false;
  bool ok = true;
  if (utf16) {
    static const unsigned char kMark[] = {0xFF, 0xFE};
    ok = std::fwrite(kMark, 1, 2, file) == 2;
    if (ok && length_ > 0) {
      std::string bytes;
      bytes.reserve(static_cast<size_t>(length_) * 2);
      for (int i = 0; i < length_; ++i) {
        bytes += static_cast<char>(buffer_[i] & 0xFF);
        bytes += static_cast<char>(buffer_[i] >> 8);
      }
      ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      wroteText = ok;
    }
  } else {
    const char* text = ToMultiByte(false, EncUTF8, true);
    size_t n = std::strlen(text);
    if (n > 0) {
      ok = std::fwrite(text, 1, n, file) == n;
      wroteText = ok;
    }
  }
  if (std::fclose(file) != 0) ok = false;
  return ok && wroteText;
}

}  // namespace OXU
