// What oxu-pdfinfo prints about a document's interactive parts: each page's annotations (links
// with their destinations or targets, form fields), the outline as a tree, and the embedded
// files with the portfolio's folders; and the extraction of one embedded file to a file the
// caller names. Texts from the document are printed quoted, never opened or run.
#pragma once

#include <string>

namespace pdfengine {
class PdfDoc;
}

namespace pdfhost {

void PrintAnnotations(pdfengine::PdfDoc* doc);
void PrintOutline(pdfengine::PdfDoc* doc);
void PrintAttachments(pdfengine::PdfDoc* doc);
// Writes the decoded data of the embedded file named `name` (ignoring case) to `output`,
// replacing it as a whole; false with the reason in `why`.
bool ExtractAttachment(pdfengine::PdfDoc* doc, const std::string& name, const std::string& output, std::string* why);

}  // namespace pdfhost
