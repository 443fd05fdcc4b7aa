// Conversions between the raster kinds shared by the exporters and thumbnails.
#pragma once

#include "platform/wintypes.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU {

// Makes `target` a one-bit copy of the source (or of `rect`, rows counted upward, clipped to
// it) by a grey threshold in percent or by ordered dithering. Target rows run bottom-up, or
// top row first; bits are least or most significant first; `inverted` clears ink bits in a
// buffer filled with ones. True when at least one pixel became ink.
bool ConvertToMonochrome(CMonochromeRasterImage& target, const CRasterImage* source, bool useRect,
                         const RECT& rect, bool msbFirst, bool dither, bool topRowFirst,
                         int thresholdPercent, bool inverted);

}  // namespace OXU
