// Archive (PDF/A-1b, PDF/A-1a, PDF/A-2b) and engineering (PDF/E-1) marking of a document the
// writer made, after its pages and before it is finished: an output intent carrying the sRGB
// profile, a file identifier, and an XMP metadata stream built from the document information
// with the identification of the standard. The caller chose the file version (1.4 for the
// part 1 markings, 1.7 for PDF/A-2b) when it created the document.
#pragma once

namespace pdfengine {

class PdfUpd;

void PdfDoc_MarkPdfA1b(PdfUpd* doc);
// Also marks the document as tagged: /MarkInfo << /Marked true >>, and an empty structure tree
// root where the document has none yet.
void PdfDoc_MarkPdfA1a(PdfUpd* doc);
void PdfDoc_MarkPdfA2b(PdfUpd* doc);
void PdfDoc_MarkPdfE1(PdfUpd* doc);

}  // namespace pdfengine
