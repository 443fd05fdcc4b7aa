/*
 * Keeps the category records in a map under their own GUIDs and moves every change through one of
 * two routes. User changes hang an event on the owner document and run its Redo, whose work lands
 * in CreateCategory, SetValues or SetDeleted. Reading, merging and taking over work on the map
 * directly, without an undo event. Markups hold plain pointers to their category, so a record with
 * markups is freed only after they have been unbound or moved to another record. A record's GUID
 * and its map key must change together, or Find misses it.
 */
#include "markup/model/CMeasureCategoryList.h"

#include <cstring>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/WarningList.h"
#include "foundation/XMLElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/ZODMarkupBudget.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "platform/kernel/guid.h"

namespace OXU {

namespace {

constexpr int kNoticeMeasureCategoriesChanged = 38;
// The warning of a markup file part of which cannot be read as it stands.
constexpr int kWarningBadDocument = 12;

void Warn(const char16_t* what, const DLString& fileName) {
  DLString message;
  message.Format(u"%s: %s", what, fileName.GetData());
  GetWarningList().AddWarning(kWarningBadDocument, message);
}

// Length, metres, metric, halves, one decimal.
MeasureUnitSettings DefaultUnits() { return MeasureUnitSettings::Of(0, 2, 2, 1, 1); }

}  // namespace

// The bytes are copied into signed integers, so a first word of 0xFFFFFFFF reads as -1 and sorts
// before 0. Equal GUIDs must give false, as std::map requires of its ordering. Another order here
// would change the order in which WriteXml writes the categories and which of two duplicates
// counts as the earlier.
bool MeasureCategoryGuidOrder::operator()(const GUID& a, const GUID& b) const {
  int32_t x[4], y[4];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  for (int i = 0; i < 4; ++i)
    if (x[i] != y[i]) return x[i] < y[i];
  return false;
}

GUID CMeasureCategoryList::Create(const MeasureCategoryValues& values) {
  if (owner_ == nullptr) return GUID{};
  auto* event = dynamic_cast<CreateMeasureCategoryEvent*>(
      owner_->AddUndoEvent(kRedlineEventCreateMeasureCategory, 0, nullptr, false));
  if (event == nullptr) return GUID{};
  event->values = values;
  // Redo does the first run as well, so doing and redoing share one path. The GUID is known only
  // afterwards, because the event may end up with an existing equivalent category instead of a new
  // one.
  event->Redo(true);
  const GUID guid = event->GetCategoryGuid();
  if (CMeasureCategoryRecord* category = Find(guid)) {
    CRedlineElement_CreateMeasureCategory_LogEvent logged(&guid, category->GetValues());
  }
  return guid;
}

bool CMeasureCategoryList::Delete(const GUID& guid) {
  if (owner_ == nullptr || Find(guid) == nullptr) return false;
  auto* event = dynamic_cast<DeleteMeasureCategoryEvent*>(
      owner_->AddUndoEvent(kRedlineEventDeleteMeasureCategory, 0, nullptr, false));
  if (event == nullptr) return false;
  event->category = guid;
  event->Redo(true);
  // The record stays in the map with its flag set, so it is looked up again and the flag read to
  // learn whether the event took effect.
  const CMeasureCategoryRecord* category = Find(guid);
  return category != nullptr && category->IsDeleted();
}

void CMeasureCategoryList::MakeNamesUnique() {
  if (categories_.size() < 2 || owner_ == nullptr) return;
  // One counter serves the whole run and never goes back. Live names "Wall", "wall", "WALL" become
  // "Wall", "wall_1", "WALL_2".
  int counter = 1;
  std::vector<const CMeasureCategoryRecord*> earlier;
  // Only categories already passed are compared. With "Wall", "wall", "wall_1" the second becomes
  // "wall_1"; the third then clashes with it and becomes "wall_1_2".
  const auto taken = [&earlier](const DLString& name) {
    for (const CMeasureCategoryRecord* category : earlier)
      if (category->GetName().EqualsNoCase(name)) return true;
    return false;
  };
  for (CMeasureCategoryRecord* category : CollectLive()) {
    MeasureCategoryValues values = category->GetValues();
    if (taken(values.name)) {
      DLString built;
      do {
        built.Format(u"%s_%d", category->GetName().GetData(), counter++);
      } while (taken(built));
      values.name = built;
    }
    if (auto* edit = dynamic_cast<EditMeasureCategoryEvent*>(
            owner_->AddUndoEvent(kRedlineEventEditMeasureCategory, 0, nullptr, false));
        edit != nullptr && edit->SetValues(category->GetGuid(), values)) {
      edit->Redo(true);
    }
    // Added after its edit has run, so later categories are compared with the new name and not the
    // old one.
    earlier.push_back(category);
  }
}

GUID CMeasureCategoryList::CreateCategory(const MeasureCategoryValues& values) {
  CMeasureCategoryRecord candidate(GUID{}, values.name, values.color, values.units);
  // The flag has to be set before the comparison, because IsEquivalent also compares editability.
  // The candidate's zero GUID plays no part in it.
  candidate.SetEditable(values.editable);
  for (const auto& [guid, category] : categories_)
    if (!category->IsDeleted() && category->IsEquivalent(candidate)) return guid;
  GUID guid{};
  // Deleted categories are still in the map and count as taken, so a new category can't displace
  // one that an undo may need.
  do {
    CoCreateGuid(&guid);
  } while (categories_.count(guid) != 0);
  auto category = std::make_unique<CMeasureCategoryRecord>(guid, values.name, values.color, values.units);
  category->SetEditable(values.editable);
  Insert(std::move(category));
  NotifyChanged();
  return guid;
}

bool CMeasureCategoryList::GetValues(const GUID& guid, MeasureCategoryValues& out) const {
  const CMeasureCategoryRecord* category = Find(guid);
  if (category == nullptr) return false;
  out = category->GetValues();
  return true;
}

void CMeasureCategoryList::SetValues(const GUID& guid, const MeasureCategoryValues& values) {
  if (CMeasureCategoryRecord* category = Find(guid)) category->SetValues(values);
}

void CMeasureCategoryList::SetDeleted(const GUID& guid, bool deleted, bool quiet) {
  if (CMeasureCategoryRecord* category = Find(guid)) category->SetDeleted(deleted, quiet);
}

void CMeasureCategoryList::NotifyChanged() {
  // Without an owner document or a host the notice is dropped silently.
  if (CDLUICallback* host = owner_ != nullptr ? owner_->GetUICallback() : nullptr)
    host->NotifyEvent(kNoticeMeasureCategoriesChanged, 0);
}

CMeasureCategoryRecord* CMeasureCategoryList::Find(const GUID& guid) const {
  const auto found = categories_.find(guid);
  return found != categories_.end() ? found->second.get() : nullptr;
}

// The argument is compared by address only and never dereferenced.
bool CMeasureCategoryList::Contains(const CMeasureCategoryRecord* category) const {
  for (const auto& entry : categories_)
    if (entry.second.get() == category) return true;
  return false;
}

std::vector<GUID> CMeasureCategoryList::CollectGuids() const {
  std::vector<GUID> guids;
  for (const auto& entry : categories_) guids.push_back(entry.first);
  return guids;
}

// The result is a snapshot of unowned pointers in map order; each stays valid until its category
// is removed from the list or the list is cleared.
std::vector<CMeasureCategoryRecord*> CMeasureCategoryList::CollectLive() const {
  std::vector<CMeasureCategoryRecord*> live;
  for (const auto& entry : categories_)
    if (!entry.second->IsDeleted()) live.push_back(entry.second.get());
  return live;
}

bool CMeasureCategoryList::Remove(const GUID& guid) {
  const auto found = categories_.find(guid);
  if (found == categories_.end()) return false;
  // Must come before the erase: it clears the category pointer of each bound markup, which would
  // otherwise point at the freed record.
  found->second->ReleaseMarkups();
  categories_.erase(found);
  return true;
}

void CMeasureCategoryList::Clear() {
  // Markups still bound forget the category, so that none points at a freed one.
  for (const auto& entry : categories_)
    for (CRedlineElement* element : entry.second->GetElements()) element->SetMeasureCategory(nullptr);
  categories_.clear();
}

void CMeasureCategoryList::RegenerateGuids() {
  // Keys of a std::map can't be changed in place, so the records move into a second map under
  // their new GUIDs. Only the owning pointers move; the records keep their addresses, and the
  // markups' pointers to them remain valid.
  Map renewed;
  for (auto& entry : categories_) {
    entry.second->RegenerateGuid();
    const GUID guid = entry.second->GetGuid();
    renewed.emplace(guid, std::move(entry.second));
  }
  categories_ = std::move(renewed);
}

void CMeasureCategoryList::TakeOver(CMeasureCategoryList& other) {
  for (auto& entry : other.categories_) {
    entry.second->SetEditable(true);
    // A GUID this list already has keeps its category, which takes the other's markups.
    if (CMeasureCategoryRecord* existing = Find(entry.first))
      entry.second->MergeInto(*existing);
    else
      Insert(std::move(entry.second));
  }
  // Clears the map itself rather than calling Clear, which would dereference the null pointers
  // left behind by the moved entries. Records that were merged instead are freed here, after
  // MergeInto has emptied their markup lists.
  other.categories_.clear();
}

void CMeasureCategoryList::MergeDuplicates() {
  if (categories_.size() < 2) return;
  std::vector<CMeasureCategoryRecord*> earlier;
  // Removal waits until the loop is over, since erasing the current entry would invalidate the
  // iteration. MergeInto empties the record it is called on; without that, the ReleaseMarkups
  // inside Remove would delete the markups just moved.
  std::vector<GUID> merged;
  for (const auto& [guid, category] : categories_) {
    for (CMeasureCategoryRecord* existing : earlier) {
      if (category->IsEquivalent(*existing)) {
        category->MergeInto(*existing);
        merged.push_back(guid);
        break;
      }
    }
    earlier.push_back(category.get());
  }
  for (const GUID& guid : merged) Remove(guid);
}

bool CMeasureCategoryList::ReadXml(const CXMLElement& element, bool editable, const DLString& fileName) {
  // The old categories go first, even when the element turns out to have no children.
  Clear();
  ZODMarkupBudget budget;
  bool valid = true;
  bool clamped = false;
  bool longName = false;
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement& child = *element.GetChild(i);
    if (child.GetKind() != XMLNodeElement) continue;
    // Charged for every element child, valid or not, before a record is made. A refusal ends the
    // reading but keeps the categories read so far.
    if (!budget.ChargeMeasureCategory()) {
      budget.WarnRefused(fileName);
      break;
    }
    // Each child starts from a fresh record, so an attribute it lacks falls back to these defaults
    // and not to a value of the previous child.
    auto category = std::make_unique<CMeasureCategoryRecord>(GUID{}, DLString(u"Default"), DLColor(0, 0, 0),
                                                             DefaultUnits());
    category->SetEditable(editable);
    // Overwritten by each child: a bad one followed by a good one gives true, the reverse gives
    // false.
    valid = category->ReadXml(child, clamped);
    // A name of 1024 characters is accepted, one of 1025 is not.
    if (valid && category->GetName().GetLength() > kMaxNameLength) {
      longName = true;
      valid = false;
    }
    if (valid && categories_.count(category->GetGuid()) == 0) Insert(std::move(category));
  }
  // The flags gather over all children, so a file gets at most one warning of each sort, however
  // many categories are affected.
  if (clamped) Warn(u"Measure category colour out of range, clamped", fileName);
  if (longName) Warn(u"Measure category name too long, category not read", fileName);
  return valid;
}

void CMeasureCategoryList::WriteXml(CXMLElement& element) const {
  element.SetName(u"MeasureCategories");
  for (const CMeasureCategoryRecord* category : CollectLive()) category->WriteXml(*element.NewChild(true));
}

// Assigning to an occupied key would free the record held there, so callers first make sure the
// GUID is not in the map. The plain pointer is taken before the move because the parameter is
// empty afterwards.
CMeasureCategoryRecord* CMeasureCategoryList::Insert(std::unique_ptr<CMeasureCategoryRecord> category) {
  category->SetOwner(this);
  const GUID guid = category->GetGuid();
  CMeasureCategoryRecord* held = category.get();
  categories_[guid] = std::move(category);
  return held;
}

}  // namespace OXU
