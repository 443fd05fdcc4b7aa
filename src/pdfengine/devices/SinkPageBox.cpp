#include "pdfengine/devices/SinkPageBox.h"

#include <utility>

#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

void SinkPageBox(PdfPage* page, double box[4], double pageMatrix[6]) {
  page->GetPageMatrix(box, pageMatrix);
  const double unit = page->GetDict()->GetReal("/UserUnit", 1.0);
  if (unit > 0) {
    for (int i = 0; i < 4; ++i) pageMatrix[i] /= unit;
  }
  if (page->GetRotate() % 180 != 0) std::swap(box[2], box[3]);
}

}  // namespace pdfengine
