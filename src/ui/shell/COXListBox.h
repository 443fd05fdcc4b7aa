// A native list box whose tooltip is the container's text for the item under the mouse.
#pragma once

#include "ui/shell/COXSimpleControl.h"

namespace OXU {

class COXListBox : public COXSimpleControl {
 public:
  using COXSimpleControl::COXSimpleControl;

  int32_t HoveredItem() const { return hoveredItem_; }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnMouseMoveAt(POINT client);
  void OnMouseLeave() override;

  int32_t hoveredItem_ = -1;
};

}  // namespace OXU
