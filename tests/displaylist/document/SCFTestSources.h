// What a host hands to a secure container in the tests (byte ranges of the container's bytes,
// a network password that nobody types) and what it reads back through the virtual files.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "displaylist/document/SCFNetworkPasswordProvider.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "foundation/VirtualFile.h"

namespace testsupport {

// The host's byte ranges over the container's bytes, counted.
class RangeSource : public OXU::CSCFReadingCallback {
 public:
  explicit RangeSource(std::string bytes) : bytes_(std::move(bytes)) {}
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) override {
    if (failing || offset > bytes_.size() || length > bytes_.size() - offset) return false;
    std::memcpy(buffer, bytes_.data() + offset, length);
    requested += length;
    return true;
  }
  std::string bytes_;
  size_t requested = 0;
  bool failing = false;
};

// Asks nothing of the user: answers a fixed password, or none.
class FixedNetworkPassword : public OXU::CSCFNetworkPasswordProvider {
 public:
  explicit FixedNetworkPassword(const char16_t* answer) : answer_(answer) {}
  bool GetNetworkPassword(char16_t* buffer, size_t capacity) override {
    ++asked;
    if (answer_ == nullptr) return false;
    std::u16string text(answer_);
    text.resize(std::min(text.size(), capacity - 1));
    std::char_traits<char16_t>::copy(buffer, text.c_str(), text.size() + 1);
    return true;
  }
  int asked = 0;

 private:
  const char16_t* answer_;
};

// The whole file of that name, or "<no file>".
inline std::string ReadThroughVirtualFiles(const std::u16string& name) {
  OXU_FILE* file = VFileOpen(name.c_str(), u"rb");
  if (file == nullptr) {
    return "<no file>";
  }
  std::string bytes(file->length, '\0');
  VFileRead(bytes.data(), 1, bytes.size(), file);
  VFileClose(file);
  return bytes;
}

}  // namespace testsupport
