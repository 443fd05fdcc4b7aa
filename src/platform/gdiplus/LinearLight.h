// Blending in linear light: colour bytes are sRGB encoded, so a translucent colour blended by
// its byte values comes out darker than the light it stands for. The high-quality compositing
// modes decode both colours, blend the light and encode the result again.
#pragma once

#include <cstdint>

namespace oxu::gdiplus {

// Composes `count` pixels of a drawn layer (premultiplied ARGB32) over opaque pixels
// (0x00RRGGBB) in linear light.
void ComposeInLinearLight(const uint32_t* layer, uint32_t* pixels, int count);

}  // namespace oxu::gdiplus
