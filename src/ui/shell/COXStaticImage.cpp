#include "ui/shell/COXStaticImage.h"

#include "ui/customisation/extensibility/ImagePath.h"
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

bool COXStaticImage::SetImageFile(const DLString& path) {
  COXGdiPlusBitmap loaded;
  if (!Extensibility::LoadBitmapFromPath(path.GetData(), loaded)) return false;
  picture_.Swap(loaded);
  if (sizeToImage_) Resize(static_cast<int>(picture_.Width()), static_cast<int>(picture_.Height()));
  Redraw();
  return true;
}

void COXStaticImage::Draw(HDC dc) {
  if (!shown_ || dc == nullptr || picture_.IsEmpty()) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  AttributesHandle attributes = PictureAttributes(!enabled_);
  if (!graphics) return;
  const SIZE size = ClientSize();
  if (sizeToImage_) {
    const auto w = static_cast<int>(picture_.Width()), h = static_cast<int>(picture_.Height());
    DrawPicture(graphics.get(), picture_.Get(), static_cast<int>(size.cx / 2.0 - w / 2.0),
                static_cast<int>(size.cy / 2.0 - h / 2.0), attributes.get());
    return;
  }
  DrawPictureFitted(graphics.get(), picture_.Get(), RECT{0, 0, size.cx, size.cy}, attributes.get());
}

}  // namespace OXU
