// Density reduction of one-bit bitmaps: each 4 x 4 block becomes 2 x 2 pixels, placed where its
// ink lies, so that thin lines survive every halving.
#include <cstring>

#include "raster/MonochromeRasterImage.h"
#include "raster/RasterTables.h"

namespace OXU {
namespace {

// Target pixels of one block, as bits: A and B below (bits 0 and 1), C and D above (bits 2, 3).
constexpr int kA = 1, kB = 2, kC = 4, kD = 8;

// Which of the four target pixels become ink, from the ink counts (0 to 4) of the quadrants: A
// and B from the lower two source rows (left, right), C and D from the upper two.
int ChooseReducedPixels(int a, int b, int c, int d) {
  const int first = a + b;
  const int second = c + d;
  const int total = first + second;
  if (total == 0) return 0;
  if (total <= 4) {
    if (first > second) return a > b ? kA : kB;
    return c > d ? kC : kD;
  }
  if (total <= 8) {
    if (first > second) return kA | kB;
    if (first == second) return kA | kD;
    return kC | kD;
  }
  if (total <= 15) return first >= second ? (kA | kB | kC) : (kA | kC | kD);
  return kA | kB | kC | kD;
}

}  // namespace

void CMonochromeRasterImage::ReduceLevel(const RasterLevel& source, RasterLevel& target) const {
  const auto& bits = BitCountTable();
  const int bytesPerRow = (target.width + 7) / 8;
  for (int i = 0; i < target.height; i += 2) {
    // An odd last row is made from two source rows, read twice over.
    const bool single = i + 1 == target.height;
    const uint8_t* s0 = source.rows[2 * i];
    const uint8_t* s1 = source.rows[2 * i + 1];
    const uint8_t* s2 = single ? s0 : source.rows[2 * i + 2];
    const uint8_t* s3 = single ? s1 : source.rows[2 * i + 3];
    uint8_t* lower = target.rows[i];
    uint8_t* upper = single ? lower : target.rows[i + 1];
    std::memset(lower, 0, static_cast<size_t>(target.stride));
    std::memset(upper, 0, static_cast<size_t>(target.stride));
    for (int j = 0; j < bytesPerRow; ++j)
      for (int k = 0; k < 8; k += 2) {
        // Source columns 2 (8j + k) .. + 3 are one nibble of each source row.
        const int at = 2 * j + (k >> 2);
        const int shift = (2 * k) & 7;
        const int n0 = (s0[at] >> shift) & 0xF, n1 = (s1[at] >> shift) & 0xF;
        const int n2 = (s2[at] >> shift) & 0xF, n3 = (s3[at] >> shift) & 0xF;
        const int chosen = ChooseReducedPixels(bits[n0 & 3] + bits[n1 & 3], bits[n0 & 0xC] + bits[n1 & 0xC],
                                               bits[n2 & 3] + bits[n3 & 3], bits[n2 & 0xC] + bits[n3 & 0xC]);
        lower[j] |= static_cast<uint8_t>((chosen & (kA | kB)) << k);
        upper[j] |= static_cast<uint8_t>(((chosen >> 2) & 3) << k);
      }
  }
}

}  // namespace OXU
