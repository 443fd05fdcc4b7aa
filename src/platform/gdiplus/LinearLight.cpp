// sRGB decoding and encoding tables and the linear-light blend of a drawn layer.
#include "platform/gdiplus/LinearLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <emmintrin.h>

namespace oxu::gdiplus {
namespace {

constexpr int kSteps = 4096;

struct Tables {
  std::array<double, 256> decode;
  std::array<uint8_t, kSteps + 1> encode;
  // [alpha]: the layer's share of the light, and the pixel's.
  std::array<double, 256> opacity, transparency;
  // [alpha]: 2^32 / alpha rounded down, plus one. (n * reciprocal) >> 32 is then n / alpha
  // rounded down for every n below 2^16: the excess, n * (reciprocal * alpha - 2^32) / 2^32, stays
  // below n * alpha / 2^32, under one alpha-th. The straight channels need n up to 255 * 255 + 127.
  std::array<uint64_t, 256> reciprocal;
  Tables() {
    for (int i = 0; i < 256; ++i) {
      double c = i / 255.0;
      decode[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    for (int i = 0; i <= kSteps; ++i) {
      double l = static_cast<double>(i) / kSteps;
      double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
      encode[i] = static_cast<uint8_t>(std::lround(c * 255));
    }
    for (int alpha = 0; alpha < 256; ++alpha) {
      opacity[alpha] = alpha / 255.0;
      transparency[alpha] = 1 - opacity[alpha];
    }
    reciprocal[0] = 0;
    for (uint64_t alpha = 1; alpha < 256; ++alpha) reciprocal[alpha] = (uint64_t{1} << 32) / alpha + 1;
  }
};

const Tables& Table() {
  static const Tables tables;
  return tables;
}

// The encoding steps of two lights: each light times kSteps, halves rounded up, as its whole part
// plus one where the fraction (exact) is a half or more.
__m128i Steps(__m128d light) {
  const __m128d scaled = _mm_mul_pd(light, _mm_set1_pd(kSteps));
  const __m128i whole = _mm_cvttpd_epi32(scaled);
  const __m128d fraction = _mm_sub_pd(scaled, _mm_cvtepi32_pd(whole));
  // All ones (-1) in each 32-bit half of a lane whose fraction is a half or more.
  const __m128i up = _mm_castpd_si128(_mm_cmpge_pd(fraction, _mm_set1_pd(0.5)));
  return _mm_sub_epi32(whole, _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 3, 2, 0)));
}

// One translucent pixel: the layer's straight colour and the pixel's, blended as light. Blue and
// green share one register and red has the other: each lane multiplies and adds as the scalar
// form `drawn * a + pixel * rest` does, in the same order, so the results are those doubles.
uint32_t BlendLight(const Tables& t, uint32_t s, uint32_t destination) {
  uint32_t alpha = s >> 24;
  const __m128d a = _mm_set1_pd(t.opacity[alpha]), rest = _mm_set1_pd(t.transparency[alpha]);
  // The straight channel, rounded: (channel * 255 + alpha / 2) / alpha, at most 255.
  const uint64_t reciprocal = t.reciprocal[alpha];
  const auto drawn = [&](int shift) {
    const uint64_t scaled = ((s >> shift) & 0xFF) * 255 + alpha / 2;
    return t.decode[std::min<uint64_t>(255, (scaled * reciprocal) >> 32)];
  };
  const auto under = [&](int shift) { return t.decode[(destination >> shift) & 0xFF]; };
  const __m128d blueGreen = _mm_add_pd(_mm_mul_pd(_mm_setr_pd(drawn(0), drawn(8)), a),
                                       _mm_mul_pd(_mm_setr_pd(under(0), under(8)), rest));
  const __m128d red = _mm_add_pd(_mm_mul_pd(_mm_set_sd(drawn(16)), a), _mm_mul_pd(_mm_set_sd(under(16)), rest));
  const __m128i blueGreenSteps = Steps(blueGreen);
  const uint32_t blue = t.encode[_mm_cvtsi128_si32(blueGreenSteps)];
  const uint32_t green = t.encode[_mm_cvtsi128_si32(_mm_srli_si128(blueGreenSteps, 4))];
  const uint32_t redByte = t.encode[_mm_cvtsi128_si32(Steps(red))];
  return blue | green << 8 | redByte << 16;
}

}  // namespace

void ComposeInLinearLight(const uint32_t* layer, uint8_t* pixels, int pixelBytes, int count) {
  const Tables& t = Table();
  // Translucent fills give long runs of one layer colour over one background colour.
  uint32_t lastSource = 0, lastDestination = 0, lastOut = 0;
  for (int x = 0; x < count; ++x, pixels += pixelBytes) {
    uint32_t s = layer[x], alpha = s >> 24, out = s;
    if (alpha == 0) continue;
    if (alpha != 255) {
      uint32_t d = pixels[0] | pixels[1] << 8 | pixels[2] << 16;
      if (s != lastSource || d != lastDestination) lastSource = s, lastDestination = d, lastOut = BlendLight(t, s, d);
      out = lastOut;
    }
    pixels[0] = static_cast<uint8_t>(out);
    pixels[1] = static_cast<uint8_t>(out >> 8);
    pixels[2] = static_cast<uint8_t>(out >> 16);
  }
}

}  // namespace oxu::gdiplus
