// The paper around a page: everything of the device rectangle outside the page's outline is
// painted white, so that a rotated or shrunken page never shows what an earlier pass left there.
#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

void ZODStandardRenderer::ClearOutsidePage(const DLPoint corners[4], const RECT* deviceRect) {
  if (corners == nullptr || targetDC_ == nullptr || viewState_ == nullptr) return;
  for (int i = 0; i < 4; ++i) pointBuffer_[i] = ToDevicePoint(corners[i]);
  // The clip becomes everything but the page, whatever clip the page's drawing left behind.
  SelectClipRgn(targetDC_, nullptr);
  HRGN page = CreatePolygonRgn(pointBuffer_, 4, ALTERNATE);
  if (page != nullptr) {
    ExtSelectClipRgn(targetDC_, page, RGN_DIFF);
    DeleteObject(page);
    const RECT& area = deviceRect != nullptr ? *deviceRect : viewState_->GetDeviceRect();
    FillRect(targetDC_, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  largePointBuffer_.reset();
  SelectClipRgn(targetDC_, nullptr);
}

}  // namespace OXU
