// A markup filter: by type, by three states (selectable, deleted, visible blockout) and by
// property values. Markup lists, tours and the query-by-example feature build them.
#pragma once

#include <cstdint>
#include <set>

#include "markup/model/RedlineElementProperties.h"

namespace OXU {

class CRedlineElement;

class ZODRedlineElementFilter {
 public:
  // The state conditions.
  enum Condition : int32_t { kAnyState = 0, kStateTrue = 1, kStateFalse = 2 };

  ZODRedlineElementFilter() = default;
  virtual ~ZODRedlineElementFilter() = default;

  // A null markup is accepted. The conditions are tested in order: deleted, selectable, type,
  // visible (blockouts only: a condition rejects every other markup of the blockout type id),
  // then the masked property values.
  bool Matches(const CRedlineElement* element) const;
  // The type set becomes its union with the given set.
  void AddElementTypes(const std::set<int32_t>& types);
  void ClearElementTypes() { ElementTypes.clear(); }

  // 0: property values are not compared.
  PropertyMask PropertyConditionMask = 0;
  CRedlineElementProperties PropertyValues;
  // Empty: every type.
  std::set<int32_t> ElementTypes;
  // Conditions on IsSelectable, IsDeleted and a blockout's visible flag; the query-by-example
  // names of the three are "IsSelectable", "IsDeleted" and "IsVisible".
  int32_t SelectableCondition = kAnyState;
  int32_t DeletedCondition = kAnyState;
  int32_t VisibleCondition = kAnyState;
};

}  // namespace OXU
