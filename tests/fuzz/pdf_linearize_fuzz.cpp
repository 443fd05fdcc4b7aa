// libFuzzer target for the linearizer: the bytes opened as a document, classified and written
// linearized into memory; what was written must open again with the reader. Engine errors are
// expected; nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>

#include "EngineFuzz.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/pdfupd/pdflinear.h"

using namespace pdfengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  PdfDoc* doc = OpenFuzzDocument(data, size);
  if (!doc) return 0;
  PdfLinearizer* linearizer = PdfLinearizer::New(doc);
  FFsBuf* out = FFsBuf::NewOwnedWriter();
  bool written = false;
  try {
    linearizer->Prepare();
    linearizer->WriteStream(out);
    written = true;
  } catch (const EngineException&) {
  }
  linearizer->Release();
  doc->Release();
  if (written) {
    int32_t length = 0;
    uint8_t* bytes = out->GetBuffer(&length, nullptr);
    PdfDoc* again = OpenFuzzDocument(bytes, static_cast<size_t>(length));
    if (!again) std::abort();  // what the linearizer wrote must read back
    again->Release();
  }
  out->Release();
  return 0;
}
