// Flips and quarter turns of colour rasters.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "raster/ColorRasterImage.h"

namespace OXU {

void CColorRasterImage::FlipVertical() {
  if (!CanTransform()) return;
  std::vector<uint8_t> spare(static_cast<size_t>(m_stride));
  for (int i = 0; i < m_height / 2; ++i) {
    uint8_t* a = Row(i);
    uint8_t* b = Row(m_height - 1 - i);
    std::memcpy(spare.data(), a, spare.size());
    std::memcpy(a, b, spare.size());
    std::memcpy(b, spare.data(), spare.size());
  }
}

void CColorRasterImage::FlipHorizontal() {
  if (!CanTransform()) return;
  const int bpp = m_bytesPerPixel;
  for (int y = 0; y < m_height; ++y) {
    uint8_t* row = Row(y);
    for (int j = 0; j < m_width / 2; ++j)
      std::swap_ranges(row + j * bpp, row + (j + 1) * bpp, row + (m_width - 1 - j) * bpp);
  }
}

// A copy turned a quarter turn; place(x, y) gives the memory position of source pixel (x, y).
template <class Place>
std::unique_ptr<CRasterImage> CColorRasterImage::CreateTurnedCopy(Place place) const {
  if (!CanTransform()) return nullptr;
  auto turned = CreateSibling(m_height, m_width);
  if (!turned) return nullptr;
  const int bpp = m_bytesPerPixel;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const auto [tx, ty] = place(x, y);
      std::memcpy(turned->Row(ty) + tx * bpp, Row(y) + x * bpp, static_cast<size_t>(bpp));
    }
  return turned;
}

// A quarter turn to the left: the picture's top-right pixel becomes the new top-left one.
std::unique_ptr<CRasterImage> CColorRasterImage::CreateRotatedCopyCounterClockwise() const {
  return CreateTurnedCopy([this](int x, int y) { return std::pair(m_height - 1 - y, x); });
}

// A quarter turn to the right: the picture's bottom-left pixel becomes the new top-left one.
std::unique_ptr<CRasterImage> CColorRasterImage::CreateRotatedCopyClockwise() const {
  return CreateTurnedCopy([this](int x, int y) { return std::pair(y, m_width - 1 - x); });
}

}  // namespace OXU
