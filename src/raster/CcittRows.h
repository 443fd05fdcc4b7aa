// A decoded line's changing positions as a row of packed one-bit pixels, most significant bit
// first, 1 for black: a short run is set as one word, a longer one by whole bytes and its two
// edge bytes by mask.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace OXU {

// Sets the pixels from..to-1 of a row of rowBytes bytes (to within the row's width). A run of up
// to 56 pixels with eight bytes of the row from its first one is set as one word.
inline void InkRun(uint8_t* row, size_t rowBytes, int32_t from, int32_t to) {
  if (from >= to) return;
  const int32_t first = from >> 3, last = (to - 1) >> 3;
  const int32_t shift = from & 7, length = to - from;
  if (length <= 56 && static_cast<size_t>(first) + 8 <= rowBytes) {
    const uint64_t mask = ~uint64_t{0} >> shift & ~(~uint64_t{0} >> (shift + length));
    uint64_t word;
    std::memcpy(&word, row + first, sizeof word);
    // The row's first pixel is its first byte's top bit: the mask is laid out as bytes in that order.
    word |= std::endian::native == std::endian::little ? __builtin_bswap64(mask) : mask;
    std::memcpy(row + first, &word, sizeof word);
    return;
  }
  const auto head = static_cast<uint8_t>(0xFF >> shift);
  const auto tail = static_cast<uint8_t>(0xFF << (7 - ((to - 1) & 7)));
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first] |= head;
  std::memset(row + first + 1, 0xFF, static_cast<size_t>(last - first - 1));
  row[last] |= tail;
}

// The row of `width` pixels ((width + 7) / 8 bytes) the changes describe: white up to the
// first change, then alternately black and white.
inline void InkChanges(const std::vector<int32_t>& changes, int32_t width, uint8_t* row) {
  const auto rowBytes = static_cast<size_t>((width + 7) / 8);
  std::memset(row, 0, rowBytes);
  for (size_t i = 0; i < changes.size(); i += 2) {
    const int32_t from = std::clamp(changes[i], 0, width);
    const int32_t to = i + 1 < changes.size() ? std::clamp(changes[i + 1], 0, width) : width;
    InkRun(row, rowBytes, from, to);
  }
}

}  // namespace OXU
