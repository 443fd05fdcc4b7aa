// The ordered dither that chooses between two palette entries pixel by pixel.
#pragma once

#include <cstdint>

namespace OXU {

// The 16 x 16 threshold matrix, a permutation of 0 to 255 read at (x & 15) * 16 + (y & 15).
extern const uint8_t OrderedDitherMatrix[256];

// True when the pixel at (x, y) takes the farther of two entries, whose share of every aligned
// 16 x 16 block is share / 256 (all of it at 255, none at 0).
inline bool ChooseByDither(uint8_t share, int x, int y) {
  if (share == 255) return true;
  if (share == 0) return false;
  return OrderedDitherMatrix[(x & 15) * 16 + (y & 15)] < share;
}

}  // namespace OXU
