#include "view/CompareThumbProvider.h"

#include "markup/model/CRedlineableDisplayListApp.h"
#include "raster/RasterImageDC.h"

namespace OXU {
namespace {

// The application's busy pictures that stand for the two documents.
constexpr int kPrimaryStack = 2;
constexpr int kCompareStack = 3;

}  // namespace

void CompareThumbProvider::RenderThumbnail(int index, int, CColorRasterImageDC& raster, int) {
  CColorRasterImage* stack = app_ != nullptr ? app_->GetBusyImage(index != 0 ? kCompareStack : kPrimaryStack) : nullptr;
  if (stack == nullptr) return;
  // The strip copies its thumbnails without their alpha, so the picture's transparent parts
  // are laid on white paper first; else they would show black.
  const int width = stack->GetWidth(), height = stack->GetHeight();
  raster.SetColorDepth(24);
  if (!raster.Create(width, height)) return;
  raster.Fill(RGB(255, 255, 255));
  const RECT whole{0, height, width, 0};
  raster.BlendRegion(*stack, whole, whole, 1.0f);
}

}  // namespace OXU
