// An index of the markups of every open markup document: a map by GUID and, when the manager
// has a sort order, a sorted set that gives the order in which tours walk them.
//
// The markup host keeps two: one in creation order and one in reading (position) order.
// Markups enter and leave through Add, ReplaceGuid and Remove; moving or editing a markup does
// not re-sort it: the sorted set is rebuilt from the map only after the next addition. Tours
// remember their place by the key of the markup they stand on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/wintypes.h"

namespace OXU {

class CRedlineElement;
class RedlineElementTour;
class ZODRedlineElementFilter;

// The GUID as four signed 32-bit integers, the number of markups the manager held when the
// markup came (-1 in a lookup key), and the markup (null in a lookup key).
struct RedlineElementKey {
  int32_t guid[4] = {0, 0, 0, 0};
  int32_t sequence = -1;
  CRedlineElement* element = nullptr;

  // A null GUID stands for the all-zero GUID.
  static RedlineElementKey Make(const GUID* guid, int32_t sequence, CRedlineElement* element);
  bool SameGuid(const RedlineElementKey& other) const;
};

// The order of the map: at the first of the four integers in which two GUIDs differ, the
// larger comes first; equal GUIDs are the same key.
struct RedlineGuidOrder {
  bool operator()(const RedlineElementKey& a, const RedlineElementKey& b) const;
};

class IRedlineElementComparator {
 public:
  virtual ~IRedlineElementComparator() = default;
  // Negative when a comes first, positive when b does, 0 when neither.
  virtual int Compare(const RedlineElementKey& a, const RedlineElementKey& b) const = 0;
};

// Older markups first; keys without a markup last.
class CreationOrderComparator final : public IRedlineElementComparator {
 public:
  int Compare(const RedlineElementKey& a, const RedlineElementKey& b) const override;
};

// Reading order: page by page, then markups with points before those without, then top to
// bottom by the centre of their order bounds (world y grows upwards), left to right, and by
// their top and left edges.
class PositionOrderComparator final : public IRedlineElementComparator {
 public:
  int Compare(const RedlineElementKey& a, const RedlineElementKey& b) const override;
};

// The strict order of the sorted set: the comparator, then a fixed order of markup identity,
// then the GUIDs as in the map.
struct RedlineElementSortPred {
  const IRedlineElementComparator* comparator = nullptr;
  bool operator()(const RedlineElementKey& a, const RedlineElementKey& b) const;
};

class ZODRedlineElementManager {
 public:
  enum SortOrder : int32_t { kUnsorted = 0, kCreationOrder = 1, kPositionOrder = 2 };

  ZODRedlineElementManager() = default;
  ZODRedlineElementManager(const ZODRedlineElementManager&) = delete;
  ZODRedlineElementManager& operator=(const ZODRedlineElementManager&) = delete;
  // Destroys neither markups nor tours; tours still on the manager are left walking nothing.
  virtual ~ZODRedlineElementManager();

  void SetSortOrder(int32_t order) { sortOrder_ = order; }
  int32_t GetSortOrder() const { return sortOrder_; }
  // Makes the comparator and the sorted set of the sort order and fills it; nothing while the
  // sort order is 0.
  void ApplySortOrder();

  // Nothing when the GUID is in the map already.
  void Add(const GUID* guid, CRedlineElement* element);
  // Re-keys the markup under the new GUID, keeping its sequence number; tours standing on the
  // old GUID move with it.
  void ReplaceGuid(const GUID* oldGuid, const GUID* newGuid, CRedlineElement* element);
  // Nothing when the GUID is not in the map. Tours standing on the markup are not moved.
  void Remove(const GUID* guid);

  CRedlineElement* FindByGuid(const GUID* guid) const;
  int GetCount() const { return static_cast<int>(byGuid_.size()); }
  // Markups that are not deleted.
  int CountLiveElements() const;
  int CountMatching(const ZODRedlineElementFilter* filter) const;

  // Walking in sorted order with the filter; the tour's position follows. Null when there is
  // no sorted set, it is empty, no tour is given, or no accepted markup is left.
  CRedlineElement* First(const ZODRedlineElementFilter* filter, RedlineElementTour* tour);
  CRedlineElement* Last(const ZODRedlineElementFilter* filter, RedlineElementTour* tour);
  CRedlineElement* Next(const ZODRedlineElementFilter* filter, RedlineElementTour* tour);
  CRedlineElement* Prev(const ZODRedlineElementFilter* filter, RedlineElementTour* tour);
  // The markup's position among the accepted markups in sorted order, from 0; -1 without a
  // sorted set, for a null or rejected markup, and for a markup the manager does not hold.
  int IndexOf(const ZODRedlineElementFilter* filter, const CRedlineElement* element);
  // Sorts the markups afresh: a markup moved since they were sorted is where it now lies, and a
  // walk no longer loses its way at it.
  void RebuildPositionIndex() { RebuildSorted(); }

 private:
  friend class RedlineElementTour;
  using SortedSet = std::set<RedlineElementKey, RedlineElementSortPred>;

  void RebuildSorted();
  void RebuildSortedWhenDirty();
  CRedlineElement* Step(const ZODRedlineElementFilter* filter, RedlineElementTour* tour, bool forwards);
  bool CanWalk(RedlineElementTour* tour);

  std::map<RedlineElementKey, CRedlineElement*, RedlineGuidOrder> byGuid_;
  std::unique_ptr<SortedSet> sorted_;
  std::unique_ptr<IRedlineElementComparator> comparator_;
  int32_t sortOrder_ = kUnsorted;
  bool sortedDirty_ = false;
  std::vector<RedlineElementTour*> tours_;
};

// A cursor over a manager: remembers the key of the markup it stands on and skips the markups
// its filter rejects. It lives on its user's stack and must not outlive the markups it walks.
class RedlineElementTour {
 public:
  // The filter may be null (every markup); neither it nor the manager is owned.
  RedlineElementTour(ZODRedlineElementManager* manager, const ZODRedlineElementFilter* filter);
  RedlineElementTour(const RedlineElementTour&) = delete;
  RedlineElementTour& operator=(const RedlineElementTour&) = delete;
  virtual ~RedlineElementTour();

  CRedlineElement* First() { return manager_ ? manager_->First(filter_, this) : nullptr; }
  CRedlineElement* Last() { return manager_ ? manager_->Last(filter_, this) : nullptr; }
  CRedlineElement* Next() { return manager_ ? manager_->Next(filter_, this) : nullptr; }
  CRedlineElement* Prev() { return manager_ ? manager_->Prev(filter_, this) : nullptr; }

  const RedlineElementKey& GetPosition() const { return position_; }
  const ZODRedlineElementFilter* GetFilter() const { return filter_; }

 private:
  friend class ZODRedlineElementManager;

  RedlineElementKey position_;
  const ZODRedlineElementFilter* filter_;
  ZODRedlineElementManager* manager_;
};

}  // namespace OXU
