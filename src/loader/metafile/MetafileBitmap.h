// The bitmap a blit record carries: its header and colour table checked against the record,
// its pixels turned into 24-bit rows, bottom row first, cut to the record's source rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OXU::emf {

// The largest bitmap drawn: far more than a page printed at the highest resolution needs.
constexpr uint64_t kMaxBitmapPixels = 1ull << 25;

struct BitmapPlace {
  uint32_t bmiAt = 0, bmiSize = 0, bitsAt = 0, bitsSize = 0;
  uint32_t usage = 0;  // 0: the colour table holds colours; anything else is not drawn
  int32_t source[4] = {};  // x, y (from the bottom row), width, height in bitmap pixels
};

struct DecodedBitmap {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // bytes of one row, a multiple of four
  std::vector<uint8_t> pixels;  // B, G, R; the bottom row first
};

// False, with the reason, when the bitmap cannot be drawn: a header or table outside the
// record, a form other than uncompressed 1, 4, 8, 16, 24 or 32 bits, more pixels than the
// record holds, or an empty source rectangle.
bool DecodeBitmap(const uint8_t* record, uint32_t size, const BitmapPlace& place, DecodedBitmap& out,
                  std::string& problem);

}  // namespace OXU::emf
