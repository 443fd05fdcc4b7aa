#include "pdfengine/pdfdoc/pdfdraw.h"

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gfx/gfx.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PDiGfx, PDiImpl);
GCO_DEFINE_CLASS(PdfDraw, Generic);

PDiGfx* PDiGfx::New(Gfx* device) {
  auto* adapter = gco_New<PDiGfx>();
  gco_AddRef(device);
  adapter->fDevice = device;
  return adapter;
}

PDiGfx::~PDiGfx() { gco_Release(fDevice); }

PdfDraw* PdfDraw::New(PdfDoc* doc) {
  auto* draw = gco_New<PdfDraw>();
  draw->fDoc = doc;
  return draw;
}

int32_t PdfDraw::Draw(int32_t, PdfPage*, FFs* contents) {
  if (!contents) return 0;
  uint8_t chunk[4096];
  int32_t total = 0;
  for (int32_t n; (n = contents->Read(chunk, sizeof chunk)) > 0;) total += n;
  return total;
}

}  // namespace pdfengine
