#include "markup/model/RedlinePolylineElements.h"

namespace OXU {

bool CollectShapeColors(const CRedlineElement& element, RedlineColorSet& colors) {
  switch (element.GetDrawStyle()) {
    case kDrawHollow:
    case kDrawSolid:
      colors.insert(*element.GetColor());
      return false;
    case kDrawHighlight:
      return true;
    default:
      return false;
  }
}

bool CRedlinePolygonElement::CollectColors(RedlineColorSet& colors) const { return CollectShapeColors(*this, colors); }

}  // namespace OXU
