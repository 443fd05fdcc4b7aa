// Blending in linear light, checked for every translucent alpha, every layer channel value (those
// above the alpha too, which premultiplied pixels never hold) and every pixel value against the
// blend written out plainly: decode both to light, mix by the alpha, encode on 4096 steps, halves
// rounded up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gdiplus/LinearLight.h"

namespace oxu::test {
namespace {

double Decode(int value) {
  static const std::array<double, 256> light = [] {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
  }();
  return light[value];
}

uint8_t Encode(double light) {
  static const std::array<uint8_t, 4097> steps = [] {
    std::array<uint8_t, 4097> table{};
    for (int i = 0; i <= 4096; ++i) {
      const double l = static_cast<double>(i) / 4096;
      table[i] = static_cast<uint8_t>(std::lround((l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055) * 255));
    }
    return table;
  }();
  const double step = light * 4096;
  const int whole = static_cast<int>(step);
  return steps[whole + (step - whole >= 0.5)];
}

uint8_t Blended(int alpha, int premultiplied, int pixel) {
  const int straight = std::min(255, (premultiplied * 255 + alpha / 2) / alpha);
  const double opacity = alpha / 255.0;
  return Encode(Decode(straight) * opacity + Decode(pixel) * (1 - opacity));
}

TEST(LinearLight, EveryTranslucentLayerPixelOverEveryPixelBlendsAsLight) {
  // One row per alpha and layer value: the layer pixel over each of the 256 grey pixels, its
  // three channels each blended as they come.
  std::vector<uint32_t> layer(256);
  std::vector<uint8_t> pixels(256 * 3);
  int wrong = 0;
  for (int alpha = 1; alpha < 255; ++alpha) {
    for (int p = 0; p < 256; ++p) {
      std::fill(layer.begin(), layer.end(), static_cast<uint32_t>(alpha) << 24 | p << 16 | p << 8 | p);
      for (int d = 0; d < 256; ++d) std::fill_n(pixels.begin() + 3 * d, 3, static_cast<uint8_t>(d));
      gdiplus::ComposeInLinearLight(layer.data(), pixels.data(), 3, 256);
      for (int d = 0; d < 256; ++d) {
        const uint8_t expected = Blended(alpha, p, d);
        for (int c = 0; c < 3; ++c) {
          if (pixels[3 * d + c] == expected) continue;
          if (++wrong <= 5) ADD_FAILURE() << "alpha " << alpha << ", layer " << p << ", pixel " << d << ", channel " << c;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Opaque layer pixels replace, transparent ones leave the pixel, and bytes after the colour stay.
TEST(LinearLight, OpaqueReplacesTransparentKeepsAndTheFourthByteStays) {
  const uint32_t layer[] = {0xFF102030, 0x00000000, 0x80404040};
  uint8_t pixels[] = {1, 2, 3, 0xAA, 4, 5, 6, 0xBB, 255, 255, 255, 0xCC};
  gdiplus::ComposeInLinearLight(layer, pixels, 4, 3);
  const uint8_t half = Blended(0x80, 0x40, 255);
  const uint8_t expected[] = {0x30, 0x20, 0x10, 0xAA, 4, 5, 6, 0xBB, half, half, half, 0xCC};
  EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), std::begin(expected)));
}

}  // namespace
}  // namespace oxu::test
