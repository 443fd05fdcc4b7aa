// The CCITT decoder: the first byte chooses the coding and the bit order, the next two the
// width; the rest is coded data, decoded line by line.
#include <algorithm>
#include <vector>

#include "raster/CcittDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int coding = data[0] & 0x0F;
  const bool reverseBits = (data[0] & 0x10) != 0;
  const int width = 1 + ((data[1] | data[2] << 8) & 0x3FFF);
  size_t at = 3;
  OXU::CcittDecoder decoder(coding, width, reverseBits, [&](uint8_t* buffer, size_t capacity) {
    const size_t count = std::min(capacity, size - at);
    std::copy(data + at, data + at + count, buffer);
    at += count;
    return count;
  });
  std::vector<int32_t> changes;
  for (int line = 0; line < 20000 && decoder.DecodeLine(changes) >= 0; ++line) {
  }
  return 0;
}
