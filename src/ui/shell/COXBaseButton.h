// A picture button: its normal, hot and pressed pictures from PNG resources, drawn centred at
// their own size by the container.
#pragma once

#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class COXBaseButton : public COXControl {
 public:
  COXBaseButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid, int32_t normalPng,
                int32_t hotPng, int32_t pressedPng);

  void Draw(HDC dc) override;

 private:
  COXGdiPlusBitmap normalPicture_;
  COXGdiPlusBitmap hotPicture_;
  COXGdiPlusBitmap pressedPicture_;
};

}  // namespace OXU
