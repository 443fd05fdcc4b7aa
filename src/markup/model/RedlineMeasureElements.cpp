#include "markup/model/RedlineMeasureElements.h"

namespace OXU {

void CRedlineMeasurePointsElement::MovePoint(const DLPoint& world, int index) {
  CRedlineElement::MovePoint(world, index);
  InvalidateCache();
}

void CRedlineMeasureAreaElement::SetProperties(const CRedlineElementProperties& properties) {
  CRedlineElement::SetProperties(properties);
  properties_.DrawStyle = kDrawHighlight;
}

}  // namespace OXU
