/*
 * Codes and decodes the run lengths of run rows, and paints runs into packed bits. The writer and
 * the reader have to agree on the same three forms, since a row carries no other structure than
 * its lengths and the end byte.
 */
#include "raster/RunRow.h"

#include <algorithm>
#include <cstring>

namespace OXU {

void AppendRunLength(std::vector<uint8_t>& out, uint32_t length) {
  if (length <= 252) {
    out.push_back(static_cast<uint8_t>(length));
  } else if (length <= 65535) {
    // Low byte first: a length of 300 is stored as 253, 44, 1.
    out.insert(out.end(), {253, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
  } else {
    out.insert(out.end(), {254, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                           static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)});
  }
}

uint32_t ReadRunLength(const uint8_t* row, int& position) {
  if (!row) return 0;
  const uint8_t* p = row + position;
  switch (p[0]) {
    case kRunRowEnd:
      // Every real run moves the position by at least one byte, so position 0 tells the end of the
      // row from a run of length 0.
      position = 0;
      return 0;
    case 253:
      position += 3;
      return static_cast<uint32_t>(p[1] | p[2] << 8);
    case 254:
      position += 5;
      return static_cast<uint32_t>(p[1]) | static_cast<uint32_t>(p[2]) << 8 |
             static_cast<uint32_t>(p[3]) << 16 | static_cast<uint32_t>(p[4]) << 24;
    default:
      position += 1;
      return p[0];
  }
}

void SetBitRun(uint8_t* buffer, int64_t bytes, int64_t first, int64_t count) {
  if (!buffer || first < 0 || count <= 0 || first >= bytes * 8) return;
  const int64_t end = std::min(first + count, bytes * 8);
  int64_t bit = first;
  for (; bit < end && (bit & 7); ++bit) buffer[bit >> 3] |= static_cast<uint8_t>(1 << (bit & 7));
  // Bits 5 to 18 are set as 5 to 7 singly, byte 1 whole, then 16 to 18 singly. For a run inside
  // one byte this bound can lie below `bit`, and the fill is skipped.
  const int64_t wholeEnd = end & ~int64_t{7};
  if (bit < wholeEnd) {
    std::memset(buffer + (bit >> 3), 0xFF, static_cast<size_t>((wholeEnd - bit) >> 3));
    bit = wholeEnd;
  }
  for (; bit < end; ++bit) buffer[bit >> 3] |= static_cast<uint8_t>(1 << (bit & 7));
}

RunRow CopyRunRow(const std::vector<uint8_t>& coded) {
  // A failed allocation gives a null row, which the readers take for a blank one, so a caller that
  // must tell them apart tests the result.
  RunRow row(new (std::nothrow) uint8_t[coded.size()]);
  if (row) std::memcpy(row.get(), coded.data(), coded.size());
  return row;
}

}  // namespace OXU
