/*
 * Connects the side panels to the control: layout requests, page moves and compare modes are
 * forwarded to the control's own members, while the thumbnail view and the bookmark document are
 * taken from the triad manager. Nothing is cached, so the panels see the present document at each
 * call. Where a getter can fail, its status is checked and a usable default returned.
 */
#include "control/ControlPanelOwner.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CThumbnailPanel.h"
#include "view/ZODController.h"

namespace OXU {

bool ControlPanelOwner::ArePanelsShown() const { return control_.sidePanelShown; }

void ControlPanelOwner::ShowPanelContainer(bool shown) { control_.ShowPanelContainer(shown); }

void ControlPanelOwner::SetDisplayPanel(int panel, bool show) { control_.SetDisplayPanel(panel, show ? 1 : 0); }

int ControlPanelOwner::GetTabbedPanelWidth() {
  INT width = 0;
  control_.get_TabbedPanelWidth(&width);
  return width;
}

void ControlPanelOwner::SetTabbedPanelWidth(int width) { control_.put_TabbedPanelWidth(width); }

void ControlPanelOwner::SetTabbedPanelWidthFromCursor() { control_.SetTabbedPanelWidthFromCursor(); }

// Stops the thumbnails' loading timer, to be paired with ResumeThumbnailLoading, which starts it
// again. Both do nothing when the container or its thumbnail panel does not exist.
void ControlPanelOwner::PauseThumbnailLoading() {
  if (CThumbnailPanel* thumbnails = control_.panelContainer ? control_.panelContainer->GetThumbnailPanel() : nullptr)
    thumbnails->StopLoadingTimer();
}

void ControlPanelOwner::ResumeThumbnailLoading() {
  if (CThumbnailPanel* thumbnails = control_.panelContainer ? control_.panelContainer->GetThumbnailPanel() : nullptr)
    thumbnails->StartLoadingTimer();
}

// Null while no document is open, even if the triad manager still has a view.
ZODCompareView* ControlPanelOwner::GetThumbnailView() {
  return control_.documentOpen && control_.triadManager ? control_.triadManager->GetView() : nullptr;
}

// Gives -1 without an open document's controller, which keeps "no page" apart from index 0.
int ControlPanelOwner::GetCurrentPageIndex() {
  ZODCompareController* controller = control_.OpenDocumentController();
  return controller != nullptr ? controller->GetCurrentPage() : -1;
}

// Without an info bar the control counts as idle.
bool ControlPanelOwner::IsBusy() const { return control_.infoBar && control_.infoBar->IsBusy(); }

void ControlPanelOwner::ShowPage(int pageNumber) { control_.put_CurrentPageNumber(pageNumber); }

void ControlPanelOwner::GoToFirstPage() { control_.GoToFirstPage(); }

void ControlPanelOwner::PreviousPage() { control_.PreviousPage(); }

void ControlPanelOwner::NextPage() { control_.NextPage(); }

void ControlPanelOwner::GoToLastPage() { control_.GoToLastPage(); }

void ControlPanelOwner::GotoMarkupPage(int direction) { control_.GotoMarkupPage(direction); }

// A failed call and a size of 0 or less both fall back to the default, so the panel gets a
// positive size to lay out with as long as that default is positive.
int ControlPanelOwner::GetThumbnailSize() {
  INT size = 0;
  return SUCCEEDED(control_.get_ThumbnailSize(&size)) && size > 0 ? size : CThumbnailPanel::kDefaultSize;
}

void ControlPanelOwner::StoreThumbnailSize(int size) { control_.StoreThumbnailSize(size); }

// A failed getter counts as animation switched off.
bool ControlPanelOwner::IsAnimationEnabled() {
  LONG enabled = 0;
  return SUCCEEDED(control_.get_EnableAnimation(&enabled)) && enabled != 0;
}

// Needs both a successful call and a nonzero value, so a failure reads as not attached.
bool ControlPanelOwner::IsCompareViewAttached() {
  LONG attached = 0;
  return SUCCEEDED(control_.get_CompareViewAttached(&attached)) && attached != 0;
}

int ControlPanelOwner::GetCompareViewMode() { return control_.GetCompareViewMode(); }

void ControlPanelOwner::SetCompareViewMode(int mode) { control_.put_CompareViewMode(static_cast<SHORT>(mode)); }

// The control puts no layout off, so the keys go straight to the document.
void ControlPanelOwner::FocusDocumentAfterPendingLayout() { control_.FocusDocumentWindow(); }


// In compare mode the compare document's bookmarks come first. If compare mode is on but that
// document does not exist, the current document is used, so the panel still has a list. The result
// may be null and belongs to the triad manager's side, not to the caller.
ZODDocument* ControlPanelOwner::GetBookmarkDocument() {
  if (!control_.documentOpen || !control_.triadManager) return nullptr;
  ZODTriadManager& triads = *control_.triadManager;
  if (control_.compareMode && triads.GetCompareDocument() != nullptr) return triads.GetCompareDocument();
  return triads.GetCurrentDocument();
}

// Uses the open document's controller, so a bookmark chosen after the document has closed is
// ignored.
void ControlPanelOwner::GoToBookmark(const ZODBookMark& bookmark) {
  if (ZODCompareController* controller = control_.OpenDocumentController()) controller->GotoBookMark(&bookmark);
}

void ControlPanelOwner::DisplayHelpTopic(int topic) { control_.DisplayHelpTopic(topic); }

}  // namespace OXU
