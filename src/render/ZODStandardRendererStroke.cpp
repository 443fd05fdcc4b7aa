// Styled (dashed, dotted, cloud) lines of the screen renderer.
#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"

namespace OXU {

// Until the line strokers cut styled lines into runs, they are drawn with the state pen along
// their whole length.
void ZODStandardRenderer::StrokeStyledPolyline(HDC dc, const POINT* points, int count) {
  if (dc == nullptr || points == nullptr || count < 2) return;
  Polyline(dc, points, count);
}

}  // namespace OXU
