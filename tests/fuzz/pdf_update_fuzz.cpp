// libFuzzer target for the incremental updater: the bytes are written to a file, opened for an
// update, edited (catalog entry, new object, a number made and freed, a new identifier) and finished;
// the result must open again with the reader. Engine errors are expected; nothing may crash,
// reach a fatal stop or leak.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EngineFuzz.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfupd.h"

using namespace pdfengine;

namespace {

// One file per process, removed at exit.
const std::string& FuzzFile() {
  static const std::string path = [] {
    char pattern[] = "/tmp/oxu-pdf-update-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    std::string made = pattern;
    static const std::string removed = made;
    std::atexit([] { std::remove(removed.c_str()); });
    return made;
  }();
  return path;
}

void Edit(PdfUpd* doc) {
  PdfDictionary* catalog = doc->GetCatalog();
  catalog->PutString("/Lang", "en", 2);
  PdfDictionary* note = PdfDictionary::New(doc);
  note->MakeIndirect();
  note->PutName("/Type", "/Note");
  catalog->Put("/Note", note);
  note->Release();
  PdfDictionary* dropped = PdfDictionary::New(doc);  // made and given back: a free row
  dropped->MakeIndirect();
  const int32_t number = dropped->GetObjNum();
  dropped->Release();
  doc->FreeObjectNumber(number);
  doc->MakeFileId();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  const std::string& path = FuzzFile();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  PdfUpd* doc = nullptr;
  bool finished = false;
  try {
    doc = PdfUpd::Open(path.c_str());
    if (!doc) return 0;
    Edit(doc);
    finished = doc->Finish();
  } catch (const EngineException&) {
  }
  if (doc) doc->Release();
  if (finished) {
    PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
    if (!again) std::abort();  // what the updater finished must read back
    again->Release();
  }
  return 0;
}
