// A theme's regions taken by the containers: backgrounds, the text colour and the dark flag.
#include <algorithm>

#include "platform/gdiplus/GdiPlus.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {
namespace {

// The colour's red, green and blue as a colour reference; alpha is dropped.
COLORREF ColorRefOf(Extensibility::ARGB colour) {
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

}  // namespace

void COXControlContainer::ApplyRegion(const Extensibility::RegionDecl& region, Extensibility::ImageSources sources) {
  if (GetRegionType() == 0 && childContainers_.empty()) return;
  if (region.type == GetRegionType()) {
    const Extensibility::BackgroundDecl& background = region.background;
    switch (background.kind) {
      case Extensibility::BackgroundDecl::kImage: {
        auto picture = std::make_unique<COXGdiPlusBitmap>();
        if (Extensibility::LoadBitmapFromPath(background.imagePath.c_str(), *picture, sources))
          SetBackgroundImage(std::move(picture));
        break;
      }
      case Extensibility::BackgroundDecl::kSymbol:
        if (background.symbol != -1) SetBackgroundBitmap(background.symbol);
        break;
      default:
        SetBackgroundColor(ColorRefOf(background.colour.GetValue()));
        break;
    }
    SetBackgroundStretch(background.stretchX, background.stretchY);
    textColor = ColorRefOf(region.foreground.GetValue());
    darkTheme = region.dark;
    ApplyColors();
    ApplyTheme();
    if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
    Refresh();
  }
  for (COXControlContainer* child : childContainers_) child->ApplyRegion(region, sources);
}

void COXControlContainer::SetBackgroundColor(COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush == nullptr) return;
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  backgroundBrush_ = brush;
  backgroundPicture_.reset();
  if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
}

void COXControlContainer::SetBackgroundBitmap(int32_t resourceId) {
  auto picture = std::make_unique<COXGdiPlusBitmap>();
  if (picture->LoadBitmapResource(resourceId) || picture->LoadPng(resourceId)) SetBackgroundImage(std::move(picture));
}

void COXControlContainer::SetBackgroundImage(std::unique_ptr<COXGdiPlusBitmap> picture) {
  if (!picture || picture->IsEmpty()) return;
  backgroundPicture_ = std::move(picture);
  if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
}

void COXControlContainer::SetBackgroundStretch(bool x, bool y) {
  stretchX_ = x;
  stretchY_ = y;
}

void COXControlContainer::PaintBackground(int width, int height) {
  HDC dc = GetBackBufferDC();
  RECT all{0, 0, width + 1, height + 1};
  FillRect(dc, &all, backgroundBrush_);
  if (!backgroundPicture_) return;
  const int tileWidth = stretchX_ ? width : static_cast<int>(backgroundPicture_->Width());
  const int tileHeight = stretchY_ ? height : static_cast<int>(backgroundPicture_->Height());
  if (tileWidth < 1 || tileHeight < 1) return;
  GpGraphics* graphics = nullptr;
  if (GdipCreateFromHDC(dc, &graphics) != Ok) return;
  for (int y = 0; y < height; y += tileHeight)
    for (int x = 0; x < width; x += tileWidth)
      GdipDrawImageRectI(graphics, backgroundPicture_->Get(), x, y, tileWidth, tileHeight);
  GdipDeleteGraphics(graphics);
}

}  // namespace OXU
