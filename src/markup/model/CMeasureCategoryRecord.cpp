/*
 * Keeps a category's values together with two lists of unowned markup pointers: those bound to it,
 * and those its last deletion took along. The second list lets a restoration bring back just these
 * markups, leaving alone any the user had deleted before. Whatever unbinds a markup must clear it
 * from both lists, or a later restoration would reach a markup that may be gone. Changes of name,
 * colour or units reach the markups by clearing their caches.
 */
#include "markup/model/CMeasureCategoryRecord.h"

#include <algorithm>

#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IMeasureCategoryList.h"
#include "markup/model/MeasureFormatter.h"
#include "markup/model/MeasureUnits.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineXmlValues.h"
#include "platform/kernel/guid.h"

namespace OXU {

// The markup's destructor comes through here too, so both lists have to drop the pointer. An
// unknown markup changes nothing.
void CMeasureCategoryRecord::RemoveElement(CRedlineElement* element) {
  elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
  deletedWithCategory_.erase(std::remove(deletedWithCategory_.begin(), deletedWithCategory_.end(), element),
                             deletedWithCategory_.end());
}

void CMeasureCategoryRecord::AddElement(CRedlineElement* element) {
  // A markup listed twice would be counted twice in the totals.
  if (std::find(elements_.begin(), elements_.end(), element) == elements_.end()) elements_.push_back(element);
}

int CMeasureCategoryRecord::CountLiveElements() const {
  return static_cast<int>(
      std::count_if(elements_.begin(), elements_.end(), [](const CRedlineElement* e) { return !e->IsDeleted(); }));
}

DLString CMeasureCategoryRecord::FormatMeasureValue(double value) const {
  return MeasureFormatter(this).FormatMeasurement(value);
}

MeasureCategoryValues CMeasureCategoryRecord::GetValues() const {
  MeasureCategoryValues values;
  values.name = name_;
  values.color = color_;
  values.units = units_;
  values.editable = editable_;
  return values;
}

void CMeasureCategoryRecord::SetValues(const MeasureCategoryValues& values) {
  // Built before the assignments, while GetValues still returns the old values to log beside the
  // new ones.
  CRedlineElement_EditMeasureCategory_LogEvent event(&guid_, values, GetValues());
  name_ = values.name;
  color_ = values.color;
  units_ = values.units;
  for (CRedlineElement* element : elements_) element->InvalidateCache();
}

void CMeasureCategoryRecord::SetDeleted(bool deleted, bool quiet) {
  deleted_ = deleted;
  if (!quiet) {
    if (deleted) {
      CRedlineElement_DeleteMeasureCategory_LogEvent event(&guid_);
      // Starts afresh for each deletion, so the list never mixes markups of two deletions.
      deletedWithCategory_.clear();
      for (CRedlineElement* element : elements_) {
        // Markups already deleted are passed over and not recorded; with three markups, one of
        // them deleted earlier, a restoration brings back two.
        if (element->IsDeleted()) continue;
        element->Delete();
        deletedWithCategory_.push_back(element);
      }
    } else {
      CRedlineElement_UnDeleteMeasureCategory_LogEvent event(&guid_);
      for (CRedlineElement* element : deletedWithCategory_) element->UnDelete();
      deletedWithCategory_.clear();
    }
  }
  // The host hears of quiet changes as well; quiet leaves out only the logging and the work on the
  // markups.
  if (owner_ != nullptr) owner_->NotifyChanged();
}

double CMeasureCategoryRecord::GetTotalLength() const {
  double total = 0.0;
  for (CRedlineElement* element : elements_)
    if (!element->IsDeleted()) total += element->GetLength();
  return total;
}

double CMeasureCategoryRecord::GetTotalArea() const {
  double total = 0.0;
  for (CRedlineElement* element : elements_)
    if (!element->IsDeleted()) total += element->GetArea();  // negative for an inverted markup
  return total;
}

// GUID, visibility and the deleted flag are not compared. A caller that wants live categories only
// has to check that itself, as CreateCategory does.
bool CMeasureCategoryRecord::IsEquivalent(const CMeasureCategoryRecord& other) const {
  if (!name_.EqualsNoCase(other.name_) || editable_ != other.editable_ || !(color_ == other.color_)) return false;
  if (other.GetType() == Measure::kCount) return true;
  const int32_t* a = units_.values;
  const int32_t* b = other.units_.values;
  if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return false;
  if (a[2] == Measure::kArchitectural && a[3] == b[3]) return true;
  return a[4] == b[4];
}

void CMeasureCategoryRecord::MergeInto(CMeasureCategoryRecord& other) {
  // Each markup names its category twice, by GUID text and by pointer, and both must change
  // together. AddElement ignores a markup the other category already lists.
  const DLString guidText = RedlineXml::GuidText(other.guid_);
  for (CRedlineElement* element : elements_) {
    element->SetMeasureCategoryGuid(guidText);
    element->SetMeasureCategory(&other);
    other.AddElement(element);
  }
  elements_.clear();
  // The record of the last deletion is dropped and not handed over, so restoring the other
  // category does not revive these markups.
  deletedWithCategory_.clear();
}

void CMeasureCategoryRecord::ReleaseMarkups() {
  // The loop walks the list itself, so nothing called in it may add to or remove from this
  // category's list. Both lists are emptied afterwards.
  for (CRedlineElement* element : elements_) {
    element->SetMeasureCategory(nullptr);
    element->Delete();
    element->Deselect();
  }
  elements_.clear();
  deletedWithCategory_.clear();
}

// The owning list files the record under its GUID, so a call on a listed record must be followed
// by re-keying, as RegenerateGuids does.
void CMeasureCategoryRecord::RegenerateGuid() {
  CoCreateGuid(&guid_);
  const DLString guidText = RedlineXml::GuidText(guid_);
  for (CRedlineElement* element : elements_) element->SetMeasureCategoryGuid(guidText);
}

}  // namespace OXU
