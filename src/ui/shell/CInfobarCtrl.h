// The thin bar under the task bar: the help button and its menu at its left, or, while the
// control is busy, the busy animation in its place; the document's title; and to the right the
// places of the markup properties, measurement results and find bars, which other parts of the
// control hand it (a bar not handed over takes no room).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/shell/BusyAnimation.h"
#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IInfoBarOwner.h"

namespace OXU {

class COXTBButton;

class CInfobarCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2864;
  static constexpr int32_t kThickness = 28;
  static constexpr int32_t kOxid = 1500;
  static constexpr int32_t kContainerId = 2;
  static constexpr int32_t kRegion = 2;
  static constexpr int32_t kHelpButton = 2865;
  // The customisation id of the document's title.
  static constexpr int32_t kTitleOxid = 1502;
  // The width of the help area; the child bars start a gap right of it.
  static constexpr int32_t kHelpAreaWidth = 40;
  static constexpr int32_t kChildGap = 6;
  enum class ChildBar { kMarkupProperties, kMeasurementResults, kFind };

  CInfobarCtrl(HWND parent, IContainerOwner* containerOwner, IInfoBarOwner* owner);
  ~CInfobarCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  DLString GetWindowName() const override { return u"InfoBar"; }
  int32_t GetRequiredExtent() const override { return kHelpAreaWidth; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  void OnControlClicked(int32_t controlId) override;
  void Refresh() override;
  // The markup properties bar in the row shows the new defaults.
  void OnMarkupModified() override;
  void UpdateControl(int32_t controlId) override;
  void UpdateToolButtons() override {}
  int32_t GetMenuItemOxid(int32_t command) const override;
  void PaintOverlay() override;

  // A child bar of another part of the control takes its place in the row and among the child
  // containers; null gives it up.
  void SetChildBar(ChildBar which, COXControlContainer* bar);
  // The busy flag, set by the control while it loads, keeps the bar shown and the help button
  // hidden.
  void SetBusy(bool busy) { busy_ = busy; }
  bool IsBusy() const { return busy_; }
  bool StartBusyAnimation();
  bool StopBusyAnimation();
  // The animation, once the bar has its window.
  const BusyAnimation* Animation() const { return animation_.get(); }
  bool IsAnimating() const { return animation_ != nullptr && animation_->IsRunning(); }
  COXTBButton* HelpButton() const { return helpButton_; }
  // Whether the document's title is drawn at the next paint.
  bool ShowsTitle() const;

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  void LayoutChildren();
  void ShowHelpMenu();
  void OnCommand(int command);
  void OpenLegalNotices();
  bool IsChildVisible(ChildBar which) const;

  IInfoBarOwner* owner_;
  COXTBButton* helpButton_ = nullptr;
  std::array<COXControlContainer*, 3> childBars_{};
  bool visible_ = false;
  bool busy_ = false;
  std::unique_ptr<BusyAnimation> animation_;
};

}  // namespace OXU
