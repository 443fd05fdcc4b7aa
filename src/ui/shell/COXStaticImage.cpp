#include "ui/shell/COXStaticImage.h"

#include <algorithm>

#include "ui/shell/GdiPlusHandles.h"

namespace OXU {

COXStaticImage::COXStaticImage(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid,
                               int32_t png, bool sizeToImage)
    : COXControl(container, window, controlId, oxid), sizeToImage_(sizeToImage) {
  paintedByContainer_ = 1;
  if (!sizeToImage_) {
    const SIZE size = ClientSize();
    Resize(size.cx, size.cy);
  }
  LoadImage(png);
}

bool COXStaticImage::LoadImage(int32_t png) {
  if (!LoadPicture(picture_, png)) return false;
  if (sizeToImage_) Resize(static_cast<int>(picture_.Width()), static_cast<int>(picture_.Height()));
  return true;
}

void COXStaticImage::Draw(HDC dc) {
  if (!shown_ || dc == nullptr || picture_.IsEmpty()) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  AttributesHandle attributes = PictureAttributes(!enabled_);
  if (!graphics) return;
  const SIZE size = ClientSize();
  const auto w = static_cast<int>(picture_.Width()), h = static_cast<int>(picture_.Height());
  if (sizeToImage_) {
    DrawPicture(graphics.get(), picture_.Get(), static_cast<int>(size.cx / 2.0 - w / 2.0),
                static_cast<int>(size.cy / 2.0 - h / 2.0), attributes.get());
    return;
  }
  RECT target{0, 0, size.cx, size.cy};
  if (size.cx > 0 && size.cy > 0 && w > 0 && h > 0) {
    const double factor = std::min(static_cast<double>(size.cx) / w, static_cast<double>(size.cy) / h);
    const auto drawnW = static_cast<int>(w * factor), drawnH = static_cast<int>(h * factor);
    target.left = static_cast<int>((size.cx - drawnW) / 2.0);
    target.top = static_cast<int>((size.cy - drawnH) / 2.0);
    target.right = target.left + drawnW;
    target.bottom = target.top + drawnH;
  }
  GdipDrawImageRectRectI(graphics.get(), picture_.Get(), target.left, target.top, target.right - target.left,
                         target.bottom - target.top, 0, 0, w, h, UnitPixel, attributes.get(), nullptr, nullptr);
}

}  // namespace OXU
