// Codec run lists: one row as alternating run lengths, background first, each a byte 0..253,
// or 254 and 16 bits (up to 32767), or 255 and 32 bits, little-endian; no end marker. Row
// decoders hand them to run storage (CMonochromeRasterImage::StoreRunRow).
#pragma once

#include <cstdint>
#include <vector>

namespace OXU {

inline void AppendCodecRun(std::vector<uint8_t>& list, uint32_t length) {
  if (length <= 253) {
    list.push_back(static_cast<uint8_t>(length));
  } else if (length <= 32767) {
    list.insert(list.end(), {254, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
  } else {
    list.insert(list.end(), {255, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)});
  }
}

}  // namespace OXU
