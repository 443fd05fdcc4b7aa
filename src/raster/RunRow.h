// Run rows: one row of a one-bit image held as alternating run lengths, background first,
// ended by the byte 255. A run length of 0..252 is one byte; 253..65535 is 253 and 16 bits;
// larger lengths are 254 and 32 bits, both little-endian. A final background run may be left out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace OXU {

constexpr uint8_t kRunRowEnd = 255;

using RunRow = std::unique_ptr<uint8_t[]>;
using RunRowTable = std::vector<RunRow>;

void AppendRunLength(std::vector<uint8_t>& out, uint32_t length);

// The run length at `position`, which moves past it. At the end byte the position becomes 0
// and the answer is 0; a null row answers 0 and leaves the position.
uint32_t ReadRunLength(const uint8_t* row, int& position);

// Codes `width` pixels as a run row; inkAt(x) tells whether pixel x is ink.
template <class InkAt>
void EncodeRunRow(std::vector<uint8_t>& out, int width, InkAt inkAt) {
  out.clear();
  bool ink = false;
  uint32_t run = 0;
  for (int x = 0; x < width; ++x) {
    const bool pixel = inkAt(x);
    if (pixel != ink) {
      AppendRunLength(out, run);
      ink = pixel;
      run = 0;
    }
    ++run;
  }
  if (ink) AppendRunLength(out, run);
  out.push_back(kRunRowEnd);
}

// Calls inkRun(first pixel, pixel count) for each ink run of a run row, cut at `width`. A null
// row is all background.
template <class InkRun>
void ForEachInkRun(const uint8_t* row, int64_t width, InkRun inkRun) {
  if (!row) return;
  int position = 0;
  int64_t x = ReadRunLength(row, position);
  bool ink = true;
  while (position != 0 && x < width) {
    const uint32_t run = ReadRunLength(row, position);
    if (position == 0) break;
    if (ink && run > 0) inkRun(x, std::min<int64_t>(run, width - x));
    x += run;
    ink = !ink;
  }
}

// Sets `count` bits from bit `first` on (least significant bit first), never past `bytes`.
void SetBitRun(uint8_t* buffer, int64_t bytes, int64_t first, int64_t count);

// An exact-size copy of a coded row.
RunRow CopyRunRow(const std::vector<uint8_t>& coded);

}  // namespace OXU
