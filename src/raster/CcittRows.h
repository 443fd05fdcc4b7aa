// A decoded line's changing positions as a row of packed one-bit pixels, most significant bit
// first, 1 for black: whole bytes of a run are set at once, only its two edge bytes by mask.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace OXU {

// Sets the pixels from..to-1 of the row (to within the row's width).
inline void InkRun(uint8_t* row, int32_t from, int32_t to) {
  if (from >= to) return;
  const int32_t first = from >> 3, last = (to - 1) >> 3;
  const auto head = static_cast<uint8_t>(0xFF >> (from & 7));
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
  std::memset(row, 0, static_cast<size_t>((width + 7) / 8));
  for (size_t i = 0; i < changes.size(); i += 2) {
    const int32_t from = std::clamp(changes[i], 0, width);
    const int32_t to = i + 1 < changes.size() ? std::clamp(changes[i + 1], 0, width) : width;
    InkRun(row, from, to);
  }
}

}  // namespace OXU
