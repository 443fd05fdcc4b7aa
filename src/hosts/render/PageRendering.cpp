/*
 * Turns one page into pixels. The raster's size is worked out first, so a refused size leaves the
 * target as it was. A view state then maps the page's extents onto the raster, and one of three
 * renderers draws the page, the overlay and the banners, in that order, between BeginDraw and
 * EndDraw.
 */
#include "hosts/render/PageRendering.h"

#include <cmath>
#include <memory>

#include "displaylist/document/ZODPage.h"
#include "platform/kernel/clock.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/ZODBannerSet.h"
#include "render/ZODStandardQuickRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Larger rasters are refused rather than allocated.
constexpr double kLargestSide = 30000.0;

}  // namespace

bool ComputePageRasterSize(const ZODPage& page, const PageRenderSize& size, int& width, int& height) {
  const DLRect extents = page.GetExtents();
  const double pageWidth = extents.GetWidth();
  const double pageHeight = extents.GetHeight();
  // Negated comparisons also refuse a NaN width or height. The outputs stay unset on a false
  // return.
  if (!(pageWidth > 0.0) || !(pageHeight > 0.0)) return false;
  double pixelsPerUnit = 0.0;
  if (size.width > 0) {
    pixelsPerUnit = size.width / pageWidth;
  } else {
    // A scale that is unset or not positive counts as one inch per unit. A page 22 units wide at
    // scale 0.5 is 11 inches, so 96 dpi gives 48 pixels per unit and 1056 pixels.
    const double inchesPerUnit = page.IsScaleSet() && page.GetScale() > 0.0f ? page.GetScale() : 1.0;
    pixelsPerUnit = size.dpi * inchesPerUnit;
  }
  const double w = std::ceil(pageWidth * pixelsPerUnit);
  const double h = std::ceil(pageHeight * pixelsPerUnit);
  // Checked while still double, since converting an oversized or NaN value to int is undefined.
  if (!(w >= 1.0 && h >= 1.0 && w <= kLargestSide && h <= kLargestSide)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool RenderPageToRaster(ZODPage& page, const PageRenderSize& size, CColorRasterImageDC& target,
                        CColorRasterImageDC* hitMap, QuickDrawing* quick, bool smooth, const ZODBannerSet* banners,
                        const std::function<void(ZODRenderer&)>& overlay) {
  int width = 0;
  int height = 0;
  if (!ComputePageRasterSize(page, size, width, height) || !target.Create(width, height)) return false;
  target.Fill(0xFFFFFF);
  if (hitMap != nullptr && !hitMap->Create(width, height)) return false;

  const DLRect extents = page.GetExtents();
  const RECT device{0, 0, width, height};
  ZODViewState view;
  view.UpdateTransform(&extents, &device);

  std::unique_ptr<ZODStandardRenderer> renderer;
  if (quick != nullptr) {
    auto fast = std::make_unique<ZODStandardQuickRenderer>();
    fast->SetTimeBudget(quick->budgetMs, GetTickCount(), quick->lastDrawMs);
    renderer = std::move(fast);
    // The hit map was already created at the page's size above; here it is only kept from the
    // renderer, so it receives no regions.
    hitMap = nullptr;
  } else if (smooth) {
    renderer = std::make_unique<CDLGDIPlusRenderer>();
  } else {
    renderer = std::make_unique<ZODStandardRenderer>();
  }
  HDC dc = target.GetMemoryDC();
  // Text of embedded fonts draws with the document's fonts.
  renderer->Begin(dc, &target, hitMap != nullptr ? hitMap->GetMemoryDC() : nullptr, hitMap, &view, nullptr,
                  page.GetFontManager(), nullptr);
  renderer->ResumeHitMap();
  renderer->BeginDraw(dc);
  page.GetDisplayList().Render(*renderer, nullptr);
  if (overlay) overlay(*renderer);
  if (banners != nullptr) {
    const double inchesPerUnit = page.IsScaleSet() && page.GetScale() > 0.0f ? page.GetScale() : 1.0;
    // Taken back from the finished raster, so it also holds when the caller gave a width: 1700
    // pixels over 17 inches is 100.
    const float pixelsPerInch = static_cast<float>(width / (extents.GetWidth() * inchesPerUnit));
    renderer->DrawBannerSet(banners, &device, pixelsPerInch, false);
  }
  renderer->EndDraw(dc);
  if (quick != nullptr) quick->cutShort = renderer->IsQuick();
  return true;
}

}  // namespace OXU
