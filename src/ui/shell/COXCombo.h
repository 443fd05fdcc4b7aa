// The page box: a native combo box whose drop-down area the widget draws (a hot picture, the
// arrow and a frame) while the native edit keeps drawing its own text; disabled, the edit is
// hidden and the widget draws the text faded. The edit subclass reports Enter and focus.
#pragma once

#include <memory>

#include "foundation/DLString.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class COXCombo;

class COXComboEdit : public COXControl {
 public:
  COXComboEdit(COXCombo& combo, HWND edit);

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  COXCombo& combo_;
};

class COXCombo : public COXControl {
 public:
  static constexpr int32_t kControlId = 2546;
  static constexpr int32_t kOxid = 1003;

  COXCombo(COXControlContainer* container, HWND combo);
  ~COXCombo() override;

  // Kind "png", "icon" or "bmp"; true when the picture holds one afterwards.
  bool SetDropPicture(int32_t id, const DLString& kind);
  void Enable(int flag) override;
  void RedrawNow() override;
  void Draw(HDC dc) override;
  HWND EditWindow() const { return editWindow_; }
  bool IsDropHot() const { return hotDrop_; }

  COLORREF borderColor = 0;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void OnMouseMoveAt(POINT client);
  void OnMouseLeave() override;

  std::unique_ptr<COXComboEdit> edit_;
  HWND editWindow_ = nullptr;
  COXGdiPlusBitmap dropPicture_;
  bool hotDrop_ = false;
};

}  // namespace OXU
