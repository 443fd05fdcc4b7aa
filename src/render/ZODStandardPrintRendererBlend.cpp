// Translucent fills on paper. A printer cannot be read back, so a translucent colour is
// lightened towards white and ANDed onto what is printed (R2_MASKPEN): white paper takes the
// tint, darker ink shows through. The same happens with or without a back buffer.
#include "platform/gdi/Gdi.h"
#include "render/ScopedDCObjects.h"
#include "render/ZODStandardPrintRenderer.h"

namespace OXU {
namespace {

constexpr uint8_t kMergeGrey = 127;

// trunc(c x 0.5 + 128): the second pass of a blended quad region.
uint8_t HalfTowardsWhite(uint8_t c) { return static_cast<uint8_t>(c * 0.5 + 128.0); }

}  // namespace

COLORREF ZODStandardPrintRenderer::PrintTint(uint8_t red, uint8_t green, uint8_t blue) const {
  int r = red, g = green, b = blue;
  if (state_.greyMode) r = g = b = (red + green + blue) / 3;
  // Markup shapes ask for the lighter quarter tint around their translucent fills.
  auto lighten = [this](int c) { return lightTranslucency_ ? (c + 765) / 4 : (c + 255) / 2; };
  return RGB(lighten(r), lighten(g), lighten(b));
}

void ZODStandardPrintRenderer::MaskPenFill(COLORREF colour, const std::function<void(HDC)>& paint) {
  if (targetDC_ == nullptr) return;
  ScopedDCObjects scope(targetDC_);
  scope.SelectBorrowed(GetStockObject(NULL_PEN));
  scope.SelectMade(CreateSolidBrush(colour));
  scope.SetRop(R2_MASKPEN);
  paint(targetDC_);
}

void ZODStandardPrintRenderer::BlendEllipse(int left, int top, int right, int bottom, uint8_t red, uint8_t green,
                                            uint8_t blue, const RECT* /*rect*/) {
  if (state_.highlightMode) return;
  MaskPenFill(PrintTint(red, green, blue), [&](HDC dc) { Ellipse(dc, left, top, right, bottom); });
}

void ZODStandardPrintRenderer::BlendPolygon(const POINT* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                                            const RECT* /*rect*/) {
  if (state_.highlightMode || points == nullptr || count < 1) return;
  MaskPenFill(PrintTint(red, green, blue), [&](HDC dc) { Polygon(dc, points, count); });
}

void ZODStandardPrintRenderer::BlendCurrentPath(uint8_t red, uint8_t green, uint8_t blue, const RECT* /*rect*/) {
  MaskPenFill(PrintTint(red, green, blue), [](HDC dc) { FillPath(dc); });
}

void ZODStandardPrintRenderer::FillDeviceQuadRegion(bool blend, HRGN region, const RECT& box, uint8_t red,
                                                    uint8_t green, uint8_t blue, bool frame, uint8_t frameRed,
                                                    uint8_t frameGreen, uint8_t frameBlue) {
  if (targetDC_ == nullptr || region == nullptr) return;
  if (blend) {
    // Lighten what is printed first (OR with mid grey), then AND the colour halfway to white:
    // the paper under the region takes a half tint without reading the device back.
    SetROP2(targetDC_, R2_MERGEPEN);
    FillDeviceQuadRegion(false, region, box, kMergeGrey, kMergeGrey, kMergeGrey, frame, kMergeGrey, kMergeGrey,
                         kMergeGrey);
    SetROP2(targetDC_, R2_MASKPEN);
    red = HalfTowardsWhite(red);
    green = HalfTowardsWhite(green);
    blue = HalfTowardsWhite(blue);
  }
  HBRUSH fill = CreateSolidBrush(RGB(red, green, blue));
  FillRgn(targetDC_, region, fill);
  DeleteObject(fill);
  if (frame) {
    HBRUSH edge = CreateSolidBrush(RGB(frameRed, frameGreen, frameBlue));
    FrameRgn(targetDC_, region, edge, 1, 1);
    DeleteObject(edge);
  }
  if (blend) SetROP2(targetDC_, R2_COPYPEN);
}

}  // namespace OXU
