// A group of member geometries (the outlines of document text that a tool marks), each with a
// kind and a number of points taken in order from the markup's point list.
#pragma once

#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineGeometryGroupElement : public CRedlineElement {
 public:
  CRedlineGeometryGroupElement() : CRedlineElement(kRedlineGeometryGroup, u"GeometryGroup") {}

  int GetGeometryCount() const { return static_cast<int>(kinds_.size()); }
  // 0 for an index outside the list.
  int32_t GetGeometryPointCount(int index) const;
  // -1 for an index outside the list.
  int32_t GetGeometryKind(int index) const;
  void AddGeometry(int32_t kind, int32_t pointCount);

 protected:
  std::vector<int32_t> kinds_;
  std::vector<int32_t> pointCounts_;
  bool fixed_ = false;
};

}  // namespace OXU
