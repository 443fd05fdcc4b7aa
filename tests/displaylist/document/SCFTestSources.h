// What a host hands to a secure container in the tests: byte ranges of the container's bytes
// and a network password that nobody types.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "displaylist/document/SCFNetworkPasswordProvider.h"
#include "displaylist/document/SCFReadingCallback.h"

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

}  // namespace testsupport
