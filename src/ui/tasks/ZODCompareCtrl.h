// The compare bar, shown while a compare document is attached: the compare view modes, the
// overlay's mixture slider, Compare Settings, the text compare report, the alignment points and
// nudges, and Help. Its controls stand in a row; hidden ones take no room, and Help goes when
// the row has no room left for it.
#pragma once

#include <array>
#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/tasks/ICompareBarOwner.h"

namespace OXU {

class COXTBButton;

class ZODCompareCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 474;
  static constexpr int32_t kOxid = 800;
  static constexpr int32_t kThickness = 28;
  // Dialog items.
  static constexpr int32_t kOverlay = 841, kOverlayDifferences = 842, kSideBySide = 843, kTextCompare = 844,
                           kOpenFile = 845, kCompareFile = 846, kAdditions = 847, kDeletions = 848, kUnchanged = 849,
                           kSettings = 3642, kSlider = 838, kReport = 3403, kNudge = 850, kAlign = 840,
                           kClearAlign = 854, kHelp = 864, kHint = 3061;
  static constexpr int32_t kSettingsSeparator = 3428, kSliderSeparator = 915, kReportSeparator = 3402,
                           kAlignSeparator = 917, kHelpSeparator = 914;
  static constexpr int kNudgeMenu = 3062;
  static constexpr int kNudgeLeft = 42086, kNudgeRight = 42087, kNudgeUp = 42088, kNudgeDown = 42089;

  ZODCompareCtrl(HWND parent, IContainerOwner* containerOwner, ICompareBarOwner* owner);
  ~ZODCompareCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  int32_t GetCtrlId() const override { return kOxid; }
  DLString GetWindowName() const override { return u"CompareBar"; }
  void OnControlClicked(int32_t controlId) override;
  void Refresh() override;
  int32_t GetMenuItemOxid(int32_t command) const override;

  // The button of a dialog item; null for none.
  COXTBButton* Button(int32_t item) const;
  bool IsSliderShown() const { return sliderShown_; }
  void RunSettings();

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnBarDestroyed() override;

 private:
  void UpdateStates();
  bool IsAvailable(int32_t command) const;
  void ShowNudgeMenu();

  ICompareBarOwner* owner_;
  bool sliderShown_ = false;
};

}  // namespace OXU
