// Rasters on paper go straight to the device through their own device-context drawing, at the
// device's resolution (divided by the view's divisor) and never beyond the image's own: the
// printer does the final scaling, and no page-sized back buffer is composed.
#include "raster/ColorRasterImage.h"
#include "render/ZODStandardPrintRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Run storage keeps a one-bit image's rows without a bitmap.
bool IsUsable(const CRasterImage* image) {
  return (image->GetBits() != nullptr || image->IsRunStorage()) && image->GetWidth() > 0 && image->GetHeight() > 0;
}

}  // namespace

void ZODStandardPrintRenderer::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color,
                                          float opacity, uint32_t rop, const DLString* name) {
  if (rasterPassThrough_) {
    CDLGDIPlusRenderer::DrawRaster(image, placement, color, opacity, rop, name);
    return;
  }
  if (image == nullptr || placement == nullptr || color == nullptr || viewState_ == nullptr || targetDC_ == nullptr ||
      !IsUsable(image)) {
    return;
  }
  DLMatrix device;
  DLMatrix::Multiply(device, *placement, viewState_->GetPageToDevice());
  device.SnapScaleToPixels(image->GetWidth(), image->GetHeight());
  const DLColor ink = ResolveRasterInk(image, color);
  const RECT& view = viewState_->GetDeviceRect();
  const int width = view.right - view.left;
  const int height = view.bottom - view.top;
  if (image->GetBitsPerPixel() == 1) {
    image->DrawToDC(targetDC_, width, height, device, ink);
    return;
  }
  if (RasterOpUsesBrush(rop)) RealizeBrush();
  image->DrawColorToDC(targetDC_, width, height, device, state_.greyMode, rop, rasterResolutionDivisor_);
}

void ZODStandardPrintRenderer::DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement,
                                                   const DLColor* color) {
  if (rasterPassThrough_) {
    CDLGDIPlusRenderer::DrawAlphaMaskRaster(image, placement, color);
    return;
  }
  if (image == nullptr || placement == nullptr || color == nullptr || viewState_ == nullptr || targetDC_ == nullptr ||
      !IsUsable(image) || image->GetBytesPerPixel() != 4) {
    return;
  }
  auto* colorImage = dynamic_cast<CColorRasterImage*>(image);
  if (colorImage == nullptr) return;
  DLMatrix device;
  DLMatrix::Multiply(device, *placement, viewState_->GetPageToDevice());
  const RECT& view = viewState_->GetDeviceRect();
  colorImage->DrawAlphaMaskToDC(targetDC_, view.right - view.left, view.bottom - view.top, device,
                                ResolveRasterInk(image, color), state_.greyMode, rasterResolutionDivisor_);
}

}  // namespace OXU
