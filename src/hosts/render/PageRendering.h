// Draws a display-list page into a back buffer the size the caller asks for, as a view does:
// the page fitted into the raster, the screen renderer bound to the raster's memory device
// context, the display list rendered element by element.
#pragma once

#include "raster/RasterImageDC.h"

namespace OXU {

class ZODPage;

struct PageRenderSize {
  // Pixels per inch of the page (its units times its scale are inches); used when width is 0.
  int dpi = 96;
  // The raster's width in pixels, the height following the page's shape.
  int width = 0;
};

// The raster's pixel size for the page; false for a page without area or a size beyond what a
// raster may hold.
bool ComputePageRasterSize(const ZODPage& page, const PageRenderSize& size, int& width, int& height);

// Renders the page into a white 24-bit raster of the computed size; with a hit map (may be
// null) it also receives the hit regions of what is drawn.
bool RenderPageToRaster(ZODPage& page, const PageRenderSize& size, CColorRasterImageDC& target,
                        CColorRasterImageDC* hitMap = nullptr);

}  // namespace OXU
