#include "platform/gdi/Clip.h"

namespace oxu::gdi {

int RegionKind(const PixelSet& pixels) {
  if (pixels.IsEmpty()) return NULLREGION;
  return pixels.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CombineClip(DeviceContext& dc, const PixelSet* pixels, int mode) {
  DcState& s = dc.state;
  if (mode == RGN_COPY) {
    if (pixels) s.clip = *pixels;
    else s.clip.reset();
    return RegionKind(dc.Visible());
  }
  if (!pixels || mode < RGN_AND || mode > RGN_DIFF) return RGN_ERROR;
  // Without a clip region the whole surface is the clip.
  PixelSet current = s.clip ? *s.clip : PixelSet(RECT{0, 0, dc.SurfaceWidth(), dc.SurfaceHeight()});
  switch (mode) {
    case RGN_AND: s.clip = PixelSet::Intersect(current, *pixels); break;
    case RGN_OR: s.clip = PixelSet::Union(current, *pixels); break;
    case RGN_XOR: s.clip = PixelSet::Xor(current, *pixels); break;
    default: s.clip = PixelSet::Subtract(current, *pixels); break;
  }
  return RegionKind(dc.Visible());
}

}  // namespace oxu::gdi
