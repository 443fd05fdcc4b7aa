// The print dialog's preview of a page: the paper in the preview area, the printable area on it
// with the page drawn through the view at four times the preview's size and reduced with
// halftone stretching, and the page's content extent. The picture is kept with the inputs it was
// drawn from, so that a repaint with the same inputs is one copy of it.
#pragma once

#include <optional>

#include "geometry/DLPoint.h"
#include "platform/wintypes.h"
#include "raster/RasterImageDC.h"

namespace OXU {

class ZODPrinterWrapper;
class ZODView;

struct ZODPreviewRequest {
  RECT area{};  // in the target's pixels
  // Inches; the content is the page's size before scaling.
  float paperWidth = 0, paperHeight = 0;
  float printableWidth = 0, printableHeight = 0;
  float contentWidth = 0, contentHeight = 0;
  bool monochrome = false, allBlack = false, outlineHides = false;
  float minimumLineWeight = 0;
  int page = 0;
  bool noContentExtent = false;
  float scale = 1;
  float rotationDegrees = 0;
  float centreX = 0, centreY = 0;
  uint8_t red = 0, green = 0, blue = 0;  // the background around the paper
  bool notes = false, reasons = false;
  bool clip = false;
  DLPoint clipPoints[4];

  bool operator==(const ZODPreviewRequest& other) const;
};

// The picture a view keeps for the preview, with the inputs it was drawn from.
struct ZODPreviewImage {
  CColorRasterImageDC picture;
  std::optional<ZODPreviewRequest> inputs;
};

// Draws (or, with unchanged inputs, copies) the preview of the request's page to (left, top) of
// the target; nothing without a view.
void DrawPrintPreview(ZODPrinterWrapper& printer, ZODView* view, HDC target, const ZODPreviewRequest& request);

// An angle in [0, 360) degrees (within a millionth).
double NormalizeDegrees(double angle);

}  // namespace OXU
