// The borderless colour popup under a colour button: the palette of standard colours and a way
// to the system colour dialog. It holds the mouse while shown, so a click anywhere ends it; only
// a click on the palette (or Space, or a colour from the system dialog) changes the colour.
#pragma once

#include <cstdint>

#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class COXColorPalette;

class CColorSelectionDlg : public COX2DControlContainer {
 public:
  static constexpr int kTemplate = 3422;
  static constexpr int kMoreColors = 659;

  // The popup's top-left corner in screen coordinates.
  CColorSelectionDlg(HWND owner, int x, int y);
  ~CColorSelectionDlg() override;

  // IDOK, IDCANCEL or IDCLOSE; `colour` holds the choice afterwards, the caller's colour when
  // nothing was chosen. -1 when the popup could not be made.
  intptr_t RunModal(HWND parent);
  HWND GetHwnd() const override { return window_; }
  COXColorPalette* Palette() const { return palette_; }

  void OnControlClicked(int32_t id) override;
  void OnControlKey(int32_t id, UINT key) override;

  COLORREF colour = 0x0000FF;

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void OnInitDialog();
  void OnLButtonDownAt(POINT client);
  void OnMoreColors();
  // The system colour dialog from the current colour; true with the choice in `chosen`.
  bool ChooseMoreColors(COLORREF& chosen) const;
  void HoldMouse() const;
  void End(intptr_t result);

  HWND window_ = nullptr;
  COXColorPalette* palette_ = nullptr;
  int x_;
  int y_;
};

}  // namespace OXU
