// How a widget reaches the screen: composed in a temporary image over the container's plain
// background, then copied once onto its window or into the container's back buffer; and its
// font, taken from the container's window, with which it measures its texts.
#include <algorithm>
#include <cstdlib>

#include "platform/kernel/mul_div.h"
#include "raster/RasterImageDC.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/GdiPlusHandles.h"

namespace OXU {

// The container's font made bold, at its point size; its face only when it is a TrueType face
// (the widgets draw with GDI+, which draws no other), else "Arial" at that size.
void COXControl::TakeContainerFont() {
  // The window's own font is only read and stays the container's; the bold copy is made here and
  // deleted here. Without a container, a window or a font set on it, face and size stay as they
  // were.
  HWND containerWindow = container_ != nullptr ? container_->GetHwnd() : nullptr;
  if (containerWindow == nullptr || window_ == nullptr) return;
  auto font = reinterpret_cast<HFONT>(SendMessageW(containerWindow, WM_GETFONT, 0, 0));
  LOGFONTW logical{};
  if (font == nullptr || GetObjectW(font, sizeof logical, &logical) == 0) return;
  logical.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&logical);
  HDC dc = GetDC(window_);
  if (bold != nullptr && dc != nullptr) {
    HGDIOBJ previous = SelectObject(dc, bold);
    // A negative lfHeight is the character height in pixels: -16 at 96 pixels an inch gives 16 *
    // 72 / 96 = 12 points. The absolute value also takes a positive height.
    fontPointSize_ = std::abs(MulDiv(-logical.lfHeight, 72, GetDeviceCaps(dc, LOGPIXELSY)));
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics) && (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0)
      fontFace_ = DLString(logical.lfFaceName);
    // The bold font has to leave the device context before DeleteObject below can free it.
    SelectObject(dc, previous);
  }
  if (dc != nullptr) ReleaseDC(window_, dc);
  if (bold != nullptr) DeleteObject(bold);
}

// An unknown kind empties the picture and counts as a failed load, so it is reported like a
// missing resource.
bool COXControl::LoadPicture(COXGdiPlusBitmap& picture, int32_t id, const DLString& kind) const {
  bool loaded = false;
  if (kind.Compare(u"png") == 0) loaded = picture.LoadPng(id);
  else if (kind.Compare(u"icon") == 0) loaded = picture.LoadIcon(id);
  else if (kind.Compare(u"bmp") == 0) loaded = picture.LoadBitmapResource(id);
  else picture.Empty();
  // Resource 0 is none: a widget without that picture, which nobody needs to hear of.
  if (!loaded && id != 0 && container_ != nullptr) container_->ReportMissingPicture(id);
  return loaded;
}

void COXControl::SetFont(const DLString& face, int32_t pointSize) {
  fontFace_ = face;
  fontPointSize_ = pointSize;
  // Text sizes depend on both face and size, so the layout follows every change.
  UpdateLayout();
}

SIZE COXControl::MeasureText(const DLString& text) const { return MeasureWidest({text}); }

// Width and height are the largest of all texts, each taken by itself, so they may come from
// different texts. No texts, or only empty ones, give 0 by 0 without touching a device context.
SIZE COXControl::MeasureWidest(const std::vector<DLString>& texts) const {
  SIZE size{0, 0};
  if (std::all_of(texts.begin(), texts.end(), [](const DLString& text) { return text.GetLength() == 0; })) return size;
  HDC dc = window_ != nullptr ? GetDC(window_) : nullptr;
  {
    // The inner block ends the life of graphics and font before ReleaseDC gives back the device
    // context they were made with.
    GraphicsHandle graphics = WidgetGraphics(dc);
    FontHandle font = MakeFont(fontFace_.GetData(), static_cast<REAL>(fontPointSize_), FontStyleBold);
    // A text wider than 1000 wraps within this box and grows in height instead.
    const GpRectF layout{0, 0, 1000, 1000};
    for (const DLString& text : texts) {
      // The 8 is added before the fraction is cut: bounds of 52.6 by 18.9 count as 60 by 18. A
      // text that cannot be measured leaves the size as it was.
      GpRectF bounds{};
      if (text.GetLength() > 0 && graphics && font &&
          GdipMeasureString(graphics.get(), text.GetData(), text.GetLength(), font.get(), &layout, nullptr, &bounds,
                            nullptr, nullptr) == Ok)
        size = {std::max(size.cx, static_cast<LONG>(bounds.Width + 8)), std::max(size.cy, static_cast<LONG>(bounds.Height))};
    }
  }
  if (dc != nullptr) ReleaseDC(window_, dc);
  return size;
}

SIZE COXControl::ClientSize() const {
  RECT client{};
  if (window_ != nullptr) GetClientRect(window_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

void COXControl::Resize(int width, int height) {
  if (window_ != nullptr)
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The result is in screen coordinates, and empty without a window.
void COXControl::GetRect(RECT& rect) const {
  rect = {};
  if (window_ != nullptr) GetWindowRect(window_, &rect);
}

bool COXControl::ShowsFocusFrame() const { return focusFrame != 0 && window_ != nullptr && focused_; }

// BeginPaint and EndPaint mark the window as painted though nothing is drawn; otherwise Windows
// would keep sending WM_PAINT.
LRESULT COXControl::ValidatePaint() {
  PAINTSTRUCT paint{};
  BeginPaint(window_, &paint);
  EndPaint(window_, &paint);
  return 1;
}

// A widget painted by its container is drawn at once; another one waits for its WM_PAINT, with no
// erasing in between that could flicker.
void COXControl::Redraw() {
  if (!shown_ || window_ == nullptr) return;
  if (paintedByContainer_) RedrawNow();
  else InvalidateRect(window_, nullptr, FALSE);
}

// Copies the part of the container's image that lies behind the widget. Without a container, its
// window or its image, the raster is left as it was created.
void COXControl::CopyBackground(CColorRasterImageDC& image) {
  HWND containerWindow = container_ != nullptr ? container_->GetHwnd() : nullptr;
  HDC background = container_ != nullptr ? container_->GetImageDC() : nullptr;
  if (containerWindow == nullptr || background == nullptr || window_ == nullptr) return;
  RECT place{};
  GetWindowRect(window_, &place);
  // Maps both corners from the screen to the container's client area: with that area starting at
  // 100, 200 on the screen, a widget at 130, 210 is read from 30, 10.
  MapWindowPoints(nullptr, containerWindow, reinterpret_cast<POINT*>(&place), 2);
  BitBlt(image.GetMemoryDC(), 0, 0, place.right - place.left, place.bottom - place.top, background, place.left,
         place.top, SRCCOPY);
}

void COXControl::PaintInto(HWND containerWindow, HDC dc) {
  if (!shown_ || containerWindow == nullptr || dc == nullptr || window_ == nullptr) return;
  const SIZE size = ClientSize();
  CColorRasterImageDC image;
  if (size.cx < 1 || size.cy < 1 || !image.Create(size.cx, size.cy)) return;
  // The background comes first, because Draw paints over it and may leave parts of it showing.
  CopyBackground(image);
  Draw(image.GetMemoryDC());
  RECT place{};
  GetWindowRect(window_, &place);
  MapWindowPoints(nullptr, containerWindow, reinterpret_cast<POINT*>(&place), 2);
  // The target belongs to the container, so the picture goes to the widget's place in it;
  // RedrawNow copies to 0, 0 of the widget's own window.
  BitBlt(dc, place.left, place.top, size.cx, size.cy, image.GetMemoryDC(), 0, 0, SRCCOPY);
}

// Draws whether or not the widget is shown; Redraw tests that before it calls.
void COXControl::RedrawNow() {
  if (window_ == nullptr) return;
  const SIZE size = ClientSize();
  CColorRasterImageDC image;
  if (size.cx < 1 || size.cy < 1 || !image.Create(size.cx, size.cy)) return;
  CopyBackground(image);
  Draw(image.GetMemoryDC());
  HDC dc = GetDC(window_);
  if (dc == nullptr) return;
  BitBlt(dc, 0, 0, size.cx, size.cy, image.GetMemoryDC(), 0, 0, SRCCOPY);
  ReleaseDC(window_, dc);
}

void COXControl::DrawThreePart(REAL x, REAL y, REAL width, REAL height, const COXGdiPlusBitmap& picture,
                               GpGraphics* graphics, int edge, const GpImageAttributes* attributes) {
  if (picture.IsEmpty() || graphics == nullptr) return;
  const auto W = static_cast<INT>(picture.Width()), H = static_cast<INT>(picture.Height());
  // Cutting to whole pixels once, before the split, lets the three parts meet without a seam.
  const auto tx = static_cast<INT>(x), ty = static_cast<INT>(y), tw = static_cast<INT>(width),
             th = static_cast<INT>(height);
  // The two ends keep their width and the middle takes the rest; all are scaled to the full
  // height. A picture 30 wide with edge 5, drawn at x 10 and 100 wide, gives parts at 10, 15 and
  // 105 with widths 5, 90 and 5.
  struct Part {
    INT srcX, srcWidth, x, width;
  } parts[] = {{0, edge, tx, edge}, {edge, W - 2 * edge, tx + edge, tw - 2 * edge}, {W - edge, edge, tx + tw - edge, edge}};
  for (const Part& part : parts) {
    // A target no wider than its two ends has no middle, and with an edge of 0 the middle alone
    // draws the whole picture.
    if (part.srcWidth <= 0 || part.width <= 0) continue;
    GdipDrawImageRectRectI(graphics, picture.Get(), part.x, ty, part.width, th, part.srcX, 0, part.srcWidth, H,
                           UnitPixel, attributes, nullptr, nullptr);
  }
}

}  // namespace OXU
