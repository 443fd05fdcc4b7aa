#include "ui/shell/COXSimpleButton.h"

#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

constexpr COLORREF kDisabledColor = 0xBCBCBC;
constexpr int kFrameEdge = 10;

}  // namespace

COXSimpleButton::COXSimpleButton(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid,
                                 int32_t framePng, int32_t iconPng)
    : COXControl(container, window, controlId, oxid) {
  paintedByContainer_ = 1;
  LoadPicture(framePicture_, framePng);
  LoadPicture(iconPicture_, iconPng);
  const COXGdiPlusBitmap& sizing = !framePicture_.IsEmpty() ? framePicture_ : iconPicture_;
  const SIZE own = ClientSize();
  if (sizing.IsEmpty()) Resize(own.cx, own.cy);
  else Resize(static_cast<int>(sizing.Width()), static_cast<int>(sizing.Height()));
}

void COXSimpleButton::SetIcon(int32_t iconPng) {
  iconPicture_.Empty();
  LoadPicture(iconPicture_, iconPng);
  Redraw();
}

LRESULT COXSimpleButton::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const bool arrow = wParam == VK_LEFT || wParam == VK_RIGHT;
  if (message == WM_GETDLGCODE) return arrow ? DLGC_WANTARROWS : DLGC_BUTTON;
  if (message == WM_KEYDOWN && arrow) return SendMessageW(GetParent(GetWindow()), WM_KEYDOWN, wParam, lParam);
  return COXControl::ProcessMessage(message, wParam, lParam, handled);
}

void COXSimpleButton::Draw(HDC dc) {
  if (!shown_ || dc == nullptr) return;
  const SIZE size = ClientSize();
  const COLORREF fill = !enabled_ ? kDisabledColor : (hot_ || checked_) ? hotColor : normalColor;
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 1, 1, size.cx + 1, size.cy + 2);
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(brush);
  GraphicsHandle graphics = WidgetGraphics(dc);
  if (!graphics) return;
  AttributesHandle attributes = PictureAttributes(!enabled_);
  DrawThreePart(0, 0, static_cast<REAL>(size.cx), static_cast<REAL>(size.cy + 1), framePicture_, graphics.get(),
                kFrameEdge, attributes.get());
  if (!iconPicture_.IsEmpty()) {
    if (hot_ && enabled_) GdipSetImageAttributesGamma(attributes.get(), ColorAdjustTypeDefault, TRUE, pressed_ ? 1.5f : 0.5f);
    DrawPicture(graphics.get(), iconPicture_.Get(), static_cast<int>(size.cx / 2.0 - iconPicture_.Width() / 2.0),
                static_cast<int>(size.cy / 2.0 - iconPicture_.Height() / 2.0), attributes.get());
  }
  if (ShowsFocusFrame())
    if (PenHandle pen = MakePen(ArgbOf(textColor_, 130), 2))
      GdipDrawRectangleI(graphics.get(), pen.get(), 0, 0, size.cx - 1, size.cy - 1);
}

}  // namespace OXU
