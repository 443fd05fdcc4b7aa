/*
 * Draws the magnifier of a comparing view: a single document takes the ordinary path, while two
 * are drawn into the magnifier's own image and copied to the window.
 */
#include "view/ZODCompareMagnifier.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

namespace OXU {

void ZODCompareMagView::SetViewState(const ZODViewState& given) {
  ZODViewState& state = GetViewState();
  // The magnifier's zoom limits are saved first, because the assignment overwrites them. With
  // limits of 1 and 8, a given zoom of 20 becomes 8.
  const float smallest = state.GetMinZoom();
  const float largest = state.GetMaxZoom();
  state = given;
  state.SetZoomLimits(smallest, largest);
  state.SetFitFlags(false, false);
  state.SetZoom(std::min(std::max(given.GetZoom(), smallest), largest));
}

void ZODCompareMagView::Draw(HDC dc, const RECT& window) {
  if (!IsTwoDocumentMode(GetCompareMode())) return DrawMagnified(*this, dc);
  ZODMagnifier* part = BeginMagnified(*this);
  if (part == nullptr) return;
  const RECT& frame = part->GetRect();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Side by side the picture is drawn twice as wide, so that each half shows one document.
  const bool sideBySide = IsSideBySideMode(GetCompareMode());
  const int pictureWidth = sideBySide ? 2 * width : width;
  CColorRasterImageDC& image = part->GetImage();
  if (width > 0 && height > 0 && image.Create(pictureWidth, height) &&
      DrawComparison(image.GetMemoryDC(), RECT{0, 0, pictureWidth, height}) && dc != nullptr) {
    BitBlt(dc, frame.left, frame.top, width, height, image.GetMemoryDC(), 0, 0, SRCCOPY);
    if (sideBySide) {
      const int halfWindow = (window.right - window.left) / 2;
      // The image's right half goes half a window further right: in a window 800 wide, a frame at
      // 50 has its twin at 450.
      BitBlt(dc, frame.left + halfWindow, frame.top, width, height, image.GetMemoryDC(), width, 0, SRCCOPY);
    }
  }
  // Reached after a failed drawing too, so the part is not left marked as drawing.
  part->SetDrawing(false);
}

}  // namespace OXU
