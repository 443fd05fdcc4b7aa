// What the side panels, their container and the toggle bar reach of the control: whether the
// panels are open, which one shows, their width, the thumbnails' loading while the width is
// dragged, the view, pages and compare modes the thumbnail panel works on, and the document
// whose bookmarks the bookmark panel lists, and the redactions, reasons and image pages the
// verify panel steps through, the markups the checkview panel lists and answers, and the
// categories the takeoff panel lists, changes and exports.
#pragma once

#include "ui/markup/ICheckviewPanelOwner.h"
#include "ui/shell/IBookmarkPanelOwner.h"
#include "ui/shell/IPanelOwner.h"
#include "ui/shell/IThumbnailPanelOwner.h"
#include "ui/shell/IVerifyPanelOwner.h"
#include "ui/tasks/ITakeoffPanelOwner.h"

namespace OXU {

class COrlixXView;

class ControlPanelOwner final : public IPanelOwner,
                                public IThumbnailPanelOwner,
                                public IBookmarkPanelOwner,
                                public IVerifyPanelOwner,
                                public ICheckviewPanelOwner,
                                public ITakeoffPanelOwner {
 public:
  explicit ControlPanelOwner(COrlixXView& control) : control_(control) {}
  bool ArePanelsShown() const override;
  void ShowPanelContainer(bool shown) override;
  void SetDisplayPanel(int panel, bool show) override;
  int GetTabbedPanelWidth() override;
  void SetTabbedPanelWidth(int width) override;
  void SetTabbedPanelWidthFromCursor() override;
  void PauseThumbnailLoading() override;
  void ResumeThumbnailLoading() override;
  std::unique_ptr<COXDialogBar> CreateCheckviewPanel(HWND parent) override;
  std::unique_ptr<COXDialogBar> CreateChangemarkPanel(HWND parent) override;
  std::unique_ptr<COXDialogBar> CreateTakeoffPanel(HWND parent) override;

  ZODMarkupManager* GetTakeoffMarkups() override;
  const MeasurementManager* GetTakeoffMeasurements() override;
  void StartNewMarkup() override;
  void SetControlParameter(const DLString& name, const DLString& value) override;
  void ClearMarkupSelection() override;
  void SetCategoryVisible(CMeasureCategoryRecord* category, bool visible) override;
  bool ChooseTakeoffExportFile(HWND owner, DLString& path) override;
  HWND GetTakeoffDialogParent() override;

  ZODMarkupManager* GetCheckviewMarkups() override;
  IRedlineableDocument* GetCheckviewHost() override;
  IRedlineableController* GetCheckviewController() override;
  bool IsComparing() override;
  void UndoMarkupChange() override;
  void RedoMarkupChange() override;

  ZODCompareView* GetThumbnailView() override;
  int GetCurrentPageIndex() override;
  bool IsBusy() const override;
  void ShowPage(int pageNumber) override;
  void GoToFirstPage() override;
  void PreviousPage() override;
  void NextPage() override;
  void GoToLastPage() override;
  void GotoMarkupPage(int direction) override;
  int GetThumbnailSize() override;
  void StoreThumbnailSize(int size) override;
  bool IsAnimationEnabled() override;
  bool IsCompareViewAttached() override;
  int GetCompareViewMode() override;
  void SetCompareViewMode(int mode) override;
  void FocusDocumentAfterPendingLayout() override;

  ZODDocument* GetBookmarkDocument() override;
  void GoToBookmark(const ZODBookMark& bookmark) override;
  void DisplayHelpTopic(int topic) override;

  bool HasVerifyDocument() override;
  ZODRedlineElementManager* GetPositionOrderedMarkups() override;
  void CollectRedactionReasons(std::set<DLString>& reasons) override;
  bool VisitMarkup(RedlineElementTour* tour, TourStep step) override;
  bool IsTourMarkupDeleted(RedlineElementTour* tour) override;
  int GetCurrentMouseTool() override;
  DLString GetNewRedactionReason() override;
  std::vector<DLString> GetSelectedRedactionReasons() override;
  bool GetReasonDescriptions(const DLString& reason, DLString& shortDescription, DLString& longDescription) override;
  int GetPageCount() override;
  bool AreAllPagesLoaded() override;
  void ScanImagePages(HWND window) override;
  bool IsImagePage(int page) override;
  bool IsTextDrawn() override;
  void SetTextDrawn(bool drawn) override;

 private:
  COrlixXView& control_;
};

class CMeasurementPanel;
class CPanelContainerCtrl;

// The container's takeoff panel; null without the container or the panel.
CMeasurementPanel* TakeoffPanelOf(const CPanelContainerCtrl* panels);

}  // namespace OXU
