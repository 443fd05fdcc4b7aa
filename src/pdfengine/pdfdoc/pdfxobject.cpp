/*
 * Creates a handle and attaches it to its stream, which takes over the reference; the caller gets
 * a borrowed pointer.
 */
#include "pdfengine/pdfdoc/pdfxobject.h"

#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfXObject, Generic);
GCO_DEFINE_CLASS(PdfImageXObject, PdfXObject);
GCO_DEFINE_CLASS(PdfFormXObject, PdfXObject);

PdfXObject* PdfXObject::New(ClassRecord* c, PdfStream* stream) {
  auto* handle = static_cast<PdfXObject*>(Generic::New(c));
  handle->fStream = stream;
  stream->SetAttached(handle);
  return handle;
}

}  // namespace pdfengine
