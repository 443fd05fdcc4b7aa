// The focused review's bottom bar: Restart, Focus Size (the band's height on a pop-up slider),
// the part of the document read so far as a progress bar of 0..1000, the page, and Close and
// Help at its right edge.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IFocusReviewOwner.h"

namespace OXU {

class COXTBButton;

class CFocusInfoCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2478;
  static constexpr int32_t kOxid = 1400;
  static constexpr int32_t kThickness = 40;
  // Dialog items.
  static constexpr int32_t kRestart = 2494, kFocusSize = 2502, kViewedText = 2879, kProgress = 2479, kPageText = 2481,
                           kClose = 2489, kHelp = 2490;
  static constexpr int32_t kProgressRange = 1000;
  // The slider runs over the band's 50..200 rows.
  static constexpr int32_t kSliderRange = 150;

  CFocusInfoCtrl(HWND parent, IContainerOwner* containerOwner, IFocusReviewOwner* owner);
  ~CFocusInfoCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  DLString GetWindowName() const override { return u"FocusInfoBar"; }
  int32_t GetCtrlId() const override { return kOxid; }

  void Refresh() override;
  void OnControlClicked(int32_t controlId) override;
  void SetStatusValue(int32_t position, int32_t range) override;
  void DestroyControls() override;
  // Opens the band's slider above the Focus Size button and runs it until it closes.
  void ShowFocusSizeSlider();

 protected:
  void CreateControls() override;
  void LayoutBar() override;

 private:
  COXTBButton* AddButton(int32_t item, int32_t oxid);

  IFocusReviewOwner* owner_;
  COXTBButton* close_ = nullptr;
  COXTBButton* help_ = nullptr;
  COXTBButton* focusSize_ = nullptr;
};

}  // namespace OXU
