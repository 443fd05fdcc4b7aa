// A Windows metafile that holds one picture: the header, the anisotropic mapping mode with its
// window, and one stretched device-independent bitmap. Rich Text readers take pictures in this
// form ("\wmetafile8"), so snapshots go out as such a metafile.
#pragma once

#include <cstdint>
#include <vector>

namespace OXU {

class CRasterImage;

// The metafile of a 24- or 32-bit image shown at width x height (its own size when 0); empty
// when the image has no pixels or a size does not fit the format's 16-bit fields.
std::vector<uint8_t> WmfFromImage(const CRasterImage& image, int32_t width, int32_t height);

}  // namespace OXU
