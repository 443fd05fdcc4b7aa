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
  // For example, 0xFF336699 gives red 0x33, green 0x66 and blue 0x99, which a colour reference
  // stores in reverse as 0x00996633.
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// The picture drawn over opaque black at that size, scaled smoothly, as a brush that tiles it
// from the client origin; none when it cannot be made.
HBRUSH PatternBrushOf(const COXGdiPlusBitmap& picture, int width, int height) {
  if (picture.IsEmpty() || width < 1 || height < 1) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO colour{};
  colour.bmiHeader.biSize = sizeof(colour.bmiHeader);
  colour.bmiHeader.biWidth = width;
  // A negative height makes the first row the top one.
  colour.bmiHeader.biHeight = -height;
  colour.bmiHeader.biPlanes = 1;
  colour.bmiHeader.biBitCount = 32;
  colour.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP tile = dc != nullptr ? CreateDIBSection(dc, &colour, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  HBRUSH brush = nullptr;
  if (tile != nullptr) {
    HGDIOBJ previous = SelectObject(dc, tile);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc, &graphics) == Ok) {
      GdipSetInterpolationMode(graphics, InterpolationModeHighQualityBicubic);
      // Sampling at pixel centres lines the scaled picture up with the edges of the tile.
      GdipSetPixelOffsetMode(graphics, PixelOffsetModeHalf);
      GdipDrawImageRectI(graphics, picture.Get(), 0, 0, width, height);
      GdipDeleteGraphics(graphics);
    }
    // The graphics is already deleted, so its drawing is finished. The tile must leave the device
    // context before it is deleted, as a selected bitmap cannot be; the brush keeps its own
    // pixels.
    SelectObject(dc, previous);
    brush = CreatePatternBrush(tile);
    DeleteObject(tile);
  }
  if (dc != nullptr) DeleteDC(dc);
  return brush;
}

}  // namespace

// Walks the container tree: a container takes the region when the types match and passes it on to
// its children either way. A container of type 0 without children has nothing to do.
void COXControlContainer::ApplyRegion(const Extensibility::RegionDecl& region, Extensibility::ImageSources sources) {
  if (GetRegionType() == 0 && childContainers_.empty()) return;
  if (region.type == GetRegionType()) {
    const Extensibility::BackgroundDecl& background = region.background;
    switch (background.kind) {
      case Extensibility::BackgroundDecl::kImage: {
        auto picture = std::make_unique<COXGdiPlusBitmap>();
        // A picture that fails to load leaves the former background in place, while the colours
        // and stretch flags below still change.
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
    // Both values are kept in the container, because AddExternalButton gives them to buttons that
    // are added later.
    textColor = ColorRefOf(region.foreground.GetValue());
    darkTheme = region.dark;
    ApplyColors();
    ApplyTheme();
    // For a solid colour this does nothing, since SetBackgroundColor has dropped the picture that
    // would be stretched.
    if (stretchX_ || stretchY_) StretchBackground(stretchX_, stretchY_);
    if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
    Refresh();
  }
  for (COXControlContainer* child : childContainers_) child->ApplyRegion(region, sources);
}

void COXControlContainer::SetBackgroundColor(COLORREF colour) {
  // The new brush is made before the old one is deleted, so a failure keeps the old background
  // usable.
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush == nullptr) return;
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  backgroundBrush_ = brush;
  // Without this a later change of size would stretch the old picture and replace the colour.
  backgroundPicture_.reset();
  if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
}

void COXControlContainer::SetBackgroundBitmap(int32_t resourceId) {
  auto picture = std::make_unique<COXGdiPlusBitmap>();
  // The id may name either a bitmap or a PNG resource; the PNG is tried only when the bitmap
  // fails.
  if (picture->LoadBitmapResource(resourceId) || picture->LoadPng(resourceId)) SetBackgroundImage(std::move(picture));
}

void COXControlContainer::SetBackgroundImage(std::unique_ptr<COXGdiPlusBitmap> picture) {
  if (!picture || picture->IsEmpty()) return;
  HBRUSH brush = PatternBrushOf(*picture, static_cast<int>(picture->Width()), static_cast<int>(picture->Height()));
  if (brush == nullptr) return;
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  backgroundBrush_ = brush;
  backgroundPicture_ = std::move(picture);
  // An empty rectangle differs from the client area of any window with a size, so the next
  // position change stretches the new picture.
  stretchedFor_ = RECT{};
  if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
  ApplyTheme();
}

// Only stores the flags; StretchBackground or the next position change puts them into effect.
void COXControlContainer::SetBackgroundStretch(bool x, bool y) {
  stretchX_ = x;
  stretchY_ = y;
}

// The picture is kept unscaled, so that every new size stretches it afresh.
void COXControlContainer::StretchBackground(bool x, bool y) {
  if (!backgroundPicture_) return;
  RECT client{};
  if (HWND window = GetHwnd()) GetClientRect(window, &client);
  const int width = x ? client.right - client.left : static_cast<int>(backgroundPicture_->Width());
  const int height = y ? client.bottom - client.top : static_cast<int>(backgroundPicture_->Height());
  HBRUSH brush = PatternBrushOf(*backgroundPicture_, width, height);
  if (brush == nullptr) return;
  if (backgroundBrush_ != nullptr) DeleteObject(backgroundBrush_);
  backgroundBrush_ = brush;
  // Recorded only after success, so a stretch that failed is tried again at the next position
  // change.
  stretchedFor_ = client;
  if (HWND window = GetHwnd()) InvalidateRect(window, nullptr, FALSE);
  ApplyTheme();
}

LRESULT COXControlContainer::OnWindowPosChanged(UINT, WPARAM, LPARAM, bool& handled) {
  // The message must still reach the default handling, which derives WM_SIZE from it. A plain move
  // leaves the client rectangle equal and costs no new brush.
  handled = false;
  HWND window = GetHwnd();
  if (window == nullptr || (!stretchX_ && !stretchY_) || !IsWindowVisible(window)) return 1;
  RECT client{};
  GetClientRect(window, &client);
  if (!EqualRect(&client, &stretchedFor_)) StretchBackground(stretchX_, stretchY_);
  return 1;
}

void COXControlContainer::PaintBackground(int width, int height) {
  HDC dc = GetBackBufferDC();
  // FillRect leaves out the right and bottom edges, so a width of 100 fills columns 0 to 100.
  RECT all{0, 0, width + 1, height + 1};
  POINT origin{};
  // A pattern is aligned to the brush origin, not to the filled rectangle; the former origin is
  // put back afterwards.
  SetBrushOrgEx(dc, 0, 0, &origin);
  FillRect(dc, &all, backgroundBrush_);
  SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
}

}  // namespace OXU
