// A tool-bar button that shows the current colour as a small square on its picture; pressing it
// (or Down) opens the colour popup below it, then reports the click to its container whatever
// the popup ended with.
#pragma once

#include "ui/shell/COXTBButton.h"

namespace OXU {

class COXColorButton : public COXTBButton {
 public:
  static constexpr int32_t kPicture = 2839;
  // The container's control-property key of the string that starts the accessible value.
  static constexpr int32_t kColorLabelKey = 15;
  static constexpr int32_t kColorLabelString = 2891;
  static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

  COXColorButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid);
  ~COXColorButton() override;

  // kNoColor leaves the button without a square and without an accessible value.
  void SetColor(COLORREF color);
  COLORREF GetColor() const { return color_; }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnLButtonUp() override;
  void DrawOverlay(HDC dc) override;

 private:
  void OnKeyDown(UINT key);
  // Runs the popup below the button and takes the colour it ends with.
  void ChooseFromPopup();
  DLString AccessibleValue() const;

  COLORREF color_ = kNoColor;
  HBRUSH brush_ = nullptr;
};

}  // namespace OXU
