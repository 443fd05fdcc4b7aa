// A radio button drawn as a checked or unchecked picture with its label. The check state is the
// native button's, set by whoever changes it and read back at every paint.
#pragma once

#include <cstdint>

#include "ui/shell/COXControl.h"

namespace OXU {

class COXRadioControl : public COXControl {
 public:
  COXRadioControl(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid, int32_t uncheckedPicture,
                  int32_t checkedPicture);

  void Draw(HDC dc) override;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnLButtonUp() override;

 private:
  int32_t uncheckedPicture_;
  int32_t checkedPicture_;
};

}  // namespace OXU
