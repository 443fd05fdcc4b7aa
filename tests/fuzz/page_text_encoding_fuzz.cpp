// Page text files as oxu-find reads them: UTF-8 (no NUL byte, no UTF-16 byte-order mark) is
// handed on as it is, less its own byte-order mark; anything else is read as UTF-16 and becomes
// UTF-8 that reads back to itself, one UTF-16 unit for each pair of bytes after a byte-order
// mark, so that hits count characters as the file holds them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/LargeBuffer.h"
#include "hosts/find/PageTextEncoding.h"
#include "platform/kernel/utf16_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OXU::LargeBuffer buffer;
  std::memcpy(buffer.Grow(size + 1), data, size);
  size_t length = size;
  PageTextToUtf8(buffer, length);
  const std::string out(buffer.Data(), length);
  const std::string in(reinterpret_cast<const char*>(data), size);
  const bool utf16Mark = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
  if (!utf16Mark && std::memchr(data, 0, size) == nullptr) {
    const bool utf8Mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    if (out != in.substr(utf8Mark ? 3 : 0)) std::abort();
    return 0;
  }
  const std::u16string wide = kernel::FromUtf8(out);
  if (kernel::ToUtf8(wide) != out) std::abort();
  if (utf16Mark && wide.size() != (size - 2) / 2) std::abort();
  return 0;
}
