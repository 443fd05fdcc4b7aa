// The markup manager's measure categories: found across the open markup documents, one of them
// current for the measurements drawn next, created and changed in the category dialog, deleted
// from the edit markup, and followed when the user selects a single measurement.
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "ui/markup/ZODMarkupManager.h"
#include "view/IRedlineableController.h"

namespace OXU {

namespace {

constexpr int kRefreshAll = 1;

}  // namespace

std::vector<const CMeasureCategoryRecord*> ZODMarkupManager::GetMeasureCategories() const {
  std::vector<const CMeasureCategoryRecord*> categories;
  auto add = [&categories](const ZODRedlineDocument* document) {
    if (document == nullptr) return;
    for (const CMeasureCategoryRecord* category : document->GetOwnMeasureCategories().CollectLive())
      categories.push_back(category);
  };
  add(editMarkup_.get());
  for (const auto& review : reviewDocuments_) add(review.get());
  return categories;
}

CMeasureCategoryRecord* ZODMarkupManager::FindMeasureCategory(const DLString& guid) const {
  GUID wanted{};
  if (guid.GetLength() == 0 || !guid.ToGuid(wanted)) return nullptr;
  auto find = [&wanted](const ZODRedlineDocument* document) -> CMeasureCategoryRecord* {
    if (document == nullptr) return nullptr;
    CMeasureCategoryRecord* category = document->GetOwnMeasureCategories().Find(wanted);
    return category != nullptr && !category->IsDeleted() ? category : nullptr;
  };
  if (CMeasureCategoryRecord* category = find(editMarkup_.get())) return category;
  for (const auto& review : reviewDocuments_)
    if (CMeasureCategoryRecord* category = find(review.get())) return category;
  return nullptr;
}

void ZODMarkupManager::SetCurrentMeasureCategory(const DLString& guid, int refresh) {
  IRedlineableController* controller = owner_->GetMarkupController();
  if (controller == nullptr) return;
  const CMeasureCategoryRecord* category = FindMeasureCategory(guid);
  if (category == nullptr) return;
  // Kept as the category's own digits: another spelling of the current GUID changes nothing.
  const DLString digits = System::GuidToHexString(category->GetGuid());
  if (digits.EqualsNoCase(currentCategory_)) return;
  currentCategory_ = digits;
  // The measurement tools draw in, and bind to, the category of the markup defaults.
  controller->SetCategoryGuid(digits, false);
  owner_->RefreshPanels(refresh);
}

bool ZODMarkupManager::MeasureCategoryNameExists(const DLString& name, const DLString& guid) const {
  if (!editMarkup_) return false;
  GUID own{};
  const DLString ownDigits = guid.ToGuid(own) ? System::GuidToHexString(own) : DLString();
  for (const CMeasureCategoryRecord* category : editMarkup_->GetOwnMeasureCategories().CollectLive()) {
    if (category->GetName().EqualsNoCase(name) && !System::GuidToHexString(category->GetGuid()).EqualsNoCase(ownDigits))
      return true;
  }
  return false;
}

DLString ZODMarkupManager::CreateMeasureCategory() {
  if (!editMarkup_) return DLString();
  if (IRedlineableController* controller = owner_->GetMarkupController()) controller->ClearSelection(true);
  // The dialog offers what the current category has, else what new measurements take.
  const CMeasureCategoryRecord* current = GetCurrentMeasureCategory();
  MeasureCategoryValues values = current != nullptr ? current->GetValues() : takeoffDefaults_;
  values.name.Empty();
  values.editable = true;
  if (!owner_->AskMeasureCategory(DialogParent(), values, DLString())) return DLString();
  // The dialog's modal loop may have closed the edit markup.
  if (!editMarkup_) return DLString();
  const GUID created = editMarkup_->GetOwnMeasureCategories().Create(values);
  if (editMarkup_->GetOwnMeasureCategories().Find(created) == nullptr) return DLString();
  const DLString guid = System::GuidToHexString(created);
  SetCurrentMeasureCategory(guid, kRefreshAll);
  ApplyCurrentCategoryToDefaults();
  takeoffModified_ = true;
  return guid;
}

bool ZODMarkupManager::EditMeasureCategory(const DLString& guid) {
  GUID wanted{};
  if (!editMarkup_ || !guid.ToGuid(wanted)) return false;
  const CMeasureCategoryRecord* category = editMarkup_->GetOwnMeasureCategories().Find(wanted);
  if (category == nullptr || category->IsDeleted()) return false;
  MeasureCategoryValues values = category->GetValues();
  const int32_t kind = values.Type();
  if (!owner_->AskMeasureCategory(DialogParent(), values, System::GuidToHexString(wanted))) return false;
  // The dialog's modal loop may have closed the edit markup or undone the category.
  category = editMarkup_ ? editMarkup_->GetOwnMeasureCategories().Find(wanted) : nullptr;
  if (category == nullptr || category->IsDeleted()) return false;
  // Its measurements were made for what it measures.
  values.units.values[0] = kind;
  values.editable = category->IsEditable();
  auto* edit = dynamic_cast<EditMeasureCategoryEvent*>(
      editMarkup_->AddUndoEvent(kRedlineEventEditMeasureCategory, 0, nullptr, false));
  if (edit == nullptr || !edit->SetValues(wanted, values)) return false;
  edit->Redo(true);
  editMarkup_->SetModified();
  RecomputeMeasurements();
  owner_->RefreshPanels(kRefreshAll);
  ApplyCurrentCategoryToDefaults();
  takeoffModified_ = true;
  return true;
}

bool ZODMarkupManager::DeleteMeasureCategory(const DLString& guid) {
  const CMeasureCategoryRecord* category = editMarkup_ ? FindMeasureCategory(guid) : nullptr;
  // Only the edit markup's own categories are the user's to delete.
  if (category == nullptr || category->GetOwner() != &editMarkup_->GetOwnMeasureCategories()) return false;
  if (!editMarkup_->GetOwnMeasureCategories().Delete(category->GetGuid())) return false;
  editMarkup_->SetModified();
  if (System::GuidToHexString(category->GetGuid()).EqualsNoCase(currentCategory_)) {
    currentCategory_ = DLString();
    if (IRedlineableController* controller = owner_->GetMarkupController()) controller->SetCategoryGuid(DLString(), false);
    owner_->RefreshPanels(kRefreshAll);
  }
  takeoffModified_ = true;
  return true;
}

void ZODMarkupManager::RecomputeMeasurements() {
  for (const CMeasureCategoryRecord* category : GetMeasureCategories()) {
    for (CRedlineElement* markup : category->GetElements()) {
      markup->RecomputeLength();
      if (markup->IsArea()) markup->RecomputeArea();
    }
  }
  owner_->UpdateControlVisibility();
}

void ZODMarkupManager::ApplyCurrentCategoryToDefaults() {
  const CMeasureCategoryRecord* current = GetCurrentMeasureCategory();
  if (current == nullptr) return;
  takeoffDefaults_.color = current->GetColor();
  takeoffDefaults_.units = current->GetUnitSettings();
}

void ZODMarkupManager::OnMarkupChanged() {
  const CRedlineElement* sole = GetSoleMarkup();
  if (sole != nullptr && sole->GetMeasureCategoryGuid().GetLength() > 0)
    SetCurrentMeasureCategory(sole->GetMeasureCategoryGuid(), kRefreshAll);
}

}  // namespace OXU
