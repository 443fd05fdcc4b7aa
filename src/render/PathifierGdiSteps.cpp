#include "render/PathifierGdiSteps.h"

#include "platform/gdi/Gdi.h"

namespace OXU {

int RegionCombineModeOf(ClipOperation operation) {
  switch (operation) {
    case ClipOperation::And: return RGN_AND;
    case ClipOperation::Or: return RGN_OR;
    case ClipOperation::Xor: return RGN_XOR;
    case ClipOperation::Diff: return RGN_DIFF;
    default: return RGN_COPY;
  }
}

void GrowDeviceBounds(RECT* bounds, const POINT& p) {
  if (p.x < bounds->left) bounds->left = p.x;
  if (p.x > bounds->right) bounds->right = p.x;
  if (p.y < bounds->top) bounds->top = p.y;
  if (p.y > bounds->bottom) bounds->bottom = p.y;
}

}  // namespace OXU
