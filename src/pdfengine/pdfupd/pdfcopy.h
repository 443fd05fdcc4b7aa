// Copying a whole document into a writing one: every object under its own number (objects
// from object streams become plain objects, stream data is copied as stored, decrypted), the
// trailer's /Root, /Info and /ID, and optionally encryption of the copy.
#pragma once

#include <cstdint>

namespace pdfengine {

class PdfDoc;
class PdfUpd;

struct PdfCopyEncryption {
  int32_t version;  // the PDF version that picks the revision (0x103 R 2 ... 0x106 R 4 AES)
  const char* ownerPassword;
  const char* userPassword;
  int32_t permissions;
};

// Copies the source into the target; with encryption, the copy is encrypted. Engine errors
// of reading the source pass to the caller.
void PdfCopy_Document(PdfDoc* source, PdfUpd* target, const PdfCopyEncryption* encryption);

// After a copy, gives every page of the target new contents: the source page's content as the
// interpreter hears it, written out again by the content writer (Flate-compressed). Images,
// forms and shadings stay resource references; what the interpreter cannot read raises.
void PdfCopy_RewritePages(PdfDoc* source, PdfUpd* target);

}  // namespace pdfengine
