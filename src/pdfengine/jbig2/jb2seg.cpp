/*
 * Raises the decoder's two kinds of error and checks an allocation size before it is multiplied
 * out.
 */
#include "pdfengine/jbig2/jb2seg.h"

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Jb2Segment, Generic);

void Jb2_FormatError() { RaiseErrorMsg<Error>(Error::SyntaxError, "JBig2 Data Format Error"); }
void Jb2_RangeError() { RaiseErrorMsg<Error>(Error::RangeCheck, "JBig2 Data Range Error"); }

int64_t Jb2_CheckedSize(int64_t count, int64_t size) {
  // Dividing the limit rather than multiplying keeps a huge count from overflowing int64_t.
  if (count < 0 || size < 0 || (size != 0 && count > kJb2AllocLimit / size)) Jb2_RangeError();
  return count * size;
}

}  // namespace pdfengine
