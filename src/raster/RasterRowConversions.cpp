/*
 * Turns packed palette indices into three-byte colours, and averages blocks of source pixels into
 * one row of a reduced colour image.
 */
#include "raster/RasterRowConversions.h"

#include <cstring>

#include "raster/ColorRasterImage.h"

namespace OXU {

uint8_t* ExpandPaletteRow(int pixelsPerByte, int width, const uint8_t* palette, int paletteCount,
                          const uint8_t* packed, uint8_t* output) {
  if (pixelsPerByte != 1 && pixelsPerByte != 2 && pixelsPerByte != 4 && pixelsPerByte != 8)
    return output;
  const int bits = 8 / pixelsPerByte;
  const int mask = (1 << bits) - 1;
  for (int x = 0; x < width; ++x) {
    // The leftmost pixel sits in the highest bits: with four pixels per byte, x = 1 gives shift 8
    // - 2 x 2 = 4.
    const int shift = 8 - bits * (x % pixelsPerByte + 1);
    int index = (packed[x / pixelsPerByte] >> shift) & mask;
    // Indices come from files: one past the palette must not read beyond it.
    if (index >= paletteCount) index = 0;
    // With an empty palette the output bytes keep their old values, yet the pointer still
    // advances.
    if (paletteCount > 0) std::memcpy(output, palette + index * 3, 3);
    output += 3;
  }
  return output;
}

void CColorRasterImage::AverageBlockRow(const uint8_t* const* rows, int rowCount, int blockWidth,
                                        size_t outputOffset) {
  if (!HasPixels() || rowCount <= 0 || blockWidth <= 0) return;
  const int bpp = m_bytesPerPixel;
  // The true source width matters when it is no multiple of the block width.
  const int sourceWidth = m_unreducedWidth > 0 ? m_unreducedWidth : m_width * blockWidth;
  uint8_t* out = m_pixels + outputOffset;
  for (int x = 0, column = 0; x < sourceWidth && column < m_width; x += blockWidth, ++column) {
    // The last block may be narrower: 10 source pixels in blocks of 4 average 4, 4 and 2, and
    // dividing by the real count keeps the edge from darkening.
    const int m = x + blockWidth <= sourceWidth ? blockWidth : sourceWidth - x;
    const int count = m * rowCount;
    for (int c = 0; c < bpp; ++c) {
      unsigned sum = 0;
      for (int r = 0; r < rowCount; ++r)
        for (int i = 0; i < m; ++i) sum += rows[r][(x + i) * bpp + c];
      out[column * bpp + c] = static_cast<uint8_t>(sum / static_cast<unsigned>(count));
    }
  }
}

}  // namespace OXU
