#pragma once
// Where a sink draws a page: the box it spans and the matrix it gives the interpreter.
#include "pdfengine/pdfdoc/pdfpage.h"

namespace pdfengine {

// The page's crop box in points as a sink lays it out (a page turned a quarter on its side), and
// the page's matrix with the user unit taken out: the interpreter draws in the boxes' units, so
// the sink's matrix takes only the crop box's origin and the turn.
void SinkPageBox(PdfPage* page, double box[4], double pageMatrix[6]);

}  // namespace pdfengine
