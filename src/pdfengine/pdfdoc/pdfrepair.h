// Repair of a file whose cross-reference data cannot be used: the whole file is scanned for
// object headers, trailers, cross-reference streams and object streams, and the table is
// rebuilt from what is found; the last definition of an object number wins.
#pragma once

#include <cstdint>

namespace pdfengine {

class PdfDoc;

struct PdfRepair {
  PdfDoc* doc;

  int RecoverFile();                       // 1 when the document can be used
  int Recover15(int32_t trailerPosition);  // the second pass
};

}  // namespace pdfengine
