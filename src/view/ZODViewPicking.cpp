// Hit tests through the pick image: the page renderer paints every pickable element into it in
// a colour that is the element's index in its pick table, in the same pass as the page, so that
// finding what lies under the pointer costs one pixel read and at most a small search around
// paper nobody drew on.
#include <algorithm>

#include "render/HitRegion.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// How far around an unpainted pixel the search for a pick reaches.
constexpr int kPickSearchRadius = 10;

// The pixel's three bytes in memory order, the first in the high bits.
uint32_t PickValue(const CColorRasterImage& image, int x, int memoryRow) {
  const uint8_t* pixel = image.GetBits() + static_cast<size_t>(memoryRow) * image.GetStride() +
                         static_cast<size_t>(x) * image.GetBytesPerPixel();
  return static_cast<uint32_t>(pixel[0]) << 16 | static_cast<uint32_t>(pixel[1]) << 8 | pixel[2];
}

}  // namespace

uint32_t ZODView::PickColorAt(int x, int y, const CColorRasterImage& image) {
  if (!HasPixels(image) || image.GetBytesPerPixel() < 3) return kPickNothing;
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  // Rows are stored bottom up: device row y is memory row height - 1 - y.
  const int row = height - 1 - y;
  if (x < 0 || x >= width || row < 0 || row >= height) return kPickNothing;
  const uint32_t value = PickValue(image, x, row);
  if (value != kPickNothing) return value;
  // Thin lines are hard to hit: look at the nearest painted pixel around, closest rings first,
  // never past the image's edges.
  const int radius = std::min({x, kPickSearchRadius, row, width - x, y});
  for (int i = 1; i < radius; ++i) {
    const int rows[8] = {row + i, row - i, row, row, row + i, row + i, row - i, row - i};
    const int columns[8] = {x, x, x - i, x + i, x - i, x + i, x - i, x + i};
    for (int k = 0; k < 8; ++k) {
      const uint32_t near = PickValue(image, columns[k], rows[k]);
      if (near != kPickNothing) return near;
    }
  }
  return kPickNothing;
}

// A page copied from the pictures kept has its picks drawn when they are first asked for.
bool ZODView::IsReservedPick(int x, int y) const {
  const_cast<ZODView*>(this)->RefreshPicks();
  return PickColorAt(x, y, pickImage_) == kPickReserved;
}

const HitRegion* ZODView::GetElementAt(int x, int y, bool preferSecond, bool preferFirst) const {
  const_cast<ZODView*>(this)->RefreshPicks();
  const uint32_t value = PickColorAt(x, y, pickImage_);
  if (value >= kPickReserved) return nullptr;
  return screenRenderer_.GetHitRegion(static_cast<int>(value), preferSecond, preferFirst);
}

}  // namespace OXU
