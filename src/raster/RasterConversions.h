// Conversions between the raster kinds shared by the exporters and thumbnails.
#pragma once

#include <memory>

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

// A new empty picture of the kind that holds pixels of the depth (1, 24 or 32); null for other
// depths.
std::unique_ptr<CRasterImage> NewRasterImageOfDepth(int depth);
// A copy of a picture of depth 1, 24 or 32 of the same kind, size, depth and resolution, with
// as many pixel bytes as both buffers hold; null for other depths.
std::unique_ptr<CRasterImage> CopyOfRasterImage(const CRasterImage& image);

}  // namespace OXU
