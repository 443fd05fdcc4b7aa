// The document interface's questions about a document's marks: a page's annotations, the
// outline and the embedded files. Each answer is borrowed from the PDF object it reads.
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfoutline.h"

namespace pdfengine {

PdfAnnots* Pdf::GetPageAnnots(int32_t index) {
  PdfPage* page = index >= 0 && index < GetPageCount() ? GetPage(index) : nullptr;
  return page ? PdfAnnots::New(page) : nullptr;
}

PdfOutline* Pdf::GetOutlines() { return PdfOutline::FromDoc(fDoc); }

PdfAttachments* Pdf::GetAttachments() { return PdfAttachments::New(fDoc); }

}  // namespace pdfengine
