// The navigation bar along the bottom of the view: the page list between the previous and next
// page buttons, rotate and fit buttons, the live-zoom slider, the pan, zoom-window and magnifier
// tools, the colour menu and the layers button. Every action goes to the control that owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "ui/shell/COXDialogBar.h"
#include "ui/shell/INavigationBarOwner.h"

namespace OXU {

class COXCombo;
class COXSpringSlider;
class COXTBButton;

class CNavToolsCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2543;
  static constexpr int32_t kThickness = 30;
  static constexpr int32_t kOxid = 1000;
  static constexpr int32_t kContainerId = 6;
  static constexpr int32_t kRegion = 3;
  // Dialog items.
  static constexpr int32_t kNextPage = 2544, kPreviousPage = 2545, kPageCombo = 2546, kFitAll = 2548,
                           kFitWidth = 2549, kPanTool = 2550, kZoomTool = 2551, kMagnifierTool = 2552,
                           kRotate = 2553, kLayers = 2554, kZoomSlider = 2555, kColourOptions = 2556;
  // The colour menu and its items.
  static constexpr int32_t kColourMenu = 703;
  static constexpr int32_t kBlackItem = 32847, kWhiteItem = 32848, kGreyItem = 32849, kDefaultItem = 32850,
                           kMonochromeItem = 42050, kRasterPopup = 42095, kTransparentItem = 42096,
                           kRasterColourItem = 42097, kChooseRasterColourItem = 42098;
  // The page combo is never wider than this, whatever its labels.
  static constexpr int kMaxComboWidth = 150;

  CNavToolsCtrl(HWND parent, IContainerOwner* containerOwner, INavigationBarOwner* owner);
  ~CNavToolsCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  DLString GetWindowName() const override { return u"NavBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  void OnControlClicked(int32_t controlId) override;
  void OnControlEnter(int32_t oxid) override;
  void ResetControls() override;
  void Refresh() override;
  void OnDocumentLoaded() override;
  void OnDocumentClosed();
  // A page turn: the page list selects the page and only the buttons the turn enables or
  // disables are drawn again. Anything more (the pages themselves changed, a button shown or
  // hidden, a box sized since the row was laid out) refreshes the whole bar.
  void OnPageChanged();
  void ApplyTheme() override;
  void UpdateControl(int32_t controlId) override;
  void DestroyControls() override;
  int32_t GetMenuItemOxid(int32_t item) const override;
  int32_t GetMenuItemCommand(int32_t item) const override;
  void UpdateMenuItem(int32_t item, HMENU menu, int position) override;

  // The page that typed text names: the first label that begins with it, else a number (0x
  // for hexadecimal) within the document's pages; -1 for anything else.
  int ParsePageEntry(const DLString& text) const;
  // The zoom slider's name for assistive tools, with the current zoom in it.
  void UpdateZoomAccName();

  COXCombo* PageCombo() const { return pageCombo_; }
  COXSpringSlider* ZoomSlider() const { return zoomSlider_; }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  void CreatePageFont();
  void LayoutRow();
  // How the page list stands against the document: as it is, on another page, or to be filled
  // again (other pages or labels).
  enum class PageListState { kCurrent, kOtherPage, kStale };
  PageListState PageListStateNow() const;
  void FillPageList();
  void SelectCurrentPage();
  void OnPageSelected();
  void OnZoomSlider(WPARAM sender);
  COXTBButton* AddButton(int32_t item, const struct NavButton& spec);
  // The colour menu at the colour button's lower left corner, and what its items do.
  void ShowColorMenu();
  void OnMenuCommand(int32_t item);
  void ShowRasterColourSwatch(HMENU popup);
  bool MeasureRasterColourItem(MEASUREITEMSTRUCT& item) const;
  bool DrawRasterColourItem(const DRAWITEMSTRUCT& item) const;
  void ChooseRasterBackgroundColor();

  INavigationBarOwner* owner_;
  COXCombo* pageCombo_ = nullptr;
  COXSpringSlider* zoomSlider_ = nullptr;
  COXTBButton* layersButton_ = nullptr;
  HFONT pageFont_ = nullptr;
  // The labels the page list was last filled with, so that a refresh compares them without
  // asking the list item by item.
  std::vector<DLString> listedLabels_;
  // The list was filled (and the box sized) after the row was last laid out.
  bool layoutStale_ = false;
  // The colour dialog's custom colours, kept while the bar lives.
  COLORREF customColours_[16];
};

}  // namespace OXU
