// Draws a page the way the viewer shows it: through a view on the page's document, with no
// window, fitted to a viewport of the size asked for, with the screen banners the document and
// the settings carry.
#pragma once

#include "platform/wintypes.h"
#include "raster/RasterImageDC.h"

namespace OXU {

class ZODDocument;

struct ViewDrawing {
  int width = 0;
  int height = 0;
  // Out: where the page's extents lie in the drawing, in pixels.
  RECT pageRect{0, 0, 0, 0};
};

// Copies the view's picture of the page into `target`; false when the document cannot show the
// page or the picture cannot be made.
bool DrawPageThroughView(ZODDocument& document, int page, ViewDrawing& drawing, CColorRasterImageDC& target);

}  // namespace OXU
