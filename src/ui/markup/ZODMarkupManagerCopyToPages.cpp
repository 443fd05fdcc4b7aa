// The selected markups of the current page copied to the pages the user chooses in the "Copy
// to Designated Pages" dialog, as one undoable change. Every page is loaded first, under the
// status dialog, and a document with a page that will not load gets no copy: a markup put on a
// page the viewer cannot show would be saved where nobody sees it.
#include <vector>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CApplyMrk2SelectedPagesDlg.h"
#include "ui/shell/WaitCursor.h"
#include "view/IRedlineableController.h"

namespace OXU {

namespace {

constexpr unsigned kConfirmCaption = 899, kConfirmText = 900;
constexpr int32_t kLoadPagesOperation = 1;

}  // namespace

bool ZODMarkupManager::CopySelectionToChosenPages() {
  const ZODRedlineableDocument* document = owner_->GetBaseDocument();
  if (owner_->GetMarkupController() == nullptr || document == nullptr) return false;
  CApplyMrk2SelectedPagesDlg dialog(dialogOwner_);
  dialog.SetCurrentPage(owner_->GetCurrentPageNumber());
  dialog.SetPageCount(document->GetPageCount());
  if (dialog.DoModal(DialogParent()) != IDOK) return false;
  if (!owner_->AskYesNo(kConfirmCaption, kConfirmText) || !owner_->WaitForCompleteDocument()) return false;
  if (!LoadEveryPage()) return false;
  // The modal loops may have closed the document.
  IRedlineableController* controller = owner_->GetMarkupController();
  if (controller == nullptr) return false;
  std::vector<int> pages;
  if (!dialog.IsAllPages() && !dialog.GetDesignatedPages(pages)) return false;
  owner_->BeginBatchMarkupProcess();
  if (dialog.IsAllPages()) controller->CopySelectionToAllPages();
  else controller->CopySelectionToPages(pages);
  owner_->EndBatchMarkupProcess();
  return true;
}

bool ZODMarkupManager::LoadEveryPage() {
  if (owner_->AreAllPagesLoaded()) return true;
  {
    WaitCursor wait;
    RunModalNoCancel(kLoadPagesOperation, true, false);
  }
  return owner_->AreAllPagesLoaded();
}

void ZODMarkupManager::RunOperation(int32_t operation) {
  if (operation == kLoadPagesOperation) owner_->LoadAllPages();
}

}  // namespace OXU
