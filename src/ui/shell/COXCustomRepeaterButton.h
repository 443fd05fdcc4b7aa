// A tool-bar button that repeats its click while the left button is held on it: one click on
// release for a short press, and one a tick from the 27th tick on for a long one.
#pragma once

#include "ui/shell/COXTBButton.h"
#include "ui/shell/RepeatTimer.h"

namespace OXU {

class COXCustomRepeaterButton : public COXTBButton {
 public:
  using COXTBButton::COXTBButton;

  void SetRepeatPeriod(UINT milliseconds) { repeat_.period = milliseconds; }
  bool IsRepeating() const { return repeat_.IsRunning(); }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnLButtonUp() override;
  void OnMouseLeave() override;

 private:
  RepeatTimer repeat_;
};

}  // namespace OXU
