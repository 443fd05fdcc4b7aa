// The sh operator: a shading painted over the part of the page's clip that its bounding box
// leaves, by the drawing interface itself or by the shading's rasteriser through it.
#include "pdfengine/gco/pdi.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

void PdfDraw::PaintShading(const char* name) {
  PdfShade* shade = fCurrent->GetShading(name);
  if (!shade) return;  // warned as invalid: nothing is painted
  try {
    if (!fPDi->DoShading(name, fCurrent->LookupDict("/Shading", name))) {
      double area[4];
      PageClipInUserSpace(area);
      shade->Paint(fPDi, area, nullptr, 0);
    }
  } catch (...) {
    shade->Release();
    throw;
  }
  shade->Release();
}

}  // namespace pdfengine
