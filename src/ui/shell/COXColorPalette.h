// The 4 by 4 grid of standard colours in the colour popup: the mouse or the arrow keys move the
// selection, a click or Space takes it.
#pragma once

#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class COXColorPalette : public COXControl {
 public:
  static constexpr int32_t kControlId = 579;
  static constexpr int32_t kPicture = 3423;
  static constexpr int kColumns = 4;
  static constexpr int kRows = 4;

  COXColorPalette(COXControlContainer* container, HWND item);

  void UpdateLayout() override;
  void Draw(HDC dc) override;
  // Red when nothing is selected.
  COLORREF GetSelectedColor() const;
  int SelectedRow() const { return row_; }
  int SelectedColumn() const { return column_; }
  // Paints the widget into the container window's device context while it is visible.
  void PaintIntoOwner(HDC dc);

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnLButtonUp() override;

 private:
  void OnMouseMoveAt(int x, int y);
  void OnKeyDown(UINT key);
  int SelectedIndex() const { return row_ < 0 || column_ < 0 ? -1 : column_ + kColumns * row_; }

  COXGdiPlusBitmap picture_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace OXU
