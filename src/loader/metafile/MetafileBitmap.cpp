/*
 * Turns the bitmap inside a metafile record into bottom-up 24-bit rows. DecodeBitmap first checks
 * header, form, size and colour table against the record, then cuts the source rectangle to the
 * picture, and only then reads pixels. The loops index without checks of their own, so they depend
 * on that order. The output is written only once the last check has passed.
 */
#include "loader/metafile/MetafileBitmap.h"

#include <algorithm>

#include "loader/metafile/MetafileRecords.h"

namespace OXU::emf {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;

// The subtraction runs only when at <= size, so it cannot wrap, and no sum of offsets is formed:
// at 90, length 20, size 100 fails because 20 > 10.
bool Within(uint32_t at, uint64_t length, uint32_t size) { return at <= size && length <= size - at; }

}  // namespace

bool DecodeBitmap(const uint8_t* record, uint32_t size, const BitmapPlace& place, DecodedBitmap& out,
                  std::string& problem) {
  if (place.usage != 0) {
    problem = "has a bitmap coloured by palette indexes: not drawn";
    return false;
  }
  if (place.bmiSize < kInfoHeaderSize || !Within(place.bmiAt, place.bmiSize, size)) {
    problem = "has a bitmap header outside its record: not drawn";
    return false;
  }
  const uint8_t* info = record + place.bmiAt;
  const uint32_t headerSize = U32At(info);
  const int32_t width = I32At(info + 4);
  const int32_t signedHeight = I32At(info + 8);
  const uint32_t bits = static_cast<uint16_t>(info[14] | (info[15] << 8));
  const uint32_t compression = U32At(info + 16);
  // INT32_MIN has no positive counterpart, so the negation of a top-down height below would
  // overflow on it.
  if (headerSize < kInfoHeaderSize || headerSize > place.bmiSize || width <= 0 || signedHeight == 0 ||
      signedHeight == INT32_MIN) {
    problem = "has a bitmap header that is not sound: not drawn";
    return false;
  }
  if (compression != kUncompressed || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    problem = "has a bitmap in a form that is not drawn";
    return false;
  }
  const bool topDown = signedHeight < 0;
  const int32_t height = topDown ? -signedHeight : signedHeight;
  // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // units, 12 bytes.
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  // The pixel limit is tested first; it keeps the product of row bytes and height from
  // overflowing.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxBitmapPixels ||
      rowBytes * static_cast<uint64_t>(height) > place.bitsSize || !Within(place.bitsAt, place.bitsSize, size)) {
    problem = "has a bitmap that claims more pixels than its record holds: not drawn";
    return false;
  }
  std::vector<uint8_t> table;  // B, G, R for each index
  if (bits <= 8) {
    const uint32_t used = U32At(info + 32);
    const uint32_t entries = used == 0 || used > (1u << bits) ? (1u << bits) : used;
    if (static_cast<uint64_t>(headerSize) + entries * 4ull > place.bmiSize) {
      problem = "has a bitmap whose colour table runs past its header: not drawn";
      return false;
    }
    // Sized for each possible index, not just the entries given, so an index past a short table
    // reads black instead of running off its end.
    table.assign(static_cast<size_t>(1u << bits) * 3, 0);
    for (uint32_t i = 0; i < entries; ++i) std::copy_n(info + headerSize + 4 * i, 3, table.begin() + 3 * i);
  }

  // Summed in 64 bits, since x plus width can exceed 32. In a picture 10 wide, x = -5 with width
  // 20 becomes 0 to 10.
  const int64_t x0 = std::clamp<int64_t>(place.source[0], 0, width);
  const int64_t y0 = std::clamp<int64_t>(place.source[1], 0, height);
  const int64_t x1 = std::clamp<int64_t>(int64_t{place.source[0]} + place.source[2], 0, width);
  const int64_t y1 = std::clamp<int64_t>(int64_t{place.source[1]} + place.source[3], 0, height);
  if (x1 <= x0 || y1 <= y0) {
    problem = "has a bitmap with an empty source rectangle: not drawn";
    return false;
  }
  out.width = static_cast<int32_t>(x1 - x0);
  out.height = static_cast<int32_t>(y1 - y0);
  out.stride = (out.width * 3 + 3) / 4 * 4;
  out.pixels.assign(static_cast<size_t>(out.stride) * out.height, 0);
  const uint8_t* pixels = record + place.bitsAt;
  for (int64_t y = y0; y < y1; ++y) {
    // Row y counts from the bottom of the picture.
    const uint8_t* row = pixels + rowBytes * static_cast<uint64_t>(topDown ? height - 1 - y : y);
    uint8_t* target = out.pixels.data() + static_cast<size_t>(y - y0) * out.stride;
    for (int64_t x = x0; x < x1; ++x, target += 3) {
      switch (bits) {
        case 1: case 4: case 8: {
          const uint64_t bit = static_cast<uint64_t>(x) * bits;
          // The leftmost pixel is in the high bits: at 4 bits, x = 2 starts at bit 8, so byte 1 is
          // shifted by 4.
          const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          std::copy_n(table.begin() + 3 * index, 3, target);
          break;
        }
        case 16: {
          const uint32_t value = row[2 * x] | (row[2 * x + 1] << 8);  // five bits each, red highest
          target[0] = static_cast<uint8_t>((value & 0x1F) * 255 / 31);
          target[1] = static_cast<uint8_t>(((value >> 5) & 0x1F) * 255 / 31);
          target[2] = static_cast<uint8_t>(((value >> 10) & 0x1F) * 255 / 31);
          break;
        }
        // A 32-bit pixel also begins with B, G, R; its fourth byte is skipped.
        default: std::copy_n(row + x * (bits / 8), 3, target); break;
      }
    }
  }
  return true;
}

}  // namespace OXU::emf
