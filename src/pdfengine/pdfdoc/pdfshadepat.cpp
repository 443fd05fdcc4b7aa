#include "pdfengine/pdfdoc/pdfshadepat.h"

#include "pdfengine/gco/pdi.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfShadePat, PdfPattern);

PdfShadePat* PdfShadePat::New(PdfDictionary* dictionary) {
  PdfDictionary* shading = dictionary->GetDict("/Shading");
  PdfShaderSpec* spec = shading ? PdfShaderSpec::New(shading) : nullptr;
  if (!spec) return nullptr;
  auto* pattern = gco_New<PdfShadePat>();
  pattern->fSpec = spec;
  return pattern;
}

PdfShadePat::~PdfShadePat() { gco_Release(fSpec); }

int PdfShadePat::Paint(PdfDraw* draw, Clr*, Pth* path, int evenOdd) {
  double area[4];
  if (!BeginArea(draw, path, area)) return 0;
  PDi* pdi = draw->GetPDi();
  try {
    PdfShade_Paint(fSpec, pdi, area, path, evenOdd);
  } catch (...) {
    pdi->RestoreForImage();
    throw;
  }
  pdi->RestoreForImage();
  return 1;
}

}  // namespace pdfengine
