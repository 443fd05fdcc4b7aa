/*
 * Each table is a function-local static, filled by its lambda on the first call and then shared
 * read-only; C++ makes that first call thread-safe.
 */
#include "raster/RasterTables.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace OXU {

const BlendTableRows& BlendTable() {
  static const BlendTableRows table = [] {
    // Truncation can lose one step: value 100 at weights 128 and 127 gives 50 + 49 = 99.
    BlendTableRows t{};
    for (int i = 0; i < 256; ++i)
      for (int j = 0; j < 256; ++j)
        t[i][j] = static_cast<uint8_t>(static_cast<int>(j / 255.0f * static_cast<float>(i)));
    return t;
  }();
  return table;
}

const std::array<DiffusionShares, 4>& DiffusionTables() {
  static const std::array<DiffusionShares, 4> tables = [] {
    // Shares truncate toward zero, so they may sum to less than the error: 10 splits into 4, 1, 3
    // and 0.
    const double weights[4] = {0.4375, 0.1875, 0.3125, 0.0625};
    std::array<DiffusionShares, 4> t{};
    for (int w = 0; w < 4; ++w)
      for (int e = -255; e <= 255; ++e) t[w][e + 255] = static_cast<int32_t>(e * weights[w]);
    return t;
  }();
  return tables;
}

const std::array<int32_t, 256>& CoverageCurve() {
  static const std::array<int32_t, 256> curve = [] {
    std::array<int32_t, 256> c{};
    for (int i = 0; i < 256; ++i) {
      // The curve holds middle greys down: 128 maps to 75, while 0 and 255 stay put.
      const int v = static_cast<int>((1.0 - std::sqrt(1.0 - i / 255.0)) * 255.0);
      c[i] = std::clamp(v, 0, 255);
    }
    return c;
  }();
  return curve;
}

const std::array<uint8_t, 256>& BitCountTable() {
  static const std::array<uint8_t, 256> counts = [] {
    std::array<uint8_t, 256> c{};
    for (unsigned i = 0; i < 256; ++i) c[i] = static_cast<uint8_t>(std::popcount(i));
    return c;
  }();
  return counts;
}

}  // namespace OXU
