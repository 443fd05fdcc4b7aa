/*
 * Notes in BeginMarkup whether the markup being drawn is a blockout; FillQuadRegion keeps corners
 * only until EndMarkup clears that note.
 */
#include "export/PageBlockoutProbe.h"

#include "markup/model/RedlineBlockoutElement.h"

namespace OXU {

bool PageBlockoutProbe::BeginMarkup(CRedlineElement* markup) {
  inBlockout_ = dynamic_cast<CRedlineBlockoutElement*>(markup) != nullptr;
  return ZODRenderer::BeginMarkup(markup);
}

void PageBlockoutProbe::EndMarkup(CRedlineElement* markup) {
  inBlockout_ = false;
  ZODRenderer::EndMarkup(markup);
}

void PageBlockoutProbe::FillQuadRegion(const DLPoint* points, int included, int, uint8_t, uint8_t, uint8_t, bool,
                                       uint8_t, uint8_t, uint8_t, DLRect*, bool) {
  if (!inBlockout_ || points == nullptr) return;
  // Integer division drops an incomplete last quad: 10 points add 8.
  quads_.insert(quads_.end(), points, points + (included / 4) * 4);
}

}  // namespace OXU
