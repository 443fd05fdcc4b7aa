#include "ui/shell/COXBaseButton.h"

#include "ui/shell/GdiPlusHandles.h"

namespace OXU {

COXBaseButton::COXBaseButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid,
                             int32_t normalPng, int32_t hotPng, int32_t pressedPng)
    : COXControl(container, window, controlId, oxid) {
  paintedByContainer_ = 1;
  const SIZE size = ClientSize();
  Resize(size.cx, size.cy);
  LoadPicture(normalPicture_, normalPng);
  LoadPicture(hotPicture_, hotPng);
  LoadPicture(pressedPicture_, pressedPng);
}

// Hot wins over checked: a checked button under the cursor shows its hot picture.
void COXBaseButton::Draw(HDC dc) {
  if (!shown_ || dc == nullptr) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  AttributesHandle attributes = PictureAttributes(!enabled_);
  if (!graphics) return;
  const COXGdiPlusBitmap& picture = hot_ && !pressed_ ? hotPicture_
                                    : (checked_ || pressed_) ? pressedPicture_
                                                             : normalPicture_;
  const SIZE size = ClientSize();
  if (!picture.IsEmpty())
    DrawPicture(graphics.get(), picture.Get(), static_cast<int>(size.cx / 2.0 - picture.Width() / 2.0),
                static_cast<int>(size.cy / 2.0 - picture.Height() / 2.0), attributes.get());
  if (ShowsFocusFrame())
    if (PenHandle pen = MakePen(ArgbOf(textColor_, 130), 1))
      GdipDrawRectangleI(graphics.get(), pen.get(), 0, 0, size.cx - 1, size.cy - 1);
}

}  // namespace OXU
