#include "markup/model/CMeasureCategoryRecord.h"

#include <algorithm>

#include "markup/model/CRedlineElement.h"

namespace OXU {

void CMeasureCategoryRecord::RemoveElement(CRedlineElement* element) {
  elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
}

void CMeasureCategoryRecord::AddElement(CRedlineElement* element) {
  if (std::find(elements_.begin(), elements_.end(), element) == elements_.end()) elements_.push_back(element);
}

int CMeasureCategoryRecord::CountLiveElements() const {
  return static_cast<int>(
      std::count_if(elements_.begin(), elements_.end(), [](const CRedlineElement* e) { return !e->IsDeleted(); }));
}

DLString CMeasureCategoryRecord::FormatMeasureValue(double value) const {
  DLString text;
  text.AppendReal(value);
  return text;
}

}  // namespace OXU
