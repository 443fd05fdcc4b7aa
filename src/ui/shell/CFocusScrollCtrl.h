// The focused review's right bar: four buttons, page up, line up, line down and page down, that
// repeat while held, centred down the bar.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/IFocusReviewOwner.h"

namespace OXU {

class CFocusScrollCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 2458;
  static constexpr int32_t kOxid = 1408;
  static constexpr int32_t kThickness = 27;
  static constexpr int32_t kPageUp = 2477, kLineUp = 2476, kLineDown = 2475, kPageDown = 2474;

  CFocusScrollCtrl(HWND parent, IContainerOwner* containerOwner, IFocusReviewOwner* owner);
  ~CFocusScrollCtrl() override;

  int32_t GetThickness() const override { return kThickness; }
  DLString GetWindowName() const override { return u"FocusScrollBar"; }
  int32_t GetCtrlId() const override { return kOxid; }

  void Refresh() override;
  void OnControlClicked(int32_t controlId) override;

 protected:
  void CreateControls() override;
  void LayoutBar() override { CenterControlsVertically(); }

 private:
  IFocusReviewOwner* owner_;
};

}  // namespace OXU
