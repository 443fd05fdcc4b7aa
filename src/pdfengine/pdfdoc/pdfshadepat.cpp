/*
 * Paints a path with the shading that a pattern dictionary names under /Shading, by handing the
 * work to the one PdfShade that New makes and the pattern owns.
 */
#include "pdfengine/pdfdoc/pdfshadepat.h"

#include "pdfengine/gco/pdi.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfShadePat, PdfPattern);

PdfShadePat* PdfShadePat::New(PdfDictionary* dictionary) {
  PdfDictionary* shading = dictionary->GetDict("/Shading");
  PdfShade* shade = shading ? PdfShade::New(shading) : nullptr;
  if (!shade) return nullptr;
  auto* pattern = gco_New<PdfShadePat>();
  pattern->fShade = shade;
  return pattern;
}

PdfShadePat::~PdfShadePat() { gco_Release(fShade); }

PdfShaderSpec* PdfShadePat::GetSpec() const { return fShade->GetSpec(); }

int PdfShadePat::Paint(PdfDraw* draw, Clr*, Pth* path, int evenOdd) {
  double area[4];
  // Once BeginArea has succeeded, both the normal and the throwing way out must call
  // RestoreForImage, or the state set up for this area would outlast the call.
  if (!BeginArea(draw, path, area)) return 0;
  PDi* pdi = draw->GetPDi();
  try {
    fShade->Paint(pdi, area, path, evenOdd);
  } catch (...) {
    pdi->RestoreForImage();
    throw;
  }
  pdi->RestoreForImage();
  return 1;
}

}  // namespace pdfengine
