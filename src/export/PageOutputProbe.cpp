/*
 * Turns a page's drawing calls into two results: a transparency flag that nothing here clears once
 * set, and the corners filled between a blockout's BeginMarkup and EndMarkup.
 */
#include "export/PageOutputProbe.h"

#include "markup/model/RedlineBlockoutElement.h"
#include "raster/RasterImage.h"

namespace OXU {

namespace {
constexpr int kRopCopy = 13;
}  // namespace

bool PageOutputProbe::BeginMarkup(CRedlineElement* markup) {
  inBlockout_ = dynamic_cast<CRedlineBlockoutElement*>(markup) != nullptr;
  return ZODRenderer::BeginMarkup(markup);
}

void PageOutputProbe::EndMarkup(CRedlineElement* markup) {
  inBlockout_ = false;
  ZODRenderer::EndMarkup(markup);
}

void PageOutputProbe::FillQuadRegion(const DLPoint* points, int included, int, uint8_t, uint8_t, uint8_t, bool,
                                     uint8_t, uint8_t, uint8_t, DLRect*, bool blend) {
  // Tested before the blockout check, so a blended fill outside a blockout counts too.
  if (blend) translucent_ = true;
  if (!inBlockout_ || points == nullptr) return;
  quads_.insert(quads_.end(), points, points + (included / 4) * 4);
}

void PageOutputProbe::DrawRaster(CRasterImage* image, const DLMatrix*, const DLColor*, float opacity, uint32_t,
                                 const DLString*) {
  // A 32-bit image counts even at opacity 1; a null image counts only by its opacity.
  if (opacity < 1.0f || (image != nullptr && image->GetBitsPerPixel() == 32)) translucent_ = true;
}

void PageOutputProbe::SetAlpha(float alpha) {
  if (alpha < 1.0f) translucent_ = true;
  ZODRenderer::SetAlpha(alpha);
}

void PageOutputProbe::SetROPCode(int rop) {
  // Codes outside 1 to 16 leave the flag alone, as does 13, the plain copy.
  if (rop >= 1 && rop <= 16 && rop != kRopCopy) translucent_ = true;
  ZODRenderer::SetROPCode(rop);
}

}  // namespace OXU
