// The markup manager's takeoff template: a file of measure categories read into the edit
// markup, written from the categories of every open markup document, and forgotten on close.
#include "foundation/Guid.h"
#include "foundation/WarningList.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/CTakeoffCategorySet.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/WaitCursor.h"

namespace OXU {

namespace {

constexpr int kSelectTool = 1;
constexpr int kRefreshAll = 1;

}  // namespace

// A template that warns while it is read (not one, damaged, beyond the bounds) is refused as a
// whole: the open template and the edit markup stay as they were. Errors while its categories
// are made report the file too; the categories made before stay.
bool ZODMarkupManager::OpenTakeoffTemplate(const DLString& fileName) {
  if (!editMarkup_) return false;
  const size_t warningsBefore = GetWarningList().GetEntries().size();
  CTakeoffCategorySet read;
  if (!read.ReadFile(fileName)) return false;
  const auto warned = [warningsBefore] { return GetWarningList().GetEntries().size() > warningsBefore; };
  if (warned()) {
    owner_->ReportTakeoffTemplateFailure(fileName);
    return false;
  }
  takeoffTemplate_ = std::move(read);
  CMeasureCategoryList& categories = editMarkup_->GetOwnMeasureCategories();
  const size_t before = categories.CollectLive().size();
  GUID last{};
  for (const auto& definition : takeoffTemplate_.GetCategories()) last = categories.Create(definition->GetValues());
  if (warned()) {
    owner_->ReportTakeoffTemplateFailure(fileName);
    return false;
  }
  takeoffOpen_ = true;
  takeoffModified_ = before != 0 && categories.CollectLive().size() > before;
  // A markup that had no categories starts measuring in the template's last one.
  if (before == 0 && !takeoffTemplate_.GetCategories().empty())
    SetCurrentMeasureCategory(System::GuidToHexString(last), kRefreshAll);
  takeoffFileName_ = fileName;
  return true;
}

// Only a template written and in place counts as saved: a failed write (which the template
// object has warned of) keeps the file name, the modified flag and so the prompt on closing.
bool ZODMarkupManager::SaveTakeoffTemplate(const DLString& fileName, bool saveAs) {
  WaitCursor wait;
  takeoffTemplate_.SetCategories(GetMeasureCategories());
  if (!takeoffTemplate_.WriteFile(fileName, saveAs)) return false;
  takeoffFileName_ = fileName;
  takeoffOpen_ = true;
  takeoffModified_ = false;
  return true;
}

// Only an open template hands the pointer to the select tool: closing the edit markup closes
// the template first, and then sets its own tool.
void ZODMarkupManager::CloseTakeoffTemplate() {
  if (takeoffOpen_ && HasDocumentAndControl() && owner_->IsMarkupToolActive()) owner_->PutMouseTool(kSelectTool);
  takeoffTemplate_.ClearCategories();
  takeoffFileName_ = DLString();
  takeoffOpen_ = false;
  takeoffModified_ = false;
}

}  // namespace OXU
