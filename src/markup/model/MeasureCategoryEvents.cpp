// The undo events of measure categories: they act on the document's category list by the
// category's GUID and touch no markup themselves (deleting a category deletes its measurement
// markups through the list). The first Redo performs the action unlogged: the list logs it.
#include <memory>

#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"

namespace OXU {

namespace {

// Null for a null document too, so a non-null list tells the callers that their document pointer
// can be used.
IMeasureCategoryList* CategoryListOf(const ZODRedlineDocument* document) {
  return document != nullptr ? document->GetMeasureCategoryList() : nullptr;
}

}  // namespace

void CreateMeasureCategoryEvent::Redo(bool /*log*/) {
  ZODRedlineDocument* document = GetDocument();
  IMeasureCategoryList* list = CategoryListOf(document);
  if (list == nullptr) return;
  // Only the first run creates the category and keeps the GUID the list hands out. Later runs
  // clear the deleted mark on that same GUID, so the category returns under its old identity
  // instead of as a second one.
  if (!created_) {
    category_ = list->CreateCategory(values);
    created_ = true;
  } else {
    CRedlineElement_Redo_LogEvent event(&category_);
    list->SetDeleted(category_, false, true);
    list->NotifyChanged();
  }
  document->SetModified();
}

void CreateMeasureCategoryEvent::Undo(bool /*log*/) {
  ZODRedlineDocument* document = GetDocument();
  IMeasureCategoryList* list = CategoryListOf(document);
  if (list == nullptr) return;
  CRedlineElement_Undo_LogEvent event(&category_);
  // Marks the category deleted and keeps its GUID, which a later Redo needs to bring it back.
  list->SetDeleted(category_, true, true);
  list->NotifyChanged();
  document->SetModified();
}

bool EditMeasureCategoryEvent::SetValues(const GUID& category, const MeasureCategoryValues& values) {
  IMeasureCategoryList* list = CategoryListOf(GetDocument());
  // The old values are read from the list here, so this must run before the first Redo. On failure
  // hasCategory_ is not set, and while it is false Redo and Undo return at once.
  if (list == nullptr || !list->GetValues(category, old_)) return false;
  category_ = category;
  hasCategory_ = true;
  new_ = values;
  return true;
}

void EditMeasureCategoryEvent::Apply(const MeasureCategoryValues& values) const {
  IMeasureCategoryList* list = CategoryListOf(GetDocument());
  if (list == nullptr) return;
  list->SetValues(category_, values);
  list->NotifyChanged();
}

void EditMeasureCategoryEvent::Redo(bool /*log*/) {
  if (!hasCategory_) return;
  // The first run applies the values without a log event; a repeat makes the same change while one
  // built on the category's GUID exists.
  if (!done_) {
    Apply(new_);
    done_ = true;
  } else {
    CRedlineElement_Redo_LogEvent event(&category_);
    Apply(new_);
  }
  if (GetDocument() != nullptr) GetDocument()->SetModified();
}

void EditMeasureCategoryEvent::Undo(bool /*log*/) {
  if (!hasCategory_) return;
  CRedlineElement_Undo_LogEvent event(&category_);
  Apply(old_);
  if (GetDocument() != nullptr) GetDocument()->SetModified();
}

void DeleteMeasureCategoryEvent::Redo(bool /*log*/) {
  ZODRedlineDocument* document = GetDocument();
  IMeasureCategoryList* list = CategoryListOf(document);
  if (list == nullptr) return;
  // Held by pointer because only a repeated Redo needs it, yet it must outlive the if and still
  // exist during SetDeleted.
  std::unique_ptr<CRedlineElement_Redo_LogEvent> event;
  if (done_) event = std::make_unique<CRedlineElement_Redo_LogEvent>(&category);
  done_ = true;
  list->SetDeleted(category, true, false);
  document->SetModified();
}

void DeleteMeasureCategoryEvent::Undo(bool /*log*/) {
  ZODRedlineDocument* document = GetDocument();
  IMeasureCategoryList* list = CategoryListOf(document);
  if (list == nullptr) return;
  CRedlineElement_Undo_LogEvent event(&category);
  list->SetDeleted(category, false, false);
  document->SetModified();
}

}  // namespace OXU
