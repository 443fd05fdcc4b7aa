// Page text files as oxu-find reads them: any bytes become UTF-8 that reads back to itself, and
// a text with a UTF-16 byte-order mark keeps one UTF-16 unit for each pair of bytes after it,
// so that hits count characters as the file holds them.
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
  const std::string utf8(buffer.Data(), length);
  const std::u16string wide = kernel::FromUtf8(utf8);
  if (kernel::ToUtf8(wide) != utf8) std::abort();
  const bool utf16Mark = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
  if (utf16Mark && wide.size() != (size - 2) / 2) std::abort();
  return 0;
}
