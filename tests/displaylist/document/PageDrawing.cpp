#include "PageDrawing.h"

#include "raster/RasterImageDC.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU::testing {

std::vector<uint8_t> DrawPage(ZODPage& page, int width, int height, const std::function<void(ZODRenderer&)>& over) {
  CColorRasterImageDC target;
  CColorRasterImageDC hitMap;
  if (!target.Create(width, height) || !hitMap.Create(width, height)) return {};
  target.Fill(0xFFFFFF);
  const DLRect extents = DLRect::FromBounds(0, 0, static_cast<float>(width), static_cast<float>(height));
  const RECT device{0, 0, width, height};
  ZODViewState view;
  view.UpdateTransform(&extents, &device);
  ZODStandardRenderer renderer;
  HDC dc = target.GetMemoryDC();
  renderer.Begin(dc, &target, hitMap.GetMemoryDC(), &hitMap, &view, nullptr, nullptr, nullptr);
  renderer.BeginDraw(dc);
  page.GetDisplayList().Render(renderer, nullptr);
  if (over) over(renderer);
  renderer.EndDraw(dc);
  const uint8_t* bits = target.GetBits();
  return std::vector<uint8_t>(bits, bits + static_cast<size_t>(target.GetStride()) * height);
}

std::string DescribeDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height) {
  if (a.size() != b.size()) return "sizes differ";
  const size_t stride = a.size() / static_cast<size_t>(height);
  int differing = 0;
  std::string first;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const size_t at = row * stride + x * 3;
      if (a[at] == b[at] && a[at + 1] == b[at + 1] && a[at + 2] == b[at + 2]) continue;
      if (differing++ == 0) first = " first at (" + std::to_string(x) + ", " + std::to_string(height - 1 - row) + ")";
    }
  return differing == 0 ? "same" : std::to_string(differing) + " pixels differ," + first;
}

}  // namespace OXU::testing
