// Reads the little-endian words, strings and padding of resource templates (dialogs, menus),
// never past the bytes there are: a read beyond them answers 0 and marks the reader failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace oxu::win {

class TemplateReader {
 public:
  TemplateReader(const void* bytes, size_t size) : bytes_(static_cast<const uint8_t*>(bytes)), size_(size) {}

  bool ok() const { return ok_; }

  BYTE Byte() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
  }
  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  DWORD Dword() {
    DWORD low = Word();
    return low | (static_cast<DWORD>(Word()) << 16);
  }
  short Short() { return static_cast<short>(Word()); }
  // UTF-16 up to its terminating zero.
  std::u16string String() {
    std::u16string s;
    for (WORD c = Word(); ok_ && c; c = Word()) s.push_back(static_cast<char16_t>(c));
    return s;
  }
  std::vector<uint8_t> Bytes(size_t n) {
    if (!Need(n)) return {};
    std::vector<uint8_t> out(bytes_ + at_, bytes_ + at_ + n);
    at_ += n;
    return out;
  }
  void Skip(size_t n) {
    if (Need(n)) at_ += n;
  }
  void AlignDword() { at_ = (at_ + 3) & ~size_t{3}; }

 private:
  bool Need(size_t n) {
    if (!ok_ || at_ > size_ || size_ - at_ < n) ok_ = false;
    return ok_;
  }

  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace oxu::win
