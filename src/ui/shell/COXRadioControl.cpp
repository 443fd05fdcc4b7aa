#include "ui/shell/COXRadioControl.h"

#include "platform/win/controls/Controls.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

// The picture's centre, and where the label begins.
constexpr int kPictureCentre = 9;
constexpr int kLabelLeft = 18;

}  // namespace

COXRadioControl::COXRadioControl(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid,
                                 int32_t uncheckedPicture, int32_t checkedPicture)
    : COXControl(container, window, controlId, oxid),
      uncheckedPicture_(uncheckedPicture),
      checkedPicture_(checkedPicture) {
  paintedByContainer_ = 1;
  if (window == nullptr) return;
  const SIZE client = ClientSize();
  Resize(client.cx, client.cy);
}

LRESULT COXRadioControl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message != WM_PAINT) return COXControl::ProcessMessage(message, wParam, lParam, handled);
  PAINTSTRUCT paint{};
  BeginPaint(GetWindow(), &paint);
  EndPaint(GetWindow(), &paint);
  checked_ = (SendMessageW(GetWindow(), BM_GETCHECK, 0, 0) & 1) != 0;
  Redraw();
  return 1;
}

// The check itself is left to whoever listens for the click.
void COXRadioControl::OnLButtonUp() {
  if (!pressed_) return Redraw();
  COXControl::OnLButtonUp();
}

void COXRadioControl::Draw(HDC dc) {
  if (!shown_ || dc == nullptr) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  const SIZE client = ClientSize();
  if (ShowsFocusFrame())
    if (PenHandle pen = MakePen(ArgbOf(textColor_, 90), 1))
      GdipDrawRectangleI(graphics.get(), pen.get(), 0, 0, client.cx - 1, client.cy - 1);
  // Loaded at every paint: the picture follows a changed resource library at once.
  COXGdiPlusBitmap picture;
  if (LoadPicture(picture, checked_ ? checkedPicture_ : uncheckedPicture_)) {
    AttributesHandle attributes = PictureAttributes(!enabled_);
    if (attributes) GdipSetImageAttributesGamma(attributes.get(), ColorAdjustTypeDefault, TRUE, hot_ && enabled_ ? 1.5f : 1.0f);
    DrawPicture(graphics.get(), picture.Get(), static_cast<int>(kPictureCentre - picture.Width() / 2.0),
                static_cast<int>(kPictureCentre - picture.Height() / 2.0), attributes.get());
  }
  const DLString label = WindowText(GetWindow());
  if (label.GetLength() == 0) return;
  FontHandle font = MakeFont(fontFace_.GetData(), static_cast<REAL>(fontPointSize_), FontStyleRegular);
  StringFormatHandle format = MakeFormat(StringAlignmentNear, StringAlignmentCenter, StringTrimmingNone);
  SolidBrushHandle brush = MakeBrush(ArgbOf(textColor_, enabled_ ? 255 : 100));
  const GpRectF box{static_cast<REAL>(kLabelLeft), 0, static_cast<REAL>(client.cx - kLabelLeft), static_cast<REAL>(client.cy)};
  if (font && format && brush)
    GdipDrawString(graphics.get(), label.GetData(), label.GetLength(), font.get(), &box, format.get(), brush.get());
}

}  // namespace OXU
