// Formatting into a DLString and writing one to a text file.
#include <cstdarg>
#include <string>

#include "foundation/DLString.h"
#include "platform/crt16/crt16.h"
#include "platform/kernel/atomic_file_writer.h"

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
// put in place whole; a file that could not be written completely is reported as a failure and
// leaves the one that was there as it was.
bool DLString::WriteToFile(const char16_t* path, bool utf16) {
  if (!path || !*path) return false;
  std::string bytes;
  if (utf16) {
    bytes = "\xFF\xFE";
    bytes.reserve(2 + static_cast<size_t>(length_) * 2);
    for (int i = 0; i < length_; ++i) {
      bytes += static_cast<char>(buffer_[i] & 0xFF);
      bytes += static_cast<char>(buffer_[i] >> 8);
    }
  } else {
    bytes = ToMultiByte(false, EncUTF8, true);
  }
  const bool wroteText = length_ > 0 && bytes.size() > (utf16 ? 2u : 0u);
  kernel::AtomicFileWriter file(path);
  const bool ok = file.Write(bytes.data(), bytes.size()) && file.Commit();
  return ok && wroteText;
}

}  // namespace OXU
