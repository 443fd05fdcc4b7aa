#include "markup/model/RedlineEllipseElements.h"

#include "markup/model/RedlinePolylineElements.h"

namespace OXU {

bool CRedlineEllipseElement::CollectColors(RedlineColorSet& colors) const { return CollectShapeColors(*this, colors); }

}  // namespace OXU
