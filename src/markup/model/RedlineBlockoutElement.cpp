#include "markup/model/RedlineBlockoutElement.h"

namespace OXU {

void CRedlineBlockoutElement::Reset() {
  peekThroughPointCount_ = 0;
  visible_ = true;
  coveredStarts_.clear();
  coveredEnds_.clear();
  CRedlineElement::Reset();
}

void CRedlineBlockoutElement::SetProperties(const CRedlineElementProperties& properties) {
  CRedlineElement::SetProperties(properties);
  properties_.LineWidth = 0.0f;
}

bool CRedlineBlockoutElement::CollectColors(RedlineColorSet& colors) const {
  colors.insert(*GetBlockoutColor());
  return false;
}

void CRedlineBlockoutElement::CollectReasons(std::map<DLString, int>& reasons) const { ++reasons[GetComment()]; }

void CRedlineBlockoutElement::CollectCoveredText(std::vector<int32_t>& starts, std::vector<int32_t>& ends) {
  starts.insert(starts.end(), coveredStarts_.begin(), coveredStarts_.end());
  ends.insert(ends.end(), coveredEnds_.begin(), coveredEnds_.end());
}

}  // namespace OXU
