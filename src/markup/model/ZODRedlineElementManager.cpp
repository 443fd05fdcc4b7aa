/*
 * Indexes markups twice: a map by GUID, which is the authority, and an optional sorted set derived
 * from it. An addition only empties the set and marks it dirty; walking, IndexOf and Remove
 * rebuild it from the map when they need it. A tour remembers its place as a key and not as an
 * iterator, so it outlasts such rebuilds. Tours register with their manager, which renames their
 * positions along with a markup's GUID. ApplySortOrder must have created the set before a walk can
 * return anything.
 */
#include "markup/model/ZODRedlineElementManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

// --- Keys and orders ---

RedlineElementKey RedlineElementKey::Make(const GUID* guid, int32_t sequence, CRedlineElement* element) {
  // A null guid leaves the key's guid part at its initial value. Lookups by GUID pass -1 and a
  // null element, since those two fields play no part in the GUID order.
  RedlineElementKey key;
  if (guid != nullptr) std::memcpy(key.guid, guid, sizeof key.guid);
  key.sequence = sequence;
  key.element = element;
  return key;
}

bool RedlineElementKey::SameGuid(const RedlineElementKey& other) const {
  return std::equal(std::begin(guid), std::end(guid), std::begin(other.guid));
}

// Orders by the four parts, larger first: a first part of 5 comes before 3, and later parts count
// only on a tie. Sequence and element are ignored.
bool RedlineGuidOrder::operator()(const RedlineElementKey& a, const RedlineElementKey& b) const {
  for (int i = 0; i < 4; ++i) {
    if (a.guid[i] != b.guid[i]) return a.guid[i] > b.guid[i];
  }
  return false;
}

// Keys without a markup go last, and two of them are equal by the first test. Equal times give 0
// and are left to RedlineElementSortPred.
int CreationOrderComparator::Compare(const RedlineElementKey& a, const RedlineElementKey& b) const {
  if (a.element == b.element) return 0;
  if (a.element == nullptr) return 1;
  if (b.element == nullptr) return -1;
  const int32_t ta = a.element->GetCreationTime();
  const int32_t tb = b.element->GetCreationTime();
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

namespace {

int PageIndexOf(const CRedlineElement* element) {
  // A markup without a page gets -1 and so sorts before page 0.
  return element->GetPage() != nullptr ? element->GetPage()->GetPageIndex() : -1;
}

}  // namespace

// Reading order: by page, then from top to bottom and left to right by the centre of the bounds.
// It depends on where markups lie now, so moving one can make an already sorted set out of date;
// Remove allows for that.
int PositionOrderComparator::Compare(const RedlineElementKey& a, const RedlineElementKey& b) const {
  if (a.element == b.element) return 0;
  if (a.element == nullptr) return 1;
  if (b.element == nullptr) return -1;
  const int pageA = PageIndexOf(a.element);
  const int pageB = PageIndexOf(b.element);
  if (pageA != pageB) return pageA < pageB ? -1 : 1;
  const bool pointsA = a.element->GetPoints() != nullptr;
  const bool pointsB = b.element->GetPoints() != nullptr;
  // Markups with points come before those without, and two without are equal, as there are no
  // bounds to compare.
  if (!pointsA || !pointsB) return pointsA == pointsB ? 0 : (pointsA ? -1 : 1);
  DLRect boundsA, boundsB;
  a.element->ComputeOrderBounds(boundsA);
  b.element->ComputeOrderBounds(boundsB);
  // Bounds from y = 10 to 30 have their centre at 20 and read before bounds centred at 15, even if
  // the latter reach higher.
  const float cxA = (boundsA.minX + boundsA.maxX) * 0.5f, cyA = (boundsA.minY + boundsA.maxY) * 0.5f;
  const float cxB = (boundsB.minX + boundsB.maxX) * 0.5f, cyB = (boundsB.minY + boundsB.maxY) * 0.5f;
  // NaN differs from everything and is greater than nothing, so without this test the next
  // comparison would answer 1 for both orders of the pair.
  if (std::isnan(cyA) || std::isnan(cyB)) return 0;
  // World y grows upwards: higher on the page reads first.
  if (cyA != cyB) return cyA > cyB ? -1 : 1;
  if (cxA != cxB) return cxA < cxB ? -1 : 1;
  // With the same centre the lower top edge goes first: of two boxes 10 and 30 high, the one of
  // 10.
  if (boundsA.maxY != boundsB.maxY) return boundsA.maxY < boundsB.maxY ? -1 : 1;
  if (boundsA.minX != boundsB.minX) return boundsA.minX < boundsB.minX ? -1 : 1;
  return 0;
}

bool RedlineElementSortPred::operator()(const RedlineElementKey& a, const RedlineElementKey& b) const {
  const int order = comparator != nullptr ? comparator->Compare(a, b) : 0;
  if (order != 0) return order < 0;
  // Markups that compare equal keep the order in which they joined the manager.
  if (a.sequence != b.sequence) return a.sequence < b.sequence;
  // std::less orders unrelated pointers consistently, which the plain operator does not guarantee.
  if (a.element != nullptr && b.element != nullptr) return std::less<const CRedlineElement*>()(a.element, b.element);
  return RedlineGuidOrder()(a, b);
}

// --- Manager ---

ZODRedlineElementManager::~ZODRedlineElementManager() {
  // A tour may outlive its manager; with the pointer cleared, its destructor does not touch the
  // manager's list.
  for (RedlineElementTour* tour : tours_) tour->manager_ = nullptr;
}

void ZODRedlineElementManager::ApplySortOrder() {
  if (sortOrder_ == kUnsorted) return;
  // The set's predicate holds a raw pointer to the comparator, so the set is released first and a
  // new one is made only once the new comparator exists.
  sorted_.reset();
  comparator_.reset();
  if (sortOrder_ == kCreationOrder) comparator_ = std::make_unique<CreationOrderComparator>();
  if (sortOrder_ == kPositionOrder) comparator_ = std::make_unique<PositionOrderComparator>();
  if (comparator_ != nullptr) sorted_ = std::make_unique<SortedSet>(RedlineElementSortPred{comparator_.get()});
  RebuildSorted();
}

void ZODRedlineElementManager::RebuildSorted() {
  // Cleared even when there is no set, as there is then nothing to bring up to date.
  sortedDirty_ = false;
  if (sorted_ == nullptr) return;
  sorted_->clear();
  for (const auto& entry : byGuid_) sorted_->insert(entry.first);
}

void ZODRedlineElementManager::RebuildSortedWhenDirty() {
  if (sortedDirty_) RebuildSorted();
}

void ZODRedlineElementManager::Add(const GUID* guid, CRedlineElement* element) {
  // The sequence is the count at the time of joining, and it breaks ties between markups that
  // compare equal.
  const RedlineElementKey key = RedlineElementKey::Make(guid, GetCount(), element);
  // A GUID that is already present keeps its first markup; the second addition is ignored.
  if (byGuid_.count(key) != 0) return;
  byGuid_.emplace(key, element);
  // Every use of the sorted set after an addition rebuilds it first, so it is let go until
  // then: a job that adds many markups and never walks them holds no second index of them.
  if (sorted_ != nullptr) sorted_->clear();
  sortedDirty_ = true;
}

// The markup keeps its sequence under the new GUID, and so its place among equals. An unknown old
// GUID makes this an addition with the current count as sequence.
void ZODRedlineElementManager::ReplaceGuid(const GUID* oldGuid, const GUID* newGuid, CRedlineElement* element) {
  const auto old = byGuid_.find(RedlineElementKey::Make(oldGuid, -1, nullptr));
  const bool existed = old != byGuid_.end();
  const int32_t sequence = existed ? old->first.sequence : GetCount();
  const RedlineElementKey oldKey = RedlineElementKey::Make(oldGuid, sequence, element);
  const RedlineElementKey newKey = RedlineElementKey::Make(newGuid, sequence, element);
  // Tours standing on the markup take over the new GUID, so that a further ReplaceGuid still
  // recognises their position.
  for (RedlineElementTour* tour : tours_) {
    if (tour->position_.SameGuid(oldKey)) {
      std::memcpy(tour->position_.guid, newKey.guid, sizeof newKey.guid);
      tour->position_.sequence = sequence;
    }
  }
  if (existed) byGuid_.erase(old);
  byGuid_.emplace(newKey, element);
  // A set let go since an addition is rebuilt from the map at its next use, so it is left so:
  // renewing every markup's GUID after opening a file then sorts them once, not twice over.
  if (sorted_ != nullptr && !sortedDirty_) {
    if (existed) sorted_->erase(oldKey);
    sorted_->insert(newKey);
  }
}

void ZODRedlineElementManager::Remove(const GUID* guid) {
  const auto entry = byGuid_.find(RedlineElementKey::Make(guid, -1, nullptr));
  if (entry == byGuid_.end()) return;
  // The sorted entry goes first, because the map entry supplies its key and is gone after the
  // erase below.
  if (sorted_ != nullptr) {
    RebuildSortedWhenDirty();
    // The markup may have moved since the set was sorted, so that the set no longer finds it
    // where it lies: rebuilt from the map, it does.
    if (sorted_->erase(entry->first) != 1) {
      // The rebuild reads the map, which still contains this markup, so it is in the set again and
      // has to be erased once more.
      RebuildSorted();
      sorted_->erase(entry->first);
    }
  }
  byGuid_.erase(entry);
}

CRedlineElement* ZODRedlineElementManager::FindByGuid(const GUID* guid) const {
  const auto entry = byGuid_.find(RedlineElementKey::Make(guid, -1, nullptr));
  return entry != byGuid_.end() ? entry->second : nullptr;
}

int ZODRedlineElementManager::CountLiveElements() const {
  return static_cast<int>(std::count_if(byGuid_.begin(), byGuid_.end(),
                                        [](const auto& entry) { return !entry.second->IsDeleted(); }));
}

// A null filter counts every markup, deleted ones included.
int ZODRedlineElementManager::CountMatching(const ZODRedlineElementFilter* filter) const {
  return static_cast<int>(std::count_if(byGuid_.begin(), byGuid_.end(), [filter](const auto& entry) {
    return filter == nullptr || filter->Matches(entry.second);
  }));
}

// --- Walking ---

namespace {

bool Accepts(const ZODRedlineElementFilter* filter, const CRedlineElement* element) {
  return filter == nullptr || filter->Matches(element);
}

}  // namespace

// Run at the start of each walking call: it brings a dirty set up to date, so a step sees markups
// added since the last one. Without a sort order there is no set and no walk.
bool ZODRedlineElementManager::CanWalk(RedlineElementTour* tour) {
  if (sorted_ == nullptr || tour == nullptr) return false;
  RebuildSortedWhenDirty();
  return !sorted_->empty();
}

CRedlineElement* ZODRedlineElementManager::First(const ZODRedlineElementFilter* filter, RedlineElementTour* tour) {
  if (!CanWalk(tour)) return nullptr;
  // The position is set even if the filter rejects this markup, because Next starts from it. If
  // nothing matches, the tour stays on the first entry.
  tour->position_ = *sorted_->begin();
  if (Accepts(filter, tour->position_.element)) return tour->position_.element;
  return Next(filter, tour);
}

CRedlineElement* ZODRedlineElementManager::Last(const ZODRedlineElementFilter* filter, RedlineElementTour* tour) {
  if (!CanWalk(tour)) return nullptr;
  tour->position_ = *sorted_->rbegin();
  if (Accepts(filter, tour->position_.element)) return tour->position_.element;
  return Prev(filter, tour);
}

CRedlineElement* ZODRedlineElementManager::Next(const ZODRedlineElementFilter* filter, RedlineElementTour* tour) {
  return Step(filter, tour, true);
}

CRedlineElement* ZODRedlineElementManager::Prev(const ZODRedlineElementFilter* filter, RedlineElementTour* tour) {
  return Step(filter, tour, false);
}

// Moves to the nearest accepted neighbour. With A, B, C, D in order and a filter that accepts B
// and D, a step forwards from B passes C and returns D. The next one returns null and leaves the
// position on D, so a step backwards then returns B.
CRedlineElement* ZODRedlineElementManager::Step(const ZODRedlineElementFilter* filter, RedlineElementTour* tour,
                                                bool forwards) {
  if (!CanWalk(tour)) return nullptr;
  auto at = sorted_->find(tour->position_);
  // A position that is not in the set, such as that of a tour not yet started, yields null.
  if (at == sorted_->end()) return nullptr;
  while (true) {
    if (forwards) {
      if (++at == sorted_->end()) return nullptr;
    } else {
      // Tested before the decrement, as stepping back from begin() is undefined.
      if (at == sorted_->begin()) return nullptr;
      --at;
    }
    if (Accepts(filter, at->element)) {
      tour->position_ = *at;
      return at->element;
    }
  }
}

// The index counts accepted markups only: in the example at Step, D has index 1. A markup that the
// filter rejects has none and gives -1. The search is linear in the size of the set.
int ZODRedlineElementManager::IndexOf(const ZODRedlineElementFilter* filter, const CRedlineElement* element) {
  if (sorted_ == nullptr || element == nullptr || !Accepts(filter, element)) return -1;
  RebuildSortedWhenDirty();
  int index = 0;
  for (const RedlineElementKey& key : *sorted_) {
    if (key.element == element) return index;
    if (Accepts(filter, key.element)) ++index;
  }
  return -1;
}

// --- Tours ---

RedlineElementTour::RedlineElementTour(ZODRedlineElementManager* manager, const ZODRedlineElementFilter* filter)
    : filter_(filter), manager_(manager) {
  // Registration lets ReplaceGuid update this tour's position and lets the manager's destructor
  // detach it.
  if (manager_ != nullptr) manager_->tours_.push_back(this);
}

RedlineElementTour::~RedlineElementTour() {
  // The manager was destroyed first, and its list of tours went with it.
  if (manager_ == nullptr) return;
  auto& tours = manager_->tours_;
  tours.erase(std::remove(tours.begin(), tours.end(), this), tours.end());
}

}  // namespace OXU
