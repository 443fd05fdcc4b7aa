#include "hosts/find/PageTextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/utf16_path.h"

namespace {

enum class Encoding { kUtf8, kUtf16LE, kUtf16BE };

// The bytes the encoding is told from: a file is taken for text, and its encoding known, by
// its start.
constexpr size_t kHeadLength = 4096;

Encoding Detect(const unsigned char* bytes, size_t length, size_t& skip) {
  skip = 0;
  if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    skip = 3;
    return Encoding::kUtf8;
  }
  if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    skip = 2;
    return Encoding::kUtf16LE;
  }
  if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    skip = 2;
    return Encoding::kUtf16BE;
  }
  const void* nul = std::memchr(bytes, 0, std::min(length, kHeadLength));
  if (nul == nullptr) return Encoding::kUtf8;
  return (static_cast<const unsigned char*>(nul) - bytes) % 2 == 1 ? Encoding::kUtf16LE : Encoding::kUtf16BE;
}

}  // namespace

bool IsPageTextFile(const std::string& path) {
  unsigned char head[kHeadLength];
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  const size_t length = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  size_t skip = 0;
  const Encoding encoding = Detect(head, length, skip);
  if (encoding == Encoding::kUtf8) return std::memchr(head + skip, 0, length - skip) == nullptr;
  for (size_t i = skip; i + 1 < length; i += 2)
    if (head[i] == 0 && head[i + 1] == 0) return false;
  return true;
}

bool IsUtf8PageText(const char* bytes, size_t length, size_t& skip) {
  return Detect(reinterpret_cast<const unsigned char*>(bytes), length, skip) == Encoding::kUtf8;
}

void PageTextToUtf8(OXU::LargeBuffer& buffer, size_t& length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.Data());
  size_t skip = 0;
  const Encoding encoding = Detect(bytes, length, skip);
  if (encoding == Encoding::kUtf8) {
    if (skip > 0) std::memmove(buffer.Data(), buffer.Data() + skip, length - skip);
    length -= skip;
    // UTF-8 page text holds no NUL byte, and is handed on as it is. A text taken for UTF-8 by
    // its byte-order mark or by a head without NUL that holds one further on is no such text:
    // it is made well-formed (each malformed sequence U+FFFD), as the UTF-16 texts are.
    if (std::memchr(buffer.Data(), 0, length) != nullptr) {
      const std::string utf8 = kernel::ToUtf8(kernel::FromUtf8(std::string_view(buffer.Data(), length)));
      char* out = buffer.Grow(utf8.size() + 1);
      std::copy(utf8.begin(), utf8.end(), out);
      length = utf8.size();
    }
    return;
  }
  const bool little = encoding == Encoding::kUtf16LE;
  std::u16string text;
  text.reserve((length - skip) / 2);
  for (size_t i = skip; i + 1 < length; i += 2)
    text.push_back(static_cast<char16_t>(little ? bytes[i] | bytes[i + 1] << 8 : bytes[i] << 8 | bytes[i + 1]));
  const std::string utf8 = kernel::ToUtf8(text);
  char* out = buffer.Grow(utf8.size() + 1);
  std::copy(utf8.begin(), utf8.end(), out);
  length = utf8.size();
}
