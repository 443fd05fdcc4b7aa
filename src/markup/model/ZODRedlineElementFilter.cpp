/*
 * Decides whether a markup passes a filter. The conditions are tested one after another, and the
 * first that fails rejects the markup. What is left unset rejects nothing: an empty type set
 * admits every type, and a zero mask skips the property comparison.
 */
#include "markup/model/ZODRedlineElementFilter.h"

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineBlockoutElement.h"

namespace OXU {

namespace {

// A condition on a state: 1 wants it true, 2 wants it false, anything else accepts both.
bool Meets(int32_t condition, bool state) {
  if (condition == ZODRedlineElementFilter::kStateTrue) return state;
  if (condition == ZODRedlineElementFilter::kStateFalse) return !state;
  return true;
}

}  // namespace

bool ZODRedlineElementFilter::Matches(const CRedlineElement* element) const {
  if (element == nullptr) return true;
  if (!Meets(DeletedCondition, element->IsDeleted())) return false;
  if (!Meets(SelectableCondition, element->IsSelectable())) return false;
  if (!ElementTypes.empty() && ElementTypes.count(element->GetTypeId()) == 0) return false;
  if (VisibleCondition != kAnyState && element->GetTypeId() == kRedlineBlockout) {
    // The type id alone does not prove the class, so the cast is checked before the visible flag
    // is read.
    const auto* blockout = dynamic_cast<const CRedlineBlockoutElement*>(element);
    if (blockout == nullptr || !Meets(VisibleCondition, blockout->IsVisible())) return false;
  }
  if (PropertyConditionMask == 0) return true;
  const CRedlineElementProperties* properties = element->GetProperties();
  // A markup without properties passes whatever the mask asks for.
  return properties == nullptr || properties->EqualsMasked(PropertyConditionMask, PropertyValues);
}

void ZODRedlineElementFilter::AddElementTypes(const std::set<int32_t>& types) {
  ElementTypes.insert(types.begin(), types.end());
}

}  // namespace OXU
