// A page that is nothing but one raster image (a scanned page): the image, its pixel size,
// whether it is one-bit, and where it lies on the page. Such a page can be written from its
// raster instead of being drawn again.
#pragma once

#include "geometry/DLMatrix.h"

namespace OXU {

class CRasterImage;
class ZODPage;

struct PageRaster {
  CRasterImage* image = nullptr;  // the page's own, not owned
  int width = 0;
  int height = 0;
  bool oneBit = false;
  DLMatrix placement;  // image pixels to page units
  int resolution = 0;  // pixels per inch across the page
};

// True when the page's only content is one raster image that covers the page upright and
// unmirrored, its placed size within 1 % of the page's (the sides swapped for a page turned a
// quarter).
bool CapturePageRaster(ZODPage& page, bool quarterTurned, PageRaster& out);

}  // namespace OXU
