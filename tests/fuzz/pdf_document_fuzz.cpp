// libFuzzer target for the PDF document reader: the bytes are opened as a PDF file (tables,
// cross-reference streams, repair, encryption with the empty password), then every page's
// boxes and contents and every object are read, streams decoded. Engine errors are expected;
// nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "EngineFuzz.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

using namespace pdfengine;

namespace {

constexpr int32_t kMaxObjects = 4000;
constexpr int32_t kMaxPages = 200;

void Drain(FFs* stream) {
  char chunk[4096];
  try {
    while (stream->Read(chunk, sizeof chunk) > 0) {
    }
  } catch (const EngineException&) {
  }
  try {
    stream->Release();
  } catch (const EngineException&) {
  }
}

void ReadPages(PdfDoc* doc) {
  int32_t count = 0;
  try {
    count = doc->GetPageCount();
  } catch (const EngineException&) {
    return;
  }
  for (int32_t i = 0; i < count && i < kMaxPages; ++i) {
    try {
      PdfPage* page = doc->GetPage(i);
      if (!page) continue;
      double box[4], matrix[6];
      for (int type = kMediaBox; type <= kTrimBox; ++type) page->GetBox(type, box);
      page->GetPageMatrix(box, matrix);
      page->GetResources();
      if (FFs* contents = page->OpenContents()) Drain(contents);
    } catch (const EngineException&) {
    }
  }
}

void ReadObjects(PdfDoc* doc) {
  const int32_t last = doc->GetLastObjNum();
  for (int32_t n = 1; n <= last && n <= kMaxObjects; ++n) {
    try {
      PdfItem* object = doc->Get(n);
      if (PdfStream* stream = object ? object->AsStream() : nullptr) Drain(stream->OpenRead());
      if (PdfDictionary* dict = object ? object->AsDictionary() : nullptr) {
        PdfDiterator* it = dict->NewIterator();
        try {
          for (; it->Key(); it->Next()) it->Value();
        } catch (const EngineException&) {
        }
        it->Release();
      }
    } catch (const EngineException&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  PdfDoc* doc = OpenFuzzDocument(data, size);
  if (!doc) return 0;
  ReadPages(doc);
  ReadObjects(doc);
  doc->Release();
  return 0;
}
