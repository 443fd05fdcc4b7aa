// A label that acts as a link: the native control paints it, underlined while the cursor is over
// it; the space key clicks it. It holds the mouse capture from the first hovered move until the
// cursor leaves it, so that leaving restores the plain font at once.
#pragma once

#include "ui/shell/COXControl.h"

namespace OXU {

class COXHyperlinkButton : public COXControl {
 public:
  using COXControl::COXControl;
  ~COXHyperlinkButton() override;

  // The text's height in the underlined font plus 2: what owners size the link by.
  int GetTextHeight();
  bool IsUnderlined() const { return hot_ != 0; }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnMouseMoveAt(POINT point);
  void MakeUnderlinedFont();
  void ToggleFocusFrame();

  HFONT ownFont_ = nullptr;
  HFONT underlinedFont_ = nullptr;
};

}  // namespace OXU
