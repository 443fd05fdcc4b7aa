// A framed text label drawn with GDI into a raster of its own, for the caller to place at the
// device rectangle it receives.
#include <algorithm>
#include <iterator>

#include "platform/gdi/Gdi.h"
#include "raster/RasterImageDC.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Measures the text in a small temporary raster, then creates the raster again at the text's size
// and paints background, text and frame into it. The page point becomes the label's centre on the
// device. The output rectangle is written only once the second Create succeeds; otherwise it keeps
// its old content.
constexpr char16_t kLabelFace[] = u"Arial";

int ToDevicePixel(float coordinate) { return static_cast<int>(coordinate + 0.5f); }

bool Meets(const RECT& a, const RECT& b) {
  return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

}  // namespace

void ZODRenderer::DrawBoxedLabel(const DLColor* frameColor, const float* pagePoint, const DLString* text,
                                 int resolution, CColorRasterImageDC* raster, RECT* deviceRectOut) {
  if (viewState_ == nullptr || !raster->Create(10, 10)) return;
  const DLPoint device = viewState_->GetPageToDevice().TransformPoint(DLPoint(pagePoint[0], pagePoint[1]));
  const int x = ToDevicePixel(device.x);
  const int y = ToDevicePixel(device.y);

  LOGFONTW logical{};
  // Sixteen pixels at 96 dpi; a resolution of 300 gives 50.
  logical.lfHeight = static_cast<int32_t>(resolution / 96.0 * 16.0);
  logical.lfCharSet = DEFAULT_CHARSET;
  std::copy(std::begin(kLabelFace), std::end(kLabelFace), logical.lfFaceName);
  HFONT font = CreateFontIndirectW(&logical);
  DLColor textColor;
  ResolveDrawColor(&textColor, &state_.collisionColor);
  DLColor outline;
  ResolveDrawColor(&outline, frameColor);
  // Integer division: 300 gives a pen of 3, and below 96 the width is 0, which GDI draws one pixel
  // wide.
  HPEN pen = CreatePen(PS_SOLID, resolution / 96, outline.ToColorRef());

  HGDIOBJ oldFont = SelectObject(raster->GetMemoryDC(), font);
  RECT measured{0, 0, 0, 0};
  DrawTextW(raster->GetMemoryDC(), text->GetData(), text->GetLength(), &measured,
            DT_CALCRECT | DT_SINGLELINE | DT_BOTTOM);
  // The font leaves the DC before the raster is created again.
  SelectObject(raster->GetMemoryDC(), oldFont);
  const int width = measured.right - measured.left;
  const int height = measured.bottom - measured.top;
  // Adding the full width back keeps odd sizes exact: x = 100 and width 25 give 88 to 113.
  const RECT label{x - (width >> 1), y - (height >> 1), x - (width >> 1) + width, y - (height >> 1) + height};

  if (raster->Create(width, height)) {
    HDC dc = raster->GetMemoryDC();
    oldFont = SelectObject(dc, font);
    ::SetBkColor(dc, state_.backgroundColor.ToColorRef());
    SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, textColor.ToColorRef());
    if (Meets(label, deviceViewRect_)) {
      RECT box{0, 0, width, height};
      DrawTextW(dc, text->GetData(), text->GetLength(), &box, DT_SINGLELINE | DT_BOTTOM);
    }
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Without the null brush, Rectangle would fill over the text.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, width, height);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    *deviceRectOut = label;
  }
  DeleteObject(pen);
  DeleteObject(font);
}

}  // namespace OXU
