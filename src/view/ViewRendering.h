// Draws a page the way the viewer shows it: through a view on the page's document, with no
// window, fitted to a viewport of the size asked for, with the screen banners the document and
// the settings carry.
#pragma once

#include "foundation/DLString.h"
#include "platform/wintypes.h"
#include "raster/RasterImageDC.h"

namespace OXU {

class ZODDocument;

struct ViewDrawing {
  int width = 0;
  int height = 0;
  // The magnifier tool's magnifier over the middle of the view.
  bool magnifier = false;
  // When given, the view's picture is also written here as JPEG of quality 90.
  const char16_t* jpegPath = nullptr;
  // Out: where the page's extents lie in the drawing, in pixels.
  RECT pageRect{0, 0, 0, 0};
};

// Copies the view's picture of the page into `target`; false when the document cannot show the
// page or the picture cannot be made.
bool DrawPageThroughView(ZODDocument& document, int page, ViewDrawing& drawing, CColorRasterImageDC& target);

// The page's thumbnail as a view renders it, its longer side `size` pixels; false when it cannot
// be rendered.
bool DrawThumbnailThroughView(ZODDocument& document, int page, int size, CColorRasterImageDC& target);
// The same thumbnail written as a JPEG file: how the converter and the hosts draw the thumbnails
// publishing writes.
bool WriteThumbnailThroughView(ZODDocument& document, int page, int size, const DLString& file);

}  // namespace OXU
