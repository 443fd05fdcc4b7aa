/*
 * Converts rows of packed pixels between gray, RGB and CMYK with plain arithmetic, in 8-bit and
 * 16-bit samples. Callers supply both buffers and a pixel count; no state is kept between calls,
 * and a count of zero or less writes nothing. CMYK to RGB comes in two forms: a fast one that
 * subtracts inks, and a slower one that blends measured-looking corner colours through CubeBlend.
 * Both take a width that selects sample size and byte order, and the four short functions at the
 * end fix that width so they share the signature of the other rows.
 */
#include "pdfengine/gfx/clrrow.h"

#include <algorithm>
#include <cstring>

namespace pdfengine {

void Clr_RowGrayToRgb8(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, destination += 3) destination[0] = destination[1] = destination[2] = source[i];
}

void Clr_RowGrayToRgb16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 2) {
    // Samples are copied as byte pairs, so their byte order doesn't matter here.
    for (int c = 0; c < 3; ++c, destination += 2) std::memcpy(destination, source, 2);
  }
}

void Clr_RowGrayToCmyk8(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, destination += 4) {
    destination[0] = destination[1] = destination[2] = 0;
    // Gray goes to black ink alone, inverted because ink darkens: gray 255 gives K 0, gray 0 gives
    // K 255.
    destination[3] = static_cast<uint8_t>(255 - source[i]);
  }
}

void Clr_RowGrayToCmyk16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 2, destination += 8) {
    std::memset(destination, 0, 6);
    Clr_Write16(destination + 6, 65535 - Clr_Read16(source));
  }
}

void Clr_RowRgbToGray8(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 3) {
    // The weights sum to 256, so the shift by 8 keeps white at exactly 255; changing one weight
    // means rebalancing the others.
    destination[i] = static_cast<uint8_t>((77 * source[0] + 151 * source[1] + 28 * source[2]) >> 8);
  }
}

void Clr_RowRgbToGray16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 6, destination += 2) {
    // The weights sum to 100, so the largest sum is 6553500, which fits 32 bits, and white stays
    // 65535.
    uint32_t gray = (30 * Clr_Read16(source) + 59 * Clr_Read16(source + 2) + 11 * Clr_Read16(source + 4)) / 100;
    Clr_Write16(destination, gray);
  }
}

void Clr_RowRgbToCmyk8(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 3, destination += 4) {
    for (int c = 0; c < 3; ++c) destination[c] = static_cast<uint8_t>(255 - source[c]);
    // No black is extracted: RGB 0, 0, 0 becomes 255, 255, 255, 0. With K at 0, the fast
    // conversion back restores the RGB exactly.
    destination[3] = 0;
  }
}

void Clr_RowRgbToCmyk16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 6, destination += 8) {
    for (int c = 0; c < 3; ++c) Clr_Write16(destination + 2 * c, 65535 - Clr_Read16(source + 2 * c));
    Clr_Write16(destination + 6, 0);
  }
}

void Clr_RowCmykToGray8(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 4) {
    // 65280 is 255 * 256, white before the shift. Full ink in all four channels gives -65280, or
    // -255 after the shift, hence the clamp to 0.
    int gray = (65280 - 77 * source[0] - 151 * source[1] - 28 * source[2] - 256 * source[3]) >> 8;
    destination[i] = static_cast<uint8_t>(std::max(0, gray));
  }
}

void Clr_RowCmykToGray16(const uint8_t* source, uint8_t* destination, int32_t count) {
  for (int32_t i = 0; i < count; ++i, source += 8, destination += 2) {
    // Signed 64-bit terms let heavy ink go below zero, down to -6553500, instead of wrapping, so
    // the clamp can turn it into black.
    int64_t gray = (6553500 - 30 * int64_t{Clr_Read16(source)} - 59 * int64_t{Clr_Read16(source + 2)} -
                    11 * int64_t{Clr_Read16(source + 4)} - 100 * int64_t{Clr_Read16(source + 6)}) /
                   100;
    Clr_Write16(destination, static_cast<uint32_t>(std::clamp<int64_t>(gray, 0, 65535)));
  }
}

void Clr_RowCmykToRgbFast(const uint8_t* source, uint8_t* destination, int32_t count, int width) {
  if (width == 0) {
    for (int32_t i = 0; i < count; ++i, source += 4, destination += 3) {
      // Each channel loses its own ink plus black: C 100 with K 200 gives -45, stored as 0.
      for (int c = 0; c < 3; ++c) destination[c] = static_cast<uint8_t>(std::max(0, 255 - source[c] - source[3]));
    }
    return;
  }
  // Any nonzero width means 16-bit samples, and just its sign counts: positive sets big for reads
  // and writes alike, negative clears it.
  bool big = width > 0;
  for (int32_t i = 0; i < count; ++i, source += 8, destination += 6) {
    int k = static_cast<int>(Clr_Read16(source + 6, big));
    for (int c = 0; c < 3; ++c) {
      int v = std::max(0, 65535 - static_cast<int>(Clr_Read16(source + 2 * c, big)) - k);
      Clr_Write16(destination + 2 * c, static_cast<uint32_t>(v), big);
    }
  }
}

namespace {

// RGB of the eight corners of the C, M, Y cube; corner index = C + 2 M + 4 Y.
constexpr double kCube[8][3] = {
    {255, 255, 255},  // no ink
    {0, 174, 239},    // C
    {236, 0, 140},    // M
    {46, 49, 146},    // C+M
    {255, 242, 0},    // Y
    {0, 166, 81},     // C+Y
    {237, 28, 36},    // M+Y
    {54, 54, 57},     // C+M+Y
};

// The blended channels of one pixel (c, m, y, k in [0, 1]), clamped to [0, 255].
void CubeBlend(double c, double m, double y, double k, double out[3]) {
  // Trilinear interpolation: every corner contributes in proportion to how near the ink mix lies
  // to it.
  for (int ch = 0; ch < 3; ++ch) {
    double sum = 0;
    for (int corner = 0; corner < 8; ++corner) {
      // The bits of the corner index pick ink or its complement, so the eight weights sum to 1. C
      // 0.5 alone weighs white and cyan by half each, giving 127.5, 214.5, 247.
      double w = ((corner & 1) ? c : 1 - c) * ((corner & 2) ? m : 1 - m) * ((corner & 4) ? y : 1 - y);
      sum += kCube[corner][ch] * w;
    }
    // Black scales the blend linearly towards 0, so k = 1 gives pure black whatever the other
    // inks.
    out[ch] = std::clamp((1 - k) * sum, 0.0, 255.0);
  }
}

}  // namespace

void Clr_RowCmykToRgb(const uint8_t* source, uint8_t* destination, int32_t count, int width) {
  if (width == 0) {
    const uint8_t* previous = nullptr;
    for (int32_t i = 0; i < count; ++i, source += 4, destination += 3) {
      // Runs of equal pixels reuse the RGB just written. The comparison rereads the preceding
      // source pixel after its output was stored, so the two buffers must not overlap.
      if (previous && std::memcmp(previous, source, 4) == 0) {
        std::memcpy(destination, destination - 3, 3);
      } else if (!(source[0] | source[1] | source[2] | source[3])) {
        // Same result as the blend, where the no-ink corner would have weight 1.
        destination[0] = destination[1] = destination[2] = 255;
      } else {
        double rgb[3];
        CubeBlend(source[0] / 255.0, source[1] / 255.0, source[2] / 255.0, source[3] / 255.0, rgb);
        // The cast drops the fraction, so 127.5 becomes 127.
        for (int c = 0; c < 3; ++c) destination[c] = static_cast<uint8_t>(rgb[c]);
      }
      previous = source;
    }
    return;
  }
  bool big = width > 0;
  for (int32_t i = 0; i < count; ++i, source += 8, destination += 6) {
    double rgb[3];
    CubeBlend(Clr_Read16(source, big) / 65535.0, Clr_Read16(source + 2, big) / 65535.0,
              Clr_Read16(source + 4, big) / 65535.0, Clr_Read16(source + 6, big) / 65535.0, rgb);
    for (int c = 0; c < 3; ++c) Clr_Write16(destination + 2 * c, static_cast<uint32_t>(rgb[c]) * 256, big);
  }
}

void Clr_RowCmykToRgbFast8(const uint8_t* s, uint8_t* d, int32_t n) { Clr_RowCmykToRgbFast(s, d, n, 0); }
// Width 1 selects the 16-bit path with big set; the other byte order needs a direct call with a
// negative width.
void Clr_RowCmykToRgbFast16(const uint8_t* s, uint8_t* d, int32_t n) { Clr_RowCmykToRgbFast(s, d, n, 1); }
void Clr_RowCmykToRgb8(const uint8_t* s, uint8_t* d, int32_t n) { Clr_RowCmykToRgb(s, d, n, 0); }
void Clr_RowCmykToRgb16(const uint8_t* s, uint8_t* d, int32_t n) { Clr_RowCmykToRgb(s, d, n, 1); }

}  // namespace pdfengine
