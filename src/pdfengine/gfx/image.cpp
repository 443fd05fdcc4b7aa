/*
 * Unpacks a row of samples to another depth, optionally mapping each one linearly by component.
 * Image_DecodeFactors works out the scale and offset from two decode arrays, and
 * Image_ConvertSamples applies them; a null scale selects plain conversion. Each supported pair of
 * depths has its own branch that returns, so reaching the end means the pair is not handled.
 */
#include "pdfengine/gfx/image.h"

#include <cmath>
#include <cstring>

#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

namespace {

// NaN and negatives give 0, and the upper bound is tested before the cast, which keeps the cast in
// range. Fractions are cut off: 254.9 gives 254.
int Clamp(double v, int max) {
  if (!(v > 0)) return 0;
  if (v >= max) return max;
  return static_cast<int>(v);
}

// Sample i of a packed row of small samples.
inline uint32_t SmallSample(const uint8_t* row, int64_t i, int bits) {
  // With 2-bit samples, sample 3 starts at bit 6: byte 0, shifted by 8 - 2 - 6 = 0, then masked
  // with 3. Depths 1, 2 and 4 never straddle a byte.
  const int64_t bit = i * bits;
  return row[bit >> 3] >> (8 - bits - (bit & 7)) & ((1u << bits) - 1);
}

}  // namespace

void Image_ConvertSamples(int32_t components, int32_t pixels, int32_t sourceBits, const uint8_t* source,
                          int32_t targetBits, uint8_t* target, bool codeRange, const double* scale,
                          const double* offset) {
  // Widened before multiplying, so large rows do not overflow 32 bits.
  const int64_t n = int64_t{components} * pixels;
  auto comp = [&](int64_t i) { return static_cast<int>(i % components); };
  if (sourceBits == targetBits) {
    if (scale && sourceBits == 8) {
      for (int64_t i = 0; i < n; ++i) target[i] = static_cast<uint8_t>(Clamp(source[i] * scale[comp(i)] + offset[comp(i)], 255));
    } else if (scale && sourceBits == 16) {
      for (int64_t i = 0; i < n; ++i) {
        const int v = Clamp((source[2 * i] << 8 | source[2 * i + 1]) * scale[comp(i)] + offset[comp(i)], 65535);
        target[2 * i] = static_cast<uint8_t>(v >> 8);
        target[2 * i + 1] = static_cast<uint8_t>(v);
      }
    } else if (scale && sourceBits == 1 && components == 1 && scale[0] < 0) {
      // A negative scale on single-component bits means inversion, done a whole byte at a time,
      // padding bits included.
      for (int64_t i = 0; i < (n + 7) / 8; ++i) target[i] = static_cast<uint8_t>(~source[i]);
    } else {
      // memmove permits source and target to overlap; the size rounds up to whole bytes.
      std::memmove(target, source, static_cast<size_t>((n * sourceBits + 7) / 8));
    }
    return;
  }
  if (targetBits == 8 && (sourceBits == 1 || sourceBits == 2 || sourceBits == 4)) {
    for (int64_t i = 0; i < n; ++i) {
      const uint32_t v = SmallSample(source, i, sourceBits);
      int out;
      if (sourceBits == 1 && scale) out = Clamp(offset[comp(i)] + (v ? scale[comp(i)] : 0), 255);
      else if (scale) out = Clamp(v * scale[comp(i)] + offset[comp(i)], 255);
      else if (codeRange) out = static_cast<int>(v);
      else out = static_cast<int>(v * (255 / ((1u << sourceBits) - 1)));
      target[i] = static_cast<uint8_t>(out);
    }
    return;
  }
  if (sourceBits == 8 && targetBits == 1) {
    const bool invert = scale && scale[0] < 0;
    // Bits are only OR-ed in below, so the row must start cleared.
    std::memset(target, 0, static_cast<size_t>((n + 7) / 8));
    for (int64_t i = 0; i < n; ++i) {
      // The top bit is the threshold: 127 gives 0 and 128 gives 1, swapped when inverting.
      const int bit = (source[i] >> 7) ^ (invert ? 1 : 0);
      if (bit) target[i >> 3] |= static_cast<uint8_t>(0x80 >> (i & 7));
    }
    return;
  }
  if (sourceBits == 8 && targetBits == 16) {
    for (int64_t i = 0; i < n; ++i) {
      // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 exactly.
      const int v = scale ? Clamp(source[i] * scale[comp(i)] + offset[comp(i)], 65535) : source[i] * 257;
      target[2 * i] = static_cast<uint8_t>(v >> 8);
      target[2 * i + 1] = static_cast<uint8_t>(v);
    }
    return;
  }
  if (sourceBits == 12 && (targetBits == 8 || targetBits == 16)) {
    for (int64_t i = 0; i < n; ++i) {
      const uint8_t* p = source + (i / 2) * 3;
      // Two samples share three bytes: the even one takes the first byte and the next high nibble,
      // the odd one the rest.
      const uint32_t v = i % 2 == 0 ? (uint32_t{p[0]} << 4 | p[1] >> 4) : ((uint32_t{p[1]} & 0xF) << 8 | p[2]);
      int wide;
      if (scale) {
        const int out = Clamp(v * scale[comp(i)] + offset[comp(i)], targetBits == 8 ? 255 : 65535);
        // Moved to the high byte, which is the one the 8-bit store below keeps.
        wide = targetBits == 8 ? out << 8 : out;
      } else {
        // 4095 becomes 65520 + 15 = 65535, filling the 16-bit range.
        wide = codeRange ? static_cast<int>(v) : static_cast<int>(v * 16 + v / 256);
      }
      if (targetBits == 8) {
        target[i] = static_cast<uint8_t>(wide >> 8);
      } else {
        target[2 * i] = static_cast<uint8_t>(wide >> 8);
        target[2 * i + 1] = static_cast<uint8_t>(wide);
      }
    }
    return;
  }
  if (sourceBits == 16 && targetBits == 8) {
    for (int64_t i = 0; i < n; ++i) {
      const int v = source[2 * i] << 8 | source[2 * i + 1];
      target[i] = static_cast<uint8_t>(scale ? Clamp(v * scale[comp(i)] + offset[comp(i)], 255) : v >> 8);
    }
    return;
  }
  rt_Fatal("unimplemented");
}

int Image_DecodeFactors(int32_t components, int32_t sourceBits, int32_t targetBits, bool codeRange,
                        const double* sourceDecode, const double* targetDecode, double* scale, double* offset) {
  // Returns before writing scale or offset, so the caller must not use them after this 0.
  if ((!sourceDecode && !targetDecode) ||
      (sourceDecode && targetDecode &&
       std::memcmp(sourceDecode, targetDecode, sizeof(double) * 2 * components) == 0)) {
    return 0;
  }
  const double e = std::ldexp(1.0, sourceBits) - 1;
  const double f = codeRange ? e : std::ldexp(1.0, targetBits) - 1;
  // With codeRange the default decode runs over the codes themselves, 0 to 15 for 4 bits, which
  // makes the default scale 1.
  const double d = codeRange ? e : 1;
  int needed = 0;
  for (int32_t i = 0; i < components; ++i) {
    const double a0 = sourceDecode ? sourceDecode[2 * i] : 0, a1 = sourceDecode ? sourceDecode[2 * i + 1] : d;
    const double b0 = targetDecode ? targetDecode[2 * i] : 0, b1 = targetDecode ? targetDecode[2 * i + 1] : d;
    // For 8 bits to 8, source decode 1 to 0 and default target, scale is -1 and offset 255, so v
    // becomes 255 - v.
    scale[i] = f / e * (a1 - a0) / (b1 - b0);
    offset[i] = (a0 - b0) * f / (b1 - b0);
    if (std::fabs(scale[i] - 1) > 1e-6 || std::fabs(offset[i]) > 1e-6) needed = 1;
  }
  return needed;
}

}  // namespace pdfengine
