#include "pdfengine/pdfdoc/pdfpattern.h"

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfPattern, Generic);
GCO_DEFINE_CLASS(PdfClrPat, ClrPat);

PdfPattern* PdfPattern::FromDict(PdfDictionary* dictionary) {
  const int32_t type = dictionary->GetInt("/PatternType", 0);
  if (type != kTiling && type != kShading) RaiseError<PDE>(PDE::invalidobject);
  auto* pattern = gco_New<PdfPattern>();
  pattern->fDict = dictionary;
  pattern->fKind = type;
  return pattern;
}

PdfClrPat* PdfClrPat::New(Clr* underlying) {
  auto* space = static_cast<PdfClrPat*>(Clr::New(Class()));
  gco_AddRef(underlying);
  space->fUnderlying = underlying;
  space->fNVals = underlying ? underlying->NComponents() : 0;
  return space;
}

PdfClrPat::PdfClrPat(const PdfClrPat& source, int) : ClrPat(source, 0), fUnderlying(source.fUnderlying) {
  gco_AddRef(fUnderlying);
}

PdfClrPat::~PdfClrPat() { gco_Release(fUnderlying); }

}  // namespace pdfengine
