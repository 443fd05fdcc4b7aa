#include "render/GDIPlusRendererFixture.h"

#include <algorithm>

#include "render/RasterPixels.h"

namespace OXU::testing {
namespace {

constexpr DLColor kWhite{255, 255, 255};

template <class Renderer>
void DrawOn(CColorRasterImageDC& out, const std::function<void(Renderer&)>& draw) {
  ASSERT_TRUE(out.Create(StandardRendererFixture::kWidth, StandardRendererFixture::kHeight));
  out.Fill(0xFFFFFF);
  const DLRect page = DLRect::FromBounds(0, 0, StandardRendererFixture::kWidth, StandardRendererFixture::kHeight);
  const RECT device{0, 0, StandardRendererFixture::kWidth, StandardRendererFixture::kHeight};
  ZODViewState view;
  view.UpdateTransform(&page, &device);
  Renderer renderer;
  HDC dc = out.GetMemoryDC();
  renderer.Begin(dc, &out, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  renderer.BeginDraw(dc);
  draw(renderer);
  renderer.EndDraw(dc);
}

bool Inked(const CRasterImage& image, int x, int y) { return PixelAt(image, x, y) != kWhite; }

}  // namespace

void GDIPlusRendererFixture::DrawWithGdi(CColorRasterImageDC& out, const std::function<void(ZODRenderer&)>& draw) {
  DrawOn<ZODStandardRenderer>(out, [&](ZODStandardRenderer& r) { draw(r); });
}

void GDIPlusRendererFixture::DrawSmooth(CColorRasterImageDC& out,
                                        const std::function<void(CDLGDIPlusRenderer&)>& draw) {
  DrawOn<CDLGDIPlusRenderer>(out, draw);
}

int GDIPlusRendererFixture::CountBlended(const CRasterImage& image, const DLColor& ink) {
  int blended = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const DLColor c = PixelAt(image, x, y);
      blended += c != kWhite && c != ink;
    }
  }
  return blended;
}

int GDIPlusRendererFixture::InkDistance(const CRasterImage& from, const CRasterImage& to, int reach) {
  int worst = 0;
  const int w = std::min(from.GetWidth(), to.GetWidth());
  const int h = std::min(from.GetHeight(), to.GetHeight());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!Inked(from, x, y)) continue;
      int nearest = reach + 1;
      for (int d = 0; d <= reach && nearest > reach; ++d) {
        for (int dy = -d; dy <= d && nearest > reach; ++dy) {
          for (int dx = -d; dx <= d; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < w && py < h && Inked(to, px, py)) {
              nearest = d;
              break;
            }
          }
        }
      }
      worst = std::max(worst, nearest);
    }
  }
  return worst;
}

}  // namespace OXU::testing
