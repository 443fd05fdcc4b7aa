#include "render/ZODStandardPrintRenderer.h"

#include <algorithm>
#include <cmath>

namespace OXU {

ZODStandardPrintRenderer::ZODStandardPrintRenderer() {
  // Printer drivers map pen weights themselves; embedded-font text goes to them as glyph paths,
  // solid fills need no seam outline at printer resolution, and few drivers take gradients.
  usePrinterPenMapping_ = true;
  SetVectorEmbeddedText(true);
  SetOutlineSolidFills(false);
  SetUseGradientFill(false);
}

void ZODStandardPrintRenderer::BeginDraw(HDC dc) {
  CDLGDIPlusRenderer::BeginDraw(dc);
  rasterPassThrough_ = false;
}

void ZODStandardPrintRenderer::SetCollisionColor(const DLColor* /*color*/) {
  if (colorPairLocked_ || !SetsMatch()) return;
  state_.collisionColor = DLColor(0, 0, 0);
  ReapplyRequestedColors();
}

void ZODStandardPrintRenderer::SetBackgroundColor(const DLColor* /*color*/) {
  if (colorPairLocked_ || !SetsMatch()) return;
  state_.backgroundColor = DLColor(255, 255, 255);
  ReapplyRequestedColors();
}

float ZODStandardPrintRenderer::MinimumDeviceLineWidth() const {
  return static_cast<float>(deviceResolution_) * minimumLineWidth_;
}

float ZODStandardPrintRenderer::GetEffectivePenWidth() {
  cachedPenWidth_ = ComputeDevicePenWidth();
  return std::max(cachedPenWidth_, MinimumDeviceLineWidth());
}

int ZODStandardPrintRenderer::GetBoldStrokeWidth() {
  return std::max(CDLGDIPlusRenderer::GetBoldStrokeWidth(), static_cast<int>(MinimumDeviceLineWidth()));
}

void ZODStandardPrintRenderer::DrawText(const DLString* text, const DLPoint* origin, const float* advances,
                                        bool showCaret, int /*caretIndex*/, bool opaque, const DLColor* background,
                                        DLRect* extents) {
  if ((text == nullptr || text->GetLength() == 0) && !showCaret) return;
  // A caret is screen feedback: paper never shows one.
  CDLGDIPlusRenderer::DrawText(text, origin, advances, false, 0, opaque, background, extents);
}

void ZODStandardPrintRenderer::SetDeviceScale(float x, float y, float xReference, float yReference) {
  const float values[] = {x, y, xReference, yReference};
  for (int i = 0; i < 4; ++i) deviceScale_[i] = std::max(1, static_cast<int>(std::lround(values[i])));
}

}  // namespace OXU
