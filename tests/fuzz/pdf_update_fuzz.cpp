// libFuzzer target for the incremental updater and the writer on it: the bytes are written to a
// file, opened for an update, edited (catalog entry, new object, a number made and freed, a new
// identifier), its structure tree walked, its first page drawn on and tagged, and finished; the
// result must open again with the reader. Engine errors are expected; nothing may crash,
// reach a fatal stop or leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EngineFuzz.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfstruct.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "pdfengine/pdfupd/pdfupd.h"

using namespace pdfengine;

namespace {

// One file per process, removed at exit.
const std::string& FuzzFile() {
  static const std::string path = ProcessScratchFile("oxu-pdf-update");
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

// Every query of the elements the file's tree holds, a bounded number deep and wide.
void Walk(PdfStructElem* element, int depth) {
  if (!element || depth > 16) return;
  element->TypeIndex();
  element->GetType();
  element->GetPageIndex();
  element->GetMcid();
  int32_t length = 0;
  element->GetText("/ActualText", &length);
  element->GetParent();
  const int32_t kids = element->KidCount();
  for (int32_t i = 0; i < kids && i < 8; ++i) Walk(element->GetKid(i), depth + 1);
}

void Draw(PdfRW* writer) {
  PdfUpd* doc = writer->Doc();
  PdfStructTree* tree = PdfStructTree::Get(doc);
  Walk(tree, 0);
  // A page tree may count pages whose objects are not there.
  PdfPage* first = doc->GetPageCount() > 0 ? doc->GetPage(0) : nullptr;
  if (!first) return;
  PdfDictionary* page = first->GetDict();
  if (tree) {
    for (int32_t mcid = 0; mcid < 4; ++mcid) Walk(tree->ElementForMcid(page, mcid), 0);
  }
  writer->OpenPage(0);
  PdfStructElem* figure = writer->NewStructElem(nullptr, {kStructFigure, "Figure", "box", nullptr, nullptr});
  writer->BeginMarkedContent(figure);
  writer->Rectangle(0, 0, 10, 10);
  writer->Fill();
  writer->EndMarkedContent();
  writer->ClosePage();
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
  PdfRW* writer = nullptr;
  bool finished = false;
  try {
    writer = PdfRW::Open(path.c_str());
    if (!writer) return 0;
    Edit(writer->Doc());
    Draw(writer);
    finished = writer->Finish();
  } catch (const EngineException&) {
  }
  if (writer) writer->Release();
  if (finished) {
    PdfDoc* again = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str());
    if (!again) std::abort();  // what the updater finished must read back
    again->Release();
  }
  return 0;
}
