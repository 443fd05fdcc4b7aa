// Bit order of one-bit rows: the system keeps the leftmost pixel in the least significant bit,
// files and codecs in the most significant bit.
#pragma once

#include <array>
#include <cstdint>

namespace OXU {

inline const std::array<uint8_t, 256>& BitReverseTable() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      int r = 0;
      for (int b = 0; b < 8; ++b) r |= ((i >> b) & 1) << (7 - b);
      t[static_cast<size_t>(i)] = static_cast<uint8_t>(r);
    }
    return t;
  }();
  return table;
}

}  // namespace OXU
