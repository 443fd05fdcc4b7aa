#include "markup/model/RedlineGeometryGroupElement.h"

namespace OXU {

int32_t CRedlineGeometryGroupElement::GetGeometryPointCount(int index) const {
  return index >= 0 && index < GetGeometryCount() ? pointCounts_[index] : 0;
}

int32_t CRedlineGeometryGroupElement::GetGeometryKind(int index) const {
  return index >= 0 && index < GetGeometryCount() ? kinds_[index] : -1;
}

void CRedlineGeometryGroupElement::AddGeometry(int32_t kind, int32_t pointCount) {
  kinds_.push_back(kind);
  pointCounts_.push_back(pointCount);
}

}  // namespace OXU
