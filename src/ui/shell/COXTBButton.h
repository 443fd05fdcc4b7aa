// The push button of the bars, panels and dialogs: a picture, an optional label and an optional
// drop-down arrow over the container's skin pictures. It reports presses, drop-down requests and
// keys to its container.
#pragma once

#include <utility>

#include "foundation/DLString.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class COXTBButton : public COXControl {
 public:
  enum DropDownMode : int32_t { kNoDropDown = 0, kArrow = 1, kSplit = 2 };
  enum ArrowDirection : int32_t { kDown = 1, kRight = 2 };
  // The arrow part's width.
  static constexpr int kArrowWidth = 12;

  COXTBButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid);

  // Two same-sized pictures of a kind ("png", "icon" or "bmp"); the dark one is drawn while the
  // container's theme is dark.
  void SetImages(int32_t lightId, int32_t darkId, const DLString& kind);
  // The resource ids of the two pictures: light first, dark second.
  std::pair<int32_t, int32_t> PictureIds() const { return {lightId_, darkId_}; }
  void SetLabel(const DLString& text);
  // The pictures drawn while the container's region is dark, and while it is not.
  COXGdiPlusBitmap& PictureForDarkRegion() { return darkImage_; }
  COXGdiPlusBitmap& PictureForLightRegion() { return lightImage_; }
  void SetDropDownMode(int32_t mode);
  void SetArrowDirection(int32_t direction) { arrowDirection_ = direction; }
  int32_t DropDownModeOf() const { return dropDownMode_; }
  const RECT& ImagePart() const { return imagePart_; }
  const RECT& LabelPart() const { return labelPart_; }
  const RECT& ArrowPart() const { return arrowPart_; }
  bool IsArrowPressed() const { return arrowPressed_; }

  void SetChecked(int flag) override;
  HRESULT SetAccName(const DLString& text) override;
  void UpdateLayout() override;
  void Draw(HDC dc) override;

  bool showLabel = true;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnMouseLeave() override;
  void OnLButtonUp() override;
  virtual void DrawHotBackground(HDC dc);
  virtual void DrawPressedBackground(HDC dc);
  virtual void DrawOverlay(HDC) {}

 private:
  void OnLButtonDownAt(int x);
  void OnKeyDown(UINT key);
  LRESULT OnGetDlgCode(const MSG* asked) const;
  void NotifyDropDown();
  void NotifyClick();
  UINT OpeningKey() const { return arrowDirection_ == kRight ? VK_RIGHT : VK_DOWN; }
  const COXGdiPlusBitmap& Picture() const { return themeVariant_ ? darkImage_ : lightImage_; }
  // The skin picture of a key pair (dark key first); false when the key is unset or the picture
  // does not load.
  bool LoadSkin(int32_t darkKey, int32_t lightKey, COXGdiPlusBitmap& picture) const;
  DLString SkinString(int32_t key) const;
  void DrawSkin(HDC dc, const COXGdiPlusBitmap& skin, int edge, int widthLess = 0);

  COXGdiPlusBitmap darkImage_;
  COXGdiPlusBitmap lightImage_;
  DLString label_;
  int32_t dropDownMode_ = kNoDropDown;
  int32_t arrowDirection_ = kDown;
  RECT imagePart_{};
  RECT labelPart_{};
  RECT arrowPart_{};
  bool arrowPressed_ = false;
  int32_t darkId_ = -1;
  int32_t lightId_ = -1;
};

}  // namespace OXU
