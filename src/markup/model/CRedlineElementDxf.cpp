// The markup base: DXF output of point-based markups.
#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/DxfWriter.h"

namespace OXU {

// Transforms the points to world coordinates and writes them with the markup's colour index and
// linetype, as a solid for the solid draw style and otherwise as a polyline that is closed or open
// according to closed_.
void CRedlineElement::WriteDxfPoints(OXU_FILE* file, const DLString& layerName) const {
  if (pointCount_ < 1) return;
  const int color = DxfColorIndex(*GetColor());
  const char16_t* linetype = DxfLinetypeName(GetLineStyle());
  std::vector<DLPoint> world(pointCount_);
  for (int i = 0; i < pointCount_; ++i) world[i] = elementToWorld_.Get().TransformPoint(points_[i]);
  if (GetDrawStyle() == kDrawSolid) {
    DxfWriteSolid(file, layerName, color, world.data(), pointCount_, linetype);
  } else {
    DxfWritePolyline(file, layerName, color, closed_, world.data(), pointCount_, linetype);
  }
}

}  // namespace OXU
