// The page pieces of a writing document: an application's private data under /PieceInfo of
// the catalog or of a page, dated with /LastModified whenever it is handed out for writing.
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfupd.h"

namespace pdfengine {

namespace {

PdfString* CopyOf(PdfDoc* doc, PdfString* date) {
  int32_t length = 0;
  const uint8_t* bytes = date->GetData(&length);
  return PdfString::New(doc, bytes, length);
}

// The dictionary under the key of the holder, made (direct) when missing.
PdfDictionary* Entry(PdfDictionary* holder, const char* key) {
  if (PdfDictionary* existing = holder->GetDict(key)) return existing;
  holder->Put(key, PdfDictionary::New(holder->GetDoc()));
  return holder->GetDict(key);
}

// The piece's /Private dictionary (indirect, made when missing), the piece dated.
PdfDictionary* PiecePrivate(PdfDictionary* holder, const char* name, PdfString* date) {
  PdfDictionary* piece = Entry(Entry(holder, "/PieceInfo"), name);
  piece->Put("/LastModified", CopyOf(holder->GetDoc(), date));
  if (PdfDictionary* existing = piece->GetDict("/Private")) return existing;
  PdfDictionary* data = PdfDictionary::New(holder->GetDoc());
  data->MakeIndirect();
  piece->Put("/Private", data);
  data->Release();  // the document holds it
  return data;
}

}  // namespace

PdfDictionary* PdfUpd::DocPieceData(const char* name) {
  PdfString* now = PdfString::NewDateNow(this);
  PdfDictionary* info = fTrailer->GetDict("/Info");
  if (!info) {
    PdfDictionary* made = PdfDictionary::New(this);
    made->MakeIndirect();
    fTrailer->Put("/Info", made);
    made->Release();  // the document holds it
    info = made;
  }
  info->Put("/ModDate", CopyOf(this, now));
  PdfDictionary* data = PiecePrivate(GetCatalog(), name, now);
  now->Release();
  return data;
}

PdfDictionary* PdfUpd::PagePieceData(int32_t index, const char* name) {
  PdfDictionary* page = PageDict(index);
  if (!page) return nullptr;
  PdfString* now = PdfString::NewDateNow(this);
  page->Put("/LastModified", CopyOf(this, now));
  PdfDictionary* data = PiecePrivate(page, name, now);
  now->Release();
  return data;
}

FFs* PdfUpd::OpenPieceDataStream(PdfItem* item) {
  PdfStream* stream = item ? item->Resolve()->AsStream() : nullptr;
  return stream ? stream->Open(FFS_WRITE, 0, 0) : nullptr;
}

void PdfUpd::RemoveDocPieceData(const char* name) {
  if (PdfDictionary* pieces = GetCatalog()->GetDict("/PieceInfo")) pieces->Put(name, nullptr);
}

void PdfUpd::RemovePagePieceData(int32_t index, const char* name) {
  PdfDictionary* page = PageDict(index);
  if (PdfDictionary* pieces = page ? page->GetDict("/PieceInfo") : nullptr) pieces->Put(name, nullptr);
}

}  // namespace pdfengine
