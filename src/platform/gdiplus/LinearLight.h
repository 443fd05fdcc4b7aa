// Blending in linear light: colour bytes are sRGB encoded, so a translucent colour blended by
// its byte values comes out darker than the light it stands for. The high-quality compositing
// modes decode both colours, blend the light and encode the result again.
#pragma once

#include <cairo.h>

namespace oxu::gdiplus {

// Composes `layer` (premultiplied, what was drawn) over `pixels` (opaque, same size) in linear
// light.
void ComposeInLinearLight(cairo_surface_t* layer, cairo_surface_t* pixels);

}  // namespace oxu::gdiplus
