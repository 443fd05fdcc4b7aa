// sRGB decoding and encoding tables and the linear-light blend of a drawn layer.
#include "platform/gdiplus/LinearLight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace oxu::gdiplus {
namespace {

constexpr int kSteps = 4096;

struct Tables {
  std::array<double, 256> decode;
  std::array<uint8_t, kSteps + 1> encode;
  // [alpha]: the layer's share of the light, and the pixel's.
  std::array<double, 256> opacity, transparency;
  // [alpha][premultiplied channel]: the straight channel, rounded.
  std::array<std::array<uint8_t, 256>, 256> straight;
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
    for (uint32_t alpha = 1; alpha < 256; ++alpha)
      for (uint32_t p = 0; p < 256; ++p) straight[alpha][p] = static_cast<uint8_t>(std::min<uint32_t>(255, (p * 255 + alpha / 2) / alpha));
  }
};

const Tables& Table() {
  static const Tables tables;
  return tables;
}

// std::lround for the non-negative values here, without the library call: the fraction is exact.
int RoundHalfUp(double v) {
  int whole = static_cast<int>(v);
  return whole + (v - whole >= 0.5);
}

// One translucent pixel: the layer's straight colour and the pixel's, blended as light, the
// three channels written out so that their work overlaps.
uint32_t BlendLight(const Tables& t, uint32_t s, uint32_t destination) {
  uint32_t alpha = s >> 24;
  const double a = t.opacity[alpha], rest = t.transparency[alpha];
  const uint8_t* straight = t.straight[alpha].data();
  const auto channel = [&](int shift) {
    double light = t.decode[straight[(s >> shift) & 0xFF]] * a + t.decode[(destination >> shift) & 0xFF] * rest;
    return static_cast<uint32_t>(t.encode[RoundHalfUp(light * kSteps)]) << shift;
  };
  return channel(0) | channel(8) | channel(16);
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
