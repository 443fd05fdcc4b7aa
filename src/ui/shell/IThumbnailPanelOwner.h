// What the thumbnail panel asks of the control that owns it, without knowing the control: the
// view whose thumbnail grids it shows, the page it is on, and the page and compare-mode
// changes its clicks and keys ask for.
#pragma once

namespace OXU {

class ZODCompareView;

class IThumbnailPanelOwner {
 public:
  virtual ~IThumbnailPanelOwner() = default;
  // The view of the open document; null without one.
  virtual ZODCompareView* GetThumbnailView() = 0;
  // The page (from 0) the controller shows; -1 for none.
  virtual int GetCurrentPageIndex() = 0;
  // While the control loads or works, the thumbnails are neither drawn nor hit.
  virtual bool IsBusy() const = 0;
  // The page (from 1) to show, as the host's member does.
  virtual void ShowPage(int pageNumber) = 0;
  virtual void GoToFirstPage() = 0;
  virtual void PreviousPage() = 0;
  virtual void NextPage() = 0;
  virtual void GoToLastPage() = 0;
  // 2 for the next page with markup, 3 for the previous one.
  virtual void GotoMarkupPage(int direction) = 0;
  // The stored thumbnail size, 100 when none answers; and a new one stored.
  virtual int GetThumbnailSize() = 0;
  virtual void StoreThumbnailSize(int size) = 0;
  virtual bool IsAnimationEnabled() = 0;
  // Whether a compare document is attached, and the compare view mode.
  virtual bool IsCompareViewAttached() = 0;
  virtual int GetCompareViewMode() = 0;
  virtual void SetCompareViewMode(int mode) = 0;
  // A double click or Enter: the layout the control put off is done, then the keys go to the
  // document.
  virtual void FocusDocumentAfterPendingLayout() = 0;
};

}  // namespace OXU
