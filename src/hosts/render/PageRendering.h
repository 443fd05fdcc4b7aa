// Draws a display-list page into a back buffer the size the caller asks for, as a view does:
// the page fitted into the raster, the screen renderer bound to the raster's memory device
// context, the display list rendered element by element.
#pragma once

#include <functional>

#include "platform/wintypes.h"
#include "raster/RasterImageDC.h"

namespace OXU {

class ZODBannerSet;
class ZODPage;
class ZODRenderer;

struct PageRenderSize {
  // Pixels per inch of the page (its units times its scale are inches); used when width is 0.
  int dpi = 96;
  // The raster's width in pixels, the height following the page's shape.
  int width = 0;
};

// A quick drawing, as views make while the user pans and zooms a slow page: small elements
// skipped, text as boxes, and the rest of the page left out once the time budget is spent.
struct QuickDrawing {
  DWORD budgetMs = 0;
  // The last full drawing's duration, which decides how small an element is skipped.
  DWORD lastDrawMs = 0;
  // Out: the budget ran out before the page was drawn.
  bool cutShort = false;
};

// The raster's pixel size for the page; false for a page without area or a size beyond what a
// raster may hold.
bool ComputePageRasterSize(const ZODPage& page, const PageRenderSize& size, int& width, int& height);

// Renders the page into a white 24-bit raster of the computed size; with a hit map (may be
// null) it also receives the hit regions of what is drawn. With quick (may be null) the quick
// renderer draws instead, without a hit map; otherwise smooth chooses the anti-aliased renderer.
// Banners (may be null) are drawn over the page, along its edges; an overlay (may be empty) draws
// after the page and before the banners.
bool RenderPageToRaster(ZODPage& page, const PageRenderSize& size, CColorRasterImageDC& target,
                        CColorRasterImageDC* hitMap = nullptr, QuickDrawing* quick = nullptr, bool smooth = false,
                        const ZODBannerSet* banners = nullptr,
                        const std::function<void(ZODRenderer&)>& overlay = {});

}  // namespace OXU
