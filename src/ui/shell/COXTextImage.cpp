/*
 * Draws one centred line of text in a font size found by measuring. FitFont searches for the size
 * against the client height, WM_SIZE repeats the search after a large enough change in height, and
 * Draw uses the stored result without measuring again.
 */
#include "ui/shell/COXTextImage.h"

#include <cstdlib>

#include "ui/shell/GdiPlusHandles.h"

namespace OXU {
namespace {

constexpr int kRefitSlack = 3;

ARGB OpaqueSystemColor(int index) { return ArgbOf(GetSysColor(index), 255); }

}  // namespace

COXTextImage::COXTextImage(COXControlContainer* container, HWND window)
    : COXControl(container, window, kControlId, 0),
      textColor(OpaqueSystemColor(COLOR_WINDOWTEXT)),
      backgroundColor(OpaqueSystemColor(COLOR_BTNFACE)) {
  fontFace_ = DLString(u"Arial");
  fontPointSize_ = 12;
  paintedByContainer_ = 1;
}

double COXTextImage::MeasureHeight(GpGraphics* graphics, int32_t pointSize) const {
  FontHandle font = MakeFont(fontFace_.GetData(), static_cast<REAL>(pointSize), FontStyleRegular);
  // An empty text is measured as one letter so that a size can still be fitted before there is
  // anything to draw.
  const DLString& measured = text.GetLength() > 0 ? text : DLString(u"W");
  const GpRectF layout{0, 0, 4000, 1000};
  GpRectF bounds{};
  if (!font || GdipMeasureString(graphics, measured.GetData(), measured.GetLength(), font.get(), &layout, nullptr,
                                 &bounds, nullptr, nullptr) != Ok)
    return 0;
  return bounds.Height;
}

void COXTextImage::FitFont(const DLString& face, int32_t pointSize) {
  fontFace_ = face;
  fontPointSize_ = pointSize;
  if (GetWindow() == nullptr) return;
  const double client = ClientSize().cy;
  HDC dc = GetDC(GetWindow());
  {
    // The graphics object must be destroyed before ReleaseDC, which is why it lives in an inner
    // block.
    GraphicsHandle graphics = WidgetGraphics(dc);
    if (graphics) {
      // If each point adds 1.5 pixels and the client height is 40, a start at 30 points steps down
      // to 26 (39 pixels), then up once to 27 (40.5 pixels) and stops.
      double height = MeasureHeight(graphics.get(), fontPointSize_);
      while (height > client && fontPointSize_ > minimumSize_) height = MeasureHeight(graphics.get(), --fontPointSize_);
      while (height < client && fontPointSize_ < maximumSize_) height = MeasureHeight(graphics.get(), ++fontPointSize_);
    }
  }
  if (dc != nullptr) ReleaseDC(GetWindow(), dc);
}

LRESULT COXTextImage::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message != WM_SIZE) return COXControl::ProcessMessage(message, wParam, lParam, handled);
  const int height = static_cast<int>(ClientSize().cy);
  // After a height of 40, a change to 43 keeps the font and a change to 44 fits it again.
  if (std::abs(height - fittedHeight_) > kRefitSlack) FitFont(fontFace_, fontPointSize_);
  fittedHeight_ = height;
  return 0;
}

void COXTextImage::Draw(HDC dc) {
  if (!shown_ || dc == nullptr) return;
  GraphicsHandle graphics = WidgetGraphics(dc);
  SolidBrushHandle background = MakeBrush(backgroundColor);
  if (!graphics || !background) return;
  const SIZE size = ClientSize();
  GdipFillRectangleI(graphics.get(), background.get(), 0, 0, size.cx, size.cy);
  FontHandle font = MakeFont(fontFace_.GetData(), static_cast<REAL>(fontPointSize_), FontStyleRegular);
  StringFormatHandle format = MakeFormat(StringAlignmentCenter, StringAlignmentNear, StringTrimmingEllipsisCharacter);
  SolidBrushHandle ink = MakeBrush(textColor);
  // The empty box serves as an anchor, not as bounds: in a 200-pixel widget the line is centred on
  // x 100 and starts at the top.
  const GpRectF origin{static_cast<REAL>(size.cx / 2.0), 0, 0, 0};
  if (font && format && ink && text.GetLength() > 0)
    GdipDrawString(graphics.get(), text.GetData(), text.GetLength(), font.get(), &origin, format.get(), ink.get());
}

}  // namespace OXU
