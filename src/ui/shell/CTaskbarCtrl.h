// The bar along the top of the control: the control's tasks as buttons, several of them split
// buttons with a menu (markup files, saving, downloading the original, printing, selecting,
// signing, annotating, reviewing, redacting, measuring or takeoff, publishing, bookmarks) and an
// exit button for the host. The bar decides which buttons show and which menu items stay; what a
// button does is a call of the control that owns it.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/ITaskBarOwner.h"

namespace OXU {

class COXTBButton;

class CTaskbarCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2699;
  static constexpr int32_t kThickness = 27;
  static constexpr int32_t kOxid = 100;
  static constexpr int32_t kContainerId = 1;
  static constexpr int32_t kRegion = 1;
  // Dialog items.
  static constexpr int32_t kMarkupIndicator = 3281, kMarkup = 2688, kSaveMarkup = 2689, kDownloadOriginal = 3154,
                           kPrint = 2690, kSelect = 2547, kSignAll = 3696, kAnnotate = 2691, kReview = 2692,
                           kRedact = 2693, kMeasure = 2694, kTakeoff = 2695, kPublish = 2696, kBookmark = 3283,
                           kExit = 3278;
  // Menus, and the menu items the bar itself rewrites.
  static constexpr int32_t kMarkupMenu = 2709, kPrintMenu = 687, kSignAllMenu = 3716, kReviewMenu = 2710,
                           kRedactMenu = 2711, kMeasureMenu = 2712, kPublishMenu = 2713, kBookmarkMenu = 2365;
  static constexpr int32_t kMeasureTakeoffItem = 42083;
  // What NotifyButtonPressed names the exit button by.
  static constexpr int32_t kExitButtonId = 6;

  CTaskbarCtrl(HWND parent, IContainerOwner* containerOwner, ITaskBarOwner* owner);
  ~CTaskbarCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  DLString GetWindowName() const override { return u"TaskBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  void OnControlClicked(int32_t controlId) override;
  void OnControlDropDown(int32_t controlId) override;
  void Refresh() override;
  void UpdateControl(int32_t controlId) override;
  void DestroyControls() override;
  int32_t GetMenuItemOxid(int32_t item) const override;
  int32_t GetMenuItemCommand(int32_t item) const override;
  void UpdateMenuItem(int32_t item, HMENU menu, int position) override;
  // A markup changed: the buttons follow the command states.
  void OnMarkupModified() override;

  // The menu commands; a widget's id is its click.
  void OnCommand(int32_t command);
  // Flips between the measure and takeoff buttons and stores the choice.
  void ToggleMeasureTakeoff();
  bool IsTakeoffMode() const { return takeoffMode_; }
  bool ShowsMarkupIndicator() const { return markupIndicator_; }
  // The markups-exist indicator may show when it is wanted and markups exist for the document
  // (command 136); else it is hidden. The next refresh shows an armed one.
  void ArmMarkupIndicator(bool wanted);
  // The menu, as it would open now, for those who inspect it; the caller destroys it.
  HMENU LoadMenuAsShown(int32_t resourceId) { return LoadPopupMenu(resourceId); }

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void AddButton(const struct TaskButton& spec);
  void UpdateMeasureButtons();
  void UpdateTaskButton(int32_t item, bool editLoaded);
  void HideControl(int32_t item);
  void DisableControl(int32_t item);
  int32_t CommandState(int32_t command) const;
  // The menu opened at the lower left corner of the button, its command sent to the bar.
  void ShowMenu(int32_t resourceId, int32_t buttonItem);
  void StartAnnotate();
  void StartRedact();
  void StartMeasure();
  void StartTakeoff();
  // A task's markup tool bar, and an edit markup made when none is loaded.
  void StartMarkupTask(const char16_t* toolBarType);
  void OpenVivavevuTemplate();
  void PublishReviewDraft(int32_t exportKind, HRESULT (ITaskBarOwner::*publish)());

  ITaskBarOwner* owner_;
  bool markupIndicator_ = false;
  bool takeoffMode_ = false;
};

}  // namespace OXU
