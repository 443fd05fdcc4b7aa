/*
 * Runs a drawing callback on a fresh renderer of either kind, with the same size, white paper and
 * view, so that the resulting rasters can be compared.
 */
#include "render/GDIPlusRendererFixture.h"

namespace OXU::testing {
namespace {

template <class Renderer>
void DrawOn(CColorRasterImageDC& out, const std::function<void(Renderer&)>& draw) {
  // On failure ASSERT_TRUE leaves this function, so the callback doesn't run, but the calling test
  // carries on.
  ASSERT_TRUE(out.Create(StandardRendererFixture::kWidth, StandardRendererFixture::kHeight));
  out.Fill(0xFFFFFF);
  const DLRect page = DLRect::FromBounds(0, 0, StandardRendererFixture::kWidth, StandardRendererFixture::kHeight);
  const RECT device{0, 0, StandardRendererFixture::kWidth, StandardRendererFixture::kHeight};
  ZODViewState view;
  // Page and device rectangles have the same bounds, so one page unit is one pixel.
  view.UpdateTransform(&page, &device);
  Renderer renderer;
  HDC dc = out.GetMemoryDC();
  renderer.Begin(dc, &out, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
  renderer.BeginDraw(dc);
  draw(renderer);
  renderer.EndDraw(dc);
}

}  // namespace

void GDIPlusRendererFixture::DrawWithGdi(CColorRasterImageDC& out, const std::function<void(ZODRenderer&)>& draw) {
  DrawOn<ZODStandardRenderer>(out, [&](ZODStandardRenderer& r) { draw(r); });
}

void GDIPlusRendererFixture::DrawSmooth(CColorRasterImageDC& out,
                                        const std::function<void(CDLGDIPlusRenderer&)>& draw) {
  DrawOn<CDLGDIPlusRenderer>(out, draw);
}

}  // namespace OXU::testing
