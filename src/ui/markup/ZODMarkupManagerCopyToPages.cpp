// The selected markups of the current page copied to the pages the user chooses in the "Copy
// to Designated Pages" dialog, as one undoable change.
#include <vector>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CApplyMrk2SelectedPagesDlg.h"
#include "view/IRedlineableController.h"

namespace OXU {

bool ZODMarkupManager::CopySelectionToChosenPages() {
  const ZODRedlineableDocument* document = owner_->GetBaseDocument();
  if (owner_->GetMarkupController() == nullptr || document == nullptr) return false;
  CApplyMrk2SelectedPagesDlg dialog(dialogOwner_);
  dialog.SetCurrentPage(owner_->GetCurrentPageNumber());
  dialog.SetPageCount(document->GetPageCount());
  if (dialog.DoModal(DialogParent()) != IDOK) return false;
  // The dialog's modal loop may have closed the document.
  IRedlineableController* controller = owner_->GetMarkupController();
  if (controller == nullptr) return false;
  if (dialog.IsAllPages()) {
    controller->CopySelectionToAllPages();
    return true;
  }
  std::vector<int> pages;
  if (!dialog.GetDesignatedPages(pages)) return false;
  controller->CopySelectionToPages(pages);
  return true;
}

}  // namespace OXU
