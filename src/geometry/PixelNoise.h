// Device places come through the display list's single-precision matrices, which leave a few
// millionths of a pixel on places that are whole.
#pragma once

#include <cmath>

namespace OXU {

// Within a hundredth of a whole pixel a device coordinate or extent is taken as whole, so that
// such noise neither moves what is drawn to the pixel before nor widens a picture by one.
inline double WithoutPixelNoise(double pixels) {
  const double whole = std::round(pixels);
  return std::fabs(pixels - whole) < 0.01 ? whole : pixels;
}

}  // namespace OXU
