// A button with a background colour, a three-part frame picture and a centred icon; the tabs of
// a tab strip are simple buttons. Left and Right go to the parent window (the tab strip).
#pragma once

#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class COXSimpleButton : public COXControl {
 public:
  COXSimpleButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid, int32_t framePng,
                  int32_t iconPng);

  void Draw(HDC dc) override;
  // Replaces the centred icon by the picture of the PNG resource, keeping the button's size.
  void SetIcon(int32_t iconPng);

  COLORREF normalColor = 0xF4F4F4;
  COLORREF hotColor = 0xFFE9BA;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  COXGdiPlusBitmap framePicture_;
  COXGdiPlusBitmap iconPicture_;
};

}  // namespace OXU
