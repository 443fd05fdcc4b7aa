// Blending in linear light: colour bytes are sRGB encoded, so a translucent colour blended by
// its byte values comes out darker than the light it stands for. The high-quality compositing
// modes decode both colours, blend the light and encode the result again.
#pragma once

#include <cstdint>

namespace oxu::gdiplus {

// Composes `count` pixels of a drawn layer (premultiplied ARGB32) in linear light over opaque
// pixels `pixelBytes` bytes apart, each blue, green and red first: the rows of 24- and 32-bit
// bitmaps, and cairo's opaque pixels (4). Bytes after the third are left as they are.
void ComposeInLinearLight(const uint32_t* layer, uint8_t* pixels, int pixelBytes, int count);

}  // namespace oxu::gdiplus
